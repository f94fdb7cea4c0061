/*
 * Runs the registered benchmarks inside a QApplication, after taking out the two options that set
 * the journal folders and passing the rest to the benchmark library, which ends the program with
 * code 1 if it does not know one.
 */
#include "heavy_fixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char* argv[])
{
    // Widgets are benchmarked too; they render offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The program name stays first, as Initialize expects.
    std::vector<char*> remaining;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QStringLiteral("--heavy=")))
            lorvane::bench::setHeavyFolder(argument.section(QLatin1Char('='), 1));
        else if (argument.startsWith(QStringLiteral("--heavy-pictures=")))
            lorvane::bench::setPictureFolder(argument.section(QLatin1Char('='), 1));
        else
            remaining.push_back(argv[i]);
    }
    int remainingCount = static_cast<int>(remaining.size());
    benchmark::Initialize(&remainingCount, remaining.data());
    if (benchmark::ReportUnrecognizedArguments(remainingCount, remaining.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the QApplication still exists.
    lorvane::bench::shutdown();
    return 0;
}
