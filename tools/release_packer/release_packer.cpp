/*
 * Packs a program folder into a ZIP archive with libzip and signs it with an Ed25519 key through
 * OpenSSL. packRelease runs the whole path: check manifest and key, write and close the archive,
 * then sign the finished file, since the signature covers its exact bytes. The checks here report
 * failure by throwing ReleaseError. OpenSSL objects are owned by smart pointers, whereas the zip
 * handle is released by hand through zip_close or zip_discard.
 */
#include "release_packer.h"

#include "core/platform.h"
#include "core/update_state.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

namespace lorvane::tools {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Marked noreturn because callers rely on it: after a failed check they go straight on to use what
// was checked.
[[noreturn]] void fail(const QString& message)
{
    throw ReleaseError(message.toStdString());
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Both fields must be present. packRelease builds the archive name from appVersion without testing
// it again.
UpdateManifest readManifest(const QString& programFolder)
{
    QFile file(updateManifestPath(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The program folder has no update manifest: ") + nativePath(file.fileName()));
    const UpdateManifest manifest = parseUpdateManifest(file.readAll());
    if (!manifest.appVersion || !manifest.databaseSchemaVersion)
        fail(QStringLiteral("The update manifest needs appVersion and databaseSchemaVersion: ") + nativePath(file.fileName()));
    return manifest;
}

// Builds a Unix st_mode value from Qt's permission flags. A file with rw-r--r-- gives 0400 + 0200
// + 0040 + 0004 = 0644, and with the bit for a regular file 0100644. A folder with rwxr-xr-x gives
// 0040755.
zip_uint32_t unixMode(const QFileInfo& info)
{
    const QFile::Permissions permissions = info.permissions();
    zip_uint32_t mode = 0;
    const std::pair<QFile::Permission, zip_uint32_t> bits[] = {
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
        {QFile::ReadGroup, 0040}, {QFile::WriteGroup, 0020}, {QFile::ExeGroup, 0010},
        {QFile::ReadOther, 0004}, {QFile::WriteOther, 0002}, {QFile::ExeOther, 0001},
    };
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return (info.isDir() ? 0040000u : 0100000u) | mode;
}

QString zipError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

KeyPtr readPrivateKey(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read the private key: ") + nativePath(path));
    const QByteArray pem = file.readAll();
    // The BIO reads straight from pem without copying it, so pem has to outlive it. The order of
    // declaration takes care of that.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), &BIO_free);
    KeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    // Other key types are refused because the code below counts on 32-byte public keys and 64-byte
    // signatures.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        fail(QStringLiteral("Not an Ed25519 private key in PEM form: ") + nativePath(path));
    return key;
}

QByteArray rawPublicKey(EVP_PKEY* key)
{
    QByteArray raw(32, Qt::Uninitialized);
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    size_t size = static_cast<size_t>(raw.size());
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &size) != 1 || size != 32)
        fail(QStringLiteral("Cannot read the public key"));
    return raw;
}

} // namespace

void writeUpdateArchive(const QString& programFolder, const QString& archivePath)
{
    const QDir root(QFileInfo(programFolder).absoluteFilePath());
    if (!root.exists())
        fail(QStringLiteral("The program folder does not exist: ") + nativePath(programFolder));
    // Called only for its checks; the result is not needed here. Like the other checks up to the
    // listing, it runs before an existing archive is deleted.
    readManifest(programFolder);
    if (!QFileInfo(root.filePath(QStringLiteral("lorvane"))).isFile()
        && !QFileInfo(root.filePath(QStringLiteral("lorvane.exe"))).isFile())
        fail(QStringLiteral("The program folder holds no lorvane executable: ") + nativePath(programFolder));
    // An archive inside the folder would become part of its own listing. Canonical paths also
    // catch a folder reached through a link. The added slash keeps /build/app2 from counting as
    // inside /build/app. A missing folder has an empty canonical path, so packRelease creates the
    // output folder first.
    const QString canonicalRoot = QFileInfo(programFolder).canonicalFilePath();
    const QString archiveFolder = QFileInfo(QFileInfo(archivePath).absolutePath()).canonicalFilePath();
    if (archiveFolder == canonicalRoot || archiveFolder.startsWith(canonicalRoot + QLatin1Char('/')))
        fail(QStringLiteral("The archive must be written outside the program folder"));

    // Everything but the user's data, in a stable order. The listing starts from the absolute
    // path: QDir::relativeFilePath returns a relative path unchanged, which would name every
    // entry after the folder as given on the command line.
    QStringList entries;
    QDirIterator it(root.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = root.relativeFilePath(it.filePath());
        // Matches the folder itself and what lies below it; a neighbour such as portable_data_old
        // is still packed.
        if (relative == QStringLiteral("portable_data") || relative.startsWith(QStringLiteral("portable_data/")))
            continue;
        // The iterator does not follow such links, so the folder would end up in the archive
        // without its contents.
        if (it.fileInfo().isSymLink() && it.fileInfo().isDir())
            fail(QStringLiteral("Links to folders cannot be packed: ") + nativePath(it.filePath()));
        entries.append(relative);
    }
    // The iterator's order depends on the file system. Sorted, a folder also comes before its
    // contents, as "data" sorts before "data/x".
    std::sort(entries.begin(), entries.end());

    // ZIP_EXCL refuses an existing file, so an earlier archive has to go first. If it cannot be
    // removed, zip_open fails and reports it.
    QFile::remove(archivePath);
    int error = 0;
    zip_t* archive = zip_open(platform::zipFileName(archivePath).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (archive == nullptr)
        fail(QStringLiteral("Cannot create the archive: ") + nativePath(archivePath));
    // Ends the work on a failed archive. The error text belongs to the handle and must be copied
    // before zip_discard frees it. fail then throws, so the handle is not used again.
    const auto discard = [archive](const QString& message) {
        const QString detail = message + QStringLiteral(": ") + zipError(archive);
        zip_discard(archive);
        fail(detail);
    };

    for (const QString& relative : entries) {
        const QFileInfo info(root.filePath(relative));
        const QByteArray name = relative.toUtf8();
        zip_int64_t index = -1;
        if (info.isDir()) {
            // Folders get entries of their own, so empty ones survive and each keeps its mode.
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // Read when the archive is written, so memory stays small whatever the size.
            zip_source_t* source = zip_source_file(archive, platform::zipFileName(info.filePath()).constData(), 0, -1);
            if (source == nullptr)
                discard(QStringLiteral("Cannot read ") + nativePath(info.filePath()));
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
            // A source that was added belongs to the archive; a refused one is still ours to free.
            // The 0 passed along with Deflate selects the default level, not storing without
            // compression.
            if (index < 0)
                zip_source_free(source);
            else
                zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
        }
        if (index < 0)
            discard(QStringLiteral("Cannot add ") + relative);
        // The Unix mode sits in the upper 16 bits of the attributes: 0100755 is 0x81ED and becomes
        // 0x81ED0000. Unpackers need it to restore the executable bit.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         unixMode(info) << 16);
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index),
                           static_cast<time_t>(info.lastModified().toSecsSinceEpoch()), 0);
    }
    // Files are read, compressed and written only here, so an unreadable file may show up this
    // late. After a failed close the handle is still open and must be discarded.
    if (zip_close(archive) != 0)
        discard(QStringLiteral("Cannot write the archive ") + nativePath(archivePath));
}

