/*
 * Checks a backup archive from end to end and, when asked, hands its rows to a sink and writes its
 * pictures on the way. readBackup() finds out how the key fits, opens the archive, takes the data
 * checksum from manifest.json, streams backup.json through a parser whose events a small state
 * machine turns into rows, and then compares the pictures with the manifest. Rows and pictures go
 * out before the checks are complete, so they count only once readBackup() has returned. Where a
 * JSON member that matters here is repeated, the last one wins.
 */
#include "data/backup/backup_reader.h"

#include "data/backup/backup_archive.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/backup_format.h"
#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <istream>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace lorvane::backup {

namespace {

using Json = nlohmann::ordered_json;
using archive::EntryStreamBuf;
using archive::ZipReader;

// ---- Streaming JSON ----

// One JSON scalar as the stream parser reports it.
struct Scalar {
    // Other stands for a value without a scalar form: binary data, or an array or object that
    // BackupData reports in place of a root member.
    enum class Kind { Null, Boolean, Integer, Float, String, Other } kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    bool boolean = false;
    // Points to the parser's own string and holds only during the event, so a hook has to copy the
    // text before it returns.
    std::string* text = nullptr;

    QVariant toVariant() const
    {
        switch (kind) {
        case Kind::Boolean:
            // SQLite has no boolean storage class: true becomes the integer 1, false 0.
            return QVariant(qint64(boolean ? 1 : 0));
        case Kind::Integer:
            return QVariant(integer);
        case Kind::Float:
            return QVariant(real);
        case Kind::String:
            return QVariant(QString::fromStdString(*text));
        default:
            return QVariant();
        }
    }
};

// Turns the parser's events into four hooks, and keeps what every JSON entry is held to: a
// nesting limit, and a token limit through the stream it reads from.
class JsonWalker : public nlohmann::json_sax<Json> {
public:
    explicit JsonWalker(EntryStreamBuf& stream) : m_stream(stream) {}

    // Stopped means that a hook ended the walk although the JSON was readable so far; Invalid
    // means that the text itself is malformed.
    enum class Outcome { Complete, Invalid, TooDeepOrLarge, Stopped };

    Outcome walk()
    {
        std::istream in(&m_stream);
        try {
            // sax_parse() returns false for malformed JSON and also when a hook returns false. In
            // the first case parse_error() has already set Invalid, so an outcome still at
            // Complete means the second. m_tooDeep is asked first because start() ends the walk by
            // returning false as well and would otherwise pass for Stopped.
            const bool complete = Json::sax_parse(in, this);
            if (m_tooDeep)
                m_outcome = Outcome::TooDeepOrLarge;
            else if (!complete && m_outcome == Outcome::Complete)
                m_outcome = Outcome::Stopped;
        } catch (const EntryStreamBuf::TokenTooLarge&) {
            m_outcome = Outcome::TooDeepOrLarge;
        } catch (const nlohmann::json::exception&) {
            m_outcome = Outcome::Invalid;
        }
        // Reads on to the end of the entry even if parsing stopped early: readBackup() compares
        // the hash of the data before it looks at the outcome, and that hash has to cover the
        // whole entry.
        m_stream.drain();
        return m_outcome;
    }

