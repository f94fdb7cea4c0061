// Inspecting and restoring backup archives.
#include "data/app_database.h"

#include "core/app_security.h"
#include "data/backup/backup_format.h"
#include "data/backup/backup_reader.h"
#include "data/errors.h"
#include "data/kept_aggregates.h"
#include "data/sql.h"
#include "data/worker_connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

namespace lorvane {

namespace {

const QString stagingPrefix = QStringLiteral("restore-");
const QString stagingSuffix = QStringLiteral(".sqlite");
const QString freshPicturesPrefix = QStringLiteral("media.restore-");
const QString oldPicturesPrefix = QStringLiteral("media.old-");
// The token of the pictures swap whose rows committed; present only until its cleanup ran.
const QString pictureSwapKey = QStringLiteral("restore_pictures_swap");

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The rows of an archive, held in a scratch database with the journal's own table and index
// definitions: defaults, types and constraints apply as they will in the journal, and the
// journal can later take each table over whole (SQLite's transfer of identical tables).
class StagingDatabase final : public backup::RowSink {
public:
    StagingDatabase(const QString& file, const RestoreSource& source)
        : m_connection(file, WorkerConnection::Mode::ReadWrite), m_columns(source.columns)
    {
        const QSqlDatabase& db = m_connection.db();
        sql::exec(db, QStringLiteral("PRAGMA journal_mode = OFF"));
        sql::exec(db, QStringLiteral("PRAGMA synchronous = OFF"));
        // Rows arrive in archive order; references are checked once all are in.
        sql::exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const QString& table : backup::tables()) {
            const QStringList statements = source.schema.value(table);
            if (statements.isEmpty())
                throw DatabaseError(QStringLiteral("The journal has no table ") + table);
            // The statements are the journal's own, read from its schema.
            for (const QString& statement : statements)
                sql::exec(db, statement);
        }
        sql::exec(db, QStringLiteral("BEGIN"));
    }

    void clear(const QString& table) override
    {
        sql::exec(m_connection.db(), QStringLiteral("DELETE FROM %1").arg(quoted(table)));
    }

    void insert(const QString& table, const backup::RowValues& row) override
    {
        QString shape = table;
        shape.reserve(table.size() + qsizetype(row.size()) + 1);
        shape += QLatin1Char(':');
        for (const auto& value : row)
            shape += value ? QLatin1Char('1') : QLatin1Char('0');

        auto statement = m_statements.find(shape);
        if (statement == m_statements.end())
            statement = m_statements.insert(shape, prepare(table, row));
        QSqlQuery& query = *statement;
        int position = 0;
        for (const auto& value : row) {
            if (value)
                query.bindValue(position++, *value);
        }
        sql::run(query);
    }

    void commit() { sql::exec(m_connection.db(), QStringLiteral("COMMIT")); }

    // Every table a backup table refers to is a backup table too, and each refers only to
    // tables before it: the staged rows break a reference exactly when inserting them into
    // the journal, table by table, would.
    void checkReferences()
    {
        QSqlQuery check = sql::exec(m_connection.db(), QStringLiteral("PRAGMA foreign_key_check"));
        if (check.next())
            throw DatabaseError(QStringLiteral("FOREIGN KEY constraint failed (%1)").arg(check.value(0).toString()));
    }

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
        const QString statement = names.isEmpty()
                                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(u','), marks.join(u','));
        return sql::prepare(m_connection.db(), statement);
    }

    WorkerConnection m_connection;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QSqlQuery> m_statements;
};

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

// Encrypted backups belong to the journal, not to its data: a restore keeps the journal's key
// and switch (its safety backup was just sealed with that key). Only a journal without a key
// takes the one that opened the archive, and writes encrypted backups from then on.
void keepBackupEncryption(const QSqlDatabase& database, const QVariant& ownKey, const QVariant& ownSwitch,
                          const std::optional<QByteArray>& archiveKey)
{
    sql::exec(database, QStringLiteral("DELETE FROM main.settings WHERE key IN (?, ?)"), {backup::keySetting, backup::encryptionSetting});
    const auto store = [&database](const QString& key, const QVariant& value) {
        sql::exec(database, QStringLiteral("INSERT INTO main.settings (key, value) VALUES (?, ?)"), {key, value});
    };
    if (ownKey.isValid()) {
        store(backup::keySetting, ownKey);
        if (ownSwitch.isValid())
            store(backup::encryptionSetting, ownSwitch);
    } else if (archiveKey) {
        store(backup::keySetting, AppSecurity::encode(*archiveKey));
        store(backup::encryptionSetting, QStringLiteral("true"));
    }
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
    bool applied = false;

    ~Files()
    {
        QFile::remove(stagingFile);
        if (!applied)
            QDir(picturesFolder).removeRecursively();
    }
};

