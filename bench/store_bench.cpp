// Opening the journal and the reward balance, each next to a plain scan of the same tables.
#include "heavy_fixture.h"

#include "data/sql.h"

#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

// Baseline: SQLite reads one column of every row of the tables the measured operation touches.
void scanTables(const QSqlDatabase& db, const QList<std::pair<QString, QString>>& tableColumns)
{
    for (const auto& [table, column] : tableColumns) {
        const qint64 rows = sql::count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE length(%2) >= 0").arg(table, column));
        benchmark::DoNotOptimize(rows);
    }
}

void BM_OpenHeavyJournal(benchmark::State& state)
{
    const QString folder = bench::heavyFolder();
    for (auto _ : state) {
        AppDatabase store(folder);
        benchmark::DoNotOptimize(store.db());
    }
}
BENCHMARK(BM_OpenHeavyJournal)->Unit(benchmark::kMillisecond);

void BM_OpenHeavyJournal_Baseline_ScanSettingsAndQuestions(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        scanTables(db, {{QStringLiteral("settings"), QStringLiteral("value")}, {QStringLiteral("rating_categories"), QStringLiteral("name")},
                        {QStringLiteral("interview_questions"), QStringLiteral("question")}});
}
BENCHMARK(BM_OpenHeavyJournal_Baseline_ScanSettingsAndQuestions)->Unit(benchmark::kMillisecond);

void BM_RewardSummary(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.rewardSummary());
}
BENCHMARK(BM_RewardSummary)->Unit(benchmark::kMillisecond);

void BM_RewardSummary_Baseline_ScanLedger(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        scanTables(db, {{QStringLiteral("activity_log"), QStringLiteral("points")}, {QStringLiteral("store_purchases"), QStringLiteral("item_id")}});
}
BENCHMARK(BM_RewardSummary_Baseline_ScanLedger)->Unit(benchmark::kMillisecond);

} // namespace
