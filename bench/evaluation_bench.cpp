// The ranking comparison and the compatibility analysis over the heavy journal, each next to a
// plain scan of the tables it reads.
#include "heavy_fixture.h"

#include "data/sql.h"

#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

// Baseline: SQLite reads one column of every row of the given tables.
void scanTables(const QSqlDatabase& db, const QList<std::pair<QString, QString>>& tableColumns)
{
    for (const auto& [table, column] : tableColumns) {
        const qint64 rows = sql::count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE length(%2) >= 0").arg(table, column));
        benchmark::DoNotOptimize(rows);
    }
}

const QDateTime comparisonDay(QDate(2026, 6, 1), QTime(12, 0), Qt::LocalTime);

// The heavy store on a fixed day with a recorded ranking ten days earlier, so that a 7-day
// comparison finds a reference day. Undone (history rows and clock) when it goes out of scope.
class ComparisonDay {
public:
    explicit ComparisonDay(AppDatabase& store) : m_store(store)
    {
        setDay(comparisonDay.addDays(-10));
        m_store.rankingWithChanges(7);
        setDay(comparisonDay);
    }
    ~ComparisonDay()
    {
        sql::exec(m_store.db(), QStringLiteral("DELETE FROM ranking_snapshots WHERE snapshot_date IN (?, ?)"),
                  {today(), comparisonDay.addDays(-10).date().toString(Qt::ISODate)});
        m_store.setClock(systemNow);
    }

    QString today() const { return comparisonDay.date().toString(Qt::ISODate); }

private:
    void setDay(const QDateTime& local)
    {
        const TimePoint moment = timePointFromLocal(local);
        m_store.setClock([moment] { return moment; });
    }

    AppDatabase& m_store;
};

void BM_Rankings_Baseline_ScanPersonsRatingsEventsGoalsSnapshots(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state) {
        scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("ratings"), QStringLiteral("value")},
                        {QStringLiteral("events"), QStringLiteral("person_id")},
                        {QStringLiteral("lorvane_entries"), QStringLiteral("status")},
                        {QStringLiteral("ranking_snapshots"), QStringLiteral("snapshot_date")}});
    }
}
BENCHMARK(BM_Rankings_Baseline_ScanPersonsRatingsEventsGoalsSnapshots)->Unit(benchmark::kMillisecond);

// The first comparison of a day: writes the whole day's ranking.
void BM_RankingWithChanges_FirstOfDay(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    const ComparisonDay day(store);
    for (auto _ : state) {
        state.PauseTiming();
        sql::exec(store.db(), QStringLiteral("DELETE FROM ranking_snapshots WHERE snapshot_date = ?"), {day.today()});
        state.ResumeTiming();
        const QList<RankedPersonWithChange> ranking = store.rankingWithChanges(7);
        state.counters["rows"] = static_cast<double>(ranking.size());
    }
}
BENCHMARK(BM_RankingWithChanges_FirstOfDay)->Unit(benchmark::kMillisecond);

// Every later reload of the day: the recorded ranking is already today's.
void BM_RankingWithChanges_Reload(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    const ComparisonDay day(store);
    store.rankingWithChanges(7);
    for (auto _ : state) {
        const QList<RankedPersonWithChange> ranking = store.rankingWithChanges(7);
        state.counters["rows"] = static_cast<double>(ranking.size());
    }
}
BENCHMARK(BM_RankingWithChanges_Reload)->Unit(benchmark::kMillisecond);

void BM_Compatibility_Baseline_ScanEveryTableItReads(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state) {
        scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("ratings"), QStringLiteral("value")},
                        {QStringLiteral("events"), QStringLiteral("person_id")},
                        {QStringLiteral("lorvane_entries"), QStringLiteral("status")},
                        {QStringLiteral("interview_answers"), QStringLiteral("answer")},
                        {QStringLiteral("person_tags"), QStringLiteral("tag_id")},
                        {QStringLiteral("negative_events"), QStringLiteral("person_id")}});
    }
}
BENCHMARK(BM_Compatibility_Baseline_ScanEveryTableItReads)->Unit(benchmark::kMillisecond);

void BM_CompatibilityAnalysis(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const QList<CompatibilityProfile> profiles = store.compatibilityAnalysis();
        state.counters["rows"] = static_cast<double>(profiles.size());
    }
}
BENCHMARK(BM_CompatibilityAnalysis)->Unit(benchmark::kMillisecond);

} // namespace
