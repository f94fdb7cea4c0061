// Opening the journal and the reward balance, each next to a plain scan of the same tables.
#include "heavy_fixture.h"

#include "data/sql.h"

#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

void BM_OpenHeavyJournal(benchmark::State& state)
{
    // Fetched before the loop, so whatever providing the folder costs stays out of the timing.
    const QString folder = bench::heavyFolder();
    for (auto _ : state) {
        // The store lives for one iteration only: its destructor runs at the closing brace, so
        // each measured pass covers opening and closing the journal.
        AppDatabase store(folder);
        benchmark::DoNotOptimize(store.db());
    }
}
BENCHMARK(BM_OpenHeavyJournal)->Unit(benchmark::kMillisecond);

void BM_OpenHeavyJournal_Baseline_ScanSettingsAndQuestions(benchmark::State& state)
{
    // Copies of a QSqlDatabase refer to the same connection, so the scan runs on the shared
    // store's connection and its timing includes no opening.
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("settings"), QStringLiteral("value")}, {QStringLiteral("rating_categories"), QStringLiteral("name")},
                        {QStringLiteral("interview_questions"), QStringLiteral("question")}});
}
BENCHMARK(BM_OpenHeavyJournal_Baseline_ScanSettingsAndQuestions)->Unit(benchmark::kMillisecond);

void BM_RewardSummary(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    // Handing the result to DoNotOptimize keeps the compiler from dropping a summary that nothing
    // else reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.rewardSummary());
}
BENCHMARK(BM_RewardSummary)->Unit(benchmark::kMillisecond);

void BM_RewardSummary_Baseline_ScanLedger(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("activity_log"), QStringLiteral("points")}, {QStringLiteral("store_purchases"), QStringLiteral("item_id")}});
}
BENCHMARK(BM_RewardSummary_Baseline_ScanLedger)->Unit(benchmark::kMillisecond);

} // namespace