    bool null() override { return scalar({}); }
    bool boolean(bool value) override
    {
        Scalar s;
        s.kind = Scalar::Kind::Boolean;
        s.boolean = value;
        return scalar(s);
    }
    bool number_integer(number_integer_t value) override
    {
        Scalar s;
        s.kind = Scalar::Kind::Integer;
        s.integer = value;
        return scalar(s);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        // The parser reports non-negative integers here and negative ones through
        // number_integer(). 9223372036854775807 stays an integer, 9223372036854775808 becomes a
        // real of about 9.22e18.
        Scalar s;
        // SQLite holds 64-bit signed integers; anything larger can only be a real.
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<qint64>::max())) {
            s.kind = Scalar::Kind::Integer;
            s.integer = static_cast<qint64>(value);
        } else {
            s.kind = Scalar::Kind::Float;
            s.real = static_cast<double>(value);
        }
        return scalar(s);
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        Scalar s;
        s.kind = Scalar::Kind::Float;
        s.real = value;
        return scalar(s);
    }
    bool string(string_t& value) override
    {
        Scalar s;
        s.kind = Scalar::Kind::String;
        s.text = &value;
        return scalar(s);
    }
    bool binary(binary_t&) override
    {
        Scalar s;
        s.kind = Scalar::Kind::Other;
        return scalar(s);
    }
    bool start_object(std::size_t) override { return start(true); }
    bool start_array(std::size_t) override { return start(false); }
    bool end_object() override { return finish(); }
    bool end_array() override { return finish(); }
    bool key(string_t& name) override
    {
        // An event marks the end of a token, so counting starts over here and tokenLimit bounds a
        // single text or number, not the whole entry.
        m_stream.resetToken();
        return onKey(name);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        m_outcome = Outcome::Invalid;
        return false;
    }

protected:
    virtual bool onScalar(const Scalar& value) = 0;
    virtual bool onOpen(bool isObject) = 0;
    virtual bool onKey(std::string& name) = 0;
    virtual bool onClose() = 0;

    int depth() const { return m_depth; }

private:
    bool scalar(const Scalar& value)
    {
        m_stream.resetToken();
        return onScalar(value);
    }
    bool start(bool isObject)
    {
        m_stream.resetToken();
        // Counted before onOpen(), so the hook sees a depth that includes the new container: 1 for
        // the root. The 65th level ends the walk without reaching the hook.
        if (++m_depth > depthLimit) {
            m_tooDeep = true;
            return false;
        }
        return onOpen(isObject);
    }
    bool finish()
    {
        m_stream.resetToken();
        --m_depth;
        return onClose();
    }

    EntryStreamBuf& m_stream;
    int m_depth = 0;
    bool m_tooDeep = false;
    Outcome m_outcome = Outcome::Complete;
};

// ---- manifest.json ----

// First pass: the data checksum and whether the (last) "media" member is an array.
class ManifestSummary final : public JsonWalker {
public:
    using JsonWalker::JsonWalker;

    bool isObject = false;
    std::optional<QString> checksum;
    bool mediaIsArray = false;
    int mediaMembers = 0;  // how many "media" members: the last one counts

protected:
    bool onScalar(const Scalar& value) override
    {
        // A root that is a bare scalar ends the walk with isObject still false.
        if (depth() == 0)
            return false;
        if (depth() == 1) {
            // A value that is not a string clears a checksum read earlier. readBackup() then
            // compares an empty optional with the computed hash, which counts as a mismatch.
            if (m_key == "checksum")
                checksum = value.kind == Scalar::Kind::String ? std::optional(QString::fromStdString(*value.text)) : std::nullopt;
            else if (m_key == "media")
                mediaIsArray = false;
        }
        return true;
    }
    bool onOpen(bool object) override
    {
        if (depth() == 1) {
            isObject = object;
            return object;
        }
        if (depth() == 2) {
            // A container replaces an earlier member of the same name just as a scalar does: a
            // media array followed by a media object leaves mediaIsArray false.
            if (m_key == "checksum")
                checksum.reset();
            else if (m_key == "media")
                mediaIsArray = !object;
        }
        return true;
    }
    bool onKey(std::string& name) override
    {
        // Only the root's keys are kept. The media elements have a checksum key of their own,
        // which must not be taken for that of the data.
        if (depth() == 1) {
            m_key = name;
            if (name == "media")
                ++mediaMembers;
        }
        return true;
    }
    bool onClose() override { return true; }

private:
    std::string m_key;
};

