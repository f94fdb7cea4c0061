// Pictures of the rewards page, achievements, level badge and dialog, dashboard and statistics
// over a lived-in journal, and the emblem effects.
#include "shooter.h"

#include "journal_fixture.h"
#include "reward_pictures.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "data/app_database.h"
#include "screens/rewards/body_count_badge.h"
#include "screens/rewards/level_dialog.h"
#include "screens/rewards/rewards_page.h"
#include "screens/overview/statistics_page.h"
#include "screens/rewards/store_cards.h"

#include <QPushButton>

namespace lorvane {

// Each entry only stores a function; nothing is rendered until Shooter::shoot runs it. Order
// matters inside an entry: set the window size, open the page, scroll, wait for emblems, capture.
// Settings in the shared store are put back after capture(), since capture() still processes
// events and paints.
QList<Surface> rewardSurfaces()
{
    return {
        {QStringLiteral("dashboard"), true, [](Shooter& s) { shellWithJournal(s).showDestination(0); s.capture(s.shell().window()); }},
        {QStringLiteral("dashboard_lower"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             shell.showDestination(0);
             // No widget means the end of the page, so this shows what lies below the first
             // screenful.
             scrollPageTo(shell.currentPage(), nullptr);
             s.capture(shell.window());
         }},
        {QStringLiteral("dashboard_narrow"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             // Resizing comes first, so the page is laid out for 720 pixels by the time it is
             // captured.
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
             // The scroll range depends on the width, so the resize has to come before this call;
             // otherwise the end of the page would be measured for the wider layout.
             scrollPageTo(shell.currentPage(), nullptr);
             s.capture(shell.window());
         }},
        {QStringLiteral("statistics_empty"), false, [](Shooter& s) {
             // This shell sits over a separate empty database, so entries that other pictures add
             // to the shared store do not show up here.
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
             // Only the bar is grabbed, but the wait covers the whole shell; emblems outside the
             // visible region are ignored by it.
             waitForEmblemPictures(s, &shell);
             s.capture(shell.findChild<QWidget*>(QStringLiteral("TopBar")));
         }},
        {QStringLiteral("level_dialog"), true, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             // The click sits inside the callback because captureDialog has to register its
             // handler before the dialog opens.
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
             // The scroll value is the sixth card's y - 12 + 150, so its top ends up 138 pixels
             // above the view and more of the rows beneath it come into sight.
             scrollPageTo(page, page->emblemCards().at(5), 150);
             // openRewardsPage waited only for the emblems visible before the scroll. Those
             // exposed now start loading when they are painted, so a second wait is needed.
             waitForEmblemPictures(s, page);
             s.capture(shell.window());
         }},
        {QStringLiteral("rewards_legendary"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             RewardsPage* page = openRewardsPage(s, shell);
             // Index 22 needs at least 23 cards. Without an offset the card's top lands 12 pixels
             // below the top of the view, unless the page ends sooner.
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
             // The mode has to be on before the card's button is clicked, so that the purchase
             // falls under it.
             s.store().setStoreCheat(true);
             RewardsPage* page = openRewardsPage(s, shell);
             page->emblemCards().at(3)->button()->click();
             // The picture is taken while the mode is still on, because ending it takes the
             // purchase back.
             s.capture(shell.window());
             s.store().setStoreCheat(false);
         }},
        {QStringLiteral("rewards_test_mode"), false, [](Shooter& s) {
             AppShell& shell = shellWithJournal(s);
             s.store().setStoreCheat(true);
             // Both purchases are made through the store before the rewards page is opened, so no
             // card has to be clicked.
             for (const char* item : {"corset_noir", "golden_restraint"})
                 s.store().buyEmblem(QString::fromLatin1(item));
             openRewardsPage(s, shell);
             s.capture(shell.window());
             // The store outlives this picture, so the mode must not stay on for the ones that
             // follow.
             s.store().setStoreCheat(false);
         }},
        {QStringLiteral("emblem_effects"), true, [](Shooter& s) { s.capture(emblemEffectsWindow(s)); }},
    };
}

} // namespace lorvane
