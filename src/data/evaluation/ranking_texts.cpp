// The texts of a ranking comparison: card subtitles, the chart commentary and the period
// field. German only; the localization's templates translate them when they are shown.
#include "data/evaluation/ranking_change.h"

#include <algorithm>

namespace lorvane {

// Names are inserted with the one-pass arg(QString, ...) so that a "%1" inside a name stays text.

namespace {

// A person who moved by amount places (positive) since the reference day.
struct Mover {
    // Points into the ranking passed to chartCommentary, so a Mover must not outlive that list.
    const Person* person;
    int amount;
};

QString placeUnit(int amount)
{
    return amount == 1 ? QStringLiteral("Platz") : QStringLiteral("Plätze");
}

// Puts the biggest move first, because chartCommentary reads only the front entries. Amounts 2, 5,
// 5 become 5, 5, 2, and of the two fives the better ranked person leads.
void sortLargestFirst(QList<Mover>& movers)
{
    // Stable: equal amounts keep the ranking order.
    std::stable_sort(movers.begin(), movers.end(), [](const Mover& a, const Mover& b) { return a.amount > b.amount; });
}

} // namespace

const QList<int>& comparisonPeriodPresets()
{
    // Built on the first call and kept for the program's lifetime, so the returned reference stays
    // valid.
    static const QList<int> presets = {7, 14, 30, 60, 90, 180, 360, 720};
    return presets;
}

std::optional<int> parseComparisonPeriod(const QString& text)
{
    bool ok = false;
    // Base 10 is fixed, so "0x10" is rejected and "010" gives 10. A number beyond the int range
    // clears ok instead of wrapping.
    const int days = text.trimmed().toInt(&ok, 10);
    if (!ok || days <= 0)
        return std::nullopt;
    return days;
}

// A smaller rank is better, so the difference is taken in the direction that keeps it positive:
// from 5 to 2 reads "▲ 3 Plätze hoch · vorher Platz 5", from 2 to 5 "▼ 3 Plätze runter · vorher
// Platz 2".
QString rankMovement(int rank, std::optional<int> previousRank)
{
    if (!previousRank)
        return QStringLiteral("Noch keine Vergleichsdaten für diesen Zeitraum");
    const int previous = *previousRank;
    if (previous == rank)
        return QStringLiteral("↔ Platz %1 · unverändert").arg(rank);
    // "Plätze" also for a single place, as the card has always said.
    if (previous > rank)
        return QStringLiteral("▲ %1 Plätze hoch · vorher Platz %2").arg(previous - rank).arg(previous);
    return QStringLiteral("▼ %1 Plätze runter · vorher Platz %2").arg(rank - previous).arg(previous);
}

// Sorts the compared persons into climbers, fallers and steady ones, then adds sentences in a
// fixed order: leader, up to two climbers, the largest faller, up to two steady persons. A group
// without members adds nothing.
ChartCommentary chartCommentary(int periodDays, const QList<RankedPersonWithChange>& ranking,
                                const std::function<QString(const Person&)>& label)
{
    ChartCommentary commentary;
    // Also false for an empty ranking, so the early return below guards the later call to
    // ranking.first().
    const bool anyCompared = std::any_of(ranking.begin(), ranking.end(),
                                         [](const RankedPersonWithChange& row) { return row.previousRank.has_value(); });
    if (!anyCompared) {
        commentary.title = QStringLiteral("Chart-Kommentar");
        commentary.sentences = {QStringLiteral(
            "Für diesen Zeitraum gibt es noch keine gespeicherte Rangliste. Ab jetzt sammelt die App die Vergleichsdaten automatisch.")};
        return commentary;
    }
    commentary.hasComparison = true;
    commentary.title = QStringLiteral("Chart-Kommentar · letzte %1 Tage").arg(periodDays);

    QList<Mover> climbers;
    QList<Mover> fallers;
    QList<const Person*> steady;
    for (const RankedPersonWithChange& row : ranking) {
        if (!row.previousRank)
            continue;
        // Previous minus current: rank 5 then and 2 now gives 3, a climb. Falls come out negative
        // and are negated when stored, so both lists hold positive amounts and share one sort.
        const int moved = *row.previousRank - row.rank;
        if (moved > 0)
            climbers.append({&row.person, moved});
        else if (moved < 0)
            fallers.append({&row.person, -moved});
        else
            steady.append(&row.person);
    }
    sortLargestFirst(climbers);
    sortLargestFirst(fallers);

    QStringList& sentences = commentary.sentences;
    // Taken by position, not by its rank field, so the caller must pass the ranking in order. A
    // leader who was not ranked on the reference day gets no sentence.
    const RankedPersonWithChange& leader = ranking.first();
    if (leader.previousRank) {
        if (*leader.previousRank == 1) {
            sentences.append(QStringLiteral("%1 verteidigt die Spitze und bleibt auch nach %2 Tagen auf Platz 1.")
                                 .arg(label(leader.person), QString::number(periodDays)));
        } else {
            sentences.append(QStringLiteral("%1 übernimmt die Führung und zieht von Platz %2 an die Chartspitze.")
                                 .arg(label(leader.person), QString::number(*leader.previousRank)));
        }
    }
    if (!climbers.isEmpty()) {
        const Mover& first = climbers.first();
        sentences.append(QStringLiteral("%1 ist der größte Aufsteiger: %2 %3 nach vorn.")
                             .arg(label(*first.person), QString::number(first.amount), placeUnit(first.amount)));
        if (climbers.size() > 1) {
            const Mover& second = climbers.at(1);
            sentences.append(QStringLiteral("Auch %1 macht weiter Boden gut und gewinnt %2 Plätze.")
                                 .arg(label(*second.person), QString::number(second.amount)));
        }
    }
    if (!fallers.isEmpty()) {
        const Mover& first = fallers.first();
        sentences.append(QStringLiteral("%1 gibt dagegen %2 %3 ab und landet nun weiter hinten.")
                             .arg(label(*first.person), QString::number(first.amount), placeUnit(first.amount)));
    }
    if (!steady.isEmpty()) {
        QStringList names;
        // Names at most two persons, in ranking order. The template argument gives std::min one
        // common type for the literal and the list size.
        for (qsizetype i = 0; i < std::min<qsizetype>(2, steady.size()); ++i)
            names.append(label(*steady.at(i)));
        // The verb follows the full count yet agrees with the names shown, since two or more
        // steady persons always yield two names: one gives "A hält", five give "A und B halten".
        sentences.append(names.join(QStringLiteral(" und ")) + (steady.size() == 1 ? QStringLiteral(" hält") : QStringLiteral(" halten"))
                         + QStringLiteral(" die Position stabil – keine Bewegung, aber weiter im Rennen."));
    }
    // Somebody was compared, so somebody climbed, fell or held: there is always a sentence.
    return commentary;
}

} // namespace lorvane
