/*
 * Writes and reads zip archives through libzip, whose callbacks pull entry data out of C++ objects
 * and push the finished archive into an ArchiveSink. On the writing side the add methods only
 * register sources. ZipWriter::close then makes libzip open, read and compress them, so hooks,
 * checksums and late-made content come into being during that one call. On the reading side
 * ZipReader lists the entries once and unpacks them through File, charging the bytes to one budget
 * shared by the whole reader. Errors cross libzip's C code as stored exceptions or messages, which
 * the fail methods turn back into C++ exceptions.
 */
#include "data/backup/backup_archive.h"

#include "core/platform.h"
#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <exception>
#include <openssl/evp.h>
#include <zip.h>

namespace lorvane::archive {

namespace {

// Upper bound for one read through the entry and archive callbacks, and the size of the buffer in
// readAll.
constexpr qint64 chunkSize = 256 * 1024;

// Unix mode 0644 of a regular file, as it sits in the upper half of the external attributes.
constexpr zip_uint32_t unixMode644 = 0644u << 16;

// Serves zip_open, which reports a bare number instead of a zip_error_t. The text is copied into a
// QString before the error is finalised, because the error may own the string.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

// ---- SHA-256 ----

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    // The null test comes first, so the digest is never initialised on a context that could not be
    // allocated.
    if (m_context == nullptr || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1)
        throw FileSystemError(QStringLiteral("SHA-256 is not available"));
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

void Sha256::add(const char* data, qint64 size)
{
    // Sizes of zero or below are ignored, so data may be null for an empty block.
    if (size > 0 && EVP_DigestUpdate(m_context, data, static_cast<size_t>(size)) != 1)
        throw FileSystemError(QStringLiteral("SHA-256 failed"));
}

// Finishes the digest, so it is called once, after the last add. SHA-256 gives 32 bytes, which
// become 64 lowercase hex digits.
QString Sha256::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context, digest, &length) != 1)
        throw FileSystemError(QStringLiteral("SHA-256 failed"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), length).toHex());
}

QString Sha256::of(const QByteArray& bytes)
{
    Sha256 digest;
    digest.add(bytes);
    return digest.hex();
}

// ---- Writing ----

// The data of one entry, handed to libzip through a callback source. The writer owns it;
// libzip only borrows it until the archive is closed or discarded.
struct ZipWriter::Source {
    Source() { zip_error_init(&error); }
    virtual ~Source() { zip_error_fini(&error); }

    // Returns false after failWith when the data cannot be opened. An open starts from the first
    // byte again, since libzip is offered no way to seek in an entry.
    virtual bool open() = 0;
    // Returns the number of bytes stored, 0 at the end of the data, or -1 after failWith.
    virtual qint64 read(char* data, qint64 size) = 0;
    virtual void close() = 0;
    // Empty when the length is not known beforehand; the callback then leaves the size out of its
    // stat answer.
    virtual std::optional<qint64> size() = 0;

    // Keeps the first message, which is closest to the cause, while the libzip code is replaced by
    // each later call.
    void failWith(const QString& text, int code = ZIP_ER_READ)
    {
        if (message.isEmpty())
            message = text;
        zip_error_set(&error, code, 0);
    }

    // Entry point libzip calls for each command; userdata is the Source that was registered in
    // ZipWriter::add.
    static zip_int64_t callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command);

    // Handed to libzip when it sends ZIP_SOURCE_ERROR after a command has returned -1.
    zip_error_t error;
    QString message;
    // What a read threw, rethrown once libzip gave up.
    std::exception_ptr failure;
    // Seconds since the epoch, set by ZipWriter::add and reported in the stat answer.
    qint64 mtime = 0;
};

