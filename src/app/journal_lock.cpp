/*
 * Locks the open journal and brings it back after the PIN is given. An event filter on the whole
 * application records the time of the last input, and a single-shot timer compares that time with
 * the chosen minutes. Timer, shortcut and minimising all end in lockNow(), which clears the screen
 * and queues askForPin(); that call unlocks the shell or closes the main window. The flags for
 * started, locked, waiting and asking decide which step may run, so an early or repeated call
 * returns without effect. start() has to come first, as nothing locks before it.
 */
#include "app/journal_lock.h"

#include "app/app_shell.h"
#include "app/notices.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace lorvane {

const QString AutoLockSettings::minutesKey = QStringLiteral("auto_lock_minutes");
const QString AutoLockSettings::minimizeKey = QStringLiteral("lock_on_minimize");

AutoLockSettings AutoLockSettings::read(AppDatabase& store)
{
    AutoLockSettings settings;
    bool number = false;
    // A missing setting becomes an empty string, which fails to parse and leaves the default. A
    // stored "7" parses but is no offered choice, so it leaves 15 as well.
    const int minutes = store.setting(minutesKey).value_or(QString()).toInt(&number);
    if (number && (minutes == 0 || autoLockChoices().contains(minutes)))
        settings.minutes = minutes;
    settings.onMinimize = store.settingIsOn(minimizeKey);
    return settings;
}

const QList<int>& autoLockChoices()
{
    static const QList<int> choices = {1, 5, 15, 30, 60, 0};
    return choices;
}

QString autoLockChoiceLabel(int minutes)
{
    if (minutes <= 0)
        return QStringLiteral("Nie");
    if (minutes == 1)
        return QStringLiteral("1 Minute");
    return QStringLiteral("%1 Minuten").arg(minutes);
}

namespace {

bool isInput(QEvent::Type type)
{
    // Mouse events on the window frame count too, so moving the window by its title bar keeps the
    // journal open. InputMethod covers composed text that arrives without ordinary key presses.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool isLockShortcut(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The modifiers must equal Ctrl once the keypad flag is masked out, so Ctrl+Shift+L does not
    // match. Repeats from a held key are ignored.
    return key->key() == Qt::Key_L && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && !key->isAutoRepeat();
}

} // namespace

JournalLock::JournalLock(AppShell& shell) : QObject(&shell), m_shell(shell)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // On time even for an hour: a coarse timer may fire minutes late.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &JournalLock::checkIdle);
    // Installed on the application object, the filter sees events before their receivers do, those
    // of dialogs included.
    qApp->installEventFilter(this);
}

JournalLock::~JournalLock()
{
    qApp->removeEventFilter(this);
}

void JournalLock::start()
{
    m_started = true;
    m_shell.setLocked(false);
    // Must be set before refresh(), because scheduleCheck() measures the idle time from it.
    m_lastInput = m_shell.store().now();
    refresh();
}

bool JournalLock::isAvailable() const
{
    return m_pin.state == PinLock::State::Active;
}

void JournalLock::refresh()
{
    if (!m_shell.demoMode()) {
        try {
            m_pin = readPinLock(m_shell.store());
            m_settings = AutoLockSettings::read(m_shell.store());
        } catch (const LorvaneError&) {
            // The store could not be read: the lock stays as it was last known.
        }
    }
    // Runs after a failed read and in demo mode too, so the timer follows whatever lock and
    // settings are held now.
    scheduleCheck();
}

void JournalLock::scheduleCheck()
{
    if (!m_started || m_locked || !isAvailable() || m_settings.minutes <= 0) {
        m_timer->stop();
        return;
    }
    const std::chrono::microseconds timeout = std::chrono::minutes(m_settings.minutes);
    const std::chrono::microseconds idle = m_shell.store().now() - m_lastInput;
    // With 15 minutes set and 4 idle, 11 remain. An overdue lock gives 0 and fires from the event
    // loop; a clock set back makes idle negative, and the upper bound then limits the wait to 15.
    const auto remaining = std::clamp(timeout - idle, std::chrono::microseconds(0), timeout);
    // Rounded up, since a timer that fires a fraction of a millisecond early would find the time
    // not yet over.
    m_timer->start(std::chrono::ceil<std::chrono::milliseconds>(remaining));
}

