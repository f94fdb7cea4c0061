// The achievement metrics, the dashboard and statistics reloads and the top-bar headers over
// the heavy journal, each next to a plain scan of the tables it reads.
#include "heavy_fixture.h"

#include "app/app_shell.h"
#include "app/page.h"
#include "data/sql.h"
#include "screens/rewards/body_count_badge.h"
#include "screens/overview/dashboard_page.h"
#include "screens/rewards/reward_header.h"
#include "screens/overview/statistics_page.h"

#include <benchmark/benchmark.h>


using namespace lorvane;

namespace {

// A shell over the heavy journal whose destinations are empty frames: only the page under
// test and the top bar read the store.
AppShell& heavyShell()
{
    static AppShell* shell = [] {
        QList<Destination> destinations;
        for (int index = 0; index < AppShell::destinationCount; ++index)
            destinations.append({QStringLiteral("Ziel"), QStringLiteral("home"),
                                 [](AppShell&) { return new Page(QStringLiteral("Seite"), QString()); }});
        auto* made = new AppShell(bench::heavyStore(), AppShell::Callbacks{}, destinations);
        bench::keepUntilShutdown(made);
        made->resize(1180, 780);
        return made;
    }();
    return *shell;
}

// Every table an overview reads, one column each.
const QList<std::pair<QString, QString>> overviewTables = {
    {QStringLiteral("persons"), QStringLiteral("name")},          {QStringLiteral("ratings"), QStringLiteral("value")},
    {QStringLiteral("events"), QStringLiteral("rating")},         {QStringLiteral("lorvane_entries"), QStringLiteral("status")},
    {QStringLiteral("tags"), QStringLiteral("name")},             {QStringLiteral("custom_fields"), QStringLiteral("name")},
    {QStringLiteral("interview_answers"), QStringLiteral("answer")}, {QStringLiteral("person_tags"), QStringLiteral("tag_id")},
};

void BM_RewardsUi_Baseline_ScanOverviewTables(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, overviewTables);
}
BENCHMARK(BM_RewardsUi_Baseline_ScanOverviewTables)->Unit(benchmark::kMillisecond);

void BM_Achievements(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.achievements());
}
BENCHMARK(BM_Achievements)->Unit(benchmark::kMillisecond);

// Baseline of the dashboard and the statistics: the persons with their ratings, the events
// with their timestamps, the goals.
void BM_Overview_Baseline_ScanPersonsRatingsEventsGoals(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("ratings"), QStringLiteral("value")},
                               {QStringLiteral("events"), QStringLiteral("happened_at")},
                               {QStringLiteral("lorvane_entries"), QStringLiteral("status")}});
}
BENCHMARK(BM_Overview_Baseline_ScanPersonsRatingsEventsGoals)->Unit(benchmark::kMillisecond);

void BM_DashboardReload(benchmark::State& state)
{
    DashboardPage page(heavyShell());
    for (auto _ : state)
        bench::reloadAndWait(page);
}
BENCHMARK(BM_DashboardReload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StatisticsReload(benchmark::State& state)
{
    StatisticsPage page(heavyShell());
    for (auto _ : state)
        bench::reloadAndWait(page);
}
BENCHMARK(BM_StatisticsReload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The store calls behind the reloads: the dashboard's and the statistics' figures and the
// timeline digest they share, each next to a plain scan of the tables it reads.
void BM_DashboardFigures(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.dashboard());
        benchmark::DoNotOptimize(store.dashboardFigures());
    }
}
BENCHMARK(BM_DashboardFigures)->Unit(benchmark::kMillisecond);

void BM_StatisticsFigures(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.statisticsFigures());
}
BENCHMARK(BM_StatisticsFigures)->Unit(benchmark::kMillisecond);

void BM_TimelineDigest_Baseline_ScanEventsPersons(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("events"), QStringLiteral("rating")}, {QStringLiteral("persons"), QStringLiteral("name")}});
}
BENCHMARK(BM_TimelineDigest_Baseline_ScanEventsPersons)->Unit(benchmark::kMillisecond);

void BM_TimelineDigest(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.timelineDigest(3));
}
BENCHMARK(BM_TimelineDigest)->Unit(benchmark::kMillisecond);

// Baseline of the top bar: the reward ledger, the purchases and the persons.
void BM_TopBar_Baseline_ScanLedgerPurchasesPersons(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("activity_log"), QStringLiteral("points")},
                               {QStringLiteral("store_purchases"), QStringLiteral("item_id")},
                               {QStringLiteral("persons"), QStringLiteral("deleted_at")}});
}
BENCHMARK(BM_TopBar_Baseline_ScanLedgerPurchasesPersons)->Unit(benchmark::kMillisecond);

// What the shell runs for its top bar after a change of the store: the level badge and the
// reward button read again. The change itself (a rewarded write) is not timed.
void BM_TopBarRefreshAfterChange(benchmark::State& state)
{
    AppShell& shell = heavyShell();
    shell.show();
    AppDatabase& store = bench::heavyStore();
    auto* badge = shell.findChild<BodyCountBadge*>();
    auto* rewards = shell.findChild<RewardHeader*>();
    const Person person = store.persons(QString(), PersonOrder::Ranking).first();
    bool favorite = person.favorite;
    for (auto _ : state) {
        state.PauseTiming();
        favorite = !favorite;
        store.toggleFavorite(person.id, favorite);
        state.ResumeTiming();
        badge->reload();
        rewards->reload();
        bench::waitWhile([&shell] { return shell.isLoading(); });
    }
    // The heavy journal stays as it was for the other benchmarks.
    store.toggleFavorite(person.id, person.favorite);
}
BENCHMARK(BM_TopBarRefreshAfterChange)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
