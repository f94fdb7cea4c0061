// The timeline page over the heavy journal (100,000 events): a reload with its layout, a jump
// that reads the cards it lands on, a reload with date bounds set, and the light read behind
// it, next to a plain scan of the tables it reads and to the full event rows.
#include "heavy_fixture.h"

#include "app/app_shell.h"
#include "app/shell_registry.h"
#include "screens/timeline/timeline_page.h"
#include "screens/timeline/timeline_view.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

constexpr int timelineIndex = 2;

// The program's shell in a window of the usual size, showing the timeline page.
TimelinePage& shownTimeline()
{
    static AppShell* shell = [] {
        auto* made = new AppShell(bench::heavyStore(), AppShell::Callbacks{}, shellDestinations());
        bench::keepUntilShutdown(made);
        made->resize(1180, 780);
        made->show();
        made->showDestination(timelineIndex);
        QApplication::processEvents();
        return made;
    }();
    return *static_cast<TimelinePage*>(shell->destinationPage(timelineIndex));
}

void reloadAndLayOut(TimelinePage& page)
{
    page.reload();
    // The view lays its rows out before it paints; that is part of what the user waits for.
    page.view()->doItemsLayout();
}

void BM_Timeline_Baseline_ScanEventsPersonsTags(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("events"), QStringLiteral("happened_at")}, {QStringLiteral("persons"), QStringLiteral("name")},
                               {QStringLiteral("event_tags"), QStringLiteral("event_id")}});
}
BENCHMARK(BM_Timeline_Baseline_ScanEventsPersonsTags)->Unit(benchmark::kMillisecond);

void BM_Timeline_FullEventRows(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.events());
}
BENCHMARK(BM_Timeline_FullEventRows)->Unit(benchmark::kMillisecond);

void BM_Timeline_Index(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state) {
        const TimelineIndex index = store.timelineIndex();
        state.counters["events"] = static_cast<double>(index.entries.size());
    }
}
BENCHMARK(BM_Timeline_Index)->Unit(benchmark::kMillisecond);

void BM_TimelinePage_Reload(benchmark::State& state)
{
    TimelinePage& page = shownTimeline();
    page.setFilter({});
    for (auto _ : state)
        reloadAndLayOut(page);
}
BENCHMARK(BM_TimelinePage_Reload)->Unit(benchmark::kMillisecond);

void BM_TimelinePage_ReloadAndPaint(benchmark::State& state)
{
    TimelinePage& page = shownTimeline();
    page.setFilter({});
    for (auto _ : state) {
        reloadAndLayOut(page);
        benchmark::DoNotOptimize(page.window()->grab());
    }
}
BENCHMARK(BM_TimelinePage_ReloadAndPaint)->Unit(benchmark::kMillisecond);

// A jump to another part of the timeline (the scroll bar dragged): the cards there are read and
// painted, and the rows are laid out again at the heights of the cards read.
void BM_TimelinePage_JumpReadAndLayOut(benchmark::State& state)
{
    TimelinePage& page = shownTimeline();
    page.setFilter({});
    reloadAndLayOut(page);
    QScrollBar* bar = page.view()->verticalScrollBar();
    int jump = 0;
    for (auto _ : state) {
        bar->setValue(static_cast<int>(static_cast<qint64>(bar->maximum()) * (++jump % 23) / 23));
        benchmark::DoNotOptimize(page.view()->viewport()->grab());
        page.view()->doItemsLayout();
    }
}
BENCHMARK(BM_TimelinePage_JumpReadAndLayOut)->Unit(benchmark::kMillisecond);

void BM_TimelinePage_ReloadWithDateBounds(benchmark::State& state)
{
    TimelinePage& page = shownTimeline();
    TimelineFilter filter;
    filter.fromDate = QDate(2018, 1, 1);
    filter.toDate = QDate(2024, 12, 31);
    page.setFilter(filter);
    for (auto _ : state)
        reloadAndLayOut(page);
    page.setFilter({});
}
BENCHMARK(BM_TimelinePage_ReloadWithDateBounds)->Unit(benchmark::kMillisecond);

void BM_TimelinePage_SortByRating(benchmark::State& state)
{
    TimelinePage& page = shownTimeline();
    page.reload();
    TimelineFilter byRating;
    byRating.sortByRating = true;
    for (auto _ : state) {
        page.setFilter(byRating);
        page.view()->doItemsLayout();
        page.setFilter({});
        page.view()->doItemsLayout();
    }
}
BENCHMARK(BM_TimelinePage_SortByRating)->Unit(benchmark::kMillisecond);

} // namespace