// Second pass: every element of the last "media" array, checked in order as it is read.
class ManifestMediaCheck final : public JsonWalker {
public:
    // (entry name, checksum) -> whether the archive's entry of that name has that checksum.
    using Check = std::function<bool(const QString& path, const QString& checksum)>;

    // mediaMember is the count from ManifestSummary. With two media members it is 2, so the first
    // is passed over and the second is checked.
    ManifestMediaCheck(EntryStreamBuf& stream, int mediaMember, Check check)
        : JsonWalker(stream), m_mediaMember(mediaMember), m_check(std::move(check))
    {
    }

    bool intact = true;

protected:
    bool onScalar(const Scalar& value) override
    {
        if (!inMedia())
            return true;
        if (depth() == 2)
            return fail();  // an element that is not an object
        if (depth() == 3) {
            const std::optional<QString> text =
                value.kind == Scalar::Kind::String ? std::optional(QString::fromStdString(*value.text)) : std::nullopt;
            if (m_key == "path")
                m_path = text;
            else if (m_key == "checksum")
                m_checksum = text;
        }
        return true;
    }
    bool onOpen(bool object) override
    {
        if (!inMedia())
            return true;
        // Depth 3 is an element of the array, depth 4 a container inside it. Clearing both fields
        // here keeps an element without a path or checksum from passing with the values of the one
        // before it.
        if (depth() == 3) {
            if (!object)
                return fail();
            m_path.reset();
            m_checksum.reset();
            m_key.clear();
        } else if (depth() == 4) {
            if (m_key == "path")
                m_path.reset();
            else if (m_key == "checksum")
                m_checksum.reset();
        }
        return true;
    }
    bool onKey(std::string& name) override
    {
        if (depth() == 1) {
            m_rootKey = name;
            if (name == "media")
                ++m_seenMedia;
        } else if (depth() == 3) {
            m_key = name;
        }
        return true;
    }
    bool onClose() override
    {
        // depth() is already one less: an element just ended.
        if (inMedia() && depth() == 2) {
            // The check runs while the manifest is still being parsed, and the first defect ends
            // the walk.
            if (!m_path || !m_checksum || !m_check(*m_path, *m_checksum))
                return fail();
        }
        return true;
    }

private:
    // Both the key and the count are needed: for a root member that follows the last media array
    // the count still matches, and only the key tells it apart.
    bool inMedia() const { return depth() >= 2 && m_rootKey == "media" && m_seenMedia == m_mediaMember; }
    bool fail()
    {
        intact = false;
        return false;
    }

    int m_mediaMember;
    Check m_check;
    int m_seenMedia = 0;
    std::string m_rootKey;
    std::string m_key;
    std::optional<QString> m_path;
    std::optional<QString> m_checksum;
};

// ---- backup.json ----

// Reads the data object as a stream: the header members, which members of "data" are
// arrays and how long, and every row of the backup tables, checked against the journal's
// columns and handed to the sink.
class BackupData final : public JsonWalker {
public:
    BackupData(EntryStreamBuf& stream, const RestoreSource& source, RowSink* sink, const QSet<QString>& pictureEntries)
        : JsonWalker(stream), m_sink(sink), m_pictureEntries(pictureEntries), m_mediaFolder(source.mediaFolder)
    {
        for (const QString& table : tables()) {
            TableInfo info;
            info.name = table;
            const QStringList columns = source.columns.value(table);
            // A column's position in source.columns becomes its place in RowValues, so the sink
            // has to read a row in that same order.
            for (int index = 0; index < columns.size(); ++index)
                info.columns.emplace(columns.at(index).toStdString(), index);
            info.columnCount = static_cast<int>(columns.size());
            // indexOf() gives -1 when the journal has no profile_image column; deliverRow() then
            // leaves the row as it is, as for the other tables.
            info.pictureColumn = table == QLatin1String("persons") ? int(columns.indexOf(QStringLiteral("profile_image"))) : -1;
            m_tables.emplace(table.toStdString(), std::move(info));
        }
    }

