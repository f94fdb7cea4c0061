/*
 * Builds the paths of shipped resources by joining path texts only; whether a file exists is not
 * checked.
 */
#include "core/assets.h"

#include <QDir>

namespace lorvane {

QString assetRoot(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/") + QString::fromLatin1(assetFolderName));
}

QString assetFilePath(const QString& programFolder, const QString& relativePath)
{
    return QDir(assetRoot(programFolder)).filePath(relativePath);
}

} // namespace lorvane
