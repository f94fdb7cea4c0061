// Measures what the rewards page costs while it is open: the shell of a journal with an equipped
// emblem is shown with the page closed, then with the rewards page open, then closed again, for
// a number of seconds each, and the process CPU time of each phase is printed.
//
//   rewards_page_cpu [--seconds=10] [--program=<folder with data/lorvane_assets>]
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen) or on a real X server (xvfb-run).

#include "app/app_shell.h"
#include "app/application.h"
#include "app/theme.h"
#include "core/assets.h"
#include "data/app_database.h"
#include "screens/rewards/animated_emblem.h"
#include "screens/rewards/reward_header.h"
#include "screens/rewards/rewards_page.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

using namespace lorvane;

namespace {

double processCpuMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& time) { return ((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void waitUntil(const std::function<bool()>& ready, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// CPU time of the process over a phase, in milliseconds and in percent of one core.
void measure(const char* name, int seconds)
{
    const double before = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    runEventLoopFor(seconds * 1000);
    const double cpu = processCpuMs() - before;
    std::printf("%-22s %7.0f ms CPU in %6lld ms (%5.1f %% of one core)\n", name, cpu, static_cast<long long>(wall.elapsed()),
                100.0 * cpu / double(wall.elapsed()));
}

void copyAssets(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    prepareApplication(application);
    int seconds = 10;
    QString programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    for (const QString& argument : application.arguments().mid(1)) {
        if (argument.startsWith(QStringLiteral("--seconds=")))
            seconds = std::max(1, argument.section(QLatin1Char('='), 1).toInt());
        else if (argument.startsWith(QStringLiteral("--program=")))
            programFolder = argument.section(QLatin1Char('='), 1);
    }

    // A journal of its own with the shipped pictures, an emblem with sparks equipped and a few
    // items owned, as the store page shows them every day.
    QTemporaryDir folder;
    copyAssets(assetRoot(programFolder), assetRoot(folder.path()));
    AppDatabase store(folder.path());
    store.setStoreCheat(true);
    for (const char* item : {"spark_crown", "velvet_key", "corset_noir"})
        store.buyEmblem(QString::fromLatin1(item));
    store.equipEmblem(QStringLiteral("velvet_key"));

    applyTheme(themeColors(AppAccent::instance().color(), true));
    QWidget window;
    auto* shell = new AppShell(store, {}, &window);
    window.resize(1180, 780);
    shell->resize(window.size());
    window.show();
    const auto picturesShown = [&window] {
        for (const AnimatedEmblem* emblem : window.findChildren<AnimatedEmblem*>()) {
            if (!emblem->visibleRegion().isEmpty() && !emblem->showsPicture())
                return false;
        }
        return true;
    };
    waitUntil(picturesShown, 10000);
    runEventLoopFor(500);

    std::printf("platform %s, %d s per phase, picture folder %s\n", qPrintable(QGuiApplication::platformName()), seconds,
                qPrintable(QDir::cleanPath(programFolder)));
    measure("rewards page closed", seconds);

    const double cpuBeforeOpen = processCpuMs();
    QElapsedTimer opening;
    opening.start();
    shell->findChild<RewardHeader*>()->click();
    auto* page = qobject_cast<RewardsPage*>(shell->currentPage());
    waitUntil(picturesShown, 10000);
    std::printf("opening the page: %lld ms until the visible pictures are shown, %.0f ms CPU\n",
                static_cast<long long>(opening.elapsed()), processCpuMs() - cpuBeforeOpen);
    const int animating = int(std::ranges::count_if(page->findChildren<AnimatedEmblem*>(), &AnimatedEmblem::isAnimating));
    const int inView = int(std::ranges::count_if(page->findChildren<AnimatedEmblem*>(),
                                                 [](const AnimatedEmblem* emblem) { return !emblem->visibleRegion().isEmpty(); }));
    std::printf("%d emblems on the page, %d in view\n", animating, inView);
    measure("rewards page open", seconds);

    shell->closePage(page);
    runEventLoopFor(500);
    measure("rewards page closed", seconds);
    return 0;
}
