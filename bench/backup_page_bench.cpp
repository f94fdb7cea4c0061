// Saving a backup from the Backup & data page over the heavy journal (Arg 0) and over the
// heavy journal with 500 pictures of 1 MB (Arg 1): how long the UI thread goes at most without
// handling its events while the archive is written, measured by a 1 ms timer on that thread.
// The baseline is the same export made in one call on the UI thread, which holds the window
// for the whole export.
#include "heavy_fixture.h"
#include "stall_probe.h"

#include "screens/backup/backup_file_dialogs.h"
#include "screens/backup/backup_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

void BM_BackupPage_SaveStall(benchmark::State& state)
{
    AppDatabase store(state.range(0) ? bench::pictureFolder() : bench::heavyFolder());
    store.db();
    QTemporaryDir target;
    BackupPage page(store);
    page.resize(900, 700);
    page.show();
    QApplication::processEvents();

    double longest = 0;
    qint64 ticks = 0;
    double busySeconds = 0;
    for (auto _ : state) {
        bench::StallProbe probe;
        BackupFileHooks::instance().answerNext(target.filePath(QStringLiteral("page.lorvanebackup")));
        QElapsedTimer total;
        total.start();
        probe.start();
        page.saveButton()->click();
        probe.stop();
        const double elapsed = double(total.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        busySeconds += elapsed;
        longest = std::max(longest, probe.longestMs());
        ticks += probe.ticks();
    }
    if (!QFileInfo::exists(target.filePath(QStringLiteral("page.lorvanebackup"))))
        state.SkipWithError("the page wrote no archive");

    QElapsedTimer oneCall;
    oneCall.start();
    store.exportBackup(false, target.filePath(QStringLiteral("one_call.lorvanebackup")));
    const qint64 baseline = oneCall.nsecsElapsed();

    state.counters["longest_stall_ms"] = longest;
    state.counters["one_call_stall_ms"] = milliseconds(baseline);
    state.counters["stall_vs_one_call"] = longest / milliseconds(baseline);
    state.counters["ui_ticks_per_s"] = double(ticks) / busySeconds;
}
BENCHMARK(BM_BackupPage_SaveStall)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

} // namespace
