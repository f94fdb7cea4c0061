#pragma once

#include "data/clock.h"
#include "data/reward_catalog.h"
#include "data/row.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lorvane {

// Ordered column -> value pairs for the generic one-row update.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// ---- Backups, restore and CSV import: types (backup.cpp, restore.cpp, csv_import.cpp) ----

// Progress of long work, called on the thread doing it: `done` of `total` units (bytes, or
// rows for the CSV import); `total` is 0 while it is not known yet. A UI forwards it to its
// own thread (for example with QMetaObject::invokeMethod and a queued connection).
using WorkProgress = std::function<void(qint64 done, qint64 total)>;

// What a verified backup archive holds.
struct BackupInfo {
    std::optional<QDateTime> createdAt;  // absent when missing or not an ISO-8601 date-time
    int schemaVersion = 0;               // 0 when missing
    qint64 recordCount = 0;              // rows over all members of "data"
    int mediaCount = 0;                  // picture entries
};

// One export, fixed on the UI thread; AppDatabase::writeBackup needs nothing else.
struct BackupExport {
    QString databaseFile;
    QString mediaFolder;
    QString backupsFolder;
    QString target;
    QString createdAt;
    qint64 modifiedSeconds = 0;  // entries' modification time
    bool automatic = false;      // prune to the ten newest automatic backups afterwards
};

// One archive to check or restore, with what the checks need to know about this journal.
struct RestoreSource {
    QString archive;
    QString databaseFile;
    QString storageRoot;
    QString mediaFolder;
    QHash<QString, QStringList> columns;  // the real columns of every backup table
    QHash<QString, QStringList> schema;   // their CREATE TABLE and CREATE INDEX statements
};

// A verified archive ready to apply: its rows staged in a scratch database and its pictures
// written into a fresh folder beside the media folder. Dropped without being applied, it
// removes both.
class PreparedRestore {
public:
    BackupInfo info;

private:
    friend class AppDatabase;
    struct Files;
    std::shared_ptr<Files> m_files;
};

// A persons CSV file read and parsed, its header found usable.
struct PersonsCsv {
    QList<QStringList> rows;  // header first
};

struct CsvImportResult {
    int imported = 0;
    int skipped = 0;
};

// The rows of a CSV text: commas separate cells, double quotes quote, empty lines vanish.
QList<QStringList> csvRows(const QString& text);

// The journal's single data store. It owns the one SQLite connection, the storage folder
// beside the program, the settings and the change counter; every query of the program is
// one of its methods, grouped by concern into the .cpp files of src/data.
//
// Failures travel as exceptions (errors.h): DatabaseError, FileSystemError, and StateError
// for refusals whose German message a screen shows unchanged.
class AppDatabase : public QObject {
    Q_OBJECT

public:
    static constexpr int schemaVersion = 13;

    // A store for the program living in programFolder; portable_data is created beside it.
    explicit AppDatabase(QString programFolder, QObject* parent = nullptr);
    ~AppDatabase() override;
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // The process-wide store for the running executable, created on first use.
    static AppDatabase& instance();

    // ---- Lifecycle and storage (database.cpp) ----

    // The open connection, opening, creating, upgrading and seeding it on the first request.
    QSqlDatabase db();
    bool isOpen() const { return m_database.isValid() && m_database.isOpen(); }

    const QString& programFolder() const { return m_programFolder; }
    // programFolder/portable_data; copies what older builds left in programFolder/data.
    QString storageRoot();
    // The database file in use (the demo file while demo mode is on).
    QString databaseFilePath();

    bool demoMode() const { return m_demoMode; }
    void useDemoMode(bool enabled);

    int databaseSchemaVersion();

    // ---- Time ----

    void setClock(Clock clock) { m_clock = std::move(clock); }
    TimePoint now() const { return m_clock(); }
    QString nowText() const { return localTimestamp(now()); }

    // ---- Settings ----

    std::optional<QString> setting(const QString& key);
    // A switch is on only when its value is exactly "true".
    bool settingIsOn(const QString& key);
    void setSetting(const QString& key, const QString& value);
    void deleteSetting(const QString& key);

    // ---- Generic operations (database.cpp) ----

    // Every row of one of the schema's tables, every column, in storage order.
    Rows table(const QString& name);
    // Sets the given columns of the row with this id; names must be the table's own.
    void update(const QString& tableName, const QString& id, const ColumnValues& values);
    // The schema's table names and a table's column names (for checking outside names).
    static const QStringList& tableNames();
    QStringList columnNames(const QString& tableName);

    // ---- Change notification ----

    int revision() const { return m_revision; }
    void notifyChanged();

    // ---- Rewards (rewards.cpp) ----

    RewardSummary rewardSummary();
    void buyEmblem(const QString& itemId);
    void equipEmblem(const std::optional<QString>& emblemId);
    void equipDesign(const std::optional<QString>& designId);
    void setStoreCheat(bool enabled);

