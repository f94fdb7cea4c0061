/*
 * Turns a fixed table of families into a flat list of achievements and measures metric counts
 * against it. achievementFamilies() is the source; achievementBoard() expands it once into one
 * entry per target, with achievementTier() supplying the word for the title. The counts come from
 * the caller on each call, so nothing here remembers what was unlocked before, and an achievement
 * locks again if its count drops.
 */
#include "data/rewards/achievement_catalog.h"

#include <algorithm>

namespace lorvane {

const QList<AchievementFamily>& achievementFamilies()
{
    // Each metric must match a key that AppDatabase::achievements() inserts; a misspelt one reads
    // as 0 and its achievements stay locked.
    static const QList<AchievementFamily> families = {
        {"profiles", "Kontaktarchiv", "Profile anlegen", "people", 0xFF9B8CFF, {1, 3, 5, 10, 25, 50, 100, 250, 500, 1000}},
        {"ratings", "Analyst", "Einzelbewertungen speichern", "trending_up", 0xFF40C9FF,
         {1, 5, 10, 25, 50, 100, 250, 500, 1000, 2500}},
        {"events", "Chronist", "Timeline-Einträge dokumentieren", "timeline", 0xFFFFA857, {1, 5, 10, 25, 50, 100, 250, 500, 1000}},
        {"goals", "Lorvane-Profi", "Lorvane-Ziele abschließen", "flag", 0xFF4EE6A8, {1, 3, 5, 10, 25, 50, 100, 250}},
        {"backups", "Backup-Wächter", "Backups erstellen", "shield", 0xFFFFD166, {1, 3, 5, 10, 25, 50}},
        {"favorites", "Favoriten-Kurator", "Favoriten markieren", "star", 0xFFFF6FAE, {1, 3, 5, 10, 25, 50}},
        {"tags", "Tag-Architekt", "Tags erstellen", "sell", 0xFFB892FF, {1, 5, 10, 25, 50, 100}},
        {"customFields", "System-Baumeister", "Eigene Felder anlegen", "tune", 0xFF63E6BE, {1, 3, 5, 10, 25}},
        {"interviews", "Fragen-Flüsterer", "Interview-Antworten speichern", "forum", 0xFFFF8CC8, {1, 5, 10, 25, 50, 100, 250, 500}},
        {"images", "Bildarchivar", "Profilbilder hinterlegen", "photo_library", 0xFFF7B267, {1, 3, 5, 10, 25, 50, 100}},
        {"taggedProfiles", "Sortier-Meister", "Profile mit Tags versehen", "local_offer", 0xFFA7E8BD, {1, 3, 5, 10, 25, 50, 100, 250}},
        {"eventRatings", "Sterne-Richter", "Timeline-Einträge mit Sternen bewerten", "star_rate", 0xFFFFD166,
         {1, 5, 10, 25, 50, 100, 250, 500}},
        {"ratedProfiles", "Ranking-Kenner", "Verschiedene Profile bewerten", "leaderboard", 0xFF7DD3FC, {1, 3, 5, 10, 25, 50, 100, 250}},
        {"notes", "Gedächtnis-Stütze", "Profilnotizen hinterlegen", "sticky_note_2", 0xFFC4B5FD, {1, 3, 5, 10, 25, 50, 100}},
    };
    return families;
}

QString achievementTier(int target)
{
    // The limits are exclusive and tested in ascending order, so the first match decides: 9 is
    // Bronze, 10 is Silber, 1000 falls through to Legendär.
    if (target < 10)
        return QStringLiteral("Bronze");
    if (target < 50)
        return QStringLiteral("Silber");
    if (target < 250)
        return QStringLiteral("Gold");
    if (target < 1000)
        return QStringLiteral("Elite");
    return QStringLiteral("Legendär");
}

const QList<Achievement>& achievementBoard()
{
    // The lambda runs on the first call only; later calls return the same list, so references to
    // it stay valid.
    static const QList<Achievement> board = [] {
        QList<Achievement> list;
        for (const AchievementFamily& family : achievementFamilies()) {
            for (const int target : family.targets) {
                // Target 25 of "profiles" gives "Kontaktarchiv Silber" and "Profile anlegen: 25".
                // Target 10 gives the same title, so a title does not identify an achievement;
                // metric and target together do.
                list.append({family.metric, family.name + QLatin1Char(' ') + achievementTier(target),
                             family.description + QStringLiteral(": ") + QString::number(target), family.icon, family.color,
                             target});
            }
        }
        return list;
    }();
    return board;
}

int metricCount(const AchievementMetrics& metrics, const QString& metric)
{
    return metrics.value(metric, 0);
}

bool isUnlocked(const Achievement& achievement, const AchievementMetrics& metrics)
{
    // Reaching the target exactly is enough.
    return metricCount(metrics, achievement.metric) >= achievement.target;
}

int unlockedAchievementCount(const AchievementMetrics& metrics)
{
    return static_cast<int>(std::ranges::count_if(achievementBoard(), [&](const Achievement& a) { return isUnlocked(a, metrics); }));
}

double achievementProgress(const Achievement& achievement, const AchievementMetrics& metrics)
{
    // Guards the division below: a target of 0, the struct's default, counts as complete.
    if (achievement.target <= 0)
        return 1;
    // The cast keeps the division from being an integer one: 3 of 10 gives 0.3, and 40 of 25 is
    // cut to 1.
    return std::clamp(double(metricCount(metrics, achievement.metric)) / achievement.target, 0.0, 1.0);
}

} // namespace lorvane
