#pragma once

#include "app/journal_text.h"

#include <QAbstractButton>
#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppText;
class ToggleSwitch;

// One line of a settings section: icon, title, a second line and an optional widget on the
// right (a switch, a value, buttons). A row is a button: clicking anywhere on it runs its
// action, or flips its switch. An information row has no action and does not react.
class SettingsRow : public QAbstractButton {
    Q_OBJECT

public:
    SettingsRow(const QString& icon, const QString& germanTitle, const QString& germanSubtitle, QWidget* parent = nullptr);
    // A row named by the journal (a rating category): the title is shown as given.
    SettingsRow(const QString& icon, const JournalText& title, const QString& germanSubtitle, QWidget* parent = nullptr);

    void setTitle(const QString& german);
    void setSubtitle(const QString& german);
    const QString& germanTitle() const;
    const QString& germanSubtitle() const;

    // A widget at the right end, before any added earlier.
    void addTrailing(QWidget* widget);
    // A switch at the right end; clicking the row flips it (the switch's clicked(bool) fires).
    ToggleSwitch* addSwitch();
    ToggleSwitch* toggleSwitch() const { return m_switch; }

    // Information only: no pointer cursor, no highlight, no focus, no clicks.
    void setInformational();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppText* m_title = nullptr;
    AppText* m_subtitle = nullptr;
    QHBoxLayout* m_layout = nullptr;
    ToggleSwitch* m_switch = nullptr;
    bool m_interactive = true;
    bool m_hovered = false;
};

// A card of the settings page: icon, title and subtitle on a first row, a divider, then rows.
class SettingsSection : public QFrame {
    Q_OBJECT

public:
    SettingsSection(const QString& icon, const QString& germanTitle, const QString& germanSubtitle, QWidget* parent = nullptr);

    void addRow(QWidget* row);

private:
    QVBoxLayout* m_rows = nullptr;
};

// The card above the sections: what the page is and that changes are saved at once.
class SettingsIntro : public QFrame {
    Q_OBJECT

public:
    SettingsIntro(const QString& icon, const QString& germanTitle, const QString& germanText, QWidget* parent = nullptr);
};

} // namespace lorvane
