#include "data/backup/backup_envelope.h"

#include "core/app_security.h"
#include "data/backup/backup_format.h"
#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

namespace lorvane::envelope {

namespace {

constexpr char magic[8] = {'L', 'V', 'B', 'K', 'E', 'N', 'C', '\x1a'};
constexpr char formatVersion = 1;
constexpr char aesGcmSegments = 1;
constexpr qint64 saltLength = 16;
constexpr qint64 baseNonceLength = 7;
constexpr qint64 checkLength = 16;
constexpr qint64 segmentSizeOffset = 10;
constexpr qint64 saltOffset = 14;
constexpr qint64 baseNonceOffset = saltOffset + saltLength;
constexpr qint64 checkOffset = baseNonceOffset + baseNonceLength;
static_assert(checkOffset + checkLength == headerLength);
// Bounds what one segment may make the reader hold; far above what the writer uses.
constexpr qint64 largestSegment = 16 * 1024 * 1024;
// Segment numbers are 32 bits in the nonce.
constexpr qint64 segmentLimit = qint64(1) << 32;
// How far behind a position it was told libzip may come back to rewrite: a local header, 30
// bytes with a name and an extra field of at most 64 KiB each.
constexpr qint64 rewriteReach = 30 + 2 * 65535;
constexpr char derivationInfo[] = "Lorvane backup envelope 1";

[[noreturn]] void damaged()
{
    throw StateError(backup::message::encryptedDamaged());
}

[[noreturn]] void cryptoUnavailable()
{
    throw FileSystemError(QStringLiteral("AES-256-GCM is not available"));
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// What HKDF-SHA256 makes of the backup key and a file's salt.
struct FileKeys {
    QByteArray segmentKey;
    QByteArray check;
};

FileKeys deriveKeys(const QByteArray& key, const QByteArray& salt)
{
    QByteArray output(keyLength + checkLength, Qt::Uninitialized);
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* context = kdf != nullptr ? EVP_KDF_CTX_new(kdf) : nullptr;
    EVP_KDF_free(kdf);
    OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, const_cast<char*>("SHA256"), 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char*>(key.constData()), size_t(key.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.constData()), size_t(salt.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(derivationInfo), sizeof(derivationInfo) - 1),
        OSSL_PARAM_construct_end(),
    };
    const bool derived = context != nullptr
                         && EVP_KDF_derive(context, reinterpret_cast<unsigned char*>(output.data()), size_t(output.size()), parameters) == 1;
    EVP_KDF_CTX_free(context);
    if (!derived)
        throw FileSystemError(QStringLiteral("HKDF-SHA256 is not available"));
    return {output.left(keyLength), output.mid(keyLength)};
}

// The header of an encrypted file, also the associated data of every segment.
struct Header {
    QByteArray bytes;
    qint64 segmentSize = 0;

    QByteArray salt() const { return bytes.mid(saltOffset, saltLength); }
    QByteArray keyCheck() const { return bytes.mid(checkOffset, checkLength); }

    // Nonce of one segment: base nonce, number, last-segment flag.
    QByteArray nonce(qint64 index, bool last) const
    {
        QByteArray nonce = bytes.mid(baseNonceOffset, baseNonceLength);
        char number[4];
        qToBigEndian(quint32(index), number);
        nonce.append(number, 4);
        nonce.append(last ? '\1' : '\0');
        return nonce;
    }

    // A new header for a file sealed with `key`.
    static Header create(const QByteArray& key, qint64 segmentSize, FileKeys& keys)
    {
        Header header;
        header.segmentSize = segmentSize;
        header.bytes.append(magic, sizeof(magic));
        header.bytes.append(formatVersion);
        header.bytes.append(aesGcmSegments);
        char size[4];
        qToBigEndian(quint32(segmentSize), size);
        header.bytes.append(size, 4);
        header.bytes.append(AppSecurity::randomBytes(int(saltLength + baseNonceLength)));
        keys = deriveKeys(key, header.salt());
        header.bytes.append(keys.check);
        return header;
    }

