/*
 * Owns one SQLite connection per store object, to the journal or the demo file, and offers
 * settings and generic row access on it. Callers reach the connection through db(), which opens it
 * on first use: older data is copied into the storage folder, the file is checked, its schema
 * brought up to date and the starting rows seeded, and a failure closes it again. A store built
 * from workerAccess() skips that preparation and just opens the file the main store has already
 * prepared. The public writing methods finish with notifyChanged(), which raises a revision number
 * that listeners can follow.
 */
#include "data/app_database.h"

#include "core/platform.h"
#include "data/errors.h"
#include "data/kept_aggregates.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>
#include <atomic>
#include <utility>

namespace lorvane {

namespace {

const QString journalFileName = QStringLiteral("lorvane.sqlite");
const QString demoFileName = QStringLiteral("lorvane_demo.sqlite");

// Qt keeps connections in a process-wide list by name, and adding a name twice replaces the
// earlier connection. Several stores can exist at once (the main one, workers, the opener in
// prepareOpening()), so each takes its own number, starting with "lorvane-1". The counter is
// atomic because stores may be built on different threads.
QString uniqueConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("lorvane-%1").arg(++counter);
}

// The overview and ranking queries walk the person, rating and event indexes whole; with
// SQLite's default 2 MiB page cache a large journal's indexes are read from the file again on
// every query. 32 MiB holds them for a journal of many thousand persons; a small journal never
// fills it.
void useReadCache(const QSqlDatabase& database)
{
    // A negative value counts KiB, not pages: 32768 / 1024 = 32 MiB. SQLite keeps this setting for
    // the connection only, so both opening paths have to call this function.
    sql::exec(database, QStringLiteral("PRAGMA cache_size = -32768"));
}

// mkpath() also creates missing parents and succeeds when the folder already exists, so callers
// need no test of their own.
void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw FileSystemError(QStringLiteral("Der Ordner konnte nicht angelegt werden: ") + QDir::toNativeSeparators(path));
}

} // namespace

AppDatabase::AppDatabase(QString programFolder, QObject* parent)
    : QObject(parent), m_programFolder(std::move(programFolder)), m_connectionName(uniqueConnectionName())
{
}

// A non-empty m_workerFile is what marks a store as a worker: db() and storageRoot() both branch
// on it.
AppDatabase::AppDatabase(const WorkerAccess& access)
    : m_programFolder(access.programFolder), m_connectionName(uniqueConnectionName()), m_workerFile(access.databaseFile),
      m_demoMode(access.demoMode), m_clock(access.clock)
{
}

AppDatabase::WorkerAccess AppDatabase::workerAccess()
{
    // Opening first matters twice: databaseName() has no path before the connection exists, and a
    // worker neither creates nor upgrades the schema, so that must be done before the file name is
    // handed over.
    db();
    return {m_programFolder, m_database.databaseName(), m_demoMode, m_clock};
}

AppDatabase::~AppDatabase()
{
    closeConnection();
}

AppDatabase& AppDatabase::instance()
{
    // Created on the first call and held by pointer, so static destruction at program exit does
    // not run its destructor.
    static AppDatabase* store = new AppDatabase(platform::programFolder());
    return *store;
}