zip_int64_t ZipWriter::Source::callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<Source*>(userdata);
    // Nothing may be thrown through libzip's C frames.
    try {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            return source->open() ? 0 : -1;
        case ZIP_SOURCE_READ:
            // A request for 1 MiB is answered with at most 256 KiB. A short count does not end the
            // entry; only 0 does.
            return source->read(static_cast<char*>(data), static_cast<qint64>(std::min<zip_uint64_t>(length, chunkSize)));
        case ZIP_SOURCE_CLOSE:
            source->close();
            return 0;
        case ZIP_SOURCE_STAT: {
            if (length < sizeof(zip_stat_t)) {
                zip_error_set(&source->error, ZIP_ER_INVAL, 0);
                return -1;
            }
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            // The valid flags tell libzip which fields to believe, so the size is flagged only
            // when the source knows it.
            stat->valid = ZIP_STAT_MTIME;
            stat->mtime = static_cast<time_t>(source->mtime);
            if (const std::optional<qint64> size = source->size()) {
                stat->valid |= ZIP_STAT_SIZE;
                stat->size = static_cast<zip_uint64_t>(*size);
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        // Nothing is deleted here: m_sources owns the object, and ZipWriter::fail still reads its
        // message and exception after libzip has let go of it.
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Seeking is not announced, so libzip has to read an entry front to back. The list of
            // commands ends with -1.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    } catch (const std::exception& failure) {
        // The first exception wins, as later ones may only be consequences of it. ZipWriter::fail
        // rethrows it with its original type.
        if (!source->failure)
            source->failure = std::current_exception();
        source->failWith(QString::fromUtf8(failure.what()), ZIP_ER_INTERNAL);
        return -1;
    }
}

// Streams a file from disk, hashing what it hands out and insisting on the length the caller
// stated when adding it.
struct ZipWriter::FileSource final : Source {
    FileSource(QString filePath, qint64 expected, ReadHook hook, std::function<void(const QString&)> done)
        : file(filePath), expectedSize(expected), onRead(std::move(hook)), finished(std::move(done))
    {
    }

    bool open() override
    {
        if (!file.open(QIODevice::ReadOnly)) {
            failWith(QStringLiteral("Reading %1 failed: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()),
                     ZIP_ER_OPEN);
            return false;
        }
        // A fresh digest and a zero count let a repeated open produce the same result as the
        // first.
        digest = std::make_unique<Sha256>();
        total = 0;
        return true;
    }

    qint64 read(char* data, qint64 size) override
    {
        const qint64 got = file.read(data, size);
        if (got < 0) {
            failWith(QStringLiteral("Reading %1 failed: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
            return -1;
        }
        total += got;
        // Catches a file whose length changed after it was listed. With 100 bytes expected, a file
        // grown to 120 fails as soon as the total passes 100; one shrunk to 80 delivers its 80
        // bytes and fails on the next read, which returns 0 too early.
        if (total > expectedSize || (got == 0 && total != expectedSize)) {
            failWith(QStringLiteral("%1 changed while the backup was written").arg(QDir::toNativeSeparators(file.fileName())));
            return -1;
        }
        // The checksum is reported only when the end has been seen and the length matched, so a
        // failed file never reports one.
        if (got == 0) {
            if (finished)
                finished(digest->hex());
            return 0;
        }
        digest->add(data, got);
        // Reports the bytes of this read alone, not a running total; the caller adds them up.
        if (onRead)
            onRead(got);
        return got;
    }

    void close() override { file.close(); }
    // The stated length, not the current one on disk; read enforces that the two agree.
    std::optional<qint64> size() override { return expectedSize; }

    QFile file;
    qint64 expectedSize;
    ReadHook onRead;
    std::function<void(const QString&)> finished;
    std::unique_ptr<Sha256> digest;
    qint64 total = 0;
};

// Holds content that is made only when libzip first asks for its size or its data. The backup
// manifest depends on this, because it lists checksums that exist only after the other entries
// were read.
struct ZipWriter::LaterSource final : Source {
    explicit LaterSource(std::function<QByteArray()> make) : produce(std::move(make)) {}

    // Called from both size and open, as either may come first. The result is kept, so produce is
    // not run again after it succeeded and the reported size matches the bytes read later.
    void ensure()
    {
        if (!bytes) {
            bytes = produce();
            position = 0;
        }
    }
    bool open() override
    {
        ensure();
        position = 0;
        return true;
    }
    qint64 read(char* data, qint64 size) override
    {
        // Ten bytes read in steps of four give 4, 4, 2 and then 0, which marks the end. It relies
        // on open having filled bytes.
        const qint64 count = std::min<qint64>(size, bytes->size() - position);
        std::memcpy(data, bytes->constData() + position, static_cast<size_t>(count));
        position += count;
        return count;
    }
    void close() override {}
    std::optional<qint64> size() override
    {
        ensure();
        return bytes->size();
    }

    std::function<QByteArray()> produce;
    std::optional<QByteArray> bytes;
    qint64 position = 0;
};

// Streams content that an EntryProducer makes piece by piece, so the whole entry need not be in
// memory. The producer is only referenced and must live until the writer has closed or discarded
// the archive.
struct ZipWriter::ProducedSource final : Source {
    ProducedSource(EntryProducer& made, std::function<void(const QString&)> done) : producer(made), finished(std::move(done)) {}

    bool open() override
    {
        // Restarting the producer goes together with dropping the buffer and digest: a repeated
        // open must not mix pieces of two runs.
        producer.start();
        buffer.clear();
        position = 0;
        ended = false;
        digest = std::make_unique<Sha256>();
        return true;
    }

    qint64 read(char* data, qint64 size) override
    {
        // Tops the buffer up until it can fill the request or the producer is done. With 100 bytes
        // buffered, 70 already served and 100 wanted, the 30 left are too few: the 70 are erased,
        // position returns to 0 and next appends behind the 30. Erasing keeps the buffer from
        // growing to the size of the entry.
        while (qint64(buffer.size()) - position < size && !ended) {
            buffer.erase(0, size_t(position));
            position = 0;
            // What next appended is still served when it returns false; the flag only stops
            // further calls.
            ended = !producer.next(buffer);
        }
        const qint64 count = std::min<qint64>(size, qint64(buffer.size()) - position);
        // For a request above zero this is reached only when the producer has ended and the buffer
        // is used up, so the checksum covers the full entry.
        if (count == 0) {
            if (finished)
                finished(digest->hex());
            return 0;
        }
        std::memcpy(data, buffer.data() + position, size_t(count));
        position += count;
        digest->add(data, count);
        return count;
    }

    void close() override {}
    // Known only once everything was made.
    std::optional<qint64> size() override { return std::nullopt; }

    EntryProducer& producer;
    std::function<void(const QString&)> finished;
    std::unique_ptr<Sha256> digest;
    std::string buffer;
    qint64 position = 0;
    bool ended = false;
};

// ---- Sinks ----

namespace {

// Writes through QSaveFile, which collects the data in a temporary file and replaces the target on
// commit. Until then an older file at the target stays as it is.
class FileSink final : public ArchiveSink {
public:
    explicit FileSink(const QString& target) : m_file(target) {}

    void begin() override
    {
        // Unbuffered: a full disk fails the write that hits it, with the system's reason,
        // instead of surfacing later as a flush without one.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail();
    }
    void write(const char* data, qint64 size) override
    {
        // A short write is retried: on a full disk the retry fails with the system's reason.
        qint64 written = 0;
        // If 60 of 100 bytes are taken, the next round offers the remaining 40. A result of 0
        // counts as a failure, as the loop could otherwise run forever.
        while (written < size) {
            const qint64 chunk = m_file.write(data + written, size - written);
            if (chunk <= 0)
                fail();
            written += chunk;
        }
    }
    qint64 position() const override { return m_file.pos(); }
    qint64 size() const override { return m_file.size(); }
    void seek(qint64 offset) override
    {
        if (!m_file.seek(offset))
            fail();
    }
    void commit() override
    {
        if (!m_file.commit())
            fail();
    }
    void discard() override
    {
        m_file.cancelWriting();
        m_file.commit();  // with writing cancelled: drops the temporary file, keeps the target
    }

private:
    // Throws the bare system reason. Target::callback stores it, and ZipWriter::fail adds the name
    // of the archive.
    [[noreturn]] void fail() { throw FileSystemError(m_file.errorString()); }

    QSaveFile m_file;
};

} // namespace

std::unique_ptr<ArchiveSink> fileSink(const QString& target)
{
    return std::make_unique<FileSink>(target);
}

// libzip's output: a new archive, written into the sink. Nothing is read from the target.
struct ZipWriter::Target {
    explicit Target(std::unique_ptr<ArchiveSink> output) : sink(std::move(output)) { zip_error_init(&error); }
    ~Target() { zip_error_fini(&error); }

    // Turns exceptions from the sink into a stored message and a libzip error code, so that libzip
    // can stop in its own way before ZipWriter::fail throws.
    static zip_int64_t callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* target = static_cast<Target*>(userdata);
        // Nothing may be thrown through libzip's C frames.
        try {
            return target->handle(data, length, command);
        } catch (const std::exception& failure) {
            if (target->message.isEmpty())
                target->message = QString::fromUtf8(failure.what());
            // The code follows from the command that failed, since the exception itself carries
            // none that libzip knows.
            zip_error_set(&target->error, failureCode(command), 0);
            return -1;
        }
    }

    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_STAT:
        case ZIP_SOURCE_OPEN:
            // No archive to read: libzip takes a missing file as the start of a new one.
            zip_error_set(&error, ZIP_ER_READ, ENOENT);
            return -1;
        // The writable command set announced below includes reading and seeking, yet there is no
        // old archive behind this target, so both are refused.
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_SEEK:
            zip_error_set(&error, ZIP_ER_INVAL, 0);
            return -1;
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            sink->begin();
            return 0;
        case ZIP_SOURCE_WRITE:
            sink->write(static_cast<const char*>(data), qint64(length));
            // The full length can be reported because the sink's write has no count to return: it
            // either finishes or throws.
            return zip_int64_t(length);
        case ZIP_SOURCE_TELL_WRITE:
            return sink->tell();
        case ZIP_SOURCE_SEEK_WRITE: {
            // The data block holds an offset and its base (start, current position or end). The
            // helper turns them into an absolute offset, and on a bad request sets the error
            // itself. libzip seeks back like this to complete an entry's header once its size and
            // checksum are known.
            const zip_int64_t offset = zip_source_seek_compute_offset(zip_uint64_t(sink->position()), zip_uint64_t(sink->size()),
                                                                      data, length, &error);
            if (offset < 0)
                return -1;
            sink->seek(offset);
            return 0;
        }
        case ZIP_SOURCE_COMMIT_WRITE:
            sink->commit();
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            // Reached when closing fails after writing began; the sink drops what it has received.
            sink->discard();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // Only asked for an archive without entries, which is never written.
            zip_error_set(&error, ZIP_ER_INVAL, 0);
            return -1;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    // Commit has no case of its own and is reported as a write error, like the write command.
    static int failureCode(zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_BEGIN_WRITE:
            return ZIP_ER_OPEN;
        case ZIP_SOURCE_SEEK_WRITE:
            return ZIP_ER_SEEK;
        case ZIP_SOURCE_TELL_WRITE:
            return ZIP_ER_TELL;
        default:
            return ZIP_ER_WRITE;
        }
    }

    std::unique_ptr<ArchiveSink> sink;
    zip_error_t error;
    QString message;
};

// Opens an empty archive in libzip. The sink is untouched until close, so a target that cannot be
// written shows up there and not here.
ZipWriter::ZipWriter(std::unique_ptr<ArchiveSink> sink, const QString& target, int compressionLevel, qint64 modifiedSecondsSinceEpoch)
    : m_target(target), m_level(compressionLevel), m_mtime(modifiedSecondsSinceEpoch), m_output(std::make_unique<Target>(std::move(sink)))
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* output = zip_source_function_create(&Target::callback, m_output.get(), &error);
    if (output != nullptr) {
        // On success the archive takes over the output source and frees it later. On failure
        // ownership stays here, hence the zip_source_free below.
        m_zip = zip_open_from_source(output, ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (m_zip == nullptr)
            zip_source_free(output);
    }
    // Copied before zip_error_fini, which may release the string. It is made on success too, but
    // used only when m_zip is null.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    if (m_zip == nullptr)
        throw FileSystemError(QStringLiteral("Writing %1 failed: %2").arg(QDir::toNativeSeparators(target), text));
}

ZipWriter::~ZipWriter()
{
    // Unwritten or failed: the temporary file goes, the target stays as it was.
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

// Throws on every path, so callers need no return after it. The most specific cause wins: an
// exception from an entry, then an entry's message, then the output's message, and last libzip's
// own text.
void ZipWriter::fail(const QString& what)
{
    for (const auto& source : m_sources) {
        if (source->failure) {
            zip_discard(m_zip);
            // Cleared so that the destructor does not discard the same archive twice.
            m_zip = nullptr;
            std::rethrow_exception(source->failure);
        }
    }
    QString detail;
    for (const auto& source : m_sources) {
        if (!source->message.isEmpty()) {
            detail = source->message;
            break;
        }
    }
    if (detail.isEmpty())
        detail = m_output->message;
    // Has to be read before zip_discard, which frees the archive together with its error text.
    if (detail.isEmpty())
        detail = QString::fromUtf8(zip_strerror(m_zip));
    zip_discard(m_zip);
    m_zip = nullptr;
    throw FileSystemError(QStringLiteral("%1 %2 failed: %3").arg(what, QDir::toNativeSeparators(m_target), detail));
}

void ZipWriter::add(const QString& name, std::unique_ptr<Source> source)
{
    source->mtime = m_mtime;
    zip_error_t error;
    zip_error_init(&error);
    // libzip keeps the raw pointer. Moving the unique_ptr into m_sources leaves the object at the
    // same address, so the pointer stays valid.
    zip_source_t* zipSource = zip_source_function_create(&Source::callback, source.get(), &error);
    zip_error_fini(&error);
    if (zipSource == nullptr)
        fail(QStringLiteral("Writing"));
    // Stored before zip_file_add, so the Source is still alive when a failure below frees
    // zipSource and the callback runs once more.
    m_sources.push_back(std::move(source));

    // Without an overwrite flag, a name that is already in the archive makes this fail. On success
    // the archive owns zipSource; on failure it must be freed here.
    const zip_int64_t index = zip_file_add(m_zip, name.toUtf8().constData(), zipSource, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(zipSource);
        fail(QStringLiteral("Adding %1 to").arg(name));
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // Deflate set explicitly: libzip would otherwise store entries that do not shrink.
    if (zip_set_file_compression(m_zip, entry, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(m_level)) != 0
        || zip_file_set_external_attributes(m_zip, entry, 0, ZIP_OPSYS_UNIX, unixMode644) != 0
        || zip_file_set_mtime(m_zip, entry, static_cast<time_t>(m_mtime), 0) != 0)
        fail(QStringLiteral("Adding %1 to").arg(name));
}

// The file is not opened yet. Both hooks run inside close, so whatever they refer to must still
// exist then.
void ZipWriter::addFile(const QString& name, const QString& path, qint64 expectedSize, ReadHook onRead,
                        std::function<void(const QString&)> finished)
{
    add(name, std::make_unique<FileSource>(path, expectedSize, std::move(onRead), std::move(finished)));
}

// produce runs during close, when libzip first needs the entry. If it depends on other entries,
// add it after them; manifestJson throws if a checksum is still missing.
void ZipWriter::addLater(const QString& name, std::function<QByteArray()> produce)
{
    add(name, std::make_unique<LaterSource>(std::move(produce)));
}

// Keeps a reference to producer, which is started and drained during close.
void ZipWriter::addProduced(const QString& name, EntryProducer& producer, std::function<void(const QString&)> finished)
{
    add(name, std::make_unique<ProducedSource>(producer, std::move(finished)));
}

void ZipWriter::close()
{
    // Does all the reading, compressing and writing. On success zip_close frees the archive; on
    // failure the handle stays valid, which fail needs for the error text and the discard.
    if (zip_close(m_zip) != 0)
        fail(QStringLiteral("Writing"));
    m_zip = nullptr;
}

// ---- Reading ----

// A source handed to libzip as a seekable read-only zip_source. What the source throws is kept
// and thrown again by the reader once libzip has given up.
struct ZipReader::SourceAdapter {
    explicit SourceAdapter(std::unique_ptr<ArchiveSource> bytes) : source(std::move(bytes)) { zip_error_init(&error); }
    ~SourceAdapter() { zip_error_fini(&error); }

    // Catches exceptions of any type and keeps the first, so ZipReader::fail can throw it again
    // unchanged.
    static zip_int64_t callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* adapter = static_cast<SourceAdapter*>(userdata);
        try {
            return adapter->handle(data, length, command);
        } catch (...) {
            if (!adapter->failure)
                adapter->failure = std::current_exception();
            zip_error_set(&adapter->error, ZIP_ER_READ, 0);
            return -1;
        }
    }

    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // The adapter tracks the position and passes it with each read. It moves on by the
            // bytes actually delivered, which may be fewer than requested.
            const qint64 got = source->read(position, static_cast<char*>(data), qint64(std::min<zip_uint64_t>(length, chunkSize)));
            position += got;
            return got;
        }
        // The source is not released here; it belongs to the adapter, and the adapter to the
        // reader.
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            if (length < sizeof(zip_stat_t)) {
                zip_error_set(&error, ZIP_ER_INVAL, 0);
                return -1;
            }
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->valid = ZIP_STAT_SIZE;
            stat->size = zip_uint64_t(source->size());
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SEEK: {
            // For a source of 1000 bytes, an offset of -22 from the end gives 978. A result
            // outside the source is refused by the helper, which sets the error and leaves
            // position unchanged.
            const zip_int64_t offset = zip_source_seek_compute_offset(zip_uint64_t(position), zip_uint64_t(source->size()), data, length, &error);
            if (offset < 0)
                return -1;
            position = offset;
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return position;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    std::unique_ptr<ArchiveSource> source;
    qint64 position = 0;
    zip_error_t error;
    std::exception_ptr failure;
};

// unpackLimit is the number of bytes that may be unpacked over the life of this reader, and
// tooLarge the text thrown once it is exceeded. No adapter exists here, so fail uses libzip's
// text.
ZipReader::ZipReader(const QString& path, qint64 unpackLimit, QString tooLarge)
    : m_remaining(unpackLimit), m_tooLarge(std::move(tooLarge))
{
    int code = 0;
    m_zip = zip_open(platform::zipFileName(path).constData(), ZIP_RDONLY, &code);
    if (m_zip == nullptr)
        throw FileSystemError(zipErrorText(code));
    readEntries();
}

// Reads the archive through the adapter instead of a file name. As in the writer, the input source
// is freed here only when the open failed.
ZipReader::ZipReader(std::unique_ptr<ArchiveSource> source, qint64 unpackLimit, QString tooLarge)
    : m_source(std::make_unique<SourceAdapter>(std::move(source))), m_remaining(unpackLimit), m_tooLarge(std::move(tooLarge))
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* input = zip_source_function_create(&SourceAdapter::callback, m_source.get(), &error);
    if (input != nullptr) {
        m_zip = zip_open_from_source(input, ZIP_RDONLY, &error);
        if (m_zip == nullptr)
            zip_source_free(input);
    }
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    // Goes through fail, so an exception thrown by the source while libzip looked for the
    // directory reaches the caller in place of libzip's general text.
    if (m_zip == nullptr)
        fail(text);
    readEntries();
}

// Lists the directory without unpacking anything, so the sizes are what the archive states. The
// budget is charged in File::read by the bytes that really come out.
void ZipReader::readEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
            fail(QString::fromUtf8(zip_strerror(m_zip)));
        Entry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.index = index;
        // An unstated size becomes 0, which therefore does not prove that the entry is empty.
        entry.size = (stat.valid & ZIP_STAT_SIZE) != 0 ? static_cast<qint64>(stat.size) : 0;
        entry.isFolder = entry.name.endsWith(QLatin1Char('/'));
        // With duplicate names the first entry wins in find, while m_entries holds all of them.
        // The stored value is the position in m_entries, taken before the append.
        if (!m_byName.contains(entry.name))
            m_byName.insert(entry.name, m_entries.size());
        m_entries.append(entry);
    }
}