    bool isObject = false;
    std::optional<qint64> version;  // set only for an integer
    std::optional<QString> createdAt;
    int schemaVersion = 0;
    bool dataIsObject = false;
    struct Member {
        bool isArray = false;
        qint64 length = 0;
    };
    QHash<QString, Member> members;
    // Row defects are kept instead of thrown, so that a wrong checksum, an unsupported version or
    // a damaged picture is reported first. Once this is set no further row is staged, but reading
    // and counting go on.
    QString problem;       // first row defect found
    QString stagingError;  // first failure of the sink

protected:
    bool onScalar(const Scalar& value) override
    {
        switch (slot()) {
        case Slot::Root:
            return false;
        case Slot::RootMember:
            rootScalar(value);
            return true;
        case Slot::DataMember:
            dataMember(false);
            return true;
        case Slot::Element:
            // The element is counted before it is judged, so a member's length is the length of
            // its array, defects included.
            ++m_length;
            if (m_table != nullptr)
                noteProblem(message::invalidRow(m_table->name));
            return true;
        case Slot::Cell:
            // Without a known column the value is dropped; onKey() has noted the defect by then. A
            // column repeated within a row overwrites the earlier cell.
            if (m_column >= 0 && staging())
                m_row[static_cast<size_t>(m_column)] = value.toVariant();
            return true;
        case Slot::Skipped:
            return true;
        }
        return true;
    }

    bool onOpen(bool object) override
    {
        const Slot at = slot();
        Frame frame = Frame::Skip;
        switch (at) {
        case Slot::Root:
            isObject = object;
            if (!object)
                return false;
            frame = Frame::Root;
            break;
        case Slot::RootMember:
            if (m_key == "data") {
                resetData(object);
                frame = object ? Frame::Data : Frame::Skip;
            } else {
                // An array or object where a scalar belongs is passed on as Other, which clears a
                // version or creation time read earlier.
                rootScalar(Scalar{Scalar::Kind::Other});
            }
            break;
        case Slot::DataMember:
            dataMember(!object);
            // An array that is not a backup table gets a Table frame too, so its elements are
            // counted; m_table stays null and their contents are skipped.
            frame = !object ? Frame::Table : Frame::Skip;
            break;
        case Slot::Element:
            ++m_length;
            if (m_table != nullptr) {
                if (object) {
                    frame = Frame::Row;
                    // Cells start as nullopt, which lets the sink tell a column the row lacks from
                    // one that holds JSON null: that arrives as an invalid QVariant.
                    m_row.assign(static_cast<size_t>(m_table->columnCount), std::nullopt);
                } else {
                    noteProblem(message::invalidRow(m_table->name));
                }
            }
            break;
        case Slot::Cell:
            // The frame stays Skip, so keys inside the misplaced container are not looked up as
            // columns.
            noteProblem(message::invalidRow(m_table->name));
            break;
        case Slot::Skipped:
            break;
        }
        m_frames.push_back(frame);
        return true;
    }

    bool onKey(std::string& name) override
    {
        if (m_frames.empty())
            return true;
        // Keys inside a Skip frame are ignored; at any depth below it m_key and m_column keep
        // their values.
        switch (m_frames.back()) {
        case Frame::Root:
        case Frame::Data:
            m_key = name;
            break;
        case Frame::Row: {
            const auto found = m_table->columns.find(name);
            m_column = found == m_table->columns.end() ? -1 : found->second;
            if (m_column < 0)
                noteProblem(message::unknownColumn(m_table->name));
            break;
        }
        default:
            break;
        }
        return true;
    }

