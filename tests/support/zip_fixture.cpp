/*
 * Builds and reads ZIP archives through libzip. writeZip() adds entries whose data comes either
 * from a byte buffer or from a callback that produces zeros on demand, and libzip takes that data
 * in only when the archive is closed. readZip() unpacks each entry into memory together with its
 * method and attributes. rewriteBackup() joins the two: read, decode the two JSON entries, let the
 * caller edit, encode, write. Failures to open, add or write are thrown as std::runtime_error.
 */
#include "support/zip_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstring>
#include <stdexcept>
#include <zip.h>

namespace lorvane::test {

namespace {

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// State of one zero-filled source, so a huge entry needs no buffer of its size. The source owns it
// from creation until ZIP_SOURCE_FREE deletes it.
struct Zeros {
    qint64 size;
    qint64 position = 0;
};

zip_int64_t zerosCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* zeros = static_cast<Zeros*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // libzip may open a source more than once, so each open starts again at the first byte.
        zeros->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never hands out more than is left: with size 100 and a length of 64 the reads return 64,
        // 36 and then 0, which libzip takes as the end.
        const qint64 count = std::min<qint64>(qint64(length), zeros->size - zeros->position);
        std::memset(data, 0, size_t(count));
        zeros->position += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        // Only the size is marked as known; libzip ignores the other fields.
        stat->valid = ZIP_STAT_SIZE;
        stat->size = zip_uint64_t(zeros->size);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        delete zeros;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list of commands must end with -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

} // namespace

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QList<ZipEntry> readZip(const QString& path)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (zip == nullptr)
        fail(QStringLiteral("cannot open ") + path);
    QList<ZipEntry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip, 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(index), 0, &stat);
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.method = stat.comp_method;
        zip_file_get_external_attributes(zip, zip_uint64_t(index), 0, &entry.system, &entry.attributes);
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(index), 0);
        char buffer[65536];
        zip_int64_t got;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            entry.bytes.append(buffer, got);
        zip_fclose(file);
        entries.append(entry);
    }
    // Closes the archive without writing anything back.
    zip_discard(zip);
    return entries;
}

void writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr)
        fail(QStringLiteral("cannot create ") + path);
    // libzip reads buffer sources only when closing: keep the bytes alive until then.
    QList<QByteArray> keep;
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = nullptr;
        if (entry.zeroBytes > 0) {
            source = zip_source_function_create(zerosCallback, new Zeros{entry.zeroBytes}, nullptr);
        } else {
            keep.append(entry.bytes);
            // The last argument 0 leaves the buffer's ownership here. When `keep` grows, its
            // QByteArray handles may move but their heap data does not, so earlier pointers stay
            // valid.
            source = zip_source_buffer(zip, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        }
        const zip_int64_t index = zip_file_add(zip, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            fail(QStringLiteral("cannot add ") + entry.name);
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, entry.zeroBytes > 0 ? 9 : 6);
    }
    if (zip_close(zip) != 0)
        fail(QStringLiteral("cannot write ") + path);
}

void rewriteBackup(const QString& from, const QString& to,
                   const std::function<void(Json& data, Json& manifest, QList<ZipEntry>& others)>& edit, bool keepChecksum)
{
    Json data;
    Json manifest;
    QList<ZipEntry> others;
    for (const ZipEntry& entry : readZip(from)) {
        if (entry.name == QLatin1String("backup.json"))
            data = Json::parse(entry.bytes.toStdString());
        else if (entry.name == QLatin1String("manifest.json"))
            manifest = Json::parse(entry.bytes.toStdString());
        else
            others.append(entry);
    }
    edit(data, manifest, others);
    // Encoded once, after the edit: the checksum and the entry must come from the same bytes.
    const QByteArray dataBytes = QByteArray::fromStdString(data.dump());
    if (!keepChecksum)
        manifest["checksum"] = sha256Hex(dataBytes).toStdString();
    QList<ZipEntry> entries;
    // Order in the result: backup.json, the other entries as the edit left them, manifest.json
    // last.
    entries.append({QStringLiteral("backup.json"), dataBytes});
    entries.append(others);
    entries.append({QStringLiteral("manifest.json"), QByteArray::fromStdString(manifest.dump())});
    writeZip(to, entries);
}

} // namespace lorvane::test
