/*
 * Inspects a downloaded update archive: its first bytes, the manifest stored in it, the version
 * that manifest names and the digest of the whole file. Reading the manifest treats every failure
 * alike and returns an empty one; the version check then decides whether a missing version
 * matters. The handles from libzip are held in smart pointers, so each early return releases them.
 */
#include "core/update_archive.h"

#include "core/platform.h"
#include "core/update_listing.h"

#include <QCryptographicHash>
#include <QFile>
#include <memory>
#include <zip.h>

namespace lorvane {

namespace {

// A manifest is a few lines; anything bigger is not one of ours.
constexpr zip_uint64_t maxManifestSize = 64 * 1024;

// The archive is only read, so it is discarded rather than closed with zip_close, which would
// write changes back.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

bool isZipFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A shorter file gives fewer bytes and fails the comparison. An archive without entries starts
    // with a different signature and is refused too.
    return file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

UpdateManifest archivedUpdateManifest(const QString& archivePath)
{
    int error = 0;
    const std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(platform::zipFileName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return {};
    const QByteArray entryName = updateManifestEntryName().toUtf8();
    const zip_int64_t index = zip_name_locate(archive.get(), entryName.constData(), 0);
    if (index < 0)
        return {};
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The valid mask tells whether libzip filled in the size at all. The limit is checked before
    // the buffer of that size is allocated.
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0
        || (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > maxManifestSize)
        return {};
    // Declared after the archive and therefore destroyed before it, so the entry is closed while
    // its archive is still open.
    const std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry)
        return {};
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    // zip_fread returns -1 on an error and a smaller count on a short read; neither may leave
    // uninitialized bytes for the parser.
    if (zip_fread(entry.get(), content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        return {};
    return parseUpdateManifest(content);
}

std::optional<QString> archivedVersionRefusal(const std::optional<QString>& archived, const std::optional<QString>& offered,
                                              const std::optional<QString>& installed)
{
    const std::optional<QString> archivedVersion = archived ? versionTextOf(*archived) : std::nullopt;
    // Has to come first: once it has passed, an offered version implies an archived one, which the
    // next condition dereferences.
    if (offered && !archivedVersion)
        return QStringLiteral("Das Update nennt keine Version, angeboten wurde Version %1. Es wird nicht installiert.").arg(*offered);
    if (offered && versionOf(*archivedVersion) != versionOf(*offered))
        return QStringLiteral("Das Update enthält Version %1 statt der angebotenen Version %2. Es wird nicht installiert.")
            .arg(*archivedVersion, *offered);
    // Equal versions are refused as well: 1.2.0 over an installed 1.2.0 is no update. When either
    // version is unknown, this comparison is skipped.
    if (archivedVersion && installed && versionOf(*archivedVersion) <= versionOf(*installed))
        return QStringLiteral("Das Update enthält Version %1 und ist nicht neuer als die installierte Version %2. Es wird "
                              "nicht installiert.")
            .arg(*archivedVersion, *installed);
    return std::nullopt;
}

std::optional<QString> digestOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device to its end in pieces; false means a read failed, and a digest of part of
    // the file would be worthless.
    if (!hash.addData(&file))
        return std::nullopt;
    return contentToken(hash.result());
}

} // namespace lorvane