RestoreSource AppDatabase::restoreSource(const QString& file)
{
    const QSqlDatabase database = db();
    RestoreSource source;
    source.archive = file;
    source.databaseFile = databaseFilePath();
    source.storageRoot = storageRoot();
    source.mediaFolder = QDir(source.storageRoot).filePath(QStringLiteral("media"));
    source.backupKey = backupKey();
    for (const QString& table : backup::tables()) {
        source.columns.insert(table, columnNames(table));
        QStringList statements;
        for (const Row& row : sql::rows(database, QStringLiteral(
                 "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('table', 'index') AND sql IS NOT NULL "
                 "ORDER BY type = 'index', name"), {table}))
            statements.append(row.value(u"sql").toString());
        source.schema.insert(table, statements);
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
        StagingDatabase staging(files->stagingFile, source);
        backup::ReadOptions options;
        options.rows = &staging;
        options.picturesFolder = files->picturesFolder;
        options.progress = progress;
        prepared.info = backup::readBackup(source, options);
        staging.commit();
        staging.checkReferences();
    }
    prepared.m_files = std::move(files);
    if (prepared.info.encrypted)
        prepared.m_archiveKey = source.backupKey;
    return prepared;
}

void AppDatabase::applyRestore(PreparedRestore& prepared)
{
    PreparedRestore::Files* files = prepared.m_files.get();
    if (files == nullptr || files->applied)
        throw ArgumentError(QStringLiteral("The restore was not prepared or is already applied"));
    if (files->databaseFile != databaseFilePath())
        throw StateError(QStringLiteral("Das Backup wurde für eine andere Datenbank vorbereitet."));

    const QSqlDatabase database = db();
    const QString token = QFileInfo(files->picturesFolder).fileName().mid(freshPicturesPrefix.size());
    const QString oldPictures = QDir(files->storageRoot).filePath(oldPicturesPrefix + token);
    {
        sql::exec(database, QStringLiteral("ATTACH DATABASE ? AS restore_staging"), {files->stagingFile});
        struct Restore {
            const QSqlDatabase& database;
            ~Restore()
            {
                QSqlQuery statement(database);
                statement.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
                statement.exec(QStringLiteral("DETACH DATABASE restore_staging"));
            }
        } restore{database};
        // References were checked in the staging database. Without the per-row check, SQLite
        // copies each table whole and builds its indexes in order: the journal is replaced in a
        // fraction of the time row-by-row inserts would hold the window.
        sql::exec(database, QStringLiteral("PRAGMA foreign_keys = OFF"));

        sql::Transaction transaction(database);
        const QString ownSetting = QStringLiteral("SELECT value FROM main.settings WHERE key = ?");
        const QVariant ownKey = sql::scalar(database, ownSetting, {backup::keySetting});
        const QVariant ownSwitch = sql::scalar(database, ownSetting, {backup::encryptionSetting});
        // Snapshots belong to the persons being replaced; with references on they would go
        // with them.
        sql::exec(database, QStringLiteral("DELETE FROM ranking_snapshots"));
        // The kept aggregates' triggers would renew a person's row for every rating and event
        // and keep SQLite from copying the tables whole: they are made anew after the copy.
        keptAggregates::drop(database);
        const QStringList& tables = backup::tables();
        for (auto table = tables.crbegin(); table != tables.crend(); ++table)
            sql::exec(database, QStringLiteral("DELETE FROM main.%1").arg(quoted(*table)));
        // Both sides have the same columns in the same order: the staging tables were made from
        // the journal's own definitions.
        for (const QString& table : tables)
            sql::exec(database, QStringLiteral("INSERT INTO main.%1 SELECT * FROM restore_staging.%1").arg(quoted(table)));
        keptAggregates::keep(database);
        keepBackupEncryption(database, ownKey, ownSwitch, prepared.m_archiveKey);

        // The pictures change places inside the transaction: a failure on either side undoes
        // both. The marker commits with the rows; after a crash the next opening keeps the
        // pictures that belong to the rows the journal holds (finishInterruptedRestore).
        sql::exec(database, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"),
                  {pictureSwapKey, token});
        const bool moved = QFileInfo::exists(files->mediaFolder) ? renameFolder(files->mediaFolder, oldPictures)
                                                                  : QDir().mkpath(oldPictures);
        if (!moved)
            throw FileSystemError(QStringLiteral("Moving %1 aside failed").arg(QDir::toNativeSeparators(files->mediaFolder)));
        if (!renameFolder(files->picturesFolder, files->mediaFolder)) {
            renameFolder(oldPictures, files->mediaFolder);
            throw FileSystemError(QStringLiteral("Moving the restored pictures to %1 failed").arg(QDir::toNativeSeparators(files->mediaFolder)));
        }
        try {
            transaction.commit();
        } catch (...) {
            renameFolder(files->mediaFolder, files->picturesFolder);
            renameFolder(oldPictures, files->mediaFolder);
            throw;
        }
        files->applied = true;
    }
    QFile::remove(files->stagingFile);

    _seedInterviewQuestions(database);
    QDir(oldPictures).removeRecursively();
    sql::exec(database, QStringLiteral("DELETE FROM settings WHERE key = ?"), {pictureSwapKey});
    notifyChanged();
}

