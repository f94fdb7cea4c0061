#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lorvane {

// One piece of evidence about a person. Texts are German; the localization translates them
// when they are shown.
struct CompatibilityFactor {
    QString label;       // e.g. "Profilbewertungen"
    QString detail;      // the numbers behind the value, e.g. "Ø 7.5 / 10 aus 4 Kategorien"
    double weight = 0;   // the seven weights add up to 100
    double value = 0;    // strength, 0.0 … 1.0
};

// The compatibility analysis of one person (compatibilityAnalysis).
struct CompatibilityProfile {
    QString personId;
    QString name;             // the name as stored, or "Ohne Namen" when it is missing or blank
    double score = 0;         // 0 … 100
    double dataBasis = 0;     // sum of the weights of the factors present, 12 … 100
    QList<CompatibilityFactor> factors;  // the factors present, in factor order
    QStringList strengths;    // "{label}: {detail}" lines under "Passt aktuell gut"
    QStringList frictions;    // lines under "Mögliche Reibungspunkte"
    QStringList missing;      // notes about missing data, shown as chips
    bool contactEnded = false;
};

} // namespace lorvane