void JournalLock::checkIdle()
{
    if (!m_started || m_locked || !isAvailable() || m_settings.minutes <= 0)
        return;
    // Input only moves m_lastInput and does not restart the timer. With 15 minutes set and input
    // at minute 10, the timer fires at 15, finds 5 idle and is set again for 10.
    if (m_shell.store().now() - m_lastInput >= std::chrono::minutes(m_settings.minutes))
        lockNow();
    else
        scheduleCheck();
}

void JournalLock::lockNow()
{
    if (!m_started || m_locked || !isAvailable())
        return;
    // Set before any window is closed, so that a further lockNow() triggered by the closing
    // returns at once.
    m_locked = true;
    m_timer->stop();
    closeWindows();
    NoticeOverlay::of(&m_shell)->dismiss();
    m_shell.setLocked(true);
    emit lockedChanged(true);
    // A minimised window asks when it is shown again; otherwise once the dialogs that were just
    // ended have returned to their callers.
    m_waitingForWindow = m_shell.window()->isMinimized();
    if (!m_waitingForWindow)
        QTimer::singleShot(0, this, &JournalLock::askForPin);
}

void JournalLock::closeWindows()
{
    QToolTip::hideText();
    // The bound keeps a popup that refuses to close from holding the loop forever.
    for (int round = 0; round < 16 && QApplication::activePopupWidget(); ++round)
        QApplication::activePopupWidget()->close();

    QWidget* main = m_shell.window();
    const auto end = [this](QWidget* window) {
        // A dialog ends without a value; what cannot end now (work in progress) is only hidden.
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        if (window->isVisible()) {
            window->hide();
            // Locking can run this function twice, here and again from askForPin(), so a window
            // shown again in between must not be listed twice.
            if (!m_hiddenWindows.contains(window))
                m_hiddenWindows.append(window);
        }
    };
    // Nested dialogs from the innermost out, then every other window of the program.
    for (int round = 0; round < 64; ++round) {
        // Asked anew each round, because ending one modal dialog makes the one beneath it active.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == main || !modal->isVisible())
            break;
        end(modal);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != main && window->isVisible())
            end(window);
    }
}

void JournalLock::askForPin()
{
    if (!m_locked || m_waitingForWindow || m_asking)
        return;
    // Whatever an ended dialog's caller opened meanwhile goes as well.
    closeWindows();
    // The dialog is open while askToUnlock() runs, and this object may be destroyed before it
    // returns. No member may be touched until the pointer has been checked.
    QPointer<JournalLock> self(this);
    m_asking = true;
    const bool open = askToUnlock(&m_shell, m_pin);
    if (!self)
        return;
    m_asking = false;
    if (!open) {
        // As at start: the journal stays closed and the program ends.
        m_shell.window()->close();
        return;
    }
    m_locked = false;
    m_shell.setLocked(false);
    // The list is emptied before any window is shown, so a new lock during show() fills a fresh
    // list. Windows deleted meanwhile have become null and are skipped.
    for (const QPointer<QWidget>& window : std::exchange(m_hiddenWindows, {})) {
        if (window)
            window->show();
    }
    // The full time starts again at the unlock.
    m_lastInput = m_shell.store().now();
    scheduleCheck();
    emit lockedChanged(false);
}

bool JournalLock::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_started)
        return false;
    if (isInput(event->type())) {
        if (!m_locked && isAvailable() && isLockShortcut(event)) {
            lockNow();
            // Consumed, so the focused widget does not receive the shortcut as well. Other events
            // pass on.
            return true;
        }
        m_lastInput = m_shell.store().now();
    } else if (event->type() == QEvent::WindowStateChange && watched == m_shell.window()) {
        if (!m_shell.window()->isMinimized()) {
            if (m_locked && m_waitingForWindow) {
                // Cleared before the call is queued: askForPin() returns while it is set, and a
                // further state change must not queue a second call.
                m_waitingForWindow = false;
                QTimer::singleShot(0, this, &JournalLock::askForPin);
            }
        } else if (m_settings.onMinimize) {
            lockNow();
        }
    }
    return false;
}

} // namespace lorvane
