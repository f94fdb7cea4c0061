#pragma once

#include <QString>
#include <optional>

// Checks on a downloaded update archive. Each reads the file itself and may take a while on
// a large archive: run them off the UI thread.
namespace lorvane {

// The file exists, has at least 4 bytes and begins with a ZIP local file header.
bool isZipFile(const QString& path);

// "databaseSchemaVersion" of the update manifest inside the archive; nothing when the
// archive, the entry or its JSON cannot be read or the value is not an integer.
std::optional<int> updateSchemaVersionOf(const QString& archivePath);

// "content:" + SHA-256 of the file's bytes (streamed); nothing when it cannot be read.
std::optional<QString> digestOfFile(const QString& path);

} // namespace lorvane
