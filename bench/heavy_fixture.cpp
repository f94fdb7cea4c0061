/*
 * Provides the journals, the store and the waiting and scanning helpers that the benchmarks share.
 * Folders and the store are resolved on first use and then kept for the run, so a folder must be
 * set before the first call that needs it; heavyStore() stays on the folder it was opened with.
 */
#include "heavy_fixture.h"

#include "app/page.h"
#include "data/sql.h"
#include "heavy_journal/heavy_journal.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <memory>

namespace lorvane::bench {

namespace {

QString& folderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

void setHeavyFolder(const QString& folder)
{
    folderSetting() = folder;
}

QString heavyFolder()
{
    QString& folder = folderSetting();
    if (folder.isEmpty()) {
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("lorvane-heavy-journal"));
        // The database file marks a finished journal, so a later run skips the writing. A folder
        // set by the caller is returned without this check.
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("portable_data/lorvane.sqlite")))) {
            QDir().mkpath(folder);
            writeHeavyJournal(folder);
        }
    }
    return folder;
}

AppDatabase& heavyStore()
{
    static std::unique_ptr<AppDatabase> store = [] {
        auto opened = std::make_unique<AppDatabase>(heavyFolder());
        opened->db();
        return opened;
    }();
    return *store;
}

namespace {

QList<QObject*>& sharedWindows()
{
    static QList<QObject*> windows;
    return windows;
}

} // namespace

void keepUntilShutdown(QObject* window)
{
    sharedWindows().append(window);
}

void shutdown()
{
    qDeleteAll(sharedWindows());
    // qDeleteAll() leaves the deleted pointers in the list; clearing it makes a second shutdown()
    // harmless.
    sharedWindows().clear();
}

void waitWhile(const std::function<bool()>& busy)
{
    QTimer wake;
    // WaitForMoreEvents sleeps until an event arrives. The 1 ms timer supplies one, so busy() is
    // asked again even if it turned false without an event.
    wake.start(1);
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void reloadAndWait(Page& page)
{
    page.reload();
    waitWhile([&page] { return page.isLoading(); });
}

void scanTables(const QSqlDatabase& db, const QList<std::pair<QString, QString>>& tableColumns)
{
    for (const auto& [table, column] : tableColumns) {
        // length() makes SQLite look at the column, which a bare COUNT(*) need not do. NULL values
        // are read but not counted: three rows with one NULL give 2. The names are pasted into the
        // SQL text, so pass only fixed identifiers.
        const qint64 rows = sql::count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE length(%2) >= 0").arg(table, column));
        benchmark::DoNotOptimize(rows);
    }
}

// ---- The heavy journal with pictures (backup benchmarks) ----

namespace {

QString& pictureFolderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

void setPictureFolder(const QString& folder)
{
    pictureFolderSetting() = folder;
}

QString pictureFolder()
{
    QString& folder = pictureFolderSetting();
    if (folder.isEmpty()) {
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("lorvane-heavy-pictures"));
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("portable_data/lorvane.sqlite")))) {
            QDir().mkpath(folder);
            HeavyJournalSize size;
            size.pictures = 500;
            writeHeavyJournal(folder, size);
        }
    }
    return folder;
}

} // namespace lorvane::bench
