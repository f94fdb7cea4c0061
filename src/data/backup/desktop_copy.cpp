#include "data/app_database.h"

#include "core/platform.h"
#include "data/errors.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lorvane {

QString AppDatabase::copyDatabaseToDesktop()
{
    // The main file must hold every committed change before it is copied on its own.
    sql::exec(db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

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
