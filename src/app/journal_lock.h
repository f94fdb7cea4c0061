#pragma once

#include "app/pin_lock.h"
#include "data/clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace lorvane {

class AppDatabase;
class AppShell;

// When the open journal locks itself: after `minutes` without input (0: never) and, when
// `onMinimize` is set, as soon as the window is minimised. Both only while a PIN is set.
struct AutoLockSettings {
    static const QString minutesKey;   // auto_lock_minutes: "1", "5", "15", "30", "60" or "0"
    static const QString minimizeKey;  // lock_on_minimize: "true" or "false"
    static constexpr int defaultMinutes = 15;

    int minutes = defaultMinutes;
    bool onMinimize = false;

    // A missing or unknown value counts as the default of 15 minutes.
    static AutoLockSettings read(AppDatabase& store);
};

// The minutes the settings offer, in order; 0 stands for never.
const QList<int>& autoLockChoices();
// The German label of a choice: "1 Minute", "15 Minuten", "Nie".
QString autoLockChoiceLabel(int minutes);

// Locks the open journal behind its PIN: at once (Ctrl+L anywhere in the program, the palette,
// the top bar), after the set time without keyboard or mouse input, or when the window is
// minimised. Locking ends every open dialog without a value (what was typed is discarded),
// hides the program's other windows, covers the shell and asks for the PIN with the unlock
// dialog of the start; once it is right, the shell shows what it showed before and hidden
// windows (a running backup's progress) come back. Closing the unlock dialog ends the program,
// as at start.
//
// Every input event of the program counts as activity; the time since the last one is read
// from the store's clock, so tests move time instead of waiting.
class JournalLock : public QObject {
    Q_OBJECT

public:
    explicit JournalLock(AppShell& shell);
    ~JournalLock() override;

    // Watches from now on: called once the journal has been opened at start.
    void start();
    // A PIN is set, so the journal can be locked (the lock button shows only then).
    bool isAvailable() const;
    bool isLocked() const { return m_locked; }

    void lockNow();
    // Locks when the time without input has run out, else waits for the rest of it. The timer
    // calls it when the time should be up.
    void checkIdle();
    // Reads the PIN and the settings again (the shell calls it after every change).
    void refresh();

signals:
    void lockedChanged(bool locked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeWindows();
    void askForPin();
    void scheduleCheck();

    AppShell& m_shell;
    QTimer* m_timer = nullptr;
    // The journal's own lock and settings: while demo mode shows the demo database, the lock
    // read before stays in force.
    PinLock m_pin;
    AutoLockSettings m_settings;
    TimePoint m_lastInput{};
    QList<QPointer<QWidget>> m_hiddenWindows;
    bool m_started = false;
    bool m_locked = false;
    bool m_waitingForWindow = false;
    bool m_asking = false;
};

} // namespace lorvane
