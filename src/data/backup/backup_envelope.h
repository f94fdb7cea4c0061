#pragma once

// The encrypted form of a backup archive. The archive inside stays exactly what the plain
// export writes; around it:
//
//   header, 53 bytes (authenticated with every segment):
//     "LVBKENC" 0x1A   magic
//     1                format version
//     1                algorithm: AES-256-GCM segments, keys from HKDF-SHA256
//     segment size     4 bytes, big-endian: archive bytes per segment
//     salt             16 random bytes
//     base nonce       7 random bytes
//     key check        16 bytes
//   the archive cut into segments of that size (the last one shorter, at least one), each
//   sealed with AES-256-GCM: its ciphertext followed by the 16-byte tag.
//
// A segment's nonce is the base nonce, its number (4 bytes, big-endian) and a byte that is 1
// on the last segment only (the STREAM construction): a changed, reordered, repeated, dropped
// or cut segment fails its tag. The segment key and the key check come from the journal's
// backup key and the file's salt through HKDF-SHA256, so each file has a key of its own and a
// reader tells a key that does not fit from damaged data before it decrypts anything.
//
// Segments have fixed places in the file, so libzip can seek in the content while it reads and
// the writer can seal segments in any order.

#include "data/backup/backup_archive.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace lorvane::envelope {

constexpr int keyLength = 32;
constexpr qint64 headerLength = 53;
constexpr qint64 tagLength = 16;
constexpr qint64 defaultSegmentSize = 64 * 1024;

// A new backup key: keyLength bytes from OpenSSL's secure generator (StateError when it fails).
QByteArray newKey();

// How a key meets a backup file: a plain archive (or no backup at all: the archive reader
// reports that), or an encrypted one the key opens, or one it does not because there is no key
// or another one.
enum class KeyFit { Plain, Fits, Missing, Mismatch };

// Reads only the header. An encrypted file whose header is cut or of an unknown version throws
// StateError.
KeyFit keyFit(const QString& path, const std::optional<QByteArray>& key);

// Seals what libzip writes on its way into `file`. What follows a position libzip asked for
// (tell) stays open until libzip returns to the end: it may come back there to finish an entry's
// local header. Rewriting a segment already sealed would reuse its nonce; it fails the write
// instead.
std::unique_ptr<archive::ArchiveSink> sealingSink(std::unique_ptr<archive::ArchiveSink> file, const QByteArray& key,
                                                  qint64 segmentSize = defaultSegmentSize);

// The archive inside an encrypted file, each segment decrypted and checked when it is read.
// Throws StateError for a key that does not fit, and for a segment that fails its check (the
// file was changed or cut); FileSystemError when the file cannot be read.
std::unique_ptr<archive::ArchiveSource> openArchive(const QString& path, const QByteArray& key);

// Checks every segment of an encrypted file in order, before anything trusts its content;
// `onRead` receives the bytes of each checked segment. Throws as openArchive.
void verify(const QString& path, const QByteArray& key, const std::function<void(qint64)>& onRead = {});

} // namespace lorvane::envelope
