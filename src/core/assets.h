#pragma once

#include <QString>

namespace lorvane {

// Name of the build's resource folder below "data" in the program folder.
inline constexpr char assetFolderName[] = "lorvane_assets";

// programFolder/data/lorvane_assets: the folder that holds "assets/...".
QString assetRoot(const QString& programFolder);

// The absolute path of a shipped asset given by its relative path ("assets/app_icon.png").
QString assetFilePath(const QString& programFolder, const QString& relativePath);

} // namespace lorvane
