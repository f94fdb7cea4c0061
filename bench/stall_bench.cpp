// What the user feels on the heavy journal: the program's real window (root, shell, every
// destination) driven through the scenarios of daily use, each measured from the action until
// the window shows its data by the longest gap between two ticks of a 1 ms timer on the UI
// thread (stall_ms; the budget is 50 ms) and by the longest stretch of the UI thread's own
// processor time between two ticks (stall_cpu_ms: the same without the waits a busy machine
// adds). Both are the worst of all iterations, so the first visit of a page, which builds it,
// counts too.
#include "heavy_fixture.h"
#include "stall_probe.h"

#include "app/app_shell.h"
#include "app/lorvane_app.h"
#include "app/page.h"
#include "app/startup_gate.h"
#include "data/sql.h"
#include "screens/evaluation/compatibility_page.h"
#include "screens/evaluation/ranking_profile_page.h"
#include "screens/people/person_detail_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

using namespace lorvane;

namespace {

// Runs the event loop until busy() has been false for a while, so that work queued behind the
// data (layout, painting) is seen too.
void settle(const std::function<bool()>& busy)
{
    QTimer wake;
    wake.start(2);
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    while (total.elapsed() < 60'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (busy())
            quiet.restart();
        else if (quiet.elapsed() >= 150)
            return;
    }
}

// The worst stall of a benchmark's iterations, reported as its counters.
struct WorstStall {
    double wall = 0;
    double cpu = 0;

    void add(const bench::StallProbe& probe)
    {
        wall = std::max(wall, probe.longestMs());
        cpu = std::max(cpu, probe.longestCpuMs());
    }
    void report(benchmark::State& state) const
    {
        state.counters["stall_ms"] = wall;
        state.counters["stall_cpu_ms"] = cpu;
    }
};

// A journal kept for years: the welcome dialog is long done.
void skipWelcome()
{
    bench::heavyStore().setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
}

// The program's root with its shell over the heavy journal, shown and started like the real
// window (theme, all ten destinations, the start tasks of a journal kept for years).
struct Window {
    std::unique_ptr<LorvaneApp> root;

    Window() : root(std::make_unique<LorvaneApp>(bench::heavyStore()))
    {
        skipWelcome();
        root->resize(1180, 780);
        root->show();
        root->start();
        settle();
    }

    AppShell& shell() const { return *root->shell(); }
    void settle() const { ::settle([this] { return shell().isLoading(); }); }

