// Importing persons from an old CSV list.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QStringDecoder>
#include <limits>
#include <vector>

namespace lorvane {

namespace {

// Rows are committed in batches, one per second of work: each commit waits for the disk and
// may checkpoint the journal, so a few large batches are far cheaper than many small ones,
// and a crash still loses at most the last second. Progress is reported more often.
constexpr qint64 batchMilliseconds = 1000;
constexpr int rowsPerProgress = 500;
// Page cache while importing (KiB): new persons add random keys to two indexes (id, alias),
// which outgrow the default 2 MB and would otherwise be read back from disk again and again.
constexpr int importCacheKilobytes = 64 * 1024;

QString missingNameColumn()
{
    return QStringLiteral("Die CSV-Datei benötigt mindestens die Spalte „Name“.");
}

// White space at both ends, a byte-order mark included.
QString trimmedText(const QString& text)
{
    const auto isBlank = [](QChar c) { return c.isSpace() || c.unicode() == 0xFEFF; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// SQLite's lower(): ASCII letters only.
QString asciiLower(const QString& text)
{
    QString lowered = text;
    for (QChar& c : lowered) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lowered;
}

struct Columns {
    qsizetype name = -1;
    qsizetype alias = -1;
    qsizetype status = -1;
    qsizetype place = -1;

    bool usable() const { return name >= 0 || alias >= 0; }
};

Columns findColumns(const QList<QStringList>& rows)
{
    Columns columns;
    if (rows.isEmpty())
        return columns;
    const QStringList& header = rows.first();
    for (qsizetype index = 0; index < header.size(); ++index) {
        const QString name = trimmedText(header.at(index)).toLower();
        qsizetype* position = name == QLatin1String("name")     ? &columns.name
                              : name == QLatin1String("alias")  ? &columns.alias
                              : name == QLatin1String("status") ? &columns.status
                              : name == QLatin1String("ort")    ? &columns.place
                                                                : nullptr;
        if (position != nullptr && *position < 0)
            *position = index;
    }
    return columns;
}

// The trimmed cell at a position, when the row has it and it is not blank.
std::optional<QString> cellAt(const QStringList& row, qsizetype position)
{
    if (position < 0 || position >= row.size())
        return std::nullopt;
    QString text = trimmedText(row.at(position));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A person row of the import, as it is inserted.
struct NewPerson {
    QString id;
    QString name;
    QVariant place;
    QVariant status;
    QString time;
};

// The store's current time as stored text, one call per row: the date and time of a second are
// formatted once, the fraction per call, giving exactly localTimestamp().
class RowClock {
public:
    explicit RowClock(const AppDatabase& store) : m_store(store) {}

    QString text()
    {
        const qint64 micros = m_store.now().time_since_epoch().count();
        const qint64 second = micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
        if (second != m_second) {
            m_second = second;
            m_prefix = localTimestamp(TimePoint(std::chrono::seconds(second))).left(19);
        }
        const qint64 fraction = micros - second * 1000000;
        QString text = m_prefix + QLatin1Char('.') + QStringLiteral("%1").arg(fraction / 1000, 3, 10, QLatin1Char('0'));
        if (fraction % 1000 != 0)
            text += QStringLiteral("%1").arg(fraction % 1000, 3, 10, QLatin1Char('0'));
        return text;
    }

private:
    const AppDatabase& m_store;
    qint64 m_second = std::numeric_limits<qint64>::min();
    QString m_prefix;
};

} // namespace

QList<QStringList> csvRows(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;

    const auto endRow = [&] {
        row.append(cell);
        cell.clear();
        const bool hasText = std::any_of(row.cbegin(), row.cend(), [](const QString& c) { return !c.isEmpty(); });
        if (hasText)
            rows.append(row);
        row.clear();
    };

    const qsizetype size = text.size();
    for (qsizetype index = 0; index < size; ++index) {
        const QChar c = text.at(index);
        if (c == QLatin1Char('"')) {
            if (!quoted) {
                quoted = true;
            } else if (index + 1 < size && text.at(index + 1) == QLatin1Char('"')) {
                cell += QLatin1Char('"');
                ++index;
            } else {
                quoted = false;
            }
        } else if (!quoted && c == QLatin1Char(',')) {
            row.append(cell);
            cell.clear();
        } else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (c == QLatin1Char('\r') && index + 1 < size && text.at(index + 1) == QLatin1Char('\n'))
                ++index;
            endRow();
        } else {
            cell += c;
        }
    }
    endRow();
    return rows;
}

PersonsCsv AppDatabase::readPersonsCsv(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Reading %1 failed: %2").arg(QDir::toNativeSeparators(file), input.errorString()));
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Reading %1 failed: %2").arg(QDir::toNativeSeparators(file), input.errorString()));
    // A text file never holds NUL bytes; a spreadsheet saved in its own format does.
    if (bytes.contains('\0'))
        throw StateError(QStringLiteral("Die CSV-Datei enthält Nullbytes; sie ist keine Textdatei."));
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw StateError(QStringLiteral("Die CSV-Datei ist nicht in UTF-8 gespeichert."));

    PersonsCsv csv;
    csv.rows = csvRows(text);
    if (!findColumns(csv.rows).usable())
        throw StateError(missingNameColumn());
    return csv;
}

CsvImportResult AppDatabase::importPersonsCsv(const PersonsCsv& csv, const WorkProgress& progress)
{
    const Columns columns = findColumns(csv.rows);
    if (!columns.usable())
        throw StateError(missingNameColumn());

    const QSqlDatabase database = db();
    // Names in use outside the trash, compared as SQLite's lower() compares them. The set is
    // read once and grows with every import, so each row is checked without a table scan.
    QSet<QString> taken;
    {
        QSqlQuery names = sql::exec(database, QStringLiteral("SELECT name FROM persons WHERE deleted_at IS NULL AND name IS NOT NULL"));
        while (names.next())
            taken.insert(asciiLower(names.value(0).toString()));
    }
    QHash<QString, QVariant> statusIds;
    const auto statusId = [&](const QString& name) {
        const QString key = asciiLower(name);
        auto found = statusIds.constFind(key);
        if (found == statusIds.constEnd()) {
            const QVariant id = sql::scalar(database, QStringLiteral("SELECT id FROM statuses WHERE lower(name) = lower(?) LIMIT 1"), {name});
            found = statusIds.insert(key, id.isValid() ? id : QVariant(QMetaType::fromType<QString>()));
        }
        return *found;
    };

    QSqlQuery insert = sql::prepare(database, QStringLiteral(
        "INSERT INTO persons (id, alias, name, location, status_id, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const auto insertPerson = [&insert](const NewPerson& person) {
        insert.bindValue(0, person.id);
        insert.bindValue(1, QStringLiteral("_anonymous_") + person.id);
        insert.bindValue(2, person.name);
        insert.bindValue(3, person.place);
        insert.bindValue(4, person.status);
        insert.bindValue(5, person.time);
        insert.bindValue(6, person.time);
        sql::run(insert);
    };
    const QVariant cacheSize = sql::scalar(database, QStringLiteral("PRAGMA cache_size"));
    sql::exec(database, QStringLiteral("PRAGMA cache_size = %1").arg(-importCacheKilobytes));
    struct RestoreCache {
        const QSqlDatabase& database;
        QVariant size;
        ~RestoreCache()
        {
            QSqlQuery statement(database);
            statement.exec(QStringLiteral("PRAGMA cache_size = %1").arg(size.toLongLong()));
        }
    } restoreCache{database, cacheSize};

    CsvImportResult result;
    RowClock clock(*this);
    const qint64 total = csv.rows.size() - 1;
    std::optional<sql::Transaction> batch;
    // The rows of the open batch, until it commits.
    std::vector<NewPerson> batchRows;
    QElapsedTimer batchTime;
    const auto commitBatch = [&] {
        batch->commit();
        batch.reset();
        result.imported += int(batchRows.size());
        batchRows.clear();
    };
    // The persons inserted before a failure stay, as if each had been written on its own: the
    // open batch is committed, or written again when SQLite rolled it back itself (a full disk,
    // an I/O error). Persons that cannot be written again are not counted.
    const auto keepInterruptedBatch = [&] {
        if (!batch || batchRows.empty())
            return;
        try {
            commitBatch();
            return;
        } catch (const LorvaneError&) {
            batch.reset();
        }
        try {
            batch.emplace(database);
            for (const NewPerson& person : batchRows)
                insertPerson(person);
            commitBatch();
        } catch (const LorvaneError&) {
            batch.reset();
        }
    };
    try {
        for (qsizetype index = 1; index < csv.rows.size(); ++index) {
            if (progress && index > 1 && (index - 1) % rowsPerProgress == 0)
                progress(index - 1, total);
            const QStringList& row = csv.rows.at(index);
            std::optional<QString> name = cellAt(row, columns.name);
            if (!name)
                name = cellAt(row, columns.alias);
            if (!name || taken.contains(asciiLower(*name))) {
                ++result.skipped;
                continue;
            }
            const std::optional<QString> status = cellAt(row, columns.status);
            const std::optional<QString> place = cellAt(row, columns.place);

            if (!batch) {
                batch.emplace(database);
                batchTime.start();
            }
            NewPerson person{newId(), *name, place ? QVariant(*place) : QVariant(QMetaType::fromType<QString>()),
                             status ? statusId(*status) : QVariant(QMetaType::fromType<QString>()), clock.text()};
            insertPerson(person);
            batchRows.push_back(std::move(person));
            taken.insert(asciiLower(*name));

            if (batchTime.elapsed() >= batchMilliseconds)
                commitBatch();
        }
        if (batch)
            commitBatch();
        if (progress)
            progress(total, total);
    } catch (const LorvaneError& failure) {
        result.stoppedBy = failureDescription(failure);
        keepInterruptedBatch();
    }
    if (result.imported > 0)
        notifyChanged();
    return result;
}

CsvImportResult AppDatabase::importPersonsCsv(const QString& file)
{
    return importPersonsCsv(readPersonsCsv(file));
}

} // namespace lorvane
