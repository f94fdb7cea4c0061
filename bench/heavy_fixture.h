#pragma once

#include "data/app_database.h"

#include <QString>
#include <functional>

namespace lorvane {
class Page;
}

namespace lorvane::bench {

// The program folder of the heavy journal the benchmarks run over. Given with --heavy=<folder>;
// otherwise written once into the temporary folder and reused by later runs.
void setHeavyFolder(const QString& folder);
QString heavyFolder();

// A store opened on the heavy journal, shared by all benchmarks of a run.
AppDatabase& heavyStore();

// Windows shared by the benchmarks of a run are deleted by shutdown(), before the application
// object ends (a widget outliving it crashes the run at exit).
void keepUntilShutdown(QObject* window);
void shutdown();

// Runs the event loop until busy() turns false.
void waitWhile(const std::function<bool()>& busy);
// Reloads the page and runs the event loop until its data is shown: the read runs on a worker,
// so benchmarks of reloads measure the process's processor time (MeasureProcessCPUTime).
void reloadAndWait(Page& page);

// Baseline for ratios: SQLite reads one column of every row of each (table, column).
void scanTables(const QSqlDatabase& db, const QList<std::pair<QString, QString>>& tableColumns);

// ---- The heavy journal with pictures (backup benchmarks) ----

// The heavy journal plus 500 pictures of 1 MB. Given with --heavy-pictures=<folder> (as written
// by `heavy_journal <folder> --pictures=500`); otherwise written once into the temporary folder.
void setPictureFolder(const QString& folder);
QString pictureFolder();

} // namespace lorvane::bench