QString AppDatabase::newId()
{
    // 36 characters: hexadecimal digits with hyphens, without the braces Qt would add by default.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// ---- Storage folder ----

QString AppDatabase::storageRoot()
{
    // Asking for the path is not a pure read: on a store that is not a worker it can copy files
    // and therefore throw FileSystemError.
    const QString root = QDir(m_programFolder).filePath(QStringLiteral("portable_data"));
    // The UI thread's store copies older builds' data when it opens; a worker's only reads.
    if (m_workerFile.isEmpty())
        _migrateLegacyWindowsData(m_programFolder, root);
    return root;
}

// Copies instead of moving, so the old folder stays as it was. Only names listed here are taken
// over; anything else in the old folder is left behind.
void AppDatabase::_migrateLegacyWindowsData(const QString& programFolder, const QString& storageRoot)
{
    const QDir legacy(QDir(programFolder).filePath(QStringLiteral("data")));
    if (!legacy.exists())
        return;

    // In WAL mode, committed changes can still sit in the -wal file and not yet in the main file,
    // so the side files belong to the database and are copied with it.
    static const QStringList databaseFiles = {
        "lorvane.sqlite", "lorvane.sqlite-wal", "lorvane.sqlite-shm",
        "lorvane_demo.sqlite", "lorvane_demo.sqlite-wal", "lorvane_demo.sqlite-shm",
    };
    const QDir root(storageRoot);
    for (const QString& name : databaseFiles) {
        const QString source = legacy.filePath(name);
        const QString target = root.filePath(name);
        // QFile::copy() does not overwrite; it fails when the target exists. Without this test a
        // later opening would end in the error below.
        if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
            continue;
        makeFolder(storageRoot);
        if (!QFile::copy(source, target))
            throw FileSystemError(QStringLiteral("Kopieren fehlgeschlagen: %1 -> %2")
                                      .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
    }
    for (const QString& folder : {QStringLiteral("media"), QStringLiteral("backups")}) {
        const QString source = legacy.filePath(folder);
        const QString target = root.filePath(folder);
        // A folder is taken over only while the target does not exist; nothing is merged into one
        // that does.
        if (QFileInfo(source).isDir() && !QFileInfo::exists(target))
            _copyDirectory(source, target);
    }
}

void AppDatabase::_copyDirectory(const QString& source, const QString& target)
{
    makeFolder(target);
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString destination = QDir(target).filePath(entry.fileName());
        // Tested before isDir(), which follows links: a link pointing back to a parent folder
        // would otherwise make the recursion endless.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            _copyDirectory(entry.filePath(), destination);
        } else if (entry.isFile()) {
            if (!QFile::copy(entry.filePath(), destination))
                throw FileSystemError(QStringLiteral("Kopieren fehlgeschlagen: %1 -> %2")
                                          .arg(QDir::toNativeSeparators(entry.filePath()),
                                               QDir::toNativeSeparators(destination)));
        }
    }
}

QString AppDatabase::databaseFilePath()
{
    return QDir(storageRoot()).filePath(m_demoMode ? demoFileName : journalFileName);
}

// ---- Opening ----

QSqlDatabase AppDatabase::db()
{
    // The usual path once the store is open. The returned QSqlDatabase is a handle to the same
    // connection, so callers should not keep it beyond closeConnection().
    if (isOpen())
        return m_database;
    if (!m_workerFile.isEmpty())
        return openWorkerConnection();

    const QString root = storageRoot();
    makeFolder(root);
    // The cached column names describe the file as it was last opened. The next one may be the
    // other file or have an upgraded schema.
    m_columnCache.clear();
    // Assigned before the steps below, so that closeConnection() in the catch block has a
    // connection to close. After a failure the store is closed again and the next call repeats the
    // whole sequence.
    m_database = openConnection();
    try {
        _finishInterruptedRestore(m_database);
        // Done once per store object, not on each reopening. The flag is set after the call
        // returns, so a clean-up that throws is tried again next time.
        if (!m_exportLeftoversChecked) {
            _removeExportLeftovers();
            m_exportLeftoversChecked = true;
        }
        _seed(m_database);
        _seedInterviewQuestions(m_database);
        if (m_demoMode)
            _seedDemo(m_database);
        _backfillRewardPoints(m_database);
    } catch (...) {
        closeConnection();
        throw;
    }
    return m_database;
}

void AppDatabase::prepareOpening()
{
    // Runs the full opening on a temporary store with its own connection, which closes when this
    // function ends. The flag is reached only if that succeeded; it lets this store's next
    // openConnection() leave out the quick check.
    AppDatabase opener(m_programFolder);
    opener.m_demoMode = m_demoMode;
    opener.m_clock = m_clock;
    opener.db();
    m_openingPrepared = true;
}