void AppDatabase::_finishInterruptedRestore(const QSqlDatabase& db)
{
    const QDir root(storageRoot());
    const QString media = root.filePath(QStringLiteral("media"));
    const QVariant committed = sql::scalar(db, QStringLiteral("SELECT value FROM settings WHERE key = ?"), {pictureSwapKey});
    const QStringList leftovers = root.entryList({oldPicturesPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : leftovers) {
        const QString token = name.mid(oldPicturesPrefix.size());
        if (committed.isValid() && committed.toString() == token) {
            QDir(root.filePath(name)).removeRecursively();
            continue;
        }
        // The rows were not replaced: the pictures moved aside are the ones they refer to.
        const QString restored = root.filePath(freshPicturesPrefix + token);
        if (QFileInfo::exists(media) && !QFileInfo::exists(restored) && !renameFolder(media, restored))
            throw FileSystemError(QStringLiteral("Moving %1 aside failed").arg(QDir::toNativeSeparators(media)));
        if (!renameFolder(root.filePath(name), media))
            throw FileSystemError(QStringLiteral("Moving %1 back failed").arg(QDir::toNativeSeparators(root.filePath(name))));
        QDir(restored).removeRecursively();
    }
    if (committed.isValid())
        sql::exec(db, QStringLiteral("DELETE FROM settings WHERE key = ?"), {pictureSwapKey});
    // Staged rows and pictures of a restore that never got applied: private data nobody needs.
    removeScratchLeftovers(root.path());
}

QString AppDatabase::restoreAsNewJournal(const QString& file, const std::optional<QByteArray>& key)
{
    if (isOpen())
        throw ArgumentError(QStringLiteral("The journal is open"));
    const QString journal = databaseFilePath();
    const QString media = QDir(storageRoot()).filePath(QStringLiteral("media"));
    const QString suffix = QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QStringList originals = {journal, journal + QStringLiteral("-wal"), journal + QStringLiteral("-shm"), media};

    QStringList movedAside;
    const auto putBack = [&] {
        for (const QString& original : std::as_const(movedAside))
            renameFolder(original + suffix, original);
    };
    const auto removeNewJournal = [&] {
        closeConnection();
        for (const QString& original : originals.mid(0, 3))
            QFile::remove(original);
        QDir(media).removeRecursively();
    };
    for (const QString& original : originals) {
        if (!QFileInfo::exists(original))
            continue;
        // rename() works on files and folders alike and never replaces an existing target.
        if (QFileInfo::exists(original + suffix) || !renameFolder(original, original + suffix)) {
            putBack();
            throw FileSystemError(QStringLiteral("Moving %1 aside failed").arg(QDir::toNativeSeparators(original)));
        }
        movedAside.append(original);
    }
    try {
        RestoreSource source = restoreSource(file);
        if (key)
            source.backupKey = key;
        PreparedRestore prepared = prepareRestore(source);
        applyRestore(prepared);
    } catch (...) {
        removeNewJournal();
        putBack();
        throw;
    }
    return movedAside.contains(journal) ? journal + suffix : QString();
}

BackupInfo AppDatabase::inspectBackup(const QString& file)
{
    return checkBackup(restoreSource(file));
}

void AppDatabase::restoreBackup(const QString& file)
{
    const RestoreSource source = restoreSource(file);
    checkBackup(source);
    // The safety backup of the current state comes before anything else that can fail.
    exportBackup();
    PreparedRestore prepared = prepareRestore(source);
    applyRestore(prepared);
}

} // namespace lorvane
