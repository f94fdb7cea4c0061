#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The small local files that describe the installed build.
//
// Update manifest, shipped in every program folder at
// data/lorvane_assets/assets/update_manifest.json and inside every update archive under the
// same name (written by the build, only read here):
//     {
//       "appVersion": "0.9.14",
//       "databaseSchemaVersion": 13
//     }
// Other members are ignored.
//
// Update state, portable_data/update_state.json, written only by the installer after a
// successful installation (CR LF line breaks, two spaces of indentation, no final break):
//     {
//       "lastInstalledAt": "2025-03-01T18:04:11.000Z",
//       "lastInstalledToken": "etag:\"5f2a-19c\""
//     }
// The reader accepts any JSON object and ignores other members.
namespace lorvane {

// The path of the update manifest inside an archive (forward slashes).
QString updateManifestEntryName();
// The update manifest of the program in programFolder.
QString updateManifestPath(const QString& programFolder);
// portable_data/update_state.json of the program in programFolder.
QString updateStatePath(const QString& programFolder);

struct UpdateManifest {
    std::optional<QString> appVersion;
    std::optional<int> databaseSchemaVersion;
};

// Whatever of the two members the text holds with the right JSON type; nothing for text
// that is not a JSON object.
UpdateManifest parseUpdateManifest(const QByteArray& json);

// The installed build's "appVersion"; nothing when the manifest is missing or damaged.
std::optional<QString> installedVersion(const QString& programFolder);

struct UpdateState {
    std::optional<QDateTime> lastInstalledAt;
    std::optional<QString> lastInstalledToken;
};

// The state file's members that are present and well-formed; empty for a missing or
// damaged file.
UpdateState readUpdateState(const QString& programFolder);

// When the installed build counts as installed: the executable's modification time, or the
// recorded installation time when that is later. Nothing when the executable's time cannot
// be read.
std::optional<QDateTime> installedAt(const QString& executablePath, const UpdateState& state);

// "content:" followed by a SHA-256 digest as 64 lowercase hex digits.
QString contentToken(const QByteArray& sha256);

} // namespace lorvane