    bool onClose() override
    {
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        // Defects are noted while the row is still open, so staging() is already false when a
        // defective row closes and the row is not delivered.
        if (frame == Frame::Row && staging()) {
            deliverRow();
        } else if (frame == Frame::Table) {
            members[m_currentMember].length = m_length;
            m_table = nullptr;
        }
        return true;
    }

private:
    // m_frames holds one Frame for each open container, and slot() derives from the innermost one
    // where the next value sits. At the value of data.tags[0].name the stack is Root, Data, Table,
    // Row and the slot is Cell.
    enum class Frame { Root, Data, Table, Row, Skip };
    enum class Slot { Root, RootMember, DataMember, Element, Cell, Skipped };

    struct TableInfo {
        QString name;
        std::unordered_map<std::string, int> columns;
        int columnCount = 0;
        int pictureColumn = -1;
    };

    Slot slot() const
    {
        if (m_frames.empty())
            return Slot::Root;
        switch (m_frames.back()) {
        case Frame::Root:
            return Slot::RootMember;
        case Frame::Data:
            return Slot::DataMember;
        case Frame::Table:
            return Slot::Element;
        case Frame::Row:
            return Slot::Cell;
        case Frame::Skip:
            break;
        }
        return Slot::Skipped;
    }

    // False for a run that only verifies (no sink), and from the first row defect or sink failure
    // on.
    bool staging() const { return m_sink != nullptr && problem.isEmpty() && stagingError.isEmpty(); }

    void noteProblem(const QString& text)
    {
        if (problem.isEmpty())
            problem = text;
    }

    void rootScalar(const Scalar& value)
    {
        const bool integer = value.kind == Scalar::Kind::Integer;
        if (m_key == "backupVersion")
            version = integer ? std::optional(value.integer) : std::nullopt;
        else if (m_key == "createdAt")
            createdAt = value.kind == Scalar::Kind::String ? std::optional(QString::fromStdString(*value.text)) : std::nullopt;
        else if (m_key == "schemaVersion")
            schemaVersion = integer && value.integer >= INT_MIN && value.integer <= INT_MAX ? int(value.integer) : 0;
        else if (m_key == "data")
            resetData(false);
    }

    // A later "data" member replaces an earlier one, as in any JSON object.
    void resetData(bool isObject)
    {
        // The rows staged so far came from the member being replaced. All tables are cleared, not
        // just those that come again, because the new data may lack some of them.
        if (m_dataSeen && m_sink != nullptr) {
            for (const QString& table : tables())
                clearTable(table);
        }
        m_dataSeen = true;
        members.clear();
        dataIsObject = isObject;
    }

    void dataMember(bool isArray)
    {
        const QString name = QString::fromStdString(m_key);
        const auto known = m_tables.find(m_key);
        // A table that appears twice keeps only its last array: after three rows and then one row
        // under tags, the three are cleared from the sink and the length is 1.
        if (known != m_tables.end() && members.contains(name))
            clearTable(name);
        members.insert(name, Member{isArray, 0});
        m_currentMember = name;
        // The length is counted from 0 here and stored by onClose() when the array ends. Table
        // arrays do not nest, so one counter and one m_table pointer are enough.
        m_length = 0;
        m_table = isArray && known != m_tables.end() ? &known->second : nullptr;
    }

    void clearTable(const QString& table)
    {
        // After a first failure the sink is left alone, so stagingError keeps the original cause.
        if (m_sink == nullptr || !stagingError.isEmpty())
            return;
        try {
            m_sink->clear(table);
        } catch (const LorvaneError& failure) {
            stagingError = failure.message();
        }
    }

    void deliverRow()
    {
        if (m_table->pictureColumn >= 0) {
            // The stored path belongs to the machine that wrote the backup. D:\old\p1.jpg becomes
            // p1.jpg inside this journal's media folder if the archive has the entry media/p1.jpg,
            // and null otherwise. A missing cell or one that is not text stays untouched.
            std::optional<QVariant>& picture = m_row[static_cast<size_t>(m_table->pictureColumn)];
            if (picture && picture->typeId() == QMetaType::QString) {
                const QString fileName = pictureFileName(picture->toString());
                picture = m_pictureEntries.contains(mediaPrefix + fileName)
                              ? QVariant(QDir::toNativeSeparators(QDir(m_mediaFolder).filePath(fileName)))
                              : QVariant();
            }
        }
        // Caught here so that parsing runs to the end and the checksum is still compared;
        // readBackup() raises the failure later as a DatabaseError.
        try {
            m_sink->insert(m_table->name, m_row);
        } catch (const LorvaneError& failure) {
            stagingError = failure.message();
        }
    }

