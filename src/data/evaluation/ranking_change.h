#pragma once

#include "data/people/person_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lorvane {

// A ranked person compared with a reference day (rankingWithChanges).
struct RankedPersonWithChange {
    Person person;                         // the row of persons() in ranking order
    int rank = 0;                          // 1-based position among the ranked persons
    std::optional<int> previousRank;       // the rank on the reference day; none when not ranked then
    std::optional<QString> historyDate;    // the reference day (yyyy-MM-dd); none without one
};

// The preset comparison periods of the rankings page, in days, in chip order.
const QList<int>& comparisonPeriodPresets();

// The custom-period field: a whole number greater than 0 (blanks around it allowed), or none
// for anything else (empty, letters, decimals, 0, negative, too large), which leaves the
// period unchanged.
std::optional<int> parseComparisonPeriod(const QString& text);

// The card subtitle of a person at rank with the rank it had on the reference day:
// "Noch keine Vergleichsdaten für diesen Zeitraum", "↔ Platz {r} · unverändert",
// "▲ {n} Plätze hoch · vorher Platz {p}" or "▼ {n} Plätze runter · vorher Platz {p}" (German;
// the localization's templates give the Italian).
QString rankMovement(int rank, std::optional<int> previousRank);

// The chart commentary of a comparison, in German.
struct ChartCommentary {
    // False when nobody has a previous rank: the card then shows the fixed notice that the
    // history starts now.
    bool hasComparison = false;
    // "Chart-Kommentar · letzte {N} Tage", or "Chart-Kommentar" for the fixed notice.
    QString title;
    // Localize each sentence by itself, then join them with one space.
    QStringList sentences;
};

// label gives the name a sentence shows; a screen passes one that shows "Ohne Namen" in the
// current language.
ChartCommentary chartCommentary(int periodDays, const QList<RankedPersonWithChange>& ranking,
                                const std::function<QString(const Person&)>& label = [](const Person& person) {
                                    return personLabel(person);
                                });

} // namespace lorvane