QSqlDatabase AppDatabase::openConnection()
{
    const QString file = QDir(storageRoot()).filePath(m_demoMode ? demoFileName : journalFileName);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(file);
    if (!database.open()) {
        const QString reason = database.lastError().text();
        // This handle has to be released first: removeDatabase() expects that no QSqlDatabase
        // object still refers to the connection.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DatabaseError(QStringLiteral("Die Datenbankdatei konnte nicht geöffnet werden: %1 (%2)")
                                .arg(QDir::toNativeSeparators(file), reason));
    }

    try {
        // SQLite enforces foreign keys per connection and ignores this switch inside a
        // transaction, so it is set before one begins. The busy timeout comes before the first
        // read, so that a locked file is waited for up to 5 seconds.
        sql::exec(database, QStringLiteral("PRAGMA foreign_keys = ON"));
        sql::exec(database, QStringLiteral("PRAGMA busy_timeout = 5000"));
        // Any read proves that the file is a database before the journal mode is touched, and
        // a damaged journal is refused before a write can make it worse. The quick check reads
        // every page once: tens of milliseconds for a large journal.
        int storedVersion = 0;
        QString check;
        try {
            storedVersion = sql::scalar(database, QStringLiteral("PRAGMA user_version")).toInt();
            // The exchange uses the flag up: one prepared opening saves one check, and a later
            // reopening reads the pages again. Version 0, as in a newly created file, needs no
            // check either.
            const bool checked = std::exchange(m_openingPrepared, false);
            check = storedVersion == 0 || checked ? QStringLiteral("ok")
                                                  : sql::scalar(database, QStringLiteral("PRAGMA quick_check(1)")).toString();
        } catch (const DatabaseError& error) {
            // A failed read becomes the check result, so a file that is no database ends in the
            // same message as a damaged one.
            check = error.message();
        }
        if (check != u"ok")
            throw DatabaseError(QStringLiteral("Die Datenbankdatei ist beschädigt oder keine Datenbank: %1 (%2)")
                                    .arg(QDir::toNativeSeparators(file), check));
        sql::exec(database, QStringLiteral("PRAGMA journal_mode = WAL"));
        useReadCache(database);

        if (storedVersion != schemaVersion) {
            // The version number is written in the same transaction as the tables, so a file
            // cannot carry the new number with only part of the schema change.
            sql::Transaction transaction(database);
            if (storedVersion == 0)
                _create(database);
            else if (storedVersion < schemaVersion)
                _upgrade(database, storedVersion);
            sql::exec(database, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
            transaction.commit();
        }
        ensureLookupIndexes(database);
        keptAggregates::keep(database);
    } catch (...) {
        // m_database is not assigned yet, so closeConnection() would find nothing to close; the
        // local handle is cleaned up here.
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
    return database;
}

QSqlDatabase AppDatabase::openWorkerConnection()
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(m_workerFile);
    // Set as a connect option, before open(), so the waiting time already applies to the first
    // statement.
    m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_database.open()) {
        const QString reason = m_database.lastError().text();
        closeConnection();
        throw DatabaseError(QStringLiteral("Opening the database failed: %1 (%2)").arg(QDir::toNativeSeparators(m_workerFile), reason));
    }
    try {
        sql::exec(m_database, QStringLiteral("PRAGMA foreign_keys = ON"));
        useReadCache(m_database);
    } catch (...) {
        closeConnection();
        throw;
    }
    return m_database;
}

