// The person list, the global search and the timeline over the heavy journal, each next to a
// plain scan of the tables they read.
#include "heavy_fixture.h"

#include "data/sql.h"

#include <benchmark/benchmark.h>
#include <functional>

using namespace lorvane;

namespace {

// Baseline: SQLite reads one column of every row of persons, ratings and events, the tables
// whose aggregates the person list and the timeline compute.
void BM_People_Baseline_ScanPersonsRatingsEvents(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("ratings"), QStringLiteral("value")},
                               {QStringLiteral("events"), QStringLiteral("title")}});
}
BENCHMARK(BM_People_Baseline_ScanPersonsRatingsEvents)->Unit(benchmark::kMillisecond);

void BM_Persons_RankingOrder(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const QList<Person> persons = store.persons(QString(), PersonOrder::Ranking);
        state.counters["rows"] = static_cast<double>(persons.size());
    }
}
BENCHMARK(BM_Persons_RankingOrder)->Unit(benchmark::kMillisecond);

void BM_Persons_RecentlyChanged(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const QList<Person> persons = store.persons();
        state.counters["rows"] = static_cast<double>(persons.size());
    }
}
BENCHMARK(BM_Persons_RecentlyChanged)->Unit(benchmark::kMillisecond);

void BM_Persons_WithQuery(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const QList<Person> persons = store.persons(QStringLiteral("berg"));
        state.counters["rows"] = static_cast<double>(persons.size());
    }
}
BENCHMARK(BM_Persons_WithQuery)->Unit(benchmark::kMillisecond);

void BM_RankForPerson(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    const QString last = store.rankedPersons().last().id;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.rankForPerson(last));
}
BENCHMARK(BM_RankForPerson)->Unit(benchmark::kMillisecond);

// The writes that renew the kept aggregates, each made and undone in one iteration: a rating's
// value (one person's score), a category's weight (every rated person's score) and an event's
// rating (one person's event counts). The first row of the table in the given order is changed.
void changeAndBack(benchmark::State& state, const QString& table, const QString& order, const QString& column,
                   const std::function<QVariant(const QVariant&)>& change)
{
    const QSqlDatabase db = bench::heavyStore().db();
    const QString id = sql::scalar(db, QStringLiteral("SELECT id FROM %1 ORDER BY %2 LIMIT 1").arg(table, order)).toString();
    const QVariant value = sql::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(column, table), {id});
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(table, column);
    for (auto _ : state) {
        for (const QVariant& next : {change(value), value})
            sql::exec(db, update, {next, id});
    }
}

void BM_KeptAggregates_RatingValueChangedAndBack(benchmark::State& state)
{
    changeAndBack(state, QStringLiteral("ratings"), QStringLiteral("rowid"), QStringLiteral("value"),
                  [](const QVariant& value) { return QVariant(value.toDouble() + 1); });
}
BENCHMARK(BM_KeptAggregates_RatingValueChangedAndBack)->Unit(benchmark::kMillisecond);

void BM_KeptAggregates_CategoryWeightChangedAndBack(benchmark::State& state)
{
    changeAndBack(state, QStringLiteral("rating_categories"), QStringLiteral("position"), QStringLiteral("weight"),
                  [](const QVariant& weight) { return QVariant(weight.toDouble() * 2); });
}
BENCHMARK(BM_KeptAggregates_CategoryWeightChangedAndBack)->Unit(benchmark::kMillisecond);

void BM_KeptAggregates_EventRatingChangedAndBack(benchmark::State& state)
{
    changeAndBack(state, QStringLiteral("events"), QStringLiteral("rowid"), QStringLiteral("rating"),
                  [](const QVariant&) { return QVariant(3); });
}
BENCHMARK(BM_KeptAggregates_EventRatingChangedAndBack)->Unit(benchmark::kMillisecond);

void BM_SearchAll(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const QList<SearchHit> hits = store.searchAll(QStringLiteral("Vogel"));
        state.counters["rows"] = static_cast<double>(hits.size());
    }
}
BENCHMARK(BM_SearchAll)->Unit(benchmark::kMillisecond);

void BM_Events_All(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const QList<Event> events = store.events();
        state.counters["rows"] = static_cast<double>(events.size());
    }
}
BENCHMARK(BM_Events_All)->Unit(benchmark::kMillisecond);

void BM_Events_OfOnePerson(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    const QString person = store.persons().first().id;
    for (auto _ : state) {
        const QList<Event> events = store.events(person);
        state.counters["rows"] = static_cast<double>(events.size());
    }
}
BENCHMARK(BM_Events_OfOnePerson)->Unit(benchmark::kMillisecond);

} // namespace
