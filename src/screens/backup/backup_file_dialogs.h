#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// The platform's file dialogs of the Backup & data page. Each returns the chosen file, or none
// when the dialog is cancelled.

// Save dialog for a backup archive, proposing fileName in the user's documents folder.
std::optional<QString> chooseBackupSaveFile(QWidget* parent, const QString& fileName);
// Open dialog for one backup archive.
std::optional<QString> chooseBackupFile(QWidget* parent);
// Open dialog for one CSV file.
std::optional<QString> chooseCsvFile(QWidget* parent);

// Lets tests answer the next file dialogs of the page without opening one: each queued answer
// is returned by one dialog call, in order (none stands for a cancelled dialog). The file name a
// save dialog proposed is kept for checking.
class BackupFileHooks {
public:
    static BackupFileHooks& instance();

    void answerNext(const std::optional<QString>& fileName) { m_pending.append(fileName); }
    bool hasPendingAnswers() const { return !m_pending.isEmpty(); }
    void clear()
    {
        m_pending.clear();
        m_proposedName.clear();
    }
    const QString& proposedName() const { return m_proposedName; }

private:
    friend std::optional<QString> chooseBackupSaveFile(QWidget*, const QString&);
    friend std::optional<QString> chooseBackupFile(QWidget*);
    friend std::optional<QString> chooseCsvFile(QWidget*);
    BackupFileHooks() = default;
    std::optional<std::optional<QString>> takeAnswer();

    QList<std::optional<QString>> m_pending;
    QString m_proposedName;
};

} // namespace lorvane
