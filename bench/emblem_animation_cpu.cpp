// Measures what the animated emblems cost: a window of 40 emblem cards (the 39 of the store at
// 112 pixels and one top-bar emblem at 30) is shown for a while, then minimised and then hidden
// for as long, and the process CPU time of each phase is printed, with the cost of the first
// show (pictures loaded, glows rendered).
//
//   emblem_animation_cpu [--seconds=10] [--program=<folder with data/lorvane_assets>] [--screenshot=<png>]
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen) or on a real X server (xvfb-run).

#include "data/rewards/reward_catalog.h"
#include "screens/rewards/animated_emblem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

using namespace lorvane;

namespace {

// User plus system CPU time of this process (or of the calling thread), in milliseconds.
double cpuMs(bool thisThreadOnly = false)
{
#ifdef Q_OS_WIN
    // Windows gives these times in units of 100 ns, split into two 32-bit halves. Joined and
    // divided by 10000 they are milliseconds: 25,000,000 units make 2500 ms.
    FILETIME created, exited, kernel, user;
    if (thisThreadOnly)
        GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    else
        GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& time) {
        return ((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
#else
    rusage usage{};
#ifdef RUSAGE_THREAD
    getrusage(thisThreadOnly ? RUSAGE_THREAD : RUSAGE_SELF, &usage);
#else
    // Without RUSAGE_THREAD the flag has no effect and the whole process is counted, so the UI
    // thread figure then includes the worker threads.
    getrusage(RUSAGE_SELF, &usage);
#endif
    // For example, 2 s and 500,000 µs give 2500 ms.
    const auto ms = [](const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

double processCpuMs()
{
    return cpuMs();
}

void runEventLoopFor(int ms)
{
    // A nested event loop instead of a sleep: timers and paint events keep running on this thread,
    // and they are what is being measured.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What one phase added, as differences between its start and its end, not totals since the program
// started.
struct Phase {
    double cpuMs = 0;
    double wallMs = 0;
    qint64 frames = 0;
};

// The emblems' frame counters are not reset. They are summed before and after the wait, and the
// difference belongs to this phase.
Phase measure(const QList<AnimatedEmblem*>& emblems, int seconds)
{
    const auto paintedFrames = [&] {
        qint64 total = 0;
        for (const AnimatedEmblem* emblem : emblems)
            total += emblem->paintedFrames();
        return total;
    };
    const qint64 framesBefore = paintedFrames();
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    runEventLoopFor(seconds * 1000);
    // Braces evaluate from left to right, so the CPU time is read first and summing the frames is
    // not charged to the phase.
    return {processCpuMs() - cpuBefore, double(wall.elapsed()), paintedFrames() - framesBefore};
}

void report(const char* name, const Phase& phase)
{
    // The percentage is CPU time over wall time: 150 ms in 10000 ms is 1.5 %. It can exceed 100
    // when several threads are busy.
    std::printf("%-9s %7.0f ms CPU in %6.0f ms (%5.1f %% of one core), %7lld emblem frames painted\n", name, phase.cpuMs,
                phase.wallMs, 100.0 * phase.cpuMs / phase.wallMs, static_cast<long long>(phase.frames));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    int seconds = 10;
    QString programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QString screenshot;
    for (const QString& argument : application.arguments().mid(1)) {
        // toInt gives 0 for text that is not a number, and the lower bound turns that, like 0 or a
        // negative value, into one second. This also keeps the wall time that report divides by
        // above zero.
        if (argument.startsWith(QStringLiteral("--seconds=")))
            seconds = std::max(1, argument.section(QLatin1Char('='), 1).toInt());
        else if (argument.startsWith(QStringLiteral("--program=")))
            programFolder = argument.section(QLatin1Char('='), 1);
        else if (argument.startsWith(QStringLiteral("--screenshot=")))
            screenshot = argument.section(QLatin1Char('='), 1);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Lorvane emblems"));
    window.setStyleSheet(QStringLiteral(
        "QWidget#page { background: #101016; }"
        "QFrame#card { background: #1A1B2A; border: 1px solid rgba(95, 117, 255, 51); border-radius: 20px; }"
        "QLabel { color: #EEEAF6; background: transparent; border: none; }"));
    // The style sheet above finds the window and the cards by their object names, so a renamed
    // object loses its background.
    window.setObjectName(QStringLiteral("page"));
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(14);
    grid->setContentsMargins(20, 20, 20, 20);

    // The list only points to the emblems. Each belongs to its card and each card to the window,
    // which deletes them.
    QList<AnimatedEmblem*> emblems;
    const auto addCard = [&](const Emblem& emblem, int size, int index) {
        auto* card = new QFrame(&window);
        card->setObjectName(QStringLiteral("card"));
        card->setFixedWidth(205);
        auto* column = new QVBoxLayout(card);
        auto* picture = new AnimatedEmblem(emblem, size, programFolder, card);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        auto* name = new QLabel(emblem.name, card);
        name->setAlignment(Qt::AlignCenter);
        column->addWidget(name);
        auto* price = new QLabel(QStringLiteral("%1 ✦").arg(emblem.price), card);
        price->setAlignment(Qt::AlignCenter);
        // name() gives the colour as #RRGGBB, without the alpha part.
        price->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(emblem.color).name()));
        column->addWidget(price);
        // Eight cards to a row: index 39 lands in row 4, column 7, so 40 cards fill five rows.
        grid->addWidget(card, index / 8, index % 8);
        emblems.append(picture);
    };
    const QList<Emblem>& catalog = emblemCatalog();
    for (int i = 0; i < catalog.size(); ++i)
        addCard(catalog[i], 112, i);
    // The small emblem reuses the last catalog entry, so the catalog must not be empty.
    addCard(catalog.last(), 30, int(catalog.size()));

    // The first show renders the glows; the pictures are decoded on worker threads.
    const double cpuBeforeShow = processCpuMs();
    // Taken next to the process time, so that the first show can be split into work on this thread
    // and the total.
    const double uiCpuBeforeShow = cpuMs(true);
    QElapsedTimer firstShow;
    firstShow.start();
    window.show();
    const auto all = [&](bool (*done)(const AnimatedEmblem*)) { return std::all_of(emblems.cbegin(), emblems.cend(), done); };
    // Waits until each emblem has painted at least once, which can happen before its picture is
    // there. The limit of 10 seconds keeps a missing picture from blocking the program.
    while (!all([](const AnimatedEmblem* emblem) { return emblem->paintedFrames() > 0; }) && firstShow.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 windowPainted = firstShow.elapsed();
    // The same timer runs on, so both waits share the 10 seconds. If they run out, the printed
    // time is about 10000 ms and not the moment the pictures appeared.
    while (!all([](const AnimatedEmblem* emblem) { return emblem->showsPicture(); }) && firstShow.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 picturesShown = firstShow.elapsed();
    const double firstShowCpu = processCpuMs() - cpuBeforeShow;
    const double firstShowUiCpu = cpuMs(true) - uiCpuBeforeShow;
    // Half a second for remaining work to settle. The first-show figures are already taken, and
    // the visible phase has not begun.
    runEventLoopFor(500);
    // Grabbing renders the window once more, so it happens before the measured phases.
    if (!screenshot.isEmpty())
        window.grab().save(screenshot);

    std::printf("%lld animated emblems, %d s per phase, platform %s, picture folder %s\n",
                static_cast<long long>(emblems.size()), seconds, qPrintable(QGuiApplication::platformName()),
                qPrintable(QDir::cleanPath(programFolder)));
    std::printf("first show: window painted after %lld ms, all pictures after %lld ms; %.0f ms CPU (%.0f ms on the UI thread)\n",
                static_cast<long long>(windowPainted), static_cast<long long>(picturesShown), firstShowCpu, firstShowUiCpu);
    // The three phases use the same window one after another. Their results are printed only after
    // the last one, so that the output does not count in any phase.
    const Phase shown = measure(emblems, seconds);
    window.showMinimized();
    const Phase minimised = measure(emblems, seconds);
    window.hide();
    const Phase hidden = measure(emblems, seconds);
    report("visible", shown);
    report("minimised", minimised);
    report("hidden", hidden);
    return 0;
}
