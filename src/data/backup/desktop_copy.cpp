#include "data/app_database.h"

#include "core/platform.h"
#include "data/errors.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>

namespace lorvane {

namespace {

// How long the checkpoint waits for readers of an older state (a page loading in the
// background) to finish; SQLite retries within this time.
constexpr int readerWaitMilliseconds = 500;

// Folds the write-ahead log into the main file completely. False when a reader kept part of it
// in use for longer than the wait: the file alone would miss the latest writes.
bool checkpointCompletely(const QSqlDatabase& db)
{
    const QVariant usualWait = sql::scalar(db, QStringLiteral("PRAGMA busy_timeout"));
    sql::exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(readerWaitMilliseconds));
    const auto restoreWait = qScopeGuard([&] {
        QSqlQuery statement(db);
        statement.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(usualWait.toInt()));
    });
    QSqlQuery result = sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // One row: busy (0 when the checkpoint completed), frames in the log, frames copied.
    return result.next() && result.value(0).toInt() == 0;
}

} // namespace

QString AppDatabase::copyDatabaseToDesktop()
{
    // The main file must hold every committed change before it is copied on its own.
    if (!checkpointCompletely(db()))
        throw StateError(QStringLiteral("Die Datenbank wird gerade noch gelesen, eine Kopie wäre unvollständig. "
                                        "Bitte versuche es gleich noch einmal."));

    const QString source = databaseFilePath();
    if (!QFileInfo(source).isFile())
        throw StateError(QStringLiteral("Die lokale Datenbank wurde nicht gefunden."));

    const QString desktop = platform::desktopFolder();
    if (!QDir().mkpath(desktop))
        throw FileSystemError(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(desktop)));

    QString stamp = nowText();
    stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    const QString target = QDir(desktop).filePath(QStringLiteral("Lorvane_vor_Update_%1.sqlite").arg(stamp));
    if (!QFile::copy(source, target))
        throw FileSystemError(QStringLiteral("Die Datenbank konnte nicht nach %1 kopiert werden.")
                                  .arg(QDir::toNativeSeparators(target)));
    return target;
}

} // namespace lorvane
