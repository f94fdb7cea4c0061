#pragma once

#include "data/clock.h"
#include "data/reward_catalog.h"
#include "data/row.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace lorvane {

// Ordered column -> value pairs for the generic one-row update.
using ColumnValues = QList<std::pair<QString, QVariant>>;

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

    // ---- Updates (desktop_copy.cpp) ----

    // Copies the database file, checkpointed, to Desktop/Lorvane_vor_Update_{stamp}.sqlite
    // in the user's profile before an update that changes the schema; returns the copy.
    QString copyDatabaseToDesktop();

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
