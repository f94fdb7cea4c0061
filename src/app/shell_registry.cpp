#include "app/shell_registry.h"

#include "app/page.h"
#include "app/pin_lock.h"
#include "data/app_database.h"
#include "screens/automatic_backup.h"
#include "screens/backup_page.h"
#include "screens/config_list_page.h"
#include "screens/interview_page.h"
#include "screens/legacy_goal_conversion.h"
#include "screens/lorvane_page.h"
#include "screens/people_page.h"
#include "screens/person_editor_dialog.h"
#include "screens/settings_page.h"
#include "screens/store_action.h"

#include <QPointer>

namespace lorvane {

namespace {

// A destination whose page is not built yet: its frame with title and subtitle only.
std::function<Page*(AppShell&)> framedPage(const QString& title, const QString& subtitle)
{
    return [title, subtitle](AppShell&) { return new Page(title, subtitle); };
}

} // namespace

QList<Destination> shellDestinations()
{
    return {
        {QStringLiteral("Dashboard"), QStringLiteral("dashboard"),
         framedPage(QStringLiteral("Dein Überblick"), QStringLiteral("Gedächtnis war gestern. Datenbank ist heute."))},
        {QStringLiteral("Personen"), QStringLiteral("people"), [](AppShell& shell) { return new PeoplePage(shell); }},
        {QStringLiteral("Timeline"), QStringLiteral("timeline"),
         framedPage(QStringLiteral("Timeline"), QStringLiteral("Deine Begegnungen und besonderen Momente – nach Jahren sortiert."))},
        {QStringLiteral("Rankings"), QStringLiteral("leaderboard"),
         framedPage(QStringLiteral("Rankings"),
                    QStringLiteral("Bei gleicher Wertung stehen Favoriten zuerst, danach wird nach Name sortiert."))},
        {QStringLiteral("Lorvane"), QStringLiteral("style"), [](AppShell& shell) { return new LorvanePage(shell); }},
        {QStringLiteral("Interview"), QStringLiteral("forum"), [](AppShell& shell) { return new InterviewPage(shell); }},
        {QStringLiteral("Statistiken"), QStringLiteral("insights"),
         framedPage(QStringLiteral("Statistiken"),
                    QStringLiteral("Aus deinen lokalen Einträgen berechnet – fehlende Bewertungen zählen nicht als Null."))},
        {QStringLiteral("Achievements"), QStringLiteral("emoji_events"),
         framedPage(QStringLiteral("Achievements"), QStringLiteral("Kleine Meilensteine für große Datenbank-Energie."))},
        {QStringLiteral("Backup & Daten"), QStringLiteral("backup"), [](AppShell& shell) { return new BackupPage(shell.store()); }},
        {QStringLiteral("Einstellungen"), QStringLiteral("settings"), [](AppShell& shell) { return new SettingsPage(shell); }},
    };
}

void installStartTasks(AppShell& shell)
{
    shell.addStartTask(QStringLiteral("theme"), [&shell] {
        shell.applyStoredThemeMode();
        return true;
    });
    shell.addStartTask(QStringLiteral("unlock"), [&shell] {
        if (unlockIfNeeded(&shell, shell.store())) {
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
    shell.addAsyncStartTask(QStringLiteral("automatic backup"),
                            [&shell](std::function<void(bool)> next) { runAutomaticBackup(shell, std::move(next)); });
}

void installTopBarWidgets(AppShell&)
{
}

void openConfigListPage(AppShell& shell, const QString& table, const QString& germanTitle)
{
    shell.openPage(new ConfigListPage(shell, table, germanTitle));
}

void runNewPersonDialog(AppShell& shell)
{
    QPointer<AppShell> guard(&shell);
    AppDatabase& store = shell.store();
    std::optional<PersonEditorValues> values;
    if (!runStoreAction(&shell, [&] { values = showPersonEditorDialog(&shell, store); }) || !guard || !values)
        return;
    // The shell reloads through the store's change notification.
    runStoreAction(&shell, [&] {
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