    RowSink* m_sink;
    // A reference: the set of entry names has to outlive the walk.
    const QSet<QString>& m_pictureEntries;
    QString m_mediaFolder;
    std::unordered_map<std::string, TableInfo> m_tables;

    std::vector<Frame> m_frames;
    std::string m_key;
    bool m_dataSeen = false;
    QString m_currentMember;
    qint64 m_length = 0;
    TableInfo* m_table = nullptr;
    int m_column = -1;
    RowValues m_row;
};

// ---- The verification ----

class Progress {
public:
    Progress(const WorkProgress& report, qint64 total) : m_report(report), m_total(total) {}
    void add(qint64 bytes)
    {
        // The total is worked out beforehand from entry sizes, so the sum is capped to keep the
        // report from passing 100 percent.
        m_done = std::min(m_total, m_done + bytes);
        if (m_report)
            m_report(m_done, m_total);
    }
    std::function<void(qint64)> hook()
    {
        // The function holds a pointer to this object, so the Progress must outlive the stream or
        // call that uses it.
        return [this](qint64 bytes) { add(bytes); };
    }
    void finish()
    {
        m_done = m_total;
        if (m_report)
            m_report(m_done, m_total);
    }

private:
    const WorkProgress& m_report;
    qint64 m_total;
    qint64 m_done = 0;
};

