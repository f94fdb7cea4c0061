#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace lorvane {

// An emblem of the store: a picture shipped under assetPath, shown with an animation level.
struct Emblem {
    QString id;
    QString name;       // German display name
    QString assetPath;  // relative to the program's asset folder, e.g. "assets/emblems/spark_crown.png"
    int price = 0;
    quint32 color = 0;  // ARGB, for the price text and the glow
    int effect = 0;     // animation level 0..5
};

// An app design: an accent colour for the whole window.
struct AppDesign {
    QString id;
    QString name;
    int price = 0;
    quint32 color = 0;  // ARGB accent
};

constexpr quint32 defaultAccentColor = 0xFFB58CFF;

const QList<Emblem>& emblemCatalog();
const QList<AppDesign>& designCatalog();

// Points per action key; keys not in the table earn defaultRewardPoints.
const QHash<QString, int>& rewardPointsByAction();
constexpr int defaultRewardPoints = 2;
int rewardPointsFor(const QString& actionKey);

// Emblem and design prices in one id space.
const QHash<QString, int>& storeItemPrices();

// The first catalogue entry with exactly this id; none for none or an unknown id.
std::optional<Emblem> emblemById(const std::optional<QString>& id);
std::optional<AppDesign> designById(const std::optional<QString>& id);

// A plain value built fresh on each request; the balance is never stored.
struct RewardSummary {
    qint64 earnedPoints = 0;
    qint64 spentPoints = 0;
    QSet<QString> ownedItemIds;
    std::optional<QString> equippedEmblemId;

    qint64 balance() const { return earnedPoints - spentPoints; }
};

} // namespace lorvane
