#pragma once

// ZIP archives for backups (libzip) and SHA-256 digests (OpenSSL). Writing streams file
// entries straight from disk and hashes them on the way; reading bounds how much an archive
// may unpack to. Neither side ever holds a whole picture in memory.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

using zip_t = struct zip;
using zip_file_t = struct zip_file;
using EVP_MD_CTX = struct evp_md_ctx_st;

namespace lorvane::archive {

// SHA-256 over bytes fed in pieces.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const char* data, qint64 size);
    void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
    // 64 lowercase hex digits; ends the digest.
    QString hex();

    static QString of(const QByteArray& bytes);

private:
    EVP_MD_CTX* m_context;
};

// Makes an entry's bytes while the archive is written, piece by piece, so that the entry exists
// nowhere but inside the archive. start() begins from the first byte, also when the writer
// reads the entry a second time.
class EntryProducer {
public:
    virtual ~EntryProducer() = default;
    virtual void start() = 0;
    // Appends the next piece to `out`; false once everything was made.
    virtual bool next(std::string& out) = 0;
};

// Where libzip puts the bytes of an archive it writes: written at the end, read back never,
// rewritten in place where libzip goes back to finish a local header. Failures throw.
class ArchiveSink {
public:
    virtual ~ArchiveSink() = default;

    virtual void begin() = 0;
    virtual void write(const char* data, qint64 size) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 size() const = 0;
    // The position, asked by libzip before it writes what it may come back to rewrite.
    virtual qint64 tell() { return position(); }
    // Anywhere up to the end.
    virtual void seek(qint64 offset) = 0;
    // Everything is written: the archive appears under its name.
    virtual void commit() = 0;
    // The write failed: nothing appears, a file of that name stays as it was.
    virtual void discard() = 0;
};

// The target file itself, through a temporary file beside it (QSaveFile) that replaces the target
// only on commit, so a failed or interrupted write never leaves a partial archive under its name.
std::unique_ptr<ArchiveSink> fileSink(const QString& target);

// Writes one archive into a sink. Entries are written in the order they are added, compressed
// with Deflate, with UTF-8 names, Unix mode 0644 and the given modification time. `target` names
// the archive in messages.
class ZipWriter {
public:
    ZipWriter(std::unique_ptr<ArchiveSink> sink, const QString& target, int compressionLevel, qint64 modifiedSecondsSinceEpoch);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Called with the size of every chunk read from a file while the archive is written.
    using ReadHook = std::function<void(qint64 chunk)>;

    // A file read only while the archive is written, in chunks. `expectedSize` is the size seen
    // when the file was listed; a file that changed size meanwhile fails the write.
    // `finished` receives the SHA-256 of exactly the bytes that went into the archive.
    void addFile(const QString& name, const QString& path, qint64 expectedSize, ReadHook onRead = {},
                 std::function<void(const QString& checksum)> finished = {});
    // Bytes made when the entry is about to be written, after every earlier entry.
    void addLater(const QString& name, std::function<QByteArray()> produce);
    // Bytes made piece by piece while the entry is written; the producer must outlive close().
    // `finished` receives the SHA-256 of all its bytes.
    void addProduced(const QString& name, EntryProducer& producer, std::function<void(const QString& checksum)> finished = {});

    // Writes the archive and commits the sink. Throws FileSystemError, or the error a producer
    // or the sink threw.
    void close();

private:
    struct Source;
    struct FileSource;
    struct LaterSource;
    struct ProducedSource;
    struct Target;

    void add(const QString& name, std::unique_ptr<Source> source);
    [[noreturn]] void fail(const QString& what);

    QString m_target;
    int m_level;
    qint64 m_mtime;
    std::unique_ptr<Target> m_output;
    zip_t* m_zip = nullptr;
    std::vector<std::unique_ptr<Source>> m_sources;
};

// The bytes of an archive read at any offset, when they are not simply a file's (an encrypted
// backup's content). Failures throw; the reader passes them on unchanged.
class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    virtual qint64 size() const = 0;
    // Up to `size` bytes at `offset`; fewer only at the end.
    virtual qint64 read(qint64 offset, char* data, qint64 size) = 0;
};

// Reads an archive, counting every unpacked byte against a limit; going past it throws
// `tooLarge` (a StateError with the caller's message). Not thread-safe; one thread at a time.
class ZipReader {
public:
    struct Entry {
        QString name;
        qint64 index = 0;
        qint64 size = 0;  // as the archive declares it
        bool isFolder = false;
    };

    // Throws FileSystemError with libzip's description when the file is not a readable archive.
    ZipReader(const QString& path, qint64 unpackLimit, QString tooLarge);
    // The same over a source; what the source throws comes out of every call that read from it.
    ZipReader(std::unique_ptr<ArchiveSource> source, qint64 unpackLimit, QString tooLarge);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const QList<Entry>& entries() const { return m_entries; }
    std::optional<Entry> find(const QString& name) const;

    // One open entry, read in chunks.
    class File {
    public:
        ~File();
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        // Up to `size` bytes; 0 at the end. Throws on damaged data or past the unpack limit.
        qint64 read(char* data, qint64 size);

    private:
        friend class ZipReader;
        File(ZipReader& reader, zip_file_t* file, QString name);
        ZipReader& m_reader;
        zip_file_t* m_file;
        QString m_name;
    };
    std::unique_ptr<File> open(const Entry& entry);

    // Reads a whole entry through `sink` in chunks; returns its SHA-256.
    QString readAll(const Entry& entry, const std::function<void(const char*, qint64)>& sink = {});

private:
    struct SourceAdapter;

    void readEntries();
    void count(qint64 bytes);
    [[noreturn]] void fail(const QString& libzipText);

    std::unique_ptr<SourceAdapter> m_source;
    zip_t* m_zip = nullptr;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byName;  // the first entry of each name
    qint64 m_remaining;
    QString m_tooLarge;
};

// An entry as a std::streambuf for stream parsers: hashes what passes, and refuses a single
// token longer than `tokenLimit` bytes (see resetToken()) so a parser never buffers a huge one.
class EntryStreamBuf : public std::streambuf {
public:
    struct TokenTooLarge {};

    EntryStreamBuf(ZipReader::File& file, qint64 tokenLimit, std::function<void(qint64)> onRead = {});

    // A parser calls this whenever it finished a token.
    void resetToken() { m_sinceToken = 0; }
    // Reads what the parser left, so the digest covers every byte.
    void drain();
    QString hex() { return m_digest.hex(); }

protected:
    int_type underflow() override;

private:
    ZipReader::File& m_file;
    Sha256 m_digest;
    QByteArray m_buffer;
    qint64 m_tokenLimit;
    qint64 m_sinceToken = 0;
    std::function<void(qint64)> m_onRead;
};

} // namespace lorvane::archive