    // The header of an open file: none for a file that is no encrypted backup.
    static std::optional<Header> read(QFile& file)
    {
        Header header;
        header.bytes = file.read(headerLength);
        if (header.bytes.size() < qsizetype(sizeof(magic)) || std::memcmp(header.bytes.constData(), magic, sizeof(magic)) != 0)
            return std::nullopt;
        if (header.bytes.size() < headerLength)
            damaged();
        if (header.bytes.at(8) != formatVersion || header.bytes.at(9) != aesGcmSegments)
            throw StateError(backup::message::unsupportedVersion());
        header.segmentSize = qFromBigEndian<quint32>(header.bytes.constData() + segmentSizeOffset);
        if (header.segmentSize <= 0 || header.segmentSize > largestSegment)
            damaged();
        return header;
    }
};

bool keyOpens(const Header& header, const QByteArray& key, FileKeys& keys)
{
    if (key.size() != keyLength)
        return false;
    keys = deriveKeys(key, header.salt());
    return CRYPTO_memcmp(keys.check.constData(), header.keyCheck().constData(), size_t(checkLength)) == 0;
}

// AES-256-GCM with one key, one direction; the key schedule is set up once for all segments.
class Gcm {
public:
    Gcm(const QByteArray& key, bool sealing) : m_context(EVP_CIPHER_CTX_new())
    {
        const int ready = m_context == nullptr ? 0
                          : sealing            ? EVP_EncryptInit_ex(m_context, EVP_aes_256_gcm(), nullptr, bytes(key), nullptr)
                                               : EVP_DecryptInit_ex(m_context, EVP_aes_256_gcm(), nullptr, bytes(key), nullptr);
        if (ready != 1) {
            EVP_CIPHER_CTX_free(m_context);
            cryptoUnavailable();
        }
    }
    ~Gcm() { EVP_CIPHER_CTX_free(m_context); }
    Gcm(const Gcm&) = delete;
    Gcm& operator=(const Gcm&) = delete;

    // `out` receives the ciphertext of `length` bytes, then the tag.
    void seal(const QByteArray& nonce, const QByteArray& associated, const char* in, qint64 length, char* out)
    {
        auto* cipher = reinterpret_cast<unsigned char*>(out);
        int written = 0;
        int tail = 0;
        if (EVP_EncryptInit_ex(m_context, nullptr, nullptr, nullptr, bytes(nonce)) != 1
            || EVP_EncryptUpdate(m_context, nullptr, &written, bytes(associated), int(associated.size())) != 1
            || EVP_EncryptUpdate(m_context, cipher, &written, reinterpret_cast<const unsigned char*>(in), int(length)) != 1
            || EVP_EncryptFinal_ex(m_context, cipher + written, &tail) != 1
            || EVP_CIPHER_CTX_ctrl(m_context, EVP_CTRL_GCM_GET_TAG, int(tagLength), cipher + length) != 1)
            cryptoUnavailable();
    }

    // `in` holds the ciphertext of `length` bytes, then the tag. False when the tag does not fit.
    bool open(const QByteArray& nonce, const QByteArray& associated, const char* in, qint64 length, char* out)
    {
        auto* plain = reinterpret_cast<unsigned char*>(out);
        int written = 0;
        int tail = 0;
        if (EVP_DecryptInit_ex(m_context, nullptr, nullptr, nullptr, bytes(nonce)) != 1
            || EVP_DecryptUpdate(m_context, nullptr, &written, bytes(associated), int(associated.size())) != 1
            || EVP_DecryptUpdate(m_context, plain, &written, reinterpret_cast<const unsigned char*>(in), int(length)) != 1
            || EVP_CIPHER_CTX_ctrl(m_context, EVP_CTRL_GCM_SET_TAG, int(tagLength), const_cast<char*>(in + length)) != 1)
            cryptoUnavailable();
        return EVP_DecryptFinal_ex(m_context, plain + written, &tail) == 1;
    }

private:
    EVP_CIPHER_CTX* m_context;
};

// ---- Writing ----

class SealingSink final : public archive::ArchiveSink {
public:
    SealingSink(std::unique_ptr<archive::ArchiveSink> file, const QByteArray& key, qint64 segmentSize)
        : m_file(std::move(file)), m_segmentSize(checkedSegmentSize(segmentSize)), m_header(Header::create(key, segmentSize, m_keys)),
          m_gcm(m_keys.segmentKey, true)
    {
    }

