// Reloading the goal list, the interview and the interview analysis pages over the heavy
// journal (2,000 goals, 10,000 persons, 2,000 of them with 50 answers), each next to a plain
// scan of the tables the page reads.
#include "heavy_fixture.h"

#include "app/app_shell.h"
#include "screens/goals/goal_list_model.h"
#include "screens/interview/interview_analysis_model.h"
#include "screens/interview/interview_analysis_page.h"
#include "screens/interview/interview_page.h"
#include "screens/goals/lorvane_page.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace lorvane;

namespace {

// A shown shell over the heavy journal whose destinations are plain pages; the page under test
// is opened on top, so it is laid out and visible like in the program.
class ShownPage {
public:
    // make is called once, after the shell has been shown, and must return a pointer that converts
    // to Page*. page() dereferences that pointer without a check, so a factory must not return
    // null.
    template <typename MakePage>
    explicit ShownPage(MakePage make)
    {
        QList<Destination> destinations;
        // One entry for each index below destinationCount, all with a factory for the base Page,
        // so the page passed to openPage() below is the only one made by the benchmark's own
        // factory.
        for (int index = 0; index < AppShell::destinationCount; ++index)
            destinations.append({QStringLiteral("Ziel"), QStringLiteral("home"), [](AppShell&) { return new Page(QString(), QString()); }});
        m_shell = std::make_unique<AppShell>(bench::heavyStore(), AppShell::Callbacks{}, destinations);
        m_shell->resize(1180, 780);
        m_shell->show();
        m_page = make(*m_shell);
        m_shell->openPage(m_page);
        // Handles the events queued by showing the shell and opening the page. As this happens in
        // the constructor, before a benchmark enters its timed loop, the work is not charged to
        // the first iteration.
        QApplication::processEvents();
    }

    Page& page() { return *m_page; }

private:
    std::unique_ptr<AppShell> m_shell;
    // Null only until the constructor has called make. The class does not delete the page itself;
    // the shell is the one object it owns.
    Page* m_page = nullptr;
};

// Times reloads of one page that already exists: the clock runs only inside the loop, so building
// the shell and the page is left out. An iteration covers the read, the wait for it and a pass
// over the pending events.
void reload(benchmark::State& state, Page& page)
{
    for (auto _ : state) {
        bench::reloadAndWait(page);
        // Layout and the first paint of what the reload changed.
        QApplication::processEvents();
    }
}

void BM_GoalsInterviewUi_LorvanePage_Reload(benchmark::State& state)
{
    ShownPage shown([](AppShell& shell) { return new LorvanePage(shell); });
    reload(state, shown.page());
    // Set after the loop, so it shows the rows left by the last reload and adds nothing to the
    // measured time. The static_cast holds because the lambda above makes a LorvanePage; the two
    // types must change together.
    state.counters["rows"] = static_cast<double>(static_cast<LorvanePage&>(shown.page()).model()->rowCount());
}
BENCHMARK(BM_GoalsInterviewUi_LorvanePage_Reload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_GoalsInterviewUi_LorvanePage_Baseline_ScanGoalsTagsCategoriesPersons(benchmark::State& state)
{
    // Fetched before the loop because the first heavyStore() call of a run opens the store and may
    // even write the journal, which would otherwise count towards the first iteration.
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("lorvane_entries"), QStringLiteral("title")}, {QStringLiteral("lorvane_tags"), QStringLiteral("tag_id")},
                               {QStringLiteral("tags"), QStringLiteral("name")}, {QStringLiteral("lorvane_categories"), QStringLiteral("name")},
                               {QStringLiteral("persons"), QStringLiteral("name")}});
}
BENCHMARK(BM_GoalsInterviewUi_LorvanePage_Baseline_ScanGoalsTagsCategoriesPersons)->Unit(benchmark::kMillisecond);

void BM_GoalsInterviewUi_InterviewPage_Reload(benchmark::State& state)
{
    ShownPage shown([](AppShell& shell) { return new InterviewPage(shell); });
    reload(state, shown.page());
}
BENCHMARK(BM_GoalsInterviewUi_InterviewPage_Reload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_GoalsInterviewUi_InterviewPage_Baseline_ScanPersonsStatusesQuestions(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("statuses"), QStringLiteral("name")},
                               {QStringLiteral("interview_questions"), QStringLiteral("question")}});
}
BENCHMARK(BM_GoalsInterviewUi_InterviewPage_Baseline_ScanPersonsStatusesQuestions)->Unit(benchmark::kMillisecond);

void BM_GoalsInterviewUi_AnalysisPage_Reload(benchmark::State& state)
{
    ShownPage shown([](AppShell& shell) { return new InterviewAnalysisPage(shell); });
    reload(state, shown.page());
    state.counters["rows"] = static_cast<double>(static_cast<InterviewAnalysisPage&>(shown.page()).model()->rowCount());
}
BENCHMARK(BM_GoalsInterviewUi_AnalysisPage_Reload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_GoalsInterviewUi_AnalysisPage_Baseline_ScanAnswersPersonsQuestions(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    // Three pairs mean three counting queries per iteration, so the time to compare the reload
    // with is their sum.
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("interview_answers"), QStringLiteral("rating")}, {QStringLiteral("persons"), QStringLiteral("name")},
                               {QStringLiteral("interview_questions"), QStringLiteral("category")}});
}
BENCHMARK(BM_GoalsInterviewUi_AnalysisPage_Baseline_ScanAnswersPersonsQuestions)->Unit(benchmark::kMillisecond);

} // namespace
