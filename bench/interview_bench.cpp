// The interview analysis and the goal list, each next to a plain scan of the same tables.
#include "heavy_fixture.h"

#include "data/sql.h"

#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

void BM_InterviewAnalysis(benchmark::State& state)
{
    // Opening the store, and writing the journal if needed, happens here and not in the first
    // timed iteration.
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        // Calls the store directly, without a page or an event loop, so the time is that of
        // building the result and of freeing it at the end of the iteration.
        const InterviewAnalysis analysis = store.interviewAnalysis();
        // Handing over the size is enough to keep the result in use.
        benchmark::DoNotOptimize(analysis.persons.size());
    }
}
BENCHMARK(BM_InterviewAnalysis)->Unit(benchmark::kMillisecond);

void BM_InterviewAnalysis_Baseline_ScanAnswersPersonsQuestions(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("interview_answers"), QStringLiteral("rating")}, {QStringLiteral("persons"), QStringLiteral("name")},
                        {QStringLiteral("interview_questions"), QStringLiteral("category")}});
}
BENCHMARK(BM_InterviewAnalysis_Baseline_ScanAnswersPersonsQuestions)->Unit(benchmark::kMillisecond);

void BM_LorvaneList(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        // Both steps are timed: reading the goals from the store and dividing them into sections.
        const LorvaneSections sections = lorvaneSections(store.lorvane());
        benchmark::DoNotOptimize(sections.open.size());
    }
}
BENCHMARK(BM_LorvaneList)->Unit(benchmark::kMillisecond);

void BM_LorvaneList_Baseline_ScanGoalsTagsCategoriesPersons(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    // Runs five counting queries per iteration, one per pair. The unit is the same as for the list
    // above, so the two times can be divided directly: 30 ms against 10 ms would be a ratio of 3.
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("lorvane_entries"), QStringLiteral("title")}, {QStringLiteral("lorvane_tags"), QStringLiteral("tag_id")},
                        {QStringLiteral("tags"), QStringLiteral("name")}, {QStringLiteral("lorvane_categories"), QStringLiteral("name")},
                        {QStringLiteral("persons"), QStringLiteral("name")}});
}
BENCHMARK(BM_LorvaneList_Baseline_ScanGoalsTagsCategoriesPersons)->Unit(benchmark::kMillisecond);

} // namespace