void AppDatabase::closeConnection()
{
    if (!m_database.isValid())
        return;
    m_database.close();
    // The member must let go of the connection before it is removed by name. An invalid m_database
    // afterwards makes a second call do nothing.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void AppDatabase::useDemoMode(bool enabled)
{
    if (enabled == m_demoMode)
        return;
    // The old file is closed while the flag still names it; db() then picks the file by the new
    // flag. If that fails, the previous mode is reopened and the first error passed on. Listeners
    // are told only after a successful switch.
    closeConnection();
    m_demoMode = enabled;
    try {
        db();
    } catch (...) {
        closeConnection();
        m_demoMode = !enabled;
        db();
        throw;
    }
    notifyChanged();
}

int AppDatabase::databaseSchemaVersion()
{
    return sql::scalar(db(), QStringLiteral("PRAGMA user_version")).toInt();
}

// ---- Settings ----

std::optional<QString> AppDatabase::setting(const QString& key)
{
    const QVariant value = sql::scalar(db(), QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key});
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool AppDatabase::settingIsOn(const QString& key)
{
    // Only the exact text "true" counts as on. A missing key compares unequal, so it reads as off,
    // and so do "True" and "1".
    return setting(key) == QStringLiteral("true");
}

void AppDatabase::setSetting(const QString& key, const QString& value)
{
    sql::exec(db(), QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"), {key, value});
    notifyChanged();
}

void AppDatabase::deleteSetting(const QString& key)
{
    sql::exec(db(), QStringLiteral("DELETE FROM settings WHERE key = ?"), {key});
    notifyChanged();
}

void AppDatabase::writeSettings(const QList<std::pair<QString, std::optional<QString>>>& changes)
{
    // All changes are committed together and announced once, after the commit, so listeners read
    // the finished state. An entry without a value deletes its key; if a key occurs twice, the
    // later entry wins.
    const QSqlDatabase database = db();
    sql::Transaction transaction(database);
    for (const auto& [key, value] : changes) {
        if (value)
            sql::exec(database, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"), {key, *value});
        else
            sql::exec(database, QStringLiteral("DELETE FROM settings WHERE key = ?"), {key});
    }
    transaction.commit();
    notifyChanged();
}

// ---- Generic operations ----

QStringList AppDatabase::columnNames(const QString& tableName)
{
    // A table name cannot be bound as a parameter and is placed in the SQL text, so only names
    // from the schema's list may pass.
    if (!tableNames().contains(tableName))
        throw ArgumentError(QStringLiteral("Unknown table: ") + tableName);
    auto cached = m_columnCache.constFind(tableName);
    if (cached != m_columnCache.constEnd())
        return *cached;
    // The name was checked against the schema's own list above.
    QStringList columns;
    for (const Row& row : sql::rows(db(), QStringLiteral("PRAGMA table_info(\"%1\")").arg(tableName)))
        columns.append(row.value(u"name").toString());
    m_columnCache.insert(tableName, columns);
    return columns;
}

Rows AppDatabase::table(const QString& name)
{
    if (!tableNames().contains(name))
        throw ArgumentError(QStringLiteral("Unknown table: ") + name);
    return sql::rows(db(), QStringLiteral("SELECT * FROM \"%1\"").arg(name));
}

void AppDatabase::update(const QString& tableName, const QString& id, const ColumnValues& values)
{
    _updateRow(db(), tableName, id, values);
    notifyChanged();
}

// Returns the number of rows matched; 0 means the id does not exist, which is not an error here.
// Column names go into the SQL text and are checked first, while values are bound. Two columns,
// name and notes, give SET "name" = ?, "notes" = ? WHERE id = ?.
int AppDatabase::_updateRow(const QSqlDatabase& db, const QString& tableName, const QString& id, const ColumnValues& values)
{
    const QStringList known = columnNames(tableName);
    if (!known.contains(QStringLiteral("id")))
        throw ArgumentError(QStringLiteral("Table has no id column: ") + tableName);
    if (values.isEmpty())
        throw ArgumentError(QStringLiteral("No columns to update in ") + tableName);

    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : values) {
        if (!known.contains(column))
            throw ArgumentError(QStringLiteral("Unknown column: %1.%2").arg(tableName, column));
        assignments.append(QStringLiteral("\"%1\" = ?").arg(column));
        params.append(value);
    }
    // The id belongs to the last placeholder, so it is appended after the column values.
    params.append(id);
    return sql::exec(db, QStringLiteral("UPDATE \"%1\" SET %2 WHERE id = ?").arg(tableName, assignments.join(u", ")), params)
        .numRowsAffected();
}

// ---- Change notification ----

void AppDatabase::notifyChanged()
{
    // Raised before the signal, so a slot called directly already sees the new number.
    ++m_revision;
    emit revisionChanged(m_revision);
}

} // namespace lorvane
