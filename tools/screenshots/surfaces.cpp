// The registry of pictures: one entry per surface. A new page or dialog adds one line here.
#include "shooter.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/pin_lock.h"
#include "app/shell_dialogs.h"
#include "app/shell_navigation.h"
#include "app/startup_screen.h"
#include "core/app_security.h"
#include "core/assets.h"
#include "data/app_database.h"

// rewards, achievements, dashboard and statistics
#include "journal_fixture.h"
#include "reward_pictures.h"
#include "screens/body_count_badge.h"
#include "screens/level_dialog.h"
#include "screens/rewards_page.h"
#include "screens/statistics_page.h"
#include "screens/store_cards.h"

#include <QLineEdit>
#include <QPushButton>

namespace lorvane {

namespace {

QString iconPath()
{
    return assetFilePath(QStringLiteral(LORVANE_PROGRAM_DIR), QStringLiteral("assets/app_icon.png"));
}

void lockWithPin(AppDatabase& store)
{
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(QStringLiteral("2468"), salt));
}

} // namespace

QList<Surface> surfaces()
{
    QList<Surface> list = {
        {QStringLiteral("start_screen"), false, [](Shooter& s) {
             auto* screen = new StartupScreen(iconPath());
             s.window(screen);
             screen->showState(2, 0.62);
             s.capture(screen);
         }},
        {QStringLiteral("start_error"), false, [](Shooter& s) {
             s.capture(s.window(new StartupErrorScreen(QStringLiteral("C:\\Lorvane\\portable_data\\lorvane.sqlite"),
                                                       QStringLiteral("Opening the database failed: unable to open database file"))));
         }},
    };

    // Every destination of the shell.
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        list.append({QStringLiteral("shell_%1").arg(index, 2, 10, QLatin1Char('0')), true, [index](Shooter& s) {
                         s.shell().showDestination(index);
                         s.capture(s.shell().window());
                     }});
    }

    list += {
        {QStringLiteral("shell_privacy"), false, [](Shooter& s) {
             s.shell().setPrivacyMode(true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("shell_narrow_drawer"), true, [](Shooter& s) {
             s.shell().window()->resize(700, 760);
             s.shell().drawer()->open();
             s.waitFor([&s] { return s.shell().drawer()->panel()->x() == 0; });
             s.capture(s.shell().window());
         }},
        {QStringLiteral("notice"), true, [](Shooter& s) {
             showNotice(&s.shell(), QStringLiteral("Testmodus aktiv: Store-Items sind temporär kostenlos."));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("command_palette"), true, [](Shooter& s) { s.captureDialog([&s] { s.shell().openCommandPalette(); }); }},
        {QStringLiteral("onboarding"), true, [](Shooter& s) { s.captureDialog([&s] { askOnboarding(&s.shell()); }); }},
        {QStringLiteral("pin_unlock"), true, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_unlock_wrong"), false, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); }, [&s](AppDialog& dialog) {
                 auto* field = dialog.findChild<QLineEdit*>();
                 field->setText(QStringLiteral("1111"));
                 dialog.confirmButton()->click();
                 s.waitFor([field] { return field->isEnabled(); });
             });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_configure"), true, [](Shooter& s) { s.captureDialog([&s] { configurePin(&s.shell(), s.store()); }); }},
        {QStringLiteral("pin_disable"), false, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { disablePin(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},
    };

    // Rewards, achievements, dashboard and statistics over a lived-in journal.
    list += {
        {QStringLiteral("dashboard"), true, [](Shooter& s) { shellWithJournal(s).showDestination(0); s.capture(s.shell().window()); }},
        {QStringLiteral("dashboard_lower"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.showDestination(0);
             scrollPageTo(shell.currentPage(), nullptr);
             s.capture(shell.window());
         }},
        {QStringLiteral("dashboard_narrow"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.window()->resize(720, 780);
             shell.showDestination(0);
             s.capture(shell.window());
         }},
        {QStringLiteral("dashboard_privacy"), false, [](Shooter& s) {
             shellWithJournal(s).setPrivacyMode(true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("dashboard_empty"), false, [](Shooter& s) { s.capture(shellWithEmptyJournal(s).window()); }},
        {QStringLiteral("statistics"), true, [](Shooter& s) { shellWithJournal(s).showDestination(6); s.capture(s.shell().window()); }},
        {QStringLiteral("statistics_lower"), true, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.showDestination(6);
             scrollPageTo(shell.currentPage(), nullptr);
             s.capture(shell.window());
         }},
        {QStringLiteral("statistics_narrow"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.window()->resize(720, 780);
             shell.showDestination(6);
             scrollPageTo(shell.currentPage(), nullptr);
             s.capture(shell.window());
         }},
        {QStringLiteral("statistics_empty"), false, [](Shooter& s) {
             AppShell& shell = shellWithEmptyJournal(s);
             shell.showDestination(6);
             s.capture(shell.window());
         }},
        {QStringLiteral("achievements"), true, [](Shooter& s) { shellWithJournal(s).showDestination(7); s.capture(s.shell().window()); }},
        {QStringLiteral("achievements_narrow"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.window()->resize(720, 780);
             shell.showDestination(7);
             s.capture(shell.window());
         }},
        {QStringLiteral("top_bar"), true, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             waitForEmblemPictures(s, &shell);
             s.capture(shell.findChild<QWidget*>(QStringLiteral("TopBar")));
         }},
        {QStringLiteral("level_dialog"), true, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             s.captureDialog([&shell] { shell.findChild<BodyCountBadge*>()->click(); });
         }},
        {QStringLiteral("level_dialog_first"), false, [](Shooter& s) { s.captureDialog([&s] { showLevelDialog(&s.shell(), 0); }); }},
        {QStringLiteral("level_dialog_maximum"), false, [](Shooter& s) { s.captureDialog([&s] { showLevelDialog(&s.shell(), 512); }); }},
        {QStringLiteral("rewards"), true, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             openRewardsPage(s, shell);
             s.capture(shell.window());
         }},
        {QStringLiteral("rewards_narrow"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.window()->resize(720, 780);
             openRewardsPage(s, shell);
             s.capture(shell.window());
         }},
        {QStringLiteral("rewards_owned"), true, [](Shooter& s) {
             // Owned, equipped, affordable and unaffordable cards side by side.
             AppShell& shell = shellWithJournal(s);
             RewardsPage* page = openRewardsPage(s, shell);
             scrollPageTo(page, page->emblemCards().at(5), 150);
             waitForEmblemPictures(s, page);
             s.capture(shell.window());
         }},
        {QStringLiteral("rewards_legendary"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             RewardsPage* page = openRewardsPage(s, shell);
             scrollPageTo(page, page->emblemCards().at(22));
             waitForEmblemPictures(s, page);
             s.capture(shell.window());
         }},
        {QStringLiteral("rewards_designs"), true, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             RewardsPage* page = openRewardsPage(s, shell);
             scrollPageTo(page, nullptr);
             waitForEmblemPictures(s, page);
             s.capture(shell.window());
         }},
        {QStringLiteral("rewards_bought"), false, [](Shooter& s) {
             // Bought in the store test mode, which takes the purchase back afterwards.
             AppShell& shell = shellWithJournal(s);
             s.store().setStoreCheat(true);
             RewardsPage* page = openRewardsPage(s, shell);
             page->emblemCards().at(3)->button()->click();
             s.capture(shell.window());
             s.store().setStoreCheat(false);
         }},
        {QStringLiteral("rewards_test_mode"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             s.store().setStoreCheat(true);
             for (const char* item : {"corset_noir", "golden_restraint"})
                 s.store().buyEmblem(QString::fromLatin1(item));
             openRewardsPage(s, shell);
             s.capture(shell.window());
             s.store().setStoreCheat(false);
         }},
        {QStringLiteral("emblem_effects"), true, [](Shooter& s) { s.capture(emblemEffectsWindow(s)); }},
    };
    return list;
}

} // namespace lorvane