// Throws on every path but leaves the archive open; the destructor discards it.
void ZipReader::fail(const QString& libzipText)
{
    if (m_source && m_source->failure)
        std::rethrow_exception(m_source->failure);
    throw FileSystemError(libzipText);
}

ZipReader::~ZipReader()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

std::optional<ZipReader::Entry> ZipReader::find(const QString& name) const
{
    const auto found = m_byName.constFind(name);
    if (found == m_byName.constEnd())
        return std::nullopt;
    return m_entries.at(*found);
}

void ZipReader::count(qint64 bytes)
{
    // The budget spans all entries, and reading one twice charges it twice. With a limit of 100,
    // reads of 60 and 40 leave 0 and pass; one more byte throws.
    m_remaining -= bytes;
    if (m_remaining < 0)
        throw StateError(m_tooLarge);
}

// Takes over the open libzip file and refers to the reader for errors and the budget, so the
// reader has to outlive it.
ZipReader::File::File(ZipReader& reader, zip_file_t* file, QString name)
    : m_reader(reader), m_file(file), m_name(std::move(name))
{
}

ZipReader::File::~File()
{
    zip_fclose(m_file);
}

// Returns 0 at the end and throws on errors, so callers never see a negative count. The bytes are
// charged after they were unpacked, so the limit can be overshot by at most one buffer.
qint64 ZipReader::File::read(char* data, qint64 size)
{
    const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(size));
    if (got < 0)
        m_reader.fail(QStringLiteral("%1: %2").arg(m_name, QString::fromUtf8(zip_file_strerror(m_file))));
    m_reader.count(got);
    return got;
}