    // ---- Backups, restore and CSV import (backup.cpp, restore.cpp, csv_import.cpp) ----
    //
    // Long work is split so the window stays responsive. The store's connection is used only
    // on the UI thread; the heavy halves (reading the journal through a second, read-only
    // connection, zipping, hashing, verifying, staging rows, writing pictures) touch no store
    // state and run in a worker, e.g. QtConcurrent::run + QFutureWatcher:
    //
    //   save:     BackupExport job = store.backupExport(false, path);          // UI thread
    //             worker: AppDatabase::writeBackup(job, progress)               // -> written file
    //   start:    if (auto job = store.automaticBackupExport()) worker: writeBackup(*job)
    //   restore:  RestoreSource source = store.restoreSource(file);             // UI thread
    //             worker: AppDatabase::checkBackup(source, progress)           // -> BackupInfo; confirm
    //             worker: AppDatabase::prepareRestore(source, progress)        // -> PreparedRestore
    //             BackupExport safety = store.backupExport();                  // UI thread
    //             worker: AppDatabase::writeBackup(safety, progress)           // the safety backup
    //             store.applyRestore(prepared);                                // UI thread, ~1 s at most
    //   CSV:      worker: AppDatabase::readPersonsCsv(file)                    // -> PersonsCsv
    //             store.importPersonsCsv(csv, progress);                       // UI thread
    //
    // A failure thrown in a worker arrives through QFuture as QUnhandledException; rethrow its
    // exception() to get the store's own error and message. The one-call forms run both halves
    // on the calling thread.

    // Writes one backup archive and returns its path: destinationPath, or
    // backups/auto_{millis}.lorvanebackup (automatic, then pruned to the ten newest automatic
    // backups) or backups/lorvane_{millis}.lorvanebackup.
    QString exportBackup(bool automatic = false, const std::optional<QString>& destinationPath = std::nullopt);
    BackupExport backupExport(bool automatic = false, const std::optional<QString>& destinationPath = std::nullopt);
    // Any thread. Pictures are streamed, memory stays small; the file appears only when complete.
    static QString writeBackup(const BackupExport& job, const WorkProgress& progress = {});
    // Backup files directly in the backups folder (achievements).
    int _backupCount();
    // The start-up task: an automatic backup when `automatic_backups` is "true". Returns the
    // written file, or nothing when switched off.
    std::optional<QString> automaticBackup();
    std::optional<BackupExport> automaticBackupExport();

    // Verifies an archive completely and tells what it holds. A defect throws StateError with
    // its German message; a file that is no readable ZIP archive throws FileSystemError.
    BackupInfo inspectBackup(const QString& file);
    // Verifies, writes the safety backup, replaces all data and pictures, notifies.
    void restoreBackup(const QString& file);
    RestoreSource restoreSource(const QString& file);
    // Any thread: the verification alone, and the verification that also stages the rows and
    // writes the pictures into a fresh folder (nothing the journal uses is touched).
    static BackupInfo checkBackup(const RestoreSource& source, const WorkProgress& progress = {});
    static PreparedRestore prepareRestore(const RestoreSource& source, const WorkProgress& progress = {});
    // UI thread: replaces every table in one transaction and swaps the pictures in; on any
    // failure the journal keeps its data and pictures. Then seeds the interview questions
    // and notifies.
    void applyRestore(PreparedRestore& prepared);

    // Creates one person per new name of a persons CSV file; names already used by a person
    // outside the trash are skipped (ASCII case ignored). Throws StateError without a usable header.
    CsvImportResult importPersonsCsv(const QString& file);
    // Any thread: reads (UTF-8 only, no NUL bytes), parses and checks the header.
    static PersonsCsv readPersonsCsv(const QString& file);
    // UI thread: commits about once per second of work; a failure keeps the persons inserted
    // before it. Progress in rows.
    CsvImportResult importPersonsCsv(const PersonsCsv& csv, const WorkProgress& progress = {});

signals:
    void revisionChanged(int revision);

private:
    // database.cpp
    QSqlDatabase openConnection();
    void _migrateLegacyWindowsData(const QString& programFolder, const QString& storageRoot);
    static void _copyDirectory(const QString& source, const QString& target);
    void closeConnection();

    // schema.cpp
    static void _create(const QSqlDatabase& db);
    static void _upgrade(const QSqlDatabase& db, int storedVersion);

    // seed.cpp
    void _seed(const QSqlDatabase& db);
    void _seedInterviewQuestions(const QSqlDatabase& db);
    void _seedDemo(const QSqlDatabase& db);

    // rewards.cpp
    void _reward(const QSqlDatabase& db, const QString& actionKey);
    void _backfillRewardPoints(const QSqlDatabase& db);

    static QString newId();

    QString m_programFolder;
    QString m_connectionName;
    QSqlDatabase m_database;
    bool m_demoMode = false;
    int m_revision = 0;
    Clock m_clock = systemNow;
    QHash<QString, QStringList> m_columnCache;
};

} // namespace lorvane
