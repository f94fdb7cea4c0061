#include "app/shell_registry.h"

#include "app/app_shell.h"
#include "app/page.h"
#include "app/pin_lock.h"
#include "screens/achievements_page.h"
#include "screens/body_count_badge.h"
#include "screens/dashboard_page.h"
#include "screens/reward_header.h"
#include "screens/statistics_page.h"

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
        {QStringLiteral("Dashboard"), QStringLiteral("dashboard"), [](AppShell& shell) { return new DashboardPage(shell); }},
        {QStringLiteral("Personen"), QStringLiteral("people"),
         framedPage(QStringLiteral("Personen"), QStringLiteral("Profile, Notizen und Bewertungen bleiben nur auf diesem Gerät."))},
        {QStringLiteral("Timeline"), QStringLiteral("timeline"),
         framedPage(QStringLiteral("Timeline"), QStringLiteral("Deine Begegnungen und besonderen Momente – nach Jahren sortiert."))},
        {QStringLiteral("Rankings"), QStringLiteral("leaderboard"),
         framedPage(QStringLiteral("Rankings"),
                    QStringLiteral("Bei gleicher Wertung stehen Favoriten zuerst, danach wird nach Name sortiert."))},
        {QStringLiteral("Lorvane"), QStringLiteral("style"),
         framedPage(QStringLiteral("Lorvane"), QStringLiteral("Persönliche Ziele – klar, privat und ohne Druck."))},
        {QStringLiteral("Interview"), QStringLiteral("forum"),
         framedPage(QStringLiteral("Interview"),
                    QStringLiteral("Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert."))},
        {QStringLiteral("Statistiken"), QStringLiteral("insights"), [](AppShell& shell) { return new StatisticsPage(shell); }},
        {QStringLiteral("Achievements"), QStringLiteral("emoji_events"), [](AppShell& shell) { return new AchievementsPage(shell); }},
        {QStringLiteral("Backup & Daten"), QStringLiteral("backup"),
         framedPage(QStringLiteral("Backup & Daten"), QStringLiteral("Eine Datei für deinen vollständigen Umzug und Notfall-Backup."))},
        {QStringLiteral("Einstellungen"), QStringLiteral("settings"),
         framedPage(QStringLiteral("Einstellungen"), QStringLiteral("Du bestimmst Kategorien, Gewichte und deine Daten."))},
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
}

void installTopBarWidgets(AppShell& shell)
{
    auto* badge = new BodyCountBadge(shell);
    shell.addTopBarWidget(badge, [badge] { badge->reload(); });
    auto* rewards = new RewardHeader(shell);
    shell.addTopBarWidget(rewards, [rewards] { rewards->reload(); });
}

void runNewPersonDialog(AppShell&)
{
    // The person editor replaces this: open it for a new person, save its values with
    // savePerson, and the shell reloads through the store's change notification.
}

} // namespace lorvane