    void begin() override
    {
        m_file->begin();
        m_file->write(m_header.bytes.constData(), headerLength);
    }

    void write(const char* data, qint64 size) override
    {
        while (size > 0) {
            const qint64 index = m_position / m_segmentSize;
            const qint64 within = m_position % m_segmentSize;
            if (isSealed(index))
                throw FileSystemError(QStringLiteral("The archive was changed where it is already encrypted"));
            QByteArray& plain = m_open[index];
            if (plain.capacity() < m_segmentSize)
                plain.reserve(m_segmentSize);
            const qint64 count = std::min(size, m_segmentSize - within);
            if (within + count > plain.size())
                plain.resize(within + count);
            std::memcpy(plain.data() + within, data, size_t(count));
            data += count;
            size -= count;
            m_position += count;
            m_size = std::max(m_size, m_position);
        }
        sealFinished();
    }

    qint64 position() const override { return m_position; }
    qint64 size() const override { return m_size; }

    qint64 tell() override
    {
        m_pinned.push_back({m_position, m_position + rewriteReach});
        return m_position;
    }

    void seek(qint64 offset) override
    {
        if (offset < 0 || offset > m_size)
            throw FileSystemError(QStringLiteral("Seeking outside the archive"));
        m_position = offset;
        // Back at the end: what libzip went back to is finished.
        if (offset == m_size) {
            m_pinned.clear();
            sealFinished();
        }
    }

    void commit() override
    {
        const qint64 last = m_size == 0 ? 0 : (m_size - 1) / m_segmentSize;
        m_open.try_emplace(last);
        while (!m_open.empty()) {
            const qint64 index = m_open.begin()->first;
            if (index != last && m_open.begin()->second.size() != m_segmentSize)
                throw FileSystemError(QStringLiteral("The archive has a gap"));
            seal(index, index == last);
        }
        m_file->commit();
    }

    void discard() override { m_file->discard(); }

private:
    static qint64 checkedSegmentSize(qint64 size)
    {
        if (size <= 0 || size > largestSegment)
            throw ArgumentError(QStringLiteral("Segment size out of range"));
        return size;
    }

    bool isSealed(qint64 index) const { return index * m_segmentSize < m_size && m_open.find(index) == m_open.end(); }

    bool isPinned(qint64 index) const
    {
        const qint64 start = index * m_segmentSize;
        return std::any_of(m_pinned.cbegin(), m_pinned.cend(),
                           [&](const Range& range) { return range.from < start + m_segmentSize && start < range.to; });
    }

    // Full segments behind the end that libzip will not come back to.
    void sealFinished()
    {
        for (auto entry = m_open.begin(); entry != m_open.end();) {
            const qint64 index = entry->first;
            ++entry;
            const bool full = m_open.at(index).size() == m_segmentSize;
            if (full && (index + 1) * m_segmentSize < m_size && !isPinned(index))
                seal(index, false);
        }
    }

    void seal(qint64 index, bool last)
    {
        if (index >= segmentLimit)
            throw FileSystemError(QStringLiteral("The archive is too large to encrypt"));
        const QByteArray& plain = m_open.at(index);
        m_sealed.resize(plain.size() + tagLength);
        m_gcm.seal(m_header.nonce(index, last), m_header.bytes, plain.constData(), plain.size(), m_sealed.data());
        m_file->seek(headerLength + index * (m_segmentSize + tagLength));
        m_file->write(m_sealed.constData(), m_sealed.size());
        m_open.erase(index);
    }

    struct Range {
        qint64 from;
        qint64 to;
    };

