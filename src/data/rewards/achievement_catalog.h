#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lorvane {

// Counts per achievement metric ("profiles", "ratings", ...), computed from the journal on
// every request and never stored. A metric missing from the map counts 0.
using AchievementMetrics = QHash<QString, int>;

// A family of achievements: one metric and its ascending targets, one achievement per target.
struct AchievementFamily {
    QString metric;
    QString name;         // German
    QString description;  // German
    QString icon;         // Material Icons ligature
    quint32 color = 0;    // ARGB
    QList<int> targets;
};

// The 14 families in board order.
const QList<AchievementFamily>& achievementFamilies();

// One achievement of the board.
struct Achievement {
    QString metric;
    QString title;        // "{family} {tier}" (German)
    QString description;  // "{family description}: {target}" (German)
    QString icon;
    quint32 color = 0;
    int target = 0;
};

// "Bronze" below 10, "Silber" below 50, "Gold" below 250, "Elite" below 1000, else "Legendär".
QString achievementTier(int target);

// Every achievement, family after family, targets ascending (106 in all).
const QList<Achievement>& achievementBoard();

int metricCount(const AchievementMetrics& metrics, const QString& metric);
bool isUnlocked(const Achievement& achievement, const AchievementMetrics& metrics);
int unlockedAchievementCount(const AchievementMetrics& metrics);
// count / target, held within 0 … 1.
double achievementProgress(const Achievement& achievement, const AchievementMetrics& metrics);

} // namespace lorvane
