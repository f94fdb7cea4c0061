// The rankings page and the compatibility analysis page over the heavy journal: a reload after
// a change (store call, one model reset, layout of every row, repaint), each next to the store
// call alone, and the expansion of one compatibility card (layout of every row again).
#include "heavy_fixture.h"

#include "app/app_shell.h"
#include "app/page.h"
#include "data/sql.h"
#include "screens/evaluation/compatibility_model.h"
#include "screens/evaluation/compatibility_page.h"
#include "screens/evaluation/ranking_list_model.h"
#include "screens/evaluation/rankings_page.h"

#include <QApplication>
#include <QListView>
#include <benchmark/benchmark.h>
#include <memory>

using namespace lorvane;

namespace {

constexpr int rankingsIndex = 3;

// A shown shell on the heavy journal whose rankings page is the only real destination.
struct EvaluationUi {
    std::unique_ptr<AppShell> shell;

    EvaluationUi()
    {
        QList<Destination> destinations;
        for (int index = 0; index < AppShell::destinationCount; ++index) {
            destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"), [index](AppShell& shell) -> Page* {
                                     if (index == rankingsIndex)
                                         return new RankingsPage(shell);
                                     return new Page(QStringLiteral("Seite"), QString());
                                 }});
        }
        shell = std::make_unique<AppShell>(bench::heavyStore(), AppShell::Callbacks{}, destinations);
        shell->resize(1180, 780);
        shell->show();
        QApplication::processEvents();
    }

    RankingsPage* rankings()
    {
        shell->showDestination(rankingsIndex);
        return static_cast<RankingsPage*>(shell->destinationPage(rankingsIndex));
    }

    CompatibilityAnalysisPage* compatibility()
    {
        openCompatibilityAnalysis(*shell);
        QApplication::processEvents();
        return static_cast<CompatibilityAnalysisPage*>(shell->currentPage());
    }
};

// A comparison records today's ranking into the heavy journal; the rows go again afterwards.
struct ForgetTodaysRanking {
    ~ForgetTodaysRanking()
    {
        sql::exec(bench::heavyStore().db(), QStringLiteral("DELETE FROM ranking_snapshots WHERE snapshot_date = ?"),
                  {QDate::currentDate().toString(Qt::ISODate)});
    }
};

// Reload as after a change, up to the repainted list (the batched layout runs to its end).
void reloadAndPaint(Page* page, QListView* list)
{
    bench::reloadAndWait(*page);
    list->doItemsLayout();
    list->viewport()->repaint();
}

void BM_EvaluationUi_RankedPersons_StoreOnly(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.rankedPersons());
}
BENCHMARK(BM_EvaluationUi_RankedPersons_StoreOnly)->Unit(benchmark::kMillisecond);

void BM_EvaluationUi_RankingsPage_Plain(benchmark::State& state)
{
    EvaluationUi ui;
    RankingsPage* page = ui.rankings();
    for (auto _ : state)
        reloadAndPaint(page, page->list());
    state.counters["rows"] = page->model()->rowCount();
}
BENCHMARK(BM_EvaluationUi_RankingsPage_Plain)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_EvaluationUi_RankingWithChanges_StoreOnly(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    const ForgetTodaysRanking forget;
    store.rankingWithChanges(30);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.rankingWithChanges(30));
}
BENCHMARK(BM_EvaluationUi_RankingWithChanges_StoreOnly)->Unit(benchmark::kMillisecond);

// A 30-day comparison: movements on every card and the commentary at the end.
void BM_EvaluationUi_RankingsPage_Comparison(benchmark::State& state)
{
    const ForgetTodaysRanking forget;
    EvaluationUi ui;
    RankingsPage* page = ui.rankings();
    page->setPeriod(30);
    for (auto _ : state)
        reloadAndPaint(page, page->list());
    state.counters["rows"] = page->model()->rowCount();
}
BENCHMARK(BM_EvaluationUi_RankingsPage_Comparison)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_EvaluationUi_Compatibility_StoreOnly(benchmark::State& state)
{
    AppDatabase& store = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.compatibilityAnalysis());
}
BENCHMARK(BM_EvaluationUi_Compatibility_StoreOnly)->Unit(benchmark::kMillisecond);

void BM_EvaluationUi_CompatibilityPage(benchmark::State& state)
{
    EvaluationUi ui;
    CompatibilityAnalysisPage* page = ui.compatibility();
    for (auto _ : state)
        reloadAndPaint(page, page->list());
    state.counters["rows"] = page->model()->rowCount();
}
BENCHMARK(BM_EvaluationUi_CompatibilityPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Opening or closing one card: every row is laid out again, then the view repaints.
void BM_EvaluationUi_CompatibilityCardToggle(benchmark::State& state)
{
    EvaluationUi ui;
    CompatibilityAnalysisPage* page = ui.compatibility();
    for (auto _ : state) {
        page->toggleCard(CompatibilityModel::firstProfileRow);
        page->list()->doItemsLayout();
        page->list()->viewport()->repaint();
    }
}
BENCHMARK(BM_EvaluationUi_CompatibilityCardToggle)->Unit(benchmark::kMillisecond);

} // namespace
