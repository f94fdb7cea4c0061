/*
 * Tests how an open journal locks itself after idle time, on request or on minimising, and how it
 * opens again with the PIN. Time is simulated by moving the test store's clock, after which a test
 * asks the lock to check for idleness. Dialogs are answered by callbacks that must be queued, in
 * the order the dialogs will open, before the action that opens them. Locking takes effect at
 * once, whereas unlocking runs through the event loop, so tests check the first directly and poll
 * for the second.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/journal_lock.h"
#include "app/page.h"
#include "app/pin_lock.h"
#include "core/app_security.h"
#include "screens/backup/work_progress_dialog.h"
#include "screens/settings/settings_page.h"
#include "screens/settings/settings_widgets.h"
#include "screens/widgets/toggle_switch.h"
#include "support/page_loads.h"
#include "support/shell_fixture.h"
#include "support/test_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::plainDestinations;

namespace {

// Used both to derive the stored key and to type the right answer. It must differ from the wrong
// PIN typed in answerUnlock().
const QString pin = QStringLiteral("2468");

// Stores a fresh random salt and the key derived with it, not the PIN itself. Both are needed to
// check a typed PIN later.
void setPin(AppDatabase& store)
{
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(pin, salt));
}

// A shell over a journal with a PIN, opened as after the PIN at start.
struct OpenJournal {
    explicit OpenJournal(bool withPin = true)
    {
        // The PIN is stored before the shell exists, so the lock already finds it when it starts.
        if (withPin)
            setPin(store.store());
        shell = std::make_unique<AppShell>(store.store(), AppShell::Callbacks{}, plainDestinations());
        shell->show();
        shell->journalLock().start();
    }

    // Moves only the store's clock; nothing sleeps and no QTimer advances, so callers run
    // checkIdle() themselves. Calls add up: two of 14 minutes put the clock 28 minutes after the
    // default test time.
    void idleFor(std::chrono::seconds duration)
    {
        elapsed += duration;
        store.setLocalTime(test::defaultTestTime().addSecs(elapsed.count()));
    }

    JournalLock& lock() { return shell->journalLock(); }

    // Declared before the shell, so it is destroyed after it. The shell works on this database
    // until its own end.
    TestStore store;
    std::unique_ptr<AppShell> shell;
    std::chrono::seconds elapsed{0};
};

// Answers the next unlock dialog with a wrong PIN first, then the right one; records that the
// shell was covered meanwhile and what else was visible.
void answerUnlock(AppShell& shell, QStringList* seen = nullptr)
{
    // The callback runs when the dialog opens, possibly after this function has returned. The
    // shell and the list are captured by reference and pointer, so both must outlive the dialog.
    DialogHooks::instance().answerNext([&shell, seen](AppDialog& dialog) {
        // A failed check in here leaves only the callback, not the test function. The test is
        // still marked as failed, but the dialog then gets no PIN.
        QCOMPARE(dialog.objectName(), QStringLiteral("PinUnlock"));
        QVERIFY(shell.isLocked());
        if (seen) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // Anything visible besides the unlock dialog and the shell's own window counts. A
                // window without an object name still adds an empty entry, so it cannot slip
                // through.
                if (window->isVisible() && window != &dialog && window != shell.window())
                    seen->append(window->objectName());
            }
        }
        auto* field = dialog.findChild<QLineEdit*>();
        QTest::keyClicks(field, QStringLiteral("1357"));
        QTest::keyClick(field, Qt::Key_Return);
        // The field may be disabled while the wrong PIN is checked, and keys sent to a disabled
        // field would be lost. Waiting here lets the second attempt arrive.
        QTRY_VERIFY(field->isEnabled());
        QVERIFY(dialog.isVisible());
        QVERIFY(shell.isLocked());
        field->clear();
        QTest::keyClicks(field, pin);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

void pressCtrlL(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
}

} // namespace

class AutoLockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Runs after each data row. An answer still queued means that a dialog the test relied on
    // never opened, which the test's own checks might miss.
    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    // The limit is inclusive: with the default of 15 minutes, 899 seconds leave the journal open
    // and 900 lock it. The value "0" switches the timeout off, and without a PIN no idle time is
    // long enough.
    void locksAfterTheSetTimeWithoutInput_data()
    {
        QTest::addColumn<bool>("withPin");
        QTest::addColumn<QString>("setting");  // empty: not stored
        QTest::addColumn<int>("idleSeconds");
        QTest::addColumn<bool>("locked");
        QTest::newRow("default, just before 15 min") << true << QString() << 15 * 60 - 1 << false;
        QTest::newRow("default, 15 min") << true << QString() << 15 * 60 << true;
        QTest::newRow("1 min") << true << QStringLiteral("1") << 60 << true;
        QTest::newRow("60 min, after 59") << true << QStringLiteral("60") << 59 * 60 << false;
        QTest::newRow("never") << true << QStringLiteral("0") << 24 * 3600 << false;
        QTest::newRow("unknown value counts as 15 min") << true << QStringLiteral("7") << 15 * 60 << true;
        QTest::newRow("no PIN") << false << QStringLiteral("1") << 3600 << false;
    }

    void locksAfterTheSetTimeWithoutInput()
    {
        QFETCH(bool, withPin);
        QFETCH(QString, setting);
        QFETCH(int, idleSeconds);
        QFETCH(bool, locked);
        OpenJournal journal(withPin);
        if (!setting.isEmpty())
            journal.store->setSetting(AutoLockSettings::minutesKey, setting);
        // The setting was written after the lock had started, so the lock has to take it in before
        // its timer is examined.
        journal.lock().refresh();
        auto* timer = journal.lock().findChild<QTimer*>();
        // An unknown value such as "7" still runs the timer; only "0" or a missing PIN stops it.
        QCOMPARE(timer->isActive(), withPin && setting != QStringLiteral("0"));

        journal.idleFor(std::chrono::seconds(idleSeconds));
        // Queued before the check, because the check is what leads to the unlock dialog.
        if (locked)
            answerUnlock(*journal.shell);
        journal.lock().checkIdle();
        // Still locked right after the call, so the PIN is answered later, from the event loop
        // that QTRY_VERIFY runs below.
        QCOMPARE(journal.lock().isLocked(), locked);
        QCOMPARE(journal.shell->isLocked(), locked);
        if (locked) {
            QTRY_VERIFY(!journal.lock().isLocked());
            QVERIFY(!journal.shell->isLocked());
        } else if (timer->isActive()) {
            // Not yet: the timer waits for the rest of the time only.
            const int minutes = setting.isEmpty() ? 15 : setting.toInt();
            // For 899 idle seconds this is 900000 - 899000 = 1000 ms, and for 59 of 60 minutes it
            // is 60000 ms. The check allows 5 seconds less, for real time that passes while the
            // test runs.
            const qint64 rest = minutes * 60'000LL - idleSeconds * 1000LL;
            QVERIFY2(timer->remainingTime() <= rest && timer->remainingTime() > rest - 5000,
                     qPrintable(QString::number(timer->remainingTime())));
        }
    }

    // The numbers select the branch in the test's switch; 3, the wheel, is handled by its default
    // branch.
    void everyInputStartsTheTimeAgain_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("key") << 0;
        QTest::newRow("mouse move") << 1;
        QTest::newRow("click") << 2;
        QTest::newRow("wheel") << 3;
    }

    // Input after 14 minutes restarts the count. After 14 more, 28 have passed since opening but
    // only 14 since the input, so nothing locks. One further minute completes the 15 and locks.
    void everyInputStartsTheTimeAgain()
    {
        QFETCH(int, input);
        OpenJournal journal;
        journal.idleFor(std::chrono::minutes(14));
        QWidget* target = journal.shell->searchBox();
        switch (input) {
        case 0:
            QTest::keyClick(target, Qt::Key_A);
            break;
        case 1:
            QTest::mouseMove(target, QPoint(5, 5));
            break;
        case 2:
            QTest::mouseClick(target, Qt::LeftButton);
            break;
        default: {
            // The wheel event is built by hand. The angle delta of 120 stands for one notch of an
            // ordinary wheel.
            QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
        }
        journal.idleFor(std::chrono::minutes(14));
        journal.lock().checkIdle();
        QVERIFY(!journal.lock().isLocked());

        journal.idleFor(std::chrono::minutes(1));
        answerUnlock(*journal.shell);
        journal.lock().checkIdle();
        QVERIFY(journal.lock().isLocked());
        QTRY_VERIFY(!journal.lock().isLocked());
    }

    void locksNowFromEveryEntryPoint_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Ctrl+L on the shell") << QStringLiteral("shortcut");
        QTest::newRow("Ctrl+L in a dialog") << QStringLiteral("shortcut in dialog");
        QTest::newRow("palette") << QStringLiteral("palette");
        QTest::newRow("top bar") << QStringLiteral("button");
    }

    // Each way of locking must cover the shell at once, open again with the PIN and return to the
    // same destination.
    void locksNowFromEveryEntryPoint()
    {
        QFETCH(QString, entry);
        OpenJournal journal;
        AppShell& shell = *journal.shell;
        QVERIFY(shell.lockButton()->isVisibleTo(&shell));
        // Leaves the starting destination, so the final comparison shows that unlocking keeps the
        // selection and does not reset it.
        shell.showDestination(3);
        QSignalSpy changes(&journal.lock(), &JournalLock::lockedChanged);
        // The unlock dialog's answer is queued after the answers the entry point itself needs.
        if (entry == QStringLiteral("shortcut")) {
            answerUnlock(shell);
            pressCtrlL(shell.searchBox());
        } else if (entry == QStringLiteral("shortcut in dialog")) {
            // Answers are used in order: the first presses Ctrl+L inside the open dialog, the
            // second handles the unlock dialog that follows.
            DialogHooks::instance().answerNext([](AppDialog& dialog) { pressCtrlL(&dialog); });
            answerUnlock(shell);
            // The empty result shows that locking ended the dialog, since its OK button is never
            // pressed.
            QVERIFY(!showDialog(&shell, [](AppDialog& dialog) { dialog.addConfirmButton(QStringLiteral("OK"), [&dialog] { dialog.finish(); }); }));
        } else if (entry == QStringLiteral("palette")) {
            DialogHooks::instance().answerNext([](AppDialog& dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("CommandPalette"));
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("palette_lock")), Qt::LeftButton);
            });
            answerUnlock(shell);
            shell.openCommandPalette();
        } else {
            answerUnlock(shell);
            QTest::mouseClick(shell.lockButton(), Qt::LeftButton);
        }
        QVERIFY(shell.isLocked());
        QTRY_VERIFY(!shell.isLocked());
        // One change for locking and one for unlocking. The wrong PIN in between must not signal a
        // change.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(shell.selectedIndex(), 3);
    }

    // Without a PIN there would be no way back in, so the button is hidden, the palette leaves out
    // its entry, and both the shortcut and a direct lockNow() have no effect.
    void withoutPinNothingLocks()
    {
        OpenJournal journal(false);
        AppShell& shell = *journal.shell;
        QVERIFY(!shell.lockButton()->isVisibleTo(&shell));
        pressCtrlL(shell.searchBox());
        journal.lock().lockNow();
        QVERIFY(!shell.isLocked());
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // Finding another entry first proves that the palette was filled, so the missing lock
            // entry is not just an empty list.
            QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("palette_settings")));
            QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("palette_lock")));
            dialog.reject();
        });
        shell.openCommandPalette();

        // A PIN set later makes the lock available at once.
        setPin(journal.store.store());
        // No refresh() is called here. The shell has to notice the stored PIN by itself, through
        // the event loop.
        QTRY_VERIFY(shell.lockButton()->isVisibleTo(&shell));
    }

    // Locks while a page, a progress dialog and an editor are open. The editor must end and lose
    // its input, the progress dialog must only be hidden, and the page must still be current
    // afterwards.
    void lockingEndsDialogsAndHidesWindowsUntilUnlocked()
    {
        OpenJournal journal;
        AppShell& shell = *journal.shell;
        auto* detail = new Page(QStringLiteral("Profil"), QString());
        shell.openPage(detail);

        WorkProgressDialog progress(&shell, QStringLiteral("Backup-Datei speichern"));
        // The name identifies this dialog in the list of visible windows if it is not hidden
        // during the lock.
        progress.setObjectName(QStringLiteral("Progress"));
        progress.showStep(QStringLiteral("Alle Daten und Bilder werden in die Backup-Datei geschrieben …"));

        QStringList seenWhileLocked;
        std::optional<QVariant> typed;
        // Queued ahead of the unlock answer because the editor opens first. Ctrl+L must hide the
        // editor before the key press returns.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>();
            QTest::keyClicks(name, QStringLiteral("Noch nicht gespeichert"));
            pressCtrlL(name);
            QVERIFY(!dialog.isVisible());
        });
        answerUnlock(shell, &seenWhileLocked);
        typed = showDialog(&shell, [](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("Editor"));
            auto* name = new QLineEdit(&dialog);
            dialog.addWidget(name);
            dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, name] { dialog.finish(name->text()); });
        });
        QVERIFY(!typed);  // ended without its input
        QTRY_VERIFY(!journal.lock().isLocked());

        QCOMPARE(seenWhileLocked, QStringList());
        QVERIFY(progress.isVisible());
        QCOMPARE(shell.currentPage(), detail);
    }

    // Closing the dialog without a PIN must not uncover the journal: the shell disappears and the
    // lock stays closed.
    void closingTheUnlockDialogEndsTheProgram()
    {
        OpenJournal journal;
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.close(); });
        journal.lock().lockNow();
        QTRY_VERIFY(!journal.shell->isVisible());
        QVERIFY(journal.lock().isLocked());
    }

    void minimisingLocksWhenSwitchedOn_data()
    {
        QTest::addColumn<bool>("switchedOn");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // Minimising locks at once if the option is on, but the PIN is asked for only when the window
    // comes back. With the option off, neither a lock nor a dialog may appear.
    void minimisingLocksWhenSwitchedOn()
    {
        QFETCH(bool, switchedOn);
        OpenJournal journal;
        AppShell& shell = *journal.shell;
        if (switchedOn)
            journal.store->setSetting(AutoLockSettings::minimizeKey, QStringLiteral("true"));
        journal.lock().refresh();
        QSignalSpy opened(&DialogHooks::instance(), &DialogHooks::opened);

        shell.showMinimized();
        QCOMPARE(shell.isLocked(), switchedOn);
        // Nothing asks while the window is minimised.
        QCoreApplication::processEvents();
        QCOMPARE(opened.count(), 0);

        // Queued only now, since no dialog may open while the window is minimised.
        if (switchedOn)
            answerUnlock(shell);
        shell.showNormal();
        QTRY_VERIFY(!shell.isLocked());
        QCOMPARE(opened.count(), switchedOn ? 1 : 0);
    }

    // The PIN belongs to the journal, and switching to demo mode must not suspend it. Unlocking
    // must also leave the demo mode switched on.
    void demoModeKeepsTheJournalsLock()
    {
        OpenJournal journal;
        AppShell& shell = *journal.shell;
        shell.setDemoMode(true);
        QVERIFY(shell.lockButton()->isVisibleTo(&shell));
        answerUnlock(shell);
        pressCtrlL(shell.searchBox());
        QVERIFY(shell.isLocked());
        QTRY_VERIFY(!shell.isLocked());
        QVERIFY(shell.demoMode());
    }

    void settingsStoreTheChoices()
    {
        TestStore store;
        // Built without the plain destinations that OpenJournal passes, because this test needs
        // the real settings page.
        AppShell shell(store.store(), {});
        shell.show();
        shell.showDestination(AppShell::settingsIndex);
        QVERIFY(test::settled(shell));
        auto* page = shell.findChild<SettingsPage*>();
        auto* value = page->findChild<QLabel*>(QStringLiteral("AutoLockValue"));
        // With nothing stored, the page shows the same 15 minutes that the lock uses as its
        // default.
        QCOMPARE(value->text(), QStringLiteral("15 Minuten"));

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("AutoLockDialog"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("choice_0")), Qt::LeftButton);
        });
        QTest::mouseClick(page->findChild<SettingsRow*>(QStringLiteral("AutoLockRow")), Qt::LeftButton);
        // The value is stored by the time the click returns, while the label may follow later and
        // is therefore polled.
        QCOMPARE(store->setting(AutoLockSettings::minutesKey), std::optional<QString>(QStringLiteral("0")));
        QTRY_COMPARE(value->text(), QStringLiteral("Nie"));

        auto* minimise = page->findChild<SettingsRow*>(QStringLiteral("LockOnMinimizeRow"));
        QVERIFY(!minimise->toggleSwitch()->isChecked());
        // Clicks the row rather than the switch itself, so the whole row has to work as the
        // control. The stored text "true" is the same value the minimising test writes.
        QTest::mouseClick(minimise, Qt::LeftButton);
        QCOMPARE(store->setting(AutoLockSettings::minimizeKey), std::optional<QString>(QStringLiteral("true")));
    }
};

QTEST_MAIN(AutoLockTest)
#include "auto_lock_test.moc"