    std::unique_ptr<archive::ArchiveSink> m_file;
    qint64 m_segmentSize;
    FileKeys m_keys;
    Header m_header;
    Gcm m_gcm;
    std::map<qint64, QByteArray> m_open;  // segments not sealed yet, by number
    std::vector<Range> m_pinned;          // what libzip may come back to until it returns to the end
    QByteArray m_sealed;
    qint64 m_position = 0;
    qint64 m_size = 0;
};

// ---- Reading ----

class OpenedArchive final : public archive::ArchiveSource {
public:
    OpenedArchive(const QString& path, const QByteArray& key) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileSystemError(QStringLiteral("Reading %1 failed: %2").arg(QDir::toNativeSeparators(path), m_file.errorString()));
        std::optional<Header> header = Header::read(m_file);
        if (!header)
            throw StateError(backup::message::invalidFormat());
        m_header = std::move(*header);
        FileKeys keys;
        if (!keyOpens(m_header, key, keys))
            throw StateError(backup::message::keyMismatch());
        m_gcm = std::make_unique<Gcm>(keys.segmentKey, false);

        const qint64 stride = m_header.segmentSize + tagLength;
        const qint64 body = m_file.size() - headerLength;
        if (body < tagLength)
            damaged();
        m_segmentCount = (body + stride - 1) / stride;
        m_lastLength = body - (m_segmentCount - 1) * stride;
        if (m_lastLength < tagLength || m_segmentCount > segmentLimit)
            damaged();
        m_size = (m_segmentCount - 1) * m_header.segmentSize + m_lastLength - tagLength;
    }

    qint64 size() const override { return m_size; }

    qint64 read(qint64 offset, char* data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size && offset + done < m_size) {
            const qint64 index = (offset + done) / m_header.segmentSize;
            load(index);
            const qint64 within = offset + done - index * m_header.segmentSize;
            const qint64 count = std::min(size - done, qint64(m_plain.size()) - within);
            std::memcpy(data + done, m_plain.constData() + within, size_t(count));
            done += count;
        }
        return done;
    }

    void checkAll(const std::function<void(qint64)>& onRead)
    {
        for (qint64 index = 0; index < m_segmentCount; ++index) {
            load(index);
            if (onRead)
                onRead(m_plain.size() + tagLength);
        }
    }

private:
    void load(qint64 index)
    {
        if (index == m_loaded)
            return;
        const bool last = index == m_segmentCount - 1;
        const qint64 length = last ? m_lastLength : m_header.segmentSize + tagLength;
        m_sealed.resize(length);
        if (!m_file.seek(headerLength + index * (m_header.segmentSize + tagLength)) || m_file.read(m_sealed.data(), length) != length)
            damaged();
        m_plain.resize(length - tagLength);
        m_loaded = -1;
        if (!m_gcm->open(m_header.nonce(index, last), m_header.bytes, m_sealed.constData(), length - tagLength, m_plain.data()))
            damaged();
        m_loaded = index;
    }

    QFile m_file;
    Header m_header;
    std::unique_ptr<Gcm> m_gcm;
    qint64 m_segmentCount = 0;
    qint64 m_lastLength = 0;
    qint64 m_size = 0;
    QByteArray m_sealed;
    QByteArray m_plain;
    qint64 m_loaded = -1;
};

} // namespace

QByteArray newKey()
{
    return AppSecurity::randomBytes(keyLength);
}

KeyFit keyFit(const QString& path, const std::optional<QByteArray>& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return KeyFit::Plain;
    const std::optional<Header> header = Header::read(file);
    if (!header)
        return KeyFit::Plain;
    if (!key)
        return KeyFit::Missing;
    FileKeys keys;
    return keyOpens(*header, *key, keys) ? KeyFit::Fits : KeyFit::Mismatch;
}

std::unique_ptr<archive::ArchiveSink> sealingSink(std::unique_ptr<archive::ArchiveSink> file, const QByteArray& key, qint64 segmentSize)
{
    return std::make_unique<SealingSink>(std::move(file), key, segmentSize);
}

std::unique_ptr<archive::ArchiveSource> openArchive(const QString& path, const QByteArray& key)
{
    return std::make_unique<OpenedArchive>(path, key);
}

void verify(const QString& path, const QByteArray& key, const std::function<void(qint64)>& onRead)
{
    OpenedArchive(path, key).checkAll(onRead);
}

} // namespace lorvane::envelope
