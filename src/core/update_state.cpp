/*
 * Locates and reads the JSON files that describe the installed build; nothing is written here.
 * Parsing runs without exceptions, and missing files, broken JSON or members of the wrong type
 * leave optionals empty. The state from readUpdateState goes into installedAt, which weighs the
 * recorded time against the executable's.
 */
#include "core/update_state.h"

#include "core/assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <nlohmann/json.hpp>

namespace lorvane {

namespace {

// Shared by the archive entry name and the installed path, so both change together.
const QString manifestRelativePath = QStringLiteral("assets/update_manifest.json");

std::optional<nlohmann::json> readJsonObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The last argument turns exceptions off: broken text yields a discarded value, which is no
    // object and is caught by the next check.
    nlohmann::json json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    return json;
}

std::optional<QString> stringMember(const nlohmann::json& object, const char* key)
{
    // The type is checked before get, which would throw for a number or null.
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    return QString::fromStdString(member->get<std::string>());
}

} // namespace

QString updateManifestEntryName()
{
    return QStringLiteral("data/") + QString::fromLatin1(assetFolderName) + QLatin1Char('/') + manifestRelativePath;
}

QString updateManifestPath(const QString& programFolder)
{
    return assetFilePath(programFolder, manifestRelativePath);
}

QString updateStatePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("portable_data/update_state.json"));
}

UpdateManifest parseUpdateManifest(const QByteArray& json)
{
    const nlohmann::json object = nlohmann::json::parse(json.toStdString(), nullptr, false);
    UpdateManifest manifest;
    if (!object.is_object())
        return manifest;
    manifest.appVersion = stringMember(object, "appVersion");
    const auto schema = object.find("databaseSchemaVersion");
    // A fraction such as 13.0 is not an integer here and is ignored. The parser stores
    // non-negative numbers as unsigned, so these are compared unsigned and a value above the int64
    // range cannot turn negative. 3000000000 exceeds INT_MAX and leaves the member empty.
    if (schema != object.end() && schema->is_number_integer()) {
        // Values outside int cannot be a schema version of ours.
        if (schema->is_number_unsigned() ? schema->get<std::uint64_t>() <= INT_MAX
                                         : (schema->get<std::int64_t>() >= INT_MIN && schema->get<std::int64_t>() <= INT_MAX))
            manifest.databaseSchemaVersion = static_cast<int>(schema->get<std::int64_t>());
    }
    return manifest;
}

std::optional<QString> installedVersion(const QString& programFolder)
{
    QFile file(updateManifestPath(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseUpdateManifest(file.readAll()).appVersion;
}

UpdateState readUpdateState(const QString& programFolder)
{
    UpdateState state;
    const std::optional<nlohmann::json> object = readJsonObject(updateStatePath(programFolder));
    if (!object)
        return state;
    // The two members are independent: an unreadable time is dropped, while the token is still
    // read.
    if (const auto at = stringMember(*object, "lastInstalledAt")) {
        const QDateTime time = QDateTime::fromString(*at, Qt::ISODateWithMs);
        if (time.isValid())
            state.lastInstalledAt = time;
    }
    state.lastInstalledToken = stringMember(*object, "lastInstalledToken");
    return state;
}

std::optional<QDateTime> installedAt(const QString& executablePath, const UpdateState& state)
{
    // The time is invalid when the file does not exist; a recorded time alone is then not enough.
    const QDateTime executableTime = QFileInfo(executablePath).lastModified();
    if (!executableTime.isValid())
        return std::nullopt;
    // QDateTime compares moments, so a recorded UTC time and a local file time can be set against
    // each other. With the executable at 17:00 UTC and a record of 18:04 UTC, the record is
    // returned.
    if (state.lastInstalledAt && *state.lastInstalledAt > executableTime)
        return state.lastInstalledAt;
    return executableTime;
}

QString contentToken(const QByteArray& sha256)
{
    // Expects the raw 32 digest bytes; hex text passed in would be encoded a second time.
    return QStringLiteral("content:") + QString::fromLatin1(sha256.toHex());
}

} // namespace lorvane