std::unique_ptr<ZipReader::File> ZipReader::open(const Entry& entry)
{
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(entry.index), 0);
    if (file == nullptr)
        fail(QStringLiteral("%1: %2").arg(entry.name, QString::fromUtf8(zip_strerror(m_zip))));
    return std::unique_ptr<File>(new File(*this, file, entry.name));
}

// Returns the checksum of the unpacked bytes, the same measure the writer's sources report. An
// empty sink makes it a pure check. The sink receives data before the checksum is known, so the
// caller can compare only after everything was handed over.
QString ZipReader::readAll(const Entry& entry, const std::function<void(const char*, qint64)>& sink)
{
    const std::unique_ptr<File> file = open(entry);
    Sha256 digest;
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    while (const qint64 got = file->read(buffer.data(), buffer.size())) {
        digest.add(buffer.constData(), got);
        if (sink)
            sink(buffer.constData(), got);
    }
    return digest.hex();
}

// ---- Entry as a stream ----

EntryStreamBuf::EntryStreamBuf(ZipReader::File& file, qint64 tokenLimit, std::function<void(qint64)> onRead)
    : m_file(file), m_buffer(64 * 1024, Qt::Uninitialized), m_tokenLimit(tokenLimit), m_onRead(std::move(onRead))
{
}