    // Runs action and waits until the window shows its data, measured.
    void measure(WorstStall& worst, const std::function<void()>& action) const
    {
        bench::StallProbe probe;
        probe.start();
        action();
        settle();
        probe.stop();
        worst.add(probe);
    }
};

// The person the scenarios edit and open: an active one with ratings.
const QString& editedPersonId()
{
    static const QString id = sql::scalar(bench::heavyStore().db(), QStringLiteral(
        "SELECT p.id FROM persons p WHERE p.deleted_at IS NULL AND EXISTS (SELECT 1 FROM ratings r WHERE r.person_id = p.id)"
        " ORDER BY p.id LIMIT 1")).toString();
    return id;
}

// An edit as the person editor saves it: the person's notes, alternating between two texts.
void savePerson()
{
    static bool second = false;
    second = !second;
    bench::heavyStore().savePerson({{QStringLiteral("id"), editedPersonId()},
                                    {QStringLiteral("notes"), second ? QStringLiteral("Notiz B") : QStringLiteral("Notiz A")}});
}

const char* const destinationNames[] = {"Dashboard", "People", "Timeline", "Rankings", "Goals",
                                        "Interview", "Statistics", "Achievements", "Backup", "Settings"};

void destinationArgs(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("destination");
    for (int index = 0; index < AppShell::destinationCount; ++index)
        benchmark->Arg(index);
}

// Baseline: a plain scan of the tables the pages read most.
void BM_Stall_Baseline_ScanJournal(benchmark::State& state)
{
    const QSqlDatabase db = bench::heavyStore().db();
    for (auto _ : state)
        bench::scanTables(db, {{QStringLiteral("persons"), QStringLiteral("name")}, {QStringLiteral("ratings"), QStringLiteral("value")},
                               {QStringLiteral("events"), QStringLiteral("happened_at")}, {QStringLiteral("event_tags"), QStringLiteral("tag_id")},
                               {QStringLiteral("lorvane_entries"), QStringLiteral("status")},
                               {QStringLiteral("interview_answers"), QStringLiteral("answer")}});
}
BENCHMARK(BM_Stall_Baseline_ScanJournal)->Unit(benchmark::kMillisecond);

// Start-up: from the start screen until the dashboard shows its data.
void BM_Stall_StartUp(benchmark::State& state)
{
    skipWelcome();
    WorstStall worst;
    for (auto _ : state) {
        AppDatabase store(bench::heavyFolder());
        bench::StallProbe probe;
        probe.start();
        StartupGate gate(store);
        gate.show();
        settle([&gate] { return !gate.isReady() || gate.lorvaneApp()->shell()->isLoading(); });
        probe.stop();
        worst.add(probe);
        if (!gate.isReady())
            state.SkipWithError("the start screen did not give way to the journal");
    }
    worst.report(state);
}
BENCHMARK(BM_Stall_StartUp)->Unit(benchmark::kMillisecond)->Iterations(2);

// One edit (a person saved) while a destination is shown.
void BM_Stall_EditWhileShowing(benchmark::State& state)
{
    const int index = int(state.range(0));
    state.SetLabel(destinationNames[index]);
    Window window;
    window.shell().showDestination(index);
    window.settle();
    WorstStall worst;
    for (auto _ : state)
        window.measure(worst, savePerson);
    worst.report(state);
}
BENCHMARK(BM_Stall_EditWhileShowing)->Apply(destinationArgs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Switching to a destination: first when the page is made, then after a change made elsewhere.
void BM_Stall_SwitchTo(benchmark::State& state)
{
    const int index = int(state.range(0));
    state.SetLabel(destinationNames[index]);
    const int elsewhere = index == AppShell::settingsIndex ? AppShell::backupIndex : AppShell::settingsIndex;
    Window window;
    WorstStall worst;
    for (auto _ : state) {
        window.shell().showDestination(elsewhere);
        savePerson();
        window.settle();
        window.measure(worst, [&window, index] { window.shell().showDestination(index); });
    }
    worst.report(state);
}
BENCHMARK(BM_Stall_SwitchTo)->Apply(destinationArgs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening a page on top of the shell, until it shows its data; closing it is not measured.
void measureOpening(benchmark::State& state, const std::function<void(AppShell&)>& open)
{
    Window window;
    WorstStall worst;
    for (auto _ : state) {
        window.measure(worst, [&window, &open] { open(window.shell()); });
        window.shell().closePage(window.shell().currentPage());
        window.settle();
    }
    worst.report(state);
}

void BM_Stall_Open_PersonDetail(benchmark::State& state)
{
    measureOpening(state, [](AppShell& shell) {
        if (std::optional<Person> person = shell.store().personById(editedPersonId()))
            shell.openPage(new PersonDetailPage(shell, *person));
    });
}
BENCHMARK(BM_Stall_Open_PersonDetail)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Stall_Open_RankingProfile(benchmark::State& state)
{
    measureOpening(state, [](AppShell& shell) { shell.openPage(new RankingProfilePage(shell, editedPersonId())); });
}
BENCHMARK(BM_Stall_Open_RankingProfile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Stall_Open_Compatibility(benchmark::State& state)
{
    measureOpening(state, [](AppShell& shell) { openCompatibilityAnalysis(shell); });
}
BENCHMARK(BM_Stall_Open_Compatibility)->Unit(benchmark::kMillisecond)->Iterations(3);

// Typing a name into the search box, one key every 100 ms, until the hits are shown.
void BM_Stall_PeopleSearch(benchmark::State& state)
{
    Window window;
    QLineEdit* box = window.shell().searchBox();
    WorstStall worst;
    for (auto _ : state) {
        window.measure(worst, [box] {
            for (const QChar letter : QStringLiteral("Vogel")) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
                QCoreApplication::sendEvent(box, &press);
                QElapsedTimer pause;
                pause.start();
                while (pause.elapsed() < 100)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        });
        box->clear();
        window.shell().handleSearch(QString());
        window.settle();
    }
    worst.report(state);
}
BENCHMARK(BM_Stall_PeopleSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
