/*
 * Connects the shell with the pages, start tasks and top-bar widgets it is made of, so that the
 * concrete classes are named here. Destinations and tasks are handed over as functions that the
 * shell calls later, while the top-bar widgets are created at once. The remaining functions open a
 * configuration page and run the new-person dialog, whose result is written to the store.
 */
#include "app/shell_registry.h"

#include "app/app_shell.h"
#include "app/page.h"
#include "app/pin_lock.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/rewards/achievements_page.h"
#include "screens/backup/automatic_backup.h"
#include "screens/backup/backup_page.h"
#include "screens/rewards/body_count_badge.h"
#include "screens/settings/config_list_page.h"
#include "screens/overview/dashboard_page.h"
#include "screens/interview/interview_page.h"
#include "screens/goals/legacy_goal_conversion.h"
#include "screens/goals/lorvane_page.h"
#include "screens/people/people_page.h"
#include "screens/people/person_editor_dialog.h"
#include "screens/evaluation/rankings_page.h"
#include "screens/rewards/reward_header.h"
#include "screens/settings/settings_page.h"
#include "screens/overview/statistics_page.h"
#include "screens/timeline/timeline_page.h"
#include "screens/updates/update_dialogs.h"

#include <QPointer>

namespace lorvane {

// Each entry holds a function that creates its page, so building the list creates none. In a
// NavigationPanel made from this list, an entry's position is the index used by chosen and
// setSelected; inserting one shifts those after it.
QList<Destination> shellDestinations()
{
    return {
        {QStringLiteral("Dashboard"), QStringLiteral("dashboard"), [](AppShell& shell) { return new DashboardPage(shell); }},
        {QStringLiteral("Personen"), QStringLiteral("people"), [](AppShell& shell) { return new PeoplePage(shell); }},
        {QStringLiteral("Timeline"), QStringLiteral("timeline"), [](AppShell& shell) { return new TimelinePage(shell); }},
        {QStringLiteral("Rankings"), QStringLiteral("leaderboard"), [](AppShell& shell) { return new RankingsPage(shell); }},
        {QStringLiteral("Lorvane"), QStringLiteral("style"), [](AppShell& shell) { return new LorvanePage(shell); }},
        {QStringLiteral("Interview"), QStringLiteral("forum"), [](AppShell& shell) { return new InterviewPage(shell); }},
        {QStringLiteral("Statistiken"), QStringLiteral("insights"), [](AppShell& shell) { return new StatisticsPage(shell); }},
        {QStringLiteral("Achievements"), QStringLiteral("emoji_events"), [](AppShell& shell) { return new AchievementsPage(shell); }},
        {QStringLiteral("Backup & Daten"), QStringLiteral("backup"), [](AppShell& shell) { return new BackupPage(shell.store()); }},
        {QStringLiteral("Einstellungen"), QStringLiteral("settings"), [](AppShell& shell) { return new SettingsPage(shell); }},
    };
}

// The order matters: the theme is applied before the PIN dialog can appear, and unlocking stands
// ahead of onboarding, conversion and backup, which belong to an opened journal. The tasks capture
// the shell by reference, so it must outlive them.
void installStartTasks(AppShell& shell)
{
    shell.addStartTask(QStringLiteral("theme"), [&shell] {
        shell.applyStoredThemeMode();
        return true;
    });
    shell.addStartTask(QStringLiteral("unlock"), [&shell] {
        if (unlockIfNeeded(&shell, shell.store())) {
            // Reached with the right PIN and also when no lock is set up, since unlockIfNeeded
            // returns true for both.
            shell.setLocked(false);
            return true;
        }
        // Closing the PIN dialog (or a damaged lock) ends the program; nothing was shown.
        shell.window()->close();
        return false;
    });
    shell.addStartTask(QStringLiteral("onboarding"), [&shell] {
        shell.showOnboarding();
        return true;
    });
    shell.addStartTask(QStringLiteral("lorvane progress conversion"), [&shell] { return runLegacyLorvaneConversion(shell); });
    // An asynchronous task reports through next instead of a return value, so next has to be
    // passed on to the code that knows when the work is done.
    shell.addAsyncStartTask(QStringLiteral("automatic backup"),
                            [&shell](std::function<void(bool)> next) { runAutomaticBackup(shell, std::move(next)); });
    // Last: the update check runs in the background and ends the sequence when answered.
    shell.addAsyncStartTask(QStringLiteral("update check"), [&shell](const std::function<void(bool)>& next) {
        checkForStartupUpdate(shell, next);
    });
}

void installTopBarWidgets(AppShell& shell)
{
    auto* badge = new BodyCountBadge(shell);
    // The widget comes with its own reload as a function, so the shell can refresh it without
    // knowing its type.
    shell.addTopBarWidget(badge, [badge] { badge->reload(); });
    auto* rewards = new RewardHeader(shell);
    shell.addTopBarWidget(rewards, [rewards] { rewards->reload(); });
}

void openConfigListPage(AppShell& shell, const QString& table, const QString& germanTitle)
{
    shell.openPage(new ConfigListPage(shell, table, germanTitle));
}

void runNewPersonDialog(AppShell& shell)
{
    // The shell may be deleted while the dialog's event loop runs. guard is therefore checked
    // before the shell or its store is used again.
    QPointer<AppShell> guard(&shell);
    AppDatabase& store = shell.store();
    std::optional<PersonEditorValues> values;
    // Three cases stop here: the dialog failed with an error, the shell is gone, or the user
    // closed the dialog without values.
    if (!runStoreAction(&shell, [&] { values = showPersonEditorDialog(&shell, store); }) || !guard || !values)
        return;
    // The shell reloads through the store's change notification.
    runStoreAction(&shell, [&] {
        // Fields left open are passed as a null QVariant, so a missing status, place or note stays
        // distinct from an empty text or a zero id.
        store.savePerson({
            {QStringLiteral("name"), values->name},
            {QStringLiteral("status_id"), values->statusId ? QVariant(*values->statusId) : QVariant()},
            {QStringLiteral("location"), values->location ? QVariant(*values->location) : QVariant()},
            {QStringLiteral("notes"), values->notes ? QVariant(*values->notes) : QVariant()},
            {QStringLiteral("contact_ended"), values->contactEnded},
        });
    }, QStringLiteral("Profil konnte nicht gespeichert werden: "));
}

} // namespace lorvane
