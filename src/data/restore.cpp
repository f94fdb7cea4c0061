// Inspecting and restoring backup archives.
#include "data/app_database.h"

#include "data/backup_format.h"
#include "data/backup_reader.h"
#include "data/errors.h"
#include "data/sql.h"
#include "data/worker_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

namespace lorvane {

namespace {

// Replaces the journal's content with that of a backup archive, in two phases. prepareRestore()
// reads the archive into a scratch database and a new pictures folder, leaving the live data
// alone. applyRestore() then exchanges rows and pictures together, moving the folders back if the
// commit fails. PreparedRestore::Files carries the paths from one phase to the other and clears up
// whatever was not used. Checking a backup goes through the same reader, but without a place to
// put rows or pictures.
const QString stagingPrefix = QStringLiteral("restore-");
const QString stagingSuffix = QStringLiteral(".sqlite");
const QString freshPicturesPrefix = QStringLiteral("media.restore-");
// removeScratchLeftovers() does not look for this prefix, since such a folder holds the pictures
// the journal had before the exchange.
const QString oldPicturesPrefix = QStringLiteral("media.old-");

QString quoted(const QString& name)
{
    // Quotes inside the name are not doubled, so this is meant for table and column names from the
    // schema or the fixed table list.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The rows of an archive, held in a scratch database with the journal's own table
// definitions, so that defaults, types and constraints apply as they will in the journal.
class StagingDatabase final : public backup::RowSink {
public:
    StagingDatabase(const QString& file, const RestoreSource& source)
        : m_connection(file, WorkerConnection::Mode::ReadWrite), m_columns(source.columns)
    {
        const QSqlDatabase& db = m_connection.db();
        // The scratch file can be thrown away and built again, so a rollback journal and waiting
        // for the disk would only cost time.
        sql::exec(db, QStringLiteral("PRAGMA journal_mode = OFF"));
        sql::exec(db, QStringLiteral("PRAGMA synchronous = OFF"));
        // With enforcement off, a row may arrive before the one it refers to.
        sql::exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const QString& table : backup::tables()) {
            const QString definition = source.tableDefinitions.value(table);
            if (definition.isEmpty())
                throw DatabaseError(QStringLiteral("The journal has no table ") + table);
            // The statement is the journal's own, read from its schema.
            sql::exec(db, definition);
        }
        sql::exec(db, QStringLiteral("BEGIN"));
    }

    void clear(const QString& table) override
    {
        sql::exec(m_connection.db(), QStringLiteral("DELETE FROM %1").arg(quoted(table)));
    }

    // Absent values are left out of the statement instead of being bound as NULL, so that the
    // column's default applies. Rows lacking the same columns share one prepared statement.
    void insert(const QString& table, const backup::RowValues& row) override
    {
        // The key is the table plus one digit per column: a `tags` row with id and name but
        // neither colour nor description gives "tags:1100".
        QString shape = table;
        shape.reserve(table.size() + qsizetype(row.size()) + 1);
        shape += QLatin1Char(':');
        for (const auto& value : row)
            shape += value ? QLatin1Char('1') : QLatin1Char('0');

        auto statement = m_statements.find(shape);
        if (statement == m_statements.end())
            statement = m_statements.insert(shape, prepare(table, row));
        QSqlQuery& query = *statement;
        // Counts bound values, not columns: with the first and third present, they go to
        // placeholders 0 and 1. prepare() skips the same gaps in the same order.
        int position = 0;
        for (const auto& value : row) {
            if (value)
                query.bindValue(position++, *value);
        }
        sql::run(query);
    }

    // Needed before applyRestore() attaches the file, since another connection does not see
    // uncommitted rows.
    void commit() { sql::exec(m_connection.db(), QStringLiteral("COMMIT")); }

private:
    // Only the journal's own column names reach the statement: the reader maps every member
    // name of the archive to a column index first.
    QSqlQuery prepare(const QString& table, const backup::RowValues& row)
    {
        const QStringList& columns = m_columns[table];
        QStringList names;
        QStringList marks;
        for (size_t index = 0; index < row.size(); ++index) {
            if (row[index]) {
                names.append(quoted(columns.at(qsizetype(index))));
                marks.append(QStringLiteral("?"));
            }
        }
        // SQL does not allow an empty column list, so a row without any value needs this separate
        // form.
        const QString statement = names.isEmpty()
                                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(u','), marks.join(u','));
        return sql::prepare(m_connection.db(), statement);
    }

