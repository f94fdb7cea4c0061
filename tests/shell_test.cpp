/*
 * Runs the real AppShell over a fresh TestStore per test and checks what a user would see: page,
 * title, notices, dialogs, and what reaches the store. A dialog is answered by a callback queued
 * in DialogHooks before the action that opens it; the callback runs while the dialog is open and
 * hands its findings to the test through captured variables. The start sequence runs on after
 * postStart() returns, so tests wait for startTasksFinished. DialogHooks, AppLanguage, the
 * clipboard and the application font outlive a single test, hence cleanup() and the switches back
 * to German.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "app/pin_lock.h"
#include "app/shell_navigation.h"
#include "app/theme.h"
#include "core/app_security.h"
#include "data/errors.h"
#include "support/shell_fixture.h"
#include "support/test_store.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::plainDestinations;

namespace {

// Compared word for word with the overlay, so a new wording in the shell has to be repeated here.
const QString switchOnNotice = QStringLiteral("Testmodus aktiv: Store-Items sind temporär kostenlos.");
const QString switchOffNotice = QStringLiteral("Testmodus beendet: ursprünglicher Store-Besitz wurde wiederhergestellt.");

// Shortcuts only reach the active window.
void showActive(QWidget& widget)
{
    // The order matters: a hidden window cannot be activated, and activation arrives later from
    // the window system, hence the wait.
    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
}

// Puts the text in as one change. Typed key by key, the first character of a test mode code would
// already count as a search and leave the current page. Overwrites the clipboard.
void paste(QLineEdit* field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keySequence(field, QKeySequence::Paste);
}

// Finds the message by the dynamic property "error", which reads as false on labels that do not
// have it. Empty when no error is visible.
QString errorText(const AppDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->property("error").toBool() && label->isVisible())
            return label->text();
    }
    return QString();
}

QString noticeOf(QWidget* widget)
{
    return NoticeOverlay::of(widget)->text();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, which the last test relies on.
// A slot ending in _data supplies the rows for the slot of the same name and is not a test itself.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // Keeps a dialog without a queued answer from holding up the run, as in tests that start a new
    // store without caring about its onboarding.
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Runs after each test function and after each data row, also when the test failed.
    void cleanup()
    {
        // An answer still in the queue means its callback did not run, and neither did the checks
        // inside it. Has to come before clear().
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    // The two widths on either side of the breakpoint: 759 still gets the drawer, 760 already the
    // side navigation.
    void narrowWindowsUseTheDrawer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("759 px") << 759 << true;
        QTest::newRow("760 px") << 760 << false;
    }

    void narrowWindowsUseTheDrawer()
    {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        TestStore store;
        AppShell shell(store.store(), {});
        shell.resize(width, 640);
        shell.show();
        // Makes sure the window really got the requested width; otherwise the row could test the
        // wrong side of the breakpoint.
        QCOMPARE(shell.width(), width);
        QCOMPARE(shell.isNarrow(), narrow);
        QCOMPARE(shell.sideNavigation()->isVisible(), !narrow);
        auto* menu = shell.findChild<QToolButton*>(QStringLiteral("MenuButton"));
        QCOMPARE(menu->isVisible(), narrow);
        QCOMPARE(shell.searchBox()->width(), narrow ? 160 : 300);
        if (narrow) {
            QTest::mouseClick(menu, Qt::LeftButton);
            QVERIFY(shell.drawer()->isOpen());
            // Choosing an entry in the drawer navigates and closes it.
            QTest::mouseClick(shell.drawer()->panel()->entry(3), Qt::LeftButton);
            QCOMPARE(shell.selectedIndex(), 3);
            QVERIFY(!shell.drawer()->isOpen());
        }
    }

    void typingSearchesInPersonen()
    {
        TestStore store;
        AppShell shell(store.store(), {});
        shell.show();
        // The leading blank must survive: the query is the text as typed, although blanks around a
        // test mode code are ignored.
        QTest::keyClicks(shell.searchBox(), QStringLiteral(" An"));
        QCOMPARE(shell.selectedIndex(), int(AppShell::peopleIndex));
        QCOMPARE(shell.searchQuery(), QStringLiteral(" An"));
        QCOMPARE(shell.currentPage()->title(), QStringLiteral("Personen"));
        QVERIFY(shell.addPersonButton()->isVisible());

        // Leaves Personen with " An" still in the box, three characters for the three backspaces
        // below.
        shell.showDestination(0);
        QVERIFY(!shell.addPersonButton()->isVisible());
        // Emptying the box is a search too.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(shell.searchBox(), Qt::Key_Backspace);
        // The first backspace already leads back to Personen; the empty query shows that the last
        // one was handled too.
        QCOMPARE(shell.selectedIndex(), int(AppShell::peopleIndex));
        QCOMPARE(shell.searchQuery(), QString());
    }

    void testModeCodesSwitchTheStoreTestMode()
    {
        TestStore store;
        AppShell shell(store.store(), {});
        shell.show();
        // Starts away from page 0, so that index 3 afterwards shows that the code neither
        // navigated nor reset the page.
        shell.showDestination(3);

        paste(shell.searchBox(), QStringLiteral("  #ZEBRAQUILTS  "));
        // The blanks around the code do not matter. The code is consumed: the box and the query
        // end up empty instead of starting a search.
        QCOMPARE(store->setting(QStringLiteral("store_cheat_enabled")), std::optional<QString>(QStringLiteral("true")));
        QCOMPARE(shell.searchBox()->text(), QString());
        QCOMPARE(shell.searchQuery(), QString());
        QCOMPARE(shell.selectedIndex(), 3);
        QCOMPARE(noticeOf(&shell), switchOnNotice);

        paste(shell.searchBox(), QStringLiteral("#MoveSlowlyGrove "));
        // Switching off removes the setting rather than storing "false", so the check is for a
        // missing value.
        QCOMPARE(store->setting(QStringLiteral("store_cheat_enabled")), std::nullopt);
        QCOMPARE(shell.searchBox()->text(), QString());
        QCOMPARE(shell.selectedIndex(), 3);
        QCOMPARE(noticeOf(&shell), switchOffNotice);

        // A code inside other text is an ordinary search.
        paste(shell.searchBox(), QStringLiteral("#zebraquilts!"));
        // The previous code left the box empty, so the pasted text stands alone. The extra
        // character makes it a search: the mode stays off and Personen opens.
        QCOMPARE(store->setting(QStringLiteral("store_cheat_enabled")), std::nullopt);
        QCOMPARE(shell.selectedIndex(), int(AppShell::peopleIndex));
    }

    // entry is the object name of the button to click, apart from two special values: empty closes
    // with Escape, "enter" first tries the Return key. Destination 0 is the start page, so it
    // means that nothing was navigated.
    void paletteActions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("privacy");
        QTest::newRow("Backup erstellen only navigates") << QStringLiteral("palette_backup") << int(AppShell::backupIndex) << false;
        QTest::newRow("Lorvane öffnen") << QStringLiteral("palette_lorvane") << int(AppShell::lorvaneIndex) << false;
        QTest::newRow("Einstellungen") << QStringLiteral("palette_settings") << int(AppShell::settingsIndex) << false;
        QTest::newRow("Privacy Mode") << QStringLiteral("palette_privacy") << 0 << true;
        QTest::newRow("closed without a choice") << QString() << 0 << false;
        QTest::newRow("Enter chooses nothing") << QStringLiteral("enter") << 0 << false;
    }

    void paletteActions()
    {
        QFETCH(QString, entry);
        QFETCH(int, destination);
        QFETCH(bool, privacy);
        TestStore store;
        AppShell shell(store.store(), {});
        // Ctrl+K is a shortcut and needs the active window.
        showActive(shell);
        // Taken before the palette opens; the same number at the end proves that no choice wrote
        // to the store, not even the backup entry.
        const int revision = store->revision();
        QString title;
        bool stayedOpen = false;
        // Runs inside the Ctrl+K key click below, which returns once the dialog is closed. title
        // and stayedOpen are therefore filled in when they are compared.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            title = dialog.windowTitle();
            QCOMPARE(dialog.width(), 430);
            if (entry == QStringLiteral("enter")) {
                // Enter on the focused first entry: the palette has no confirm button.
                auto* first = dialog.findChild<QPushButton*>(QStringLiteral("palette_person"));
                first->setFocus();
                QTest::keyClick(first, Qt::Key_Return);
                stayedOpen = dialog.isVisible();
            }
            // Escape serves both rows that choose nothing; the "enter" row gets here with the
            // palette still open.
            if (entry.isEmpty() || (entry == QStringLiteral("enter") && dialog.isVisible()))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.findChild<QPushButton*>(entry), Qt::LeftButton);
        });
        QTest::keyClick(shell.searchBox(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(title, QStringLiteral("Command Palette"));
        // True for the "enter" row alone; the others leave the initial false.
        QCOMPARE(stayedOpen, entry == QStringLiteral("enter"));
        QCOMPARE(shell.selectedIndex(), destination);
        QCOMPARE(shell.privacyMode(), privacy);
        QCOMPARE(store->revision(), revision);
        // The backup entry opens its page without creating a backup, so the folder must not exist
        // yet.
        QVERIFY(!QFileInfo::exists(store.storagePath(QStringLiteral("backups"))));
    }

    // Privacy mode takes the program's name and version out of the title; the same shortcut brings
    // them back. The expected title contains the version number and has to follow it.
    void privacyShortcutTogglesTheTitle()
    {
        TestStore store;
        AppShell shell(store.store(), {});
        showActive(shell);
        QCOMPARE(shell.title(), QStringLiteral("Lorvane \u00B7 v0.9.14"));
        QTest::keyClick(&shell, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(shell.privacyMode());
        QCOMPARE(shell.title(), QStringLiteral("Workspace"));
        QCOMPARE(shell.privacyButton()->text(), QStringLiteral("visibility_off"));
        QTest::keyClick(&shell, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!shell.privacyMode());
        QCOMPARE(shell.title(), QStringLiteral("Lorvane \u00B7 v0.9.14"));
        QCOMPARE(shell.privacyButton()->text(), QStringLiteral("visibility"));
    }

    // answer is the visible caption of the button to click, not its object name.
    void onboardingIsShownOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("destination");
        QTest::newRow("Später einrichten keeps the dashboard") << QStringLiteral("Später einrichten") << 0;
        QTest::newRow("Lorvane initialisieren opens Personen") << QStringLiteral("Lorvane initialisieren") << int(AppShell::peopleIndex);
    }

    void onboardingIsShownOnce()
    {
        QFETCH(QString, answer);
        QFETCH(int, destination);
        TestStore store;
        {
            // The inner block destroys the first shell before the store it works on is restarted.
            AppShell shell(store.store(), {});
            shell.show();
            bool mandatory = false;
            DialogHooks::instance().answerNext([&](AppDialog& dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("Onboarding"));
                // Carried out of the callback and checked after the sequence, so a dialog that did
                // not appear fails the test as well.
                mandatory = !dialog.isDismissible();
                for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                    if (button->text() == answer)
                        QTest::mouseClick(button, Qt::LeftButton);
                }
            });
            // The spy has to exist before postStart(), or an early signal would be missed.
            QSignalSpy finished(&shell, &AppShell::startTasksFinished);
            shell.postStart();
            QTRY_COMPARE(finished.count(), 1);
            QVERIFY(mandatory);
            QCOMPARE(shell.selectedIndex(), destination);
            // Putting the setup off counts as completed too: both answers store the same value,
            // and the second start relies on it.
            QCOMPARE(store->setting(QStringLiteral("onboarding_complete")), std::optional<QString>(QStringLiteral("true")));
        }
        store.restart();
        AppShell shell(store.store(), {});
        shell.show();
        // Counts dialogs of whatever kind, not just the onboarding: the second start must run
        // through without one.
        QSignalSpy opened(&DialogHooks::instance(), &DialogHooks::opened);
        QSignalSpy finished(&shell, &AppShell::startTasksFinished);
        shell.postStart();
        QTRY_COMPARE(finished.count(), 1);
        // The signal's argument tells whether the sequence ran to its end;
        // aFailingStartTaskEndsTheSequence() covers the false case.
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(opened.count(), 0);
    }

    void startTasksWaitForThePin()
    {
        TestStore store;
        const QByteArray salt = AppSecurity::randomSalt();
        // The lock is saved before the shell is built, so that the shell comes up locked.
        savePinLock(store.store(), salt, AppSecurity::deriveKey(QStringLiteral("2468"), salt));
        store->setSetting(QStringLiteral("theme_mode"), QStringLiteral("light"));

        // One log for task signals, dialogs and the theme callback, so that their order relative
        // to each other can be compared. Declared before the shell, it also outlives the shell's
        // connections.
        QStringList events;
        AppShell::Callbacks callbacks;
        callbacks.onThemeModeChanged = [&events](ThemeMode mode) {
            events.append(mode == ThemeMode::Light ? QStringLiteral("theme light") : QStringLiteral("theme other"));
        };
        AppShell shell(store.store(), callbacks);
        shell.show();
        QVERIFY(shell.isLocked());
        connect(&shell, &AppShell::startTaskStarted, this, [&events](const QString& name) { events.append(QStringLiteral("task ") + name); });
        // Bound to the shell: later tests open dialogs after events is gone.
        connect(&DialogHooks::instance(), &DialogHooks::opened, &shell,
                [&events](AppDialog* dialog) { events.append(QStringLiteral("dialog ") + dialog->objectName()); });

        // Answers are used in the order they are queued: this one for the PIN dialog, the next for
        // the onboarding.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            QVERIFY(shell.isLocked());
            QTest::keyClicks(field, QStringLiteral("1357"));
            QTest::keyClick(field, Qt::Key_Return);
            // The field being enabled again marks the end of the PIN check; the error text is read
            // after that.
            QTRY_VERIFY(field->isEnabled());
            QVERIFY(dialog.isVisible());
            QCOMPARE(errorText(dialog), QStringLiteral("PIN ist nicht korrekt."));
            QCOMPARE(field->text(), QStringLiteral("1357"));
            events.append(QStringLiteral("wrong pin refused"));
            // A refused PIN stays in the field. Without clearing it the next attempt would read
            // "13572468".
            field->clear();
            QTest::keyClicks(field, QStringLiteral("2468"));
            // The keypad's Enter is a different key code from Return and has to confirm as well.
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QVERIFY(!shell.isLocked());
            // Declining the onboarding does not stop the sequence: three more tasks follow in the
            // expected log.
            dialog.finish(false);
        });
        QSignalSpy finished(&shell, &AppShell::startTasksFinished);
        shell.postStart();
        QTRY_COMPARE(finished.count(), 1);
        // The theme is applied before the PIN dialog, so the dialog already has the chosen look.
        // The onboarding and the later tasks begin only after the correct PIN.
        QCOMPARE(events, (QStringList{QStringLiteral("task theme"), QStringLiteral("theme light"), QStringLiteral("task unlock"),
                                      QStringLiteral("dialog PinUnlock"), QStringLiteral("wrong pin refused"),
                                      QStringLiteral("task onboarding"), QStringLiteral("dialog Onboarding"),
                                      QStringLiteral("task lorvane progress conversion"), QStringLiteral("task automatic backup"),
                                      QStringLiteral("task update check")}));
        QVERIFY(!shell.isLocked());
    }

    void aFailingStartTaskEndsTheSequence()
    {
        TestStore store;
        // Keeps the onboarding dialog out of this sequence.
        store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        AppShell shell(store.store(), {});
        shell.show();
        QStringList ran;
        // A task can end the sequence by throwing. The exception's text becomes the notice,
        // unchanged, and the task added after it does not run.
        shell.addStartTask(QStringLiteral("failing"), [] () -> bool { throw StateError(QStringLiteral("Migration fehlgeschlagen")); });
        shell.addStartTask(QStringLiteral("later"), [&ran] {
            ran.append(QStringLiteral("later"));
            return true;
        });
        QSignalSpy finished(&shell, &AppShell::startTasksFinished);
        shell.postStart();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(ran.isEmpty());
        QCOMPARE(noticeOf(&shell), QStringLiteral("Migration fehlgeschlagen"));
    }

    void changesReloadTheVisiblePageOnce()
    {
        TestStore store;
        AppShell shell(store.store(), {}, plainDestinations());
        shell.show();
        Page* hidden = shell.destinationPage(2);
        // Gives the hidden page a known count of 1; the burst below must leave it there and mark
        // the page stale.
        hidden->reload();
        Page* visible = shell.currentPage();
        // The checks count from here, because showing the shell may already have reloaded the
        // page.
        const int before = visible->reloadCount();

        // A burst of writes is one reload of the visible page; the others only become stale.
        store->setSetting(QStringLiteral("a"), QStringLiteral("1"));
        store->setSetting(QStringLiteral("b"), QStringLiteral("2"));
        store->deleteSetting(QStringLiteral("a"));
        QTRY_COMPARE(visible->reloadCount(), before + 1);
        // A second reload might still be waiting in the event queue; it gets its chance to run
        // before the count is compared again.
        QCoreApplication::processEvents();
        QCOMPARE(visible->reloadCount(), before + 1);
        QCOMPARE(hidden->reloadCount(), 1);
        QVERIFY(hidden->isStale());
        shell.showDestination(2);
        // Showing a stale page reloads it, from 1 to 2. Going back to page 0, which is up to date,
        // reloads nothing.
        QCOMPARE(hidden->reloadCount(), 2);
        shell.showDestination(0);
        QCOMPARE(visible->reloadCount(), before + 1);

        // The language reloads the visible page as well.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        QTRY_COMPARE(visible->reloadCount(), before + 2);
        // Restores the language for the following tests and is itself a change, so the count rises
        // once more.
        AppLanguage::instance().setCode(QStringLiteral("de"));
        QTRY_COMPARE(visible->reloadCount(), before + 3);
    }

    // After the start the other destinations are built ahead, hidden and unread: the first
    // switch to one shows it and reads it only then.
    void startBuildsTheOtherDestinationsWithoutReadingThem()
    {
        TestStore store;
        AppShell shell(store.store(), {}, plainDestinations());
        shell.show();
        // The new store still has its onboarding to do. No answer is queued, so the setting from
        // initTestCase() deals with that dialog.
        shell.postStart();
        // The pages appear after postStart() has returned, so the test waits until their number
        // matches the destinations.
        QTRY_COMPARE(shell.findChildren<Page*>().size(), plainDestinations().size());
        for (const Page* page : shell.findChildren<Page*>()) {
            if (page != shell.currentPage())
                QCOMPARE(page->reloadCount(), 0);
        }
        shell.showDestination(2);
        QCOMPARE(shell.currentPage()->reloadCount(), 1);
    }

    // A change on the shown page lays out that page, not the nine built behind it.
    void layoutLeavesTheHiddenDestinationsAlone()
    {
        // Layouts ask a wrapping label for its height at a given width. Counting those questions
        // shows whether the page holding the label was laid out.
        struct CountingLabel : QLabel {
            using QLabel::QLabel;
            int heightForWidth(int width) const override
            {
                ++asked;
                return QLabel::heightForWidth(width);
            }
            // Mutable because heightForWidth() is const.
            mutable int asked = 0;
        };
        TestStore store;
        CountingLabel* hidden = nullptr;
        QList<Destination> destinations = plainDestinations();
        // Replaced before the shell takes the list. The label exists once the page is built, so
        // hidden stays null until then.
        destinations[1].createPage = [&hidden](AppShell&) {
            auto* page = new Page(QStringLiteral("Seite 1"), QString());
            hidden = new CountingLabel(QStringLiteral("Ein Text, der auf schmaler Breite umbricht"), page->body());
            // Needed for the count: a QLabel without word wrap has no height that depends on its
            // width, and the layout would not ask.
            hidden->setWordWrap(true);
            page->bodyLayout()->addWidget(hidden);
            return page;
        };
        AppShell shell(store.store(), {}, destinations);
        shell.resize(1000, 700);
        showActive(shell);
        // Built behind the shown page and measured once, as the stack's size hint asks for it.
        shell.destinationPage(1);
        shell.currentPage()->setSubtitle(QStringLiteral("Ein Untertitel"));
        // Delivers the pending layout requests at once, so the first measurement is over before
        // the counter is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(hidden);
        hidden->asked = 0;

        shell.currentPage()->setSubtitle(QStringLiteral("Ein neuer, längerer Untertitel der sichtbaren Seite"));
        // Two reasons for a new layout at once: a longer text on the visible page and a narrower
        // window.
        shell.resize(900, 700);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(hidden->asked, 0);
        shell.showDestination(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The counter-check: the label is measured as soon as its page is shown, so the 0 above
        // does not come from a counter that cannot rise.
        QVERIFY(hidden->asked > 0);
    }

    void pagesOnTopReloadAndClose()
    {
        TestStore store;
        AppShell shell(store.store(), {}, plainDestinations());
        showActive(shell);
        auto* detail = new Page(QStringLiteral("Privates Profil"), QString());
        // Opening reads the page once. While on top it is the current page, so a change in the
        // store reloads it like a destination.
        shell.openPage(detail);
        QCOMPARE(shell.currentPage(), detail);
        QCOMPARE(detail->reloadCount(), 1);
        store->setSetting(QStringLiteral("a"), QStringLiteral("1"));
        QTRY_COMPARE(detail->reloadCount(), 2);
        // Shortcuts belong to the shell itself, not to the page on top.
        QTest::keyClick(detail, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!shell.privacyMode());

        QSignalSpy destroyed(detail, &QObject::destroyed);
        // Closing uncovers the destination below immediately, but the page is deleted a little
        // later, hence the wait for destroyed. The pointer must not be used after this.
        emit detail->closeRequested();
        QCOMPARE(shell.topPageCount(), 0);
        QCOMPARE(shell.currentPage(), shell.destinationPage(0));
        QTRY_COMPARE(destroyed.count(), 1);
    }

    void demoModeChangesTheHeading()
    {
        TestStore store;
        AppShell shell(store.store(), {});
        auto* panel = shell.findChild<NavigationPanel*>(QStringLiteral("Navigation"));
        QCOMPARE(panel->heading(), QStringLiteral("LORVANE"));
        // The shell passes the mode on to the store, so heading and store have to change together,
        // in both directions.
        shell.setDemoMode(true);
        QVERIFY(store->demoMode());
        QCOMPARE(panel->heading(), QStringLiteral("DEMO LORVANE"));
        shell.setDemoMode(false);
        QVERIFY(!store->demoMode());
        QCOMPARE(panel->heading(), QStringLiteral("LORVANE"));
    }

    void onboardingShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("Italian") << QStringLiteral("it");
    }

    // In the program's font and theme, every wrapped text of the dialog gets the height its lines
    // need at the dialog's width (Italian runs longer than German). Last: it changes the look.
    void onboardingShowsItsWholeText()
    {
        QFETCH(QString, language);
        QFont font = QApplication::font();
        font.setPixelSize(14);  // the program's base font
        // Set before the shell is built, so that its widgets are measured with this font.
        QApplication::setFont(font);
        applyTheme(themeColors(QColor::fromRgba(defaultAccentColor), true));
        AppLanguage::instance().setCode(language);
        TestStore store;
        AppShell shell(store.store(), {});
        shell.show();
        // Without this count the test would also pass if the loop found no wrapping label at all.
        int checked = 0;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("Onboarding"));
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (!label->wordWrap() || label->text().isEmpty())
                    continue;
                ++checked;
                // Compares the height the label has with the height its text needs at the label's
                // present width; a smaller one would cut off lines.
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            }
            dialog.finish(false);
        });
        shell.showOnboarding();
        // The dialog is closed by now and checked is final. German is restored before the
        // comparison, because a failing QCOMPARE leaves the function at once.
        AppLanguage::instance().setCode(QStringLiteral("de"));
        QCOMPARE(checked, 2);  // the title and the text
    }
};

// Creates the QApplication that widgets need. The test class is declared in a .cpp file, so its
// moc file has to be included after it.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
