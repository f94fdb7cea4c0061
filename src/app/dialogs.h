#pragma once

#include "app/journal_text.h"

#include <QDialog>
#include <QPushButton>
#include <QVariant>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace lorvane {

// The confirm button of a dialog: a filled primary button. Enter anywhere in its dialog runs it
// (except in a multi-line field); while it is disabled Enter does nothing.
class DialogConfirmButton : public QPushButton {
    Q_OBJECT

public:
    explicit DialogConfirmButton(const QString& germanLabel, QWidget* parent = nullptr);
};

// A button with a Material icon before its label: list entries of dialogs (property listEntry,
// left-aligned), the floating action button and icon buttons with text on pages.
class IconTextButton : public QPushButton {
    Q_OBJECT

public:
    IconTextButton(const QString& icon, const QString& germanLabel, QWidget* parent = nullptr);
    // A list entry: full width, left-aligned, icon in the primary colour.
    static IconTextButton* listEntry(const QString& icon, const QString& germanLabel, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    bool m_leftAligned = false;
};

// Every dialog of the program. It owns the Enter convention:
// - Enter or the keypad's Enter presses the dialog's DialogConfirmButton, once per key press
//   (auto-repeat is ignored); a disabled confirm button ignores it;
// - a multi-line text field keeps Enter for its line break;
// - without a confirm button Enter does nothing, also on a focused button (a list of choices);
// - no button is a Qt default or auto-default button.
// A dialog that is not dismissible ignores Escape; closing its window still ends it without a
// value, so the caller decides what that means.
class AppDialog : public QDialog {
    Q_OBJECT

public:
    explicit AppDialog(QWidget* parent = nullptr, bool dismissible = true);

    // Title row with an optional icon above it (ligature name, pixel size).
    void setHeading(const QString& germanTitle, const QString& icon = {}, int iconSize = 28);
    // A heading from the journal (a category's or field's name), shown as given.
    void setHeading(const JournalText& title, const QString& icon = {}, int iconSize = 28);
    // A paragraph of muted body text.
    QLabel* addText(const QString& german);
    // Any content widget, in order, below the heading.
    void addWidget(QWidget* widget);
    QVBoxLayout* contentLayout() const { return m_content; }

    // A text button in the button row; clicking it runs the action.
    QPushButton* addButton(const QString& germanLabel, const std::function<void()>& onClick);
    // The confirm button, placed last in the button row.
    DialogConfirmButton* addConfirmButton(const QString& germanLabel, const std::function<void()>& onClick);
    DialogConfirmButton* confirmButton() const;

    // Closes the dialog with a value (showDialog returns it).
    void finish(const QVariant& value = true);
    const std::optional<QVariant>& result() const { return m_result; }

    bool isDismissible() const { return m_dismissible; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QVBoxLayout* m_content = nullptr;
    QWidget* m_buttonRow = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    std::optional<QVariant> m_result;
    bool m_dismissible = true;
};

// Opens a modal dialog whose content build() adds and waits until it closes. Returns the value
// given to finish(), or none when it was closed otherwise (Escape, window close, Abbrechen).
// The caller checks that its own widgets still exist before it touches them afterwards.
std::optional<QVariant> showDialog(QWidget* parent, const std::function<void(AppDialog&)>& build, bool dismissible = true);

// Lets tests answer modal dialogs: every dialog of showDialog announces itself once its event
// loop runs, and handlers queued with answerNext drive the next dialogs in order (type, click,
// finish).
class DialogHooks : public QObject {
    Q_OBJECT

public:
    static DialogHooks& instance();

    void answerNext(std::function<void(AppDialog&)> handler);
    bool hasPendingAnswers() const { return !m_pending.isEmpty(); }
    void clear() { m_pending.clear(); }
    // Tests switch this on so that a dialog nobody answers closes (without a value) instead of
    // waiting forever.
    void setCloseUnanswered(bool close) { m_closeUnanswered = close; }

    // Called by showDialog once the dialog is shown and its event loop runs.
    void announce(AppDialog* dialog);

signals:
    void opened(lorvane::AppDialog* dialog);

private:
    DialogHooks() = default;
    QList<std::function<void(AppDialog&)>> m_pending;
    bool m_closeUnanswered = false;
};

} // namespace lorvane
