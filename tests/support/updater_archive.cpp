/*
 * Builds ZIP archives entry by entry, with control over kind, Unix permissions and attributes, and
 * turns folders into maps and back. The small makers return entries that a test can still alter
 * before passing them to writeArchive. writeTree and readTree use the same form, relative path to
 * content, so a tree can be laid out, changed by the code under test and compared as a whole.
 */
#include "support/updater_archive.h"

#include "core/platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <zip.h>

namespace lorvane::test {

namespace {

// The kinds of Unix mode bits in the archive, whatever system writes it.
constexpr zip_uint32_t unixFolder = 0040000;
constexpr zip_uint32_t unixFile = 0100000;
// A link is an ordinary entry whose content is the target path; only this mode marks it as a link.
constexpr zip_uint32_t unixLink = 0120000;

} // namespace

ArchiveEntry file(const QString& name, const QByteArray& content, int permissions)
{
    return ArchiveEntry{name, content, permissions, ArchiveEntry::File, true};
}

ArchiveEntry program(const QString& name, const QByteArray& content)
{
    return file(name, content, 0755);
}

ArchiveEntry folder(const QString& name)
{
    return ArchiveEntry{name, {}, 0755, ArchiveEntry::Folder, true};
}

ArchiveEntry link(const QString& name, const QByteArray& target)
{
    return ArchiveEntry{name, target, 0777, ArchiveEntry::Link, true};
}

// The QVERIFY checks mark the test as failed and leave this function only, so the caller goes on
// unless it checks for the failure itself.
void writeArchive(const QString& path, const QList<ArchiveEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(platform::zipFileName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY2(archive, "cannot create the test archive");
    for (const ArchiveEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        if (entry.kind == ArchiveEntry::Folder) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip copies the bytes only at zip_close; a malloc'd buffer it frees itself.
            void* bytes = malloc(static_cast<size_t>(entry.content.size()) + 1);
            // The one extra byte requested above keeps malloc from being asked for zero bytes,
            // where it may return null.
            memcpy(bytes, entry.content.constData(), static_cast<size_t>(entry.content.size()));
            zip_source_t* source = zip_source_buffer(archive, bytes, static_cast<zip_uint64_t>(entry.content.size()), 1);
            // With ZIP_FL_OVERWRITE a repeated file name replaces the earlier entry; a repeated
            // folder name makes zip_dir_add fail.
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // The archive takes over the source only on success; after a failure it still has to
            // be freed here.
            if (index < 0)
                zip_source_free(source);
        }
        QVERIFY2(index >= 0, zip_strerror(archive));
        if (entry.unixAttributes) {
            const zip_uint32_t type = entry.kind == ArchiveEntry::Folder ? unixFolder
                : entry.kind == ArchiveEntry::Link                       ? unixLink
                                                                         : unixFile;
            // The Unix mode sits in the upper 16 bits: a file with 0644 gives 0100644, or 0x81A4,
            // and so 0x81A40000.
            const zip_uint32_t attributes = (type | static_cast<zip_uint32_t>(entry.permissions)) << 16;
            QCOMPARE(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, attributes), 0);
        } else {
            // Marked as coming from DOS, the entry carries no Unix mode, so a reader finds neither
            // permissions nor a link type.
            QCOMPARE(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_DOS, 0), 0);
        }
    }
    QVERIFY2(zip_close(archive) == 0, zip_strerror(archive));
}

// Existing files at these paths are replaced; others under the root stay.
void writeTree(const QString& root, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(it.value()), it.value().size());
    }
}

QMap<QString, QByteArray> readTree(const QString& root)
{
    QMap<QString, QByteArray> files;
    // Hidden and system files are included. Only files are listed, so an empty folder leaves no
    // trace in the map.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile in(path);
        // A file that cannot be opened is missing from the result, not present with empty content.
        if (in.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), in.readAll());
    }
    return files;
}

} // namespace lorvane::test