QString packRelease(const QString& programFolder, const QString& outputFolder, const QString& privateKeyPemPath)
{
    // Supplies the version for the name: 1.4.0 gives lorvane-1.4.0.zip.
    const UpdateManifest manifest = readManifest(programFolder);
    // The key is checked before anything is written.
    readPrivateKey(privateKeyPemPath);
    if (!QDir().mkpath(outputFolder))
        fail(QStringLiteral("Cannot create ") + nativePath(outputFolder));
    const QString archive = QDir(outputFolder).filePath(QStringLiteral("lorvane-%1.zip").arg(*manifest.appVersion));
    writeUpdateArchive(programFolder, archive);
    signFile(archive, privateKeyPemPath);
    return archive;
}

void signFile(const QString& path, const QString& privateKeyPemPath)
{
    const KeyPtr key = readPrivateKey(privateKeyPemPath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read ") + nativePath(path));
    // Ed25519 signs the whole message in one pass: map the file instead of reading it.
    const qint64 size = file.size();
    // Zero bytes cannot be mapped, so an empty file gets some non-null pointer, which is never
    // read at size 0. The mapping lasts only as long as file does, which therefore has to stay
    // alive until the signing is done.
    const uchar* bytes = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar*>("");
    if (bytes == nullptr)
        fail(QStringLiteral("Cannot map ") + nativePath(path));

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(64, Qt::Uninitialized);
    size_t signatureSize = static_cast<size_t>(signature.size());
    // No digest is named because Ed25519 has its hashing built in; OpenSSL rejects one given here.
    const bool signed_ = context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &signatureSize, bytes,
                          static_cast<size_t>(size))
            == 1;
    if (!signed_ || signatureSize != 64)
        fail(QStringLiteral("Signing failed: ") + nativePath(path));

    // 64 bytes make 88 Base64 characters, followed by a newline.
    QFile out(path + QStringLiteral(".sig"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(signature.toBase64() + '\n') < 0)
        fail(QStringLiteral("Cannot write ") + nativePath(out.fileName()));
}

QByteArray generateSigningKey(const QString& privateKeyPemPath)
{
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    if (!key)
        fail(QStringLiteral("Cannot make an Ed25519 key"));
    // The PEM text is built in memory first, so a failed encoding leaves no key file behind.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        fail(QStringLiteral("Cannot encode the private key"));
    // Points into the BIO's own buffer and is valid only while bio lives.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);

    QFile out(privateKeyPemPath);
    // NewOnly creates the file or fails in a single step, with no gap between test and creation.
    // The permissions are passed to open so that they apply from the moment the file exists.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
        || out.write(data, size) != size)
        fail(QStringLiteral("Cannot write a new key file (it must not exist yet): ") + nativePath(privateKeyPemPath));
    return rawPublicKey(key.get());
}

QByteArray publicKeyOf(const QString& privateKeyPemPath)
{
    // The temporary key lives until the end of the whole expression, long enough for rawPublicKey
    // to use the borrowed pointer.
    return rawPublicKey(readPrivateKey(privateKeyPemPath).get());
}

} // namespace lorvane::tools
