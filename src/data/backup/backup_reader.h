#pragma once

// Reading a backup archive: the verification that inspection and restore share, optionally
// handing the rows to a sink and writing the pictures out on the way. Memory stays small
// whatever the archive holds: the JSON is parsed as a stream and pictures go through in chunks.

#include "data/app_database.h"

#include <QVariant>
#include <optional>
#include <vector>

namespace lorvane::backup {

// One value per column of a table, in the table's column order; an empty optional is a column
// the row object does not name (it keeps its default).
using RowValues = std::vector<std::optional<QVariant>>;

// Receives the rows of the backup tables while an archive is read.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Forgets what this table received so far: a later member of the same name replaces it.
    virtual void clear(const QString& table) = 0;
    virtual void insert(const QString& table, const RowValues& row) = 0;
};

struct ReadOptions {
    // Also deliver every row, with "profile_image" of persons already pointing into
    // RestoreSource::mediaFolder (or null when the archive lacks the picture).
    RowSink* rows = nullptr;
    // Also write every picture entry below this existing folder.
    QString picturesFolder;
    WorkProgress progress;
};

// Verifies the archive in this order and throws at the first defect: readable ZIP
// (FileSystemError with libzip's description), both JSON entries present, safe picture names,
// manifest and data decodable, data checksum, format version, a schema version no newer than
// this build's, "data" an object, every table an array (tables newer than the archive's schema
// may be missing), listed pictures intact (format version 2), only known columns and plain
// values in rows. Verification failures are StateErrors with the German message; a sink's
// DatabaseError comes last.
BackupInfo readBackup(const RestoreSource& source, const ReadOptions& options = {});

} // namespace lorvane::backup
