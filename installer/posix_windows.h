#pragma once

#include "platform.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;

// The installer's four surfaces on Linux and other POSIX desktops, with Qt Widgets.
namespace lorvane::updater {

QString toQString(const wchar_t* text);
QString toQString(std::wstring_view text);

void showArgumentErrorBox();
bool askInstallConfirmation(Language language);

// The small window that shows the current step and a bar; the user cannot close it.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(Language language);
    void setStatus(const QString& text, int position);
    QString status() const;
    int position() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_status;
    QProgressBar* m_bar;
};

// Reports whether the journal shall be started: the check box when the user finishes, false
// when the window is closed any other way.
class CompletionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompletionDialog(Language language);
    bool startJournal() const { return m_start; }
    QCheckBox* checkBox() const { return m_checkBox; }

public slots:
    void reject() override;

private:
    QCheckBox* m_checkBox;
    bool m_start = true;
};

} // namespace lorvane::updater
