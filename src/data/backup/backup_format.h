#pragma once

// What export and restore share about the backup archive: its tables, entry names, messages
// and the limits a reader holds an archive to.

#include <QString>
#include <QStringList>

namespace lorvane::backup {

// The format version this build writes; readers also accept 1.
constexpr int formatVersion = 2;

inline const QString dataEntry = QStringLiteral("backup.json");

// The switch for encrypted backups ("true"/"false") and the journal's backup key (URL-safe
// Base64 of 32 bytes). The key never goes into a backup: it is this journal's, and shown to the
// user once as the recovery code.
inline const QString encryptionSetting = QStringLiteral("encrypted_backups");
inline const QString keySetting = QStringLiteral("backup_key");
inline const QString manifestEntry = QStringLiteral("manifest.json");
inline const QString mediaPrefix = QStringLiteral("media/");

// The 23 tables of a backup in the order export, verification and restore use.
const QStringList& tables();
// The six tables that archives of schema versions below 13 may lack.
bool isNewerTable(const QString& table);

// Deflate level of every entry.
constexpr int compressionLevel = 6;

// How much an archive of this size may unpack to: far above any real backup (a journal's JSON
// shrinks about tenfold, pictures hardly at all), far below what a crafted archive could claim.
qint64 unpackLimit(qint64 archiveSize);
// The longest single JSON token (a text, a number) a reader accepts, and the deepest nesting.
constexpr qint64 tokenLimit = 64LL * 1024 * 1024;
constexpr int depthLimit = 64;

// A picture entry's path below "media/" that is safe to write inside the media folder: relative,
// forward slashes only, no empty, "." or ".." segments, no drive letters, colons, control
// characters or names Windows reserves for devices.
bool isSafePicturePath(const QString& relative);

// The last segment of a stored picture path, split at both kinds of slash.
QString pictureFileName(const QString& storedPath);

// The messages of a rejected archive (shown unchanged after the screen's prefix).
namespace message {
QString invalidFormat();
QString checksumMismatch();
QString unsupportedVersion();
QString noReadableData();
QString missingTable(const QString& table);
QString missingMediaCheck();
QString damagedMedia();
QString newerSchema();
QString unpacksTooMuch();
QString notJson(const QString& entry);
QString tooDeepOrLarge(const QString& entry);
QString unsafePictureName();
QString unknownColumn(const QString& table);
QString invalidRow(const QString& table);
QString encryptedDamaged();
QString keyMissing();
QString keyMismatch();
QString keyLost();
} // namespace message

} // namespace lorvane::backup
