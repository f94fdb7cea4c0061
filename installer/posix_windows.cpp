/*
 * Builds the installer's windows from Qt Widgets, with texts in the chosen language where one is
 * given. The message boxes run here until they are answered, the completion dialog keeps its
 * answer for the caller to fetch, and the progress window is shown by its owner and then fed
 * through setStatus.
 */
#include "posix_windows.h"

#include "texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace lorvane::updater {

namespace {

// CustomizeWindowHint drops the default title bar buttons, and WindowTitleHint brings back the
// title bar without a close button.
constexpr Qt::WindowFlags frameless = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;

} // namespace

QString toQString(const wchar_t* text)
{
    return QString::fromWCharArray(text);
}

QString toQString(std::wstring_view text)
{
    // The length is passed along because a view need not end in a null character.
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

void showArgumentErrorBox()
{
    QMessageBox box(QMessageBox::Critical, toQString(argumentErrorTitle), toQString(argumentErrorText), QMessageBox::Ok);
    box.exec();
}

bool askInstallConfirmation(Language language)
{
    const Texts& texts = textsFor(language);
    QMessageBox box(QMessageBox::Information, toQString(texts.confirmTitle), toQString(texts.confirmText),
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    // Any result but Yes, such as closing the box, counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

ProgressWindow::ProgressWindow(Language language) : QWidget(nullptr, Qt::Tool | frameless)
{
    const Texts& texts = textsFor(language);
    setWindowTitle(toQString(texts.progressTitle));
    setFixedSize(420, 155);
    auto* heading = new QLabel(toQString(texts.progressHeading), this);
    heading->setGeometry(24, 25, 360, 24);
    m_status = new QLabel(toQString(texts.statusFirst), this);
    m_status->setGeometry(24, 52, 360, 22);
    m_bar = new QProgressBar(this);
    m_bar->setGeometry(24, 92, 370, 18);
    m_bar->setRange(0, 100);
    m_bar->setValue(5);
    m_bar->setTextVisible(false);
}

void ProgressWindow::setStatus(const QString& text, int position)
{
    m_status->setText(text);
    m_bar->setValue(position);
    // Draws at once, where update() would wait for the event loop.
    repaint();
}

QString ProgressWindow::status() const
{
    return m_status->text();
}

int ProgressWindow::position() const
{
    return m_bar->value();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open; it goes away when its owner deletes it.
    event->ignore();
}

CompletionDialog::CompletionDialog(Language language) : QDialog(nullptr, Qt::Dialog | frameless)
{
    const Texts& texts = textsFor(language);
    setWindowTitle(toQString(texts.completionTitle));
    setMinimumSize(480, 230);
    auto* heading = new QLabel(toQString(texts.completionHeading));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scales with the user's font: 10 pt becomes 13 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    auto* text = new QLabel(toQString(texts.completionText));
    m_checkBox = new QCheckBox(toQString(texts.completionCheckBox));
    m_checkBox->setChecked(true);
    auto* finish = new QPushButton(toQString(texts.completionButton));
    finish->setMinimumSize(130, 32);
    connect(finish, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends the dialog, so startJournal() has the answer when exec()
        // returns.
        m_start = m_checkBox->isChecked();
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(finish);
    // The dialog's layout makes the dialog the parent of the widgets created above without one, so
    // they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 26, 28, 20);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addWidget(m_checkBox);
    layout->addStretch();
    layout->addLayout(buttons);
}

// Escape and closing the window both arrive here, and either means no start.
void CompletionDialog::reject()
{
    m_start = false;
    QDialog::reject();
}

} // namespace lorvane::updater