// Refills the buffer when it is used up and returns the next character without consuming it, as
// std::streambuf requires.
EntryStreamBuf::int_type EntryStreamBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const qint64 got = m_file.read(m_buffer.data(), m_buffer.size());
    if (got == 0)
        return traits_type::eof();
    m_digest.add(m_buffer.constData(), got);
    // Counts whole refills, not characters consumed. With full 65536-byte refills and a limit of
    // 100000, the first passes and the second, at 131072, throws before setg exposes the new bytes
    // to the stream's user.
    m_sinceToken += got;
    if (m_sinceToken > m_tokenLimit)
        throw TokenTooLarge{};
    if (m_onRead)
        m_onRead(got);
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
    return traits_type::to_int_type(*gptr());
}

// Reads the rest of the entry so that the digest covers all of it, even if the user of the stream
// stopped early. Bytes still in the buffer were hashed when they were loaded and may be dropped.
void EntryStreamBuf::drain()
{
    m_sinceToken = 0;
    // An empty get area forces underflow to load new data instead of returning a character left
    // over.
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
    while (underflow() != traits_type::eof()) {
        // The skipped data holds no token to limit, so the count starts again after each refill.
        m_sinceToken = 0;
        // Marks the refill as consumed. Otherwise underflow would keep returning its first
        // character and the loop would not end.
        setg(m_buffer.data(), egptr(), egptr());
    }
}

} // namespace lorvane::archive
