// The People page over the heavy journal: a reload after a change (person query, filter, sort,
// one model reset, repaint), a keystroke in the search box (global search, model reset,
// repaint) and a change of the sort (in memory), next to a plain scan of the tables the person
// list reads. Target: a keystroke repaints in under 100 ms.
#include "heavy_fixture.h"

#include "app/app_shell.h"
#include "app/page.h"
#include "screens/people/people_list_model.h"
#include "screens/people/people_page.h"
#include "screens/people/search_hit_model.h"

#include <QApplication>
#include <QListView>
#include <benchmark/benchmark.h>
#include <memory>

using namespace lorvane;

namespace {

// A shown shell on the heavy journal whose People page is the only real page.
struct PeopleUi {
    std::unique_ptr<AppShell> shell;
    PeoplePage* page = nullptr;

    PeopleUi()
    {
        QList<Destination> destinations;
        for (int index = 0; index < AppShell::destinationCount; ++index) {
            destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"), [index](AppShell& shell) -> Page* {
                                     if (index == AppShell::peopleIndex)
                                         return new PeoplePage(shell);
                                     return new Page(QStringLiteral("Seite"), QString());
                                 }});
        }
        shell = std::make_unique<AppShell>(bench::heavyStore(), AppShell::Callbacks{}, destinations);
        shell->resize(1180, 780);
        shell->show();
        shell->showDestination(AppShell::peopleIndex);
        page = static_cast<PeoplePage*>(shell->destinationPage(AppShell::peopleIndex));
        settle();
    }

    // Until the shell has reloaded and the page shows its data.
    void settle()
    {
        bench::waitWhile([this] { return shell->isLoading(); });
    }
};

void BM_PeopleUi_Baseline_ScanPersonsRatingsEvents(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("ratings"), QStringLiteral("value")},
                               {QStringLiteral("events"), QStringLiteral("title")}});
}
BENCHMARK(BM_PeopleUi_Baseline_ScanPersonsRatingsEvents)->Unit(benchmark::kMillisecond);

// A change of the store: the page reads the person list again and resets its model once.
void BM_PeopleUi_ReloadAfterChange(benchmark::State& state)
{
    PeopleUi ui;
    for (auto _ : state) {
        bench::heavyStore().notifyChanged();
        bench::reloadAndWait(*ui.page);
        ui.page->peopleView()->viewport()->repaint();
    }
    state.counters["rows"] = ui.page->peopleModel()->rowCount();
}
BENCHMARK(BM_PeopleUi_ReloadAfterChange)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One keystroke in the shell's search box, up to the repainted results.
void BM_PeopleUi_SearchKeystroke(benchmark::State& state)
{
    PeopleUi ui;
    const QStringList typed = {QStringLiteral("Voge"), QStringLiteral("Vogel")};
    qsizetype next = 0;
    for (auto _ : state) {
        ui.shell->handleSearch(typed.at(next++ % typed.size()));
        ui.settle();
        ui.page->searchView()->viewport()->repaint();
    }
    if (!ui.page->isShowingSearch())
        state.SkipWithError("the page did not show the search results");
    state.counters["hits"] = ui.page->searchModel()->rowCount();
}
BENCHMARK(BM_PeopleUi_SearchKeystroke)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The keystroke that empties the search box again: the list comes back from the kept rows.
void BM_PeopleUi_KeystrokeBackToList(benchmark::State& state)
{
    PeopleUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        ui.shell->handleSearch(QStringLiteral("V"));
        ui.settle();
        state.ResumeTiming();
        ui.shell->handleSearch(QString());
        ui.settle();
        ui.page->peopleView()->viewport()->repaint();
    }
    state.counters["rows"] = ui.page->peopleModel()->rowCount();
}
BENCHMARK(BM_PeopleUi_KeystrokeBackToList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A new sort order: filter and sort in memory, one model reset, repaint.
void BM_PeopleUi_SortChange(benchmark::State& state)
{
    PeopleUi ui;
    PeopleFilterConfig filter;
    const QStringList sorts = {QStringLiteral("name"), QStringLiteral("ranking"), QStringLiteral("favorites"), QStringLiteral("newest")};
    qsizetype next = 0;
    for (auto _ : state) {
        filter.sortMode = sorts.at(next++ % sorts.size());
        ui.page->setFilter(filter);
        ui.page->peopleView()->viewport()->repaint();
    }
    state.counters["rows"] = ui.page->peopleModel()->rowCount();
}
BENCHMARK(BM_PeopleUi_SortChange)->Unit(benchmark::kMillisecond);

} // namespace
