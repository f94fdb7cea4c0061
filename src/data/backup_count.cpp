// The number of backup files kept in the journal's backups folder (for the achievements).
#include "data/app_database.h"

#include <QDir>

namespace lorvane {

int AppDatabase::_backupCount()
{
    // Automatic, safety and manual backups alike; folders and other files do not count.
    const QDir folder(QDir(storageRoot()).filePath(QStringLiteral("backups")));
    int count = 0;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.fileName().endsWith(QStringLiteral(".lorvanebackup")))
            ++count;
    }
    return count;
}

} // namespace lorvane