std::optional<QDateTime> parseCreatedAt(const std::optional<QString>& text)
{
    // A missing or unreadable date is no defect: the backup is accepted and its info simply has no
    // creation time.
    if (!text)
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

void writePicture(ZipReader& zip, const ZipReader::Entry& entry, const QString& folder, Progress& progress,
                  QHash<qint64, QString>& checksums)
{
    const QString relative = entry.name.mid(mediaPrefix.size());
    // Both paths are cleaned, and the folder is compared with a slash appended, so that
    // /a/media2/x does not count as inside /a/media.
    const QString target = QDir::cleanPath(QDir(folder).filePath(relative));
    // The name was checked already; the resolved path must still lie inside the folder.
    if (!target.startsWith(QDir::cleanPath(folder) + QLatin1Char('/')))
        throw StateError(message::unsafePictureName());
    const QString parent = QFileInfo(target).path();
    if (!QDir().mkpath(parent))
        throw FileSystemError(QStringLiteral("Creating the folder failed: ") + QDir::toNativeSeparators(parent));
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileSystemError(QStringLiteral("Writing %1 failed: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
    // readAll() returns the checksum of what it passed on. Kept under the entry's index, it saves
    // the manifest check from reading the picture again.
    checksums.insert(entry.index, zip.readAll(entry, [&](const char* data, qint64 size) {
        if (file.write(data, size) != size)
            throw FileSystemError(QStringLiteral("Writing %1 failed: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
        progress.add(size);
    }));
    // QFile buffers its writes, so a full disk may show only here; an error when the file is
    // closed by its destructor would go unnoticed.
    if (!file.flush())
        throw FileSystemError(QStringLiteral("Writing %1 failed: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
}

// An encrypted archive is read twice: checking every segment fills the first half of the
// progress, reading the archive the second.
WorkProgress halfOf(const WorkProgress& report, bool secondHalf)
{
    // An empty function has to stay empty: wrapped in a lambda it would pass the test in Progress
    // and then throw when called.
    if (!report)
        return {};
    // With 400 of 1000 done, the first half reports 400 of 2000 and the second 1400 of 2000. The
    // halves may have different totals; only the ratio runs on from one to the other.
    return [report, secondHalf](qint64 done, qint64 total) { report(secondHalf ? total + done : done, 2 * total); };
}

// The archive of a plain file, or of an encrypted one once every segment has passed its check.
ZipReader openArchive(const RestoreSource& source, envelope::KeyFit fit, const WorkProgress& checking)
{
    // For an encrypted file this is the size of the sealed file, so the limit is known before
    // anything is decrypted.
    const qint64 limit = unpackLimit(QFileInfo(source.archive).size());
    switch (fit) {
    case envelope::KeyFit::Plain:
        return ZipReader(source.archive, limit, message::unpacksTooMuch());
    case envelope::KeyFit::Missing:
        throw StateError(message::keyMissing());
    case envelope::KeyFit::Mismatch:
        throw StateError(message::keyMismatch());
    case envelope::KeyFit::Fits:
        break;
    }
    Progress progress(checking, QFileInfo(source.archive).size());
    // Fits implies a key, so backupKey can be dereferenced. A failed segment throws here, before
    // the zip reader sees the archive.
    envelope::verify(source.archive, *source.backupKey, progress.hook());
    return ZipReader(envelope::openArchive(source.archive, *source.backupKey), limit, message::unpacksTooMuch());
}

} // namespace

BackupInfo readBackup(const RestoreSource& source, const ReadOptions& options)
{
    const envelope::KeyFit fit = envelope::keyFit(source.archive, source.backupKey);
    const bool encrypted = fit != envelope::KeyFit::Plain;
    const WorkProgress checking = encrypted ? halfOf(options.progress, false) : WorkProgress();
    const WorkProgress reading = encrypted ? halfOf(options.progress, true) : options.progress;
    ZipReader zip = openArchive(source, fit, checking);

    const std::optional<ZipReader::Entry> dataJson = zip.find(dataEntry);
    const std::optional<ZipReader::Entry> manifestJson = zip.find(manifestEntry);
    if (!dataJson || !manifestJson || dataJson->isFolder || manifestJson->isFolder)
        throw StateError(message::invalidFormat());

    // All picture names are vetted here, before the first row is staged or the first picture
    // written, so a bad name leaves nothing behind.
    QList<ZipReader::Entry> pictures;
    QSet<QString> pictureNames;
    qint64 pictureBytes = 0;
    for (const ZipReader::Entry& entry : zip.entries()) {
        if (entry.isFolder || !entry.name.startsWith(mediaPrefix))
            continue;
        if (!isSafePicturePath(entry.name.mid(mediaPrefix.size())))
            throw StateError(message::unsafePictureName());
        pictures.append(entry);
        pictureNames.insert(entry.name);
        pictureBytes += entry.size;
    }

    // The manifest counts twice because version 2 reads it in two passes. With 1000 bytes of data,
    // 100 of manifest and 5000 of pictures the total is 6200.
    Progress progress(reading, dataJson->size + 2 * manifestJson->size + pictureBytes);

    // manifest.json, first pass
    ManifestSummary manifest = [&] {
        const auto file = zip.open(*manifestJson);
        EntryStreamBuf stream(*file, tokenLimit, progress.hook());
        ManifestSummary summary(stream);
        const JsonWalker::Outcome outcome = summary.walk();
        if (outcome == JsonWalker::Outcome::TooDeepOrLarge)
            throw StateError(message::tooDeepOrLarge(manifestEntry));
        if (outcome != JsonWalker::Outcome::Complete || !summary.isObject)
            throw StateError(message::notJson(manifestEntry));
        // The stream that the summary refers to ends with this lambda, so from here on only its
        // result fields may be used, not walk().
        return summary;
    }();

    // backup.json, hashed while it is parsed
    const auto dataFile = zip.open(*dataJson);
    EntryStreamBuf dataStream(*dataFile, tokenLimit, progress.hook());
    BackupData data(dataStream, source, options.rows, pictureNames);
    const JsonWalker::Outcome dataOutcome = data.walk();
    // Compared before the outcome is looked at: data that was changed into broken JSON is reported
    // as a checksum mismatch, not as bad JSON.
    if (manifest.checksum != dataStream.hex())
        throw StateError(message::checksumMismatch());
    if (dataOutcome == JsonWalker::Outcome::TooDeepOrLarge)
        throw StateError(message::tooDeepOrLarge(dataEntry));
    if (dataOutcome != JsonWalker::Outcome::Complete || !data.isObject)
        throw StateError(message::notJson(dataEntry));
    // An unset version differs from both numbers, so a missing or non-integer one is refused here
    // as well.
    if (data.version != 1 && data.version != 2)
        throw StateError(message::unsupportedVersion());
    // Its tables may hold columns and rows this build does not know: refused whole, whatever
    // else the archive holds, instead of restoring part of it.
    if (data.schemaVersion > AppDatabase::schemaVersion)
        throw StateError(message::newerSchema());
    if (!data.dataIsObject)
        throw StateError(message::noReadableData());
    for (const QString& table : tables()) {
        // An archive of schema 12 without activity_log passes, one of schema 13 does not. A newer
        // table that is present still has to be an array.
        const bool mayBeMissing = data.schemaVersion < 13 && isNewerTable(table);
        if (!data.members.contains(table) && mayBeMissing)
            continue;
        if (!data.members.value(table).isArray)
            throw StateError(message::missingTable(table));
    }

    // Keyed by entry index and filled by writePicture() or, when no folder is given, by the
    // manifest check below.
    QHash<qint64, QString> checksums;
    if (!options.picturesFolder.isEmpty()) {
        for (const ZipReader::Entry& picture : pictures)
            writePicture(zip, picture, options.picturesFolder, progress, checksums);
    }

    // Format version 1 carries no checksums for its pictures.
    if (data.version == 2) {
        if (!manifest.mediaIsArray)
            throw StateError(message::missingMediaCheck());
        // The second pass cannot be merged into the first: it needs to know which media member is
        // the last one, and the data's version.
        const auto file = zip.open(*manifestJson);
        EntryStreamBuf stream(*file, tokenLimit, progress.hook());
        ManifestMediaCheck check(stream, manifest.mediaMembers, [&](const QString& path, const QString& checksum) {
            const std::optional<ZipReader::Entry> entry = zip.find(path);
            if (!entry)
                return false;
            auto known = checksums.constFind(entry->index);
            // Each entry is read at most once for its checksum, even if the manifest lists it
            // several times.
            if (known == checksums.constEnd())
                known = checksums.insert(entry->index, zip.readAll(*entry, [&](const char*, qint64 size) { progress.add(size); }));
            return *known == checksum;
        });
        // The outcome is not needed: the first pass has accepted this same JSON, and a failed
        // element shows in intact.
        check.walk();
        if (!check.intact)
            throw StateError(message::damagedMedia());
    }

    // Reported last, once the archive as a whole has passed. A row defect goes before a sink
    // failure.
    if (!data.problem.isEmpty())
        throw StateError(data.problem);
    if (!data.stagingError.isEmpty())
        throw DatabaseError(data.stagingError);

    // Brings the report to the full total even when less was read than planned, as with version 1,
    // whose manifest is read once.
    progress.finish();
    BackupInfo info;
    info.createdAt = parseCreatedAt(data.createdAt);
    info.schemaVersion = data.schemaVersion;
    // Arrays outside the backup tables count here too, since members keeps the length of every
    // array in data.
    for (const BackupData::Member& member : std::as_const(data.members))
        info.recordCount += member.isArray ? member.length : 0;
    info.mediaCount = static_cast<int>(pictures.size());
    info.encrypted = encrypted;
    return info;
}

} // namespace lorvane::backup
