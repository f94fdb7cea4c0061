// The ranking comparison: today's ranking recorded into the daily history and each ranked
// person's rank on a reference day.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

#include <QHash>
#include <chrono>

namespace lorvane {

namespace {

struct SnapshotEntry {
    qint64 rank = 0;
    std::optional<double> score;
};

QHash<QString, SnapshotEntry> snapshotOf(const QSqlDatabase& db, const QString& day)
{
    using namespace values;
    QHash<QString, SnapshotEntry> entries;
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "SELECT person_id, rank, score FROM ranking_snapshots WHERE snapshot_date = ?"), {day});
    while (query.next())
        entries.insert(text(query.value(0)), {integer(query.value(1)), optionalReal(query.value(2))});
    return entries;
}

// Writes today's rank and score of every ranked person in one transaction. Rows that already
// hold the same values are left alone, so that the reloads of a day write nothing; rows of
// persons who are no longer ranked stay as they were.
void recordRanking(const QSqlDatabase& db, const QString& day, const QList<Person>& ranked)
{
    const QHash<QString, SnapshotEntry> recorded = snapshotOf(db, day);
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const auto stored = recorded.constFind(ranked.at(i).id);
        if (stored == recorded.constEnd() || stored->rank != i + 1 || stored->score != ranked.at(i).score)
            changed.append(i);
    }
    if (changed.isEmpty())
        return;
    sql::Transaction transaction(db);
    QSqlQuery insert = sql::prepare(db, QStringLiteral(
        "INSERT OR REPLACE INTO ranking_snapshots (snapshot_date, person_id, rank, score) VALUES (?, ?, ?, ?)"));
    for (const qsizetype i : changed) {
        insert.bindValue(0, day);
        insert.bindValue(1, ranked.at(i).id);
        insert.bindValue(2, static_cast<qint64>(i + 1));
        insert.bindValue(3, *ranked.at(i).score);
        sql::run(insert);
    }
    transaction.commit();
}

// The local date of the moment periodDays × 24 hours before now, or none when that lies
// before the year 1 (no recorded day can be that old).
std::optional<QString> cutoffDate(TimePoint now, int periodDays)
{
    // About 2,700 years: far enough for every date the history can hold, small enough that the
    // time arithmetic cannot overflow.
    constexpr qint64 longestSearch = 1'000'000;
    if (periodDays > longestSearch)
        return std::nullopt;
    const TimePoint cutoff = now - std::chrono::hours(24) * static_cast<qint64>(periodDays);
    const QDateTime local = localDateTime(cutoff);
    if (!local.isValid() || local.date().year() < 1)
        return std::nullopt;
    return local.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QList<RankedPersonWithChange> AppDatabase::rankingWithChanges(int periodDays)
{
    if (periodDays < 1)
        throw ArgumentError(QStringLiteral("A comparison period is at least one day, not %1.").arg(periodDays));
    const QSqlDatabase database = db();
    const QList<Person> ranked = rankedPersons();
    const TimePoint moment = now();
    // The history is the record of this comparison, not a change of the journal: no
    // notification, or every page reload would announce a change and reload again.
    recordRanking(database, datePart(localTimestamp(moment)), ranked);

    std::optional<QString> referenceDay;
    if (const std::optional<QString> cutoff = cutoffDate(moment, periodDays)) {
        referenceDay = values::optionalText(sql::scalar(database, QStringLiteral(
            "SELECT max(snapshot_date) FROM ranking_snapshots WHERE snapshot_date <= ?"), {*cutoff}));
    }
    const QHash<QString, SnapshotEntry> reference = referenceDay ? snapshotOf(database, *referenceDay)
                                                                 : QHash<QString, SnapshotEntry>();
    QList<RankedPersonWithChange> result;
    result.reserve(ranked.size());
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        RankedPersonWithChange row{ranked.at(i), static_cast<int>(i + 1), std::nullopt, referenceDay};
        if (const auto then = reference.constFind(row.person.id); then != reference.constEnd())
            row.previousRank = static_cast<int>(then->rank);
        result.append(row);
    }
    return result;
}

} // namespace lorvane
