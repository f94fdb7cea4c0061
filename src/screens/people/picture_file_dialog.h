#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// The picture file the user picks in the platform's open dialog (jpg, jpeg, png, webp), or none
// when the dialog is cancelled.
std::optional<QString> choosePictureFile(QWidget* parent);

// Lets tests answer the next picture dialogs without opening one: each queued answer is
// returned by one call of choosePictureFile, in order (none stands for a cancelled dialog).
class PictureFileHooks {
public:
    static PictureFileHooks& instance();

    void answerNext(const std::optional<QString>& fileName) { m_pending.append(fileName); }
    bool hasPendingAnswers() const { return !m_pending.isEmpty(); }
    void clear() { m_pending.clear(); }

private:
    friend std::optional<QString> choosePictureFile(QWidget* parent);
    PictureFileHooks() = default;
    QList<std::optional<QString>> m_pending;
};

} // namespace lorvane