    // Declared before the statements and therefore destroyed after them, so no prepared query
    // outlives its connection.
    WorkerConnection m_connection;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QSqlQuery> m_statements;
};

// Sweeps scratch files and folders by name, whichever run made them. A restore prepared earlier
// for the same storage root and not yet applied loses its files too, so only one can be pending
// per root.
void removeScratchLeftovers(const QString& storageRoot)
{
    const QDir root(storageRoot);
    for (const QFileInfo& entry : root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (entry.isFile() && name.startsWith(stagingPrefix) && name.endsWith(stagingSuffix))
            QFile::remove(entry.filePath());
        else if (entry.isDir() && name.startsWith(freshPicturesPrefix))
            QDir(entry.filePath()).removeRecursively();
    }
}

bool renameFolder(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

} // namespace

// The scratch files of one prepared restore; whatever was not moved into place is removed
// when the last copy of the PreparedRestore goes.
struct PreparedRestore::Files {
    QString databaseFile;
    QString storageRoot;
    QString mediaFolder;
    QString stagingFile;
    QString picturesFolder;
    // Set once the commit has gone through. It blocks a second applyRestore() and tells the
    // destructor that the pictures folder has moved into place.
    bool applied = false;

    ~Files()
    {
        QFile::remove(stagingFile);
        if (!applied)
            QDir(picturesFolder).removeRecursively();
    }
};

// Collects on the journal's connection all that the reading needs, so checkBackup() and
// prepareRestore() work from the returned value without using that connection.
RestoreSource AppDatabase::restoreSource(const QString& file)
{
    const QSqlDatabase database = db();
    RestoreSource source;
    source.archive = file;
    source.databaseFile = databaseFilePath();
    source.storageRoot = storageRoot();
    source.mediaFolder = QDir(source.storageRoot).filePath(QStringLiteral("media"));
    for (const QString& table : backup::tables()) {
        source.columns.insert(table, columnNames(table));
        // Fetches the table's CREATE statement. A missing table leaves an empty text, on which
        // StagingDatabase throws.
        source.tableDefinitions.insert(
            table, sql::scalar(database, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toString());
    }
    return source;
}

BackupInfo AppDatabase::checkBackup(const RestoreSource& source, const WorkProgress& progress)
{
    backup::ReadOptions options;
    options.progress = progress;
    return backup::readBackup(source, options);
}

PreparedRestore AppDatabase::prepareRestore(const RestoreSource& source, const WorkProgress& progress)
{
    removeScratchLeftovers(source.storageRoot);
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Created before the first scratch file, so an exception anywhere below still removes them.
    auto files = std::make_shared<PreparedRestore::Files>();
    files->databaseFile = source.databaseFile;
    files->storageRoot = source.storageRoot;
    files->mediaFolder = source.mediaFolder;
    files->stagingFile = QDir(source.storageRoot).filePath(stagingPrefix + token + stagingSuffix);
    files->picturesFolder = QDir(source.storageRoot).filePath(freshPicturesPrefix + token);
    if (!QDir().mkpath(files->picturesFolder))
        throw FileSystemError(QStringLiteral("Creating the folder failed: ") + QDir::toNativeSeparators(files->picturesFolder));

    PreparedRestore prepared;
    {
        // The block closes the scratch connection before the file is handed on. If the reading
        // throws, the connection likewise closes before `files` deletes the file.
        StagingDatabase staging(files->stagingFile, source);
        backup::ReadOptions options;
        options.rows = &staging;
        options.picturesFolder = files->picturesFolder;
        options.progress = progress;
        prepared.info = backup::readBackup(source, options);
        staging.commit();
    }
    prepared.m_files = std::move(files);
    return prepared;
}

void AppDatabase::applyRestore(PreparedRestore& prepared)
{
    PreparedRestore::Files* files = prepared.m_files.get();
    if (files == nullptr || files->applied)
        throw ArgumentError(QStringLiteral("The restore was not prepared or is already applied"));
    // Another journal may have been opened since the preparation; its content must not be replaced
    // by rows prepared for the first.
    if (files->databaseFile != databaseFilePath())
        throw StateError(QStringLiteral("Das Backup wurde für eine andere Datenbank vorbereitet."));

    const QSqlDatabase database = db();
    // Reuses the token of the new folder: "media.restore-0123456789ab" gives
    // "media.old-0123456789ab".
    const QString oldPictures = QDir(files->storageRoot).filePath(oldPicturesPrefix + QFileInfo(files->picturesFolder).fileName().mid(freshPicturesPrefix.size()));
    bool hadPictures = false;
    {
        sql::exec(database, QStringLiteral("ATTACH DATABASE ? AS restore_staging"), {files->stagingFile});
        // Declared before the transaction, so it is destroyed after it: the scratch database is
        // detached only once the transaction is over, on success and on failure alike.
        struct Detach {
            const QSqlDatabase& database;
            ~Detach()
            {
                QSqlQuery detach(database);
                detach.exec(QStringLiteral("DETACH DATABASE restore_staging"));
            }
        } detach{database};

        sql::Transaction transaction(database);
        // Deleting persons would cascade to the snapshots anyway; clearing them first spares a
        // search of the snapshots for every person.
        sql::exec(database, QStringLiteral("DELETE FROM ranking_snapshots"));
        const QStringList& tables = backup::tables();
        // Emptied from last to first and filled from first to last, so in both passes a table may
        // refer to those listed before it.
        for (auto table = tables.crbegin(); table != tables.crend(); ++table)
            sql::exec(database, QStringLiteral("DELETE FROM %1").arg(quoted(*table)));
        for (const QString& table : tables) {
            QStringList columns;
            for (const QString& column : columnNames(table))
                columns.append(quoted(column));
            const QString list = columns.join(u',');
            // Naming the columns on both sides makes the copy independent of their order in either
            // table. Sorting by rowid keeps the sequence that statuses(), tags() and eventTypes()
            // list by.
            sql::exec(database, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM restore_staging.%1 ORDER BY rowid").arg(quoted(table), list));
        }

        // The pictures change places inside the transaction: a failure on either side undoes both.
        hadPictures = QFileInfo::exists(files->mediaFolder);
        if (hadPictures && !renameFolder(files->mediaFolder, oldPictures))
            throw FileSystemError(QStringLiteral("Moving %1 aside failed").arg(QDir::toNativeSeparators(files->mediaFolder)));
        if (!renameFolder(files->picturesFolder, files->mediaFolder)) {
            if (hadPictures)
                renameFolder(oldPictures, files->mediaFolder);
            throw FileSystemError(QStringLiteral("Moving the restored pictures to %1 failed").arg(QDir::toNativeSeparators(files->mediaFolder)));
        }
        try {
            transaction.commit();
        } catch (...) {
            // The moves are undone in reverse: the restored folder must give up the media name
            // before the old one can take it back.
            renameFolder(files->mediaFolder, files->picturesFolder);
            if (hadPictures)
                renameFolder(oldPictures, files->mediaFolder);
            throw;
        }
        files->applied = true;
    }
    QFile::remove(files->stagingFile);

    _seedInterviewQuestions(database);
    // The old pictures are the way back until the commit has succeeded, so they are deleted only
    // now.
    if (hadPictures)
        QDir(oldPictures).removeRecursively();
    notifyChanged();
}

BackupInfo AppDatabase::inspectBackup(const QString& file)
{
    return checkBackup(restoreSource(file));
}

void AppDatabase::restoreBackup(const QString& file)
{
    // The archive is read completely before the live data changes, so an unreadable one fails with
    // the journal as it was. If the safety backup throws, nothing is applied and `prepared`
    // removes its scratch files.
    PreparedRestore prepared = prepareRestore(restoreSource(file));
    exportBackup();  // the safety backup of the current state
    applyRestore(prepared);
}

} // namespace lorvane
