#pragma once

// Reading and writing ZIP archives in tests, so that backup fixtures are built at test time.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

namespace lorvane::test {

using Json = nlohmann::ordered_json;

struct ZipEntry {
    QString name;
    QByteArray bytes;
    qint64 zeroBytes = 0;  // when set, the entry holds this many zero bytes instead of `bytes`
    int method = -1;       // read back: the compression method
    quint8 system = 0;     // read back: the system that made the entry
    quint32 attributes = 0;  // read back: the external attributes
};

QList<ZipEntry> readZip(const QString& path);
// Deflate, in the given order.
void writeZip(const QString& path, const QList<ZipEntry>& entries);

// Rewrites a backup archive: `edit` may change the decoded backup.json and manifest.json and the
// list of other entries. The manifest's data checksum follows the edited backup.json unless
// `keepChecksum`; backup.json is written compactly in its key order.
void rewriteBackup(const QString& from, const QString& to,
                   const std::function<void(Json& data, Json& manifest, QList<ZipEntry>& others)>& edit,
                   bool keepChecksum = false);

QString sha256Hex(const QByteArray& bytes);

} // namespace lorvane::test
