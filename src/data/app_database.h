#pragma once

#include "data/clock.h"
#include "data/goal_row.h"
#include "data/interview_analysis.h"
#include "data/interview_row.h"
#include "data/reward_catalog.h"
#include "data/row.h"

#include <QHash>
#include <QObject>
#include <QSet>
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

    // ---- Goal list "Lorvane" (goals.cpp) ----

    // Every goal with category name, person name and tags, newest first (created_at).
    QList<LorvaneGoal> lorvane();
    // The goals linked to one person, newest first, without the person name.
    QList<LorvaneGoal> lorvaneForPerson(const QString& personId);
    // A new goal with status "Idee" and its tags; reward "lorvane_added". A blank title is
    // ignored silently (nothing stored, none returned); otherwise the new goal's id.
    std::optional<QString> addLorvane(const LorvaneGoalDraft& draft);
    // Saves the edit dialog: the columns through the generic row update (status "erreicht",
    // progress 100 and completed_at = now when reached, else "aktiv", 0 and no completed_at),
    // then the goal's tags replaced by the draft's. No reward. A blank title is ignored
    // silently; a goal that no longer exists is refused with a StateError.
    void editLorvane(const QString& goalId, const LorvaneGoalDraft& draft, bool reached);
    // Deletes the goal and its tag links; reward "lorvane_changed" (none when no goal had that id).
    void deleteLorvane(const QString& goalId);
    // The persons the goal dialogs' person selector offers (see searchLorvanePersons).
    QList<LorvanePersonChoice> lorvanePersonChoices();

    // One-time conversion of goals of older builds that used percentages (start task):
    //   if (!lorvaneProgressMigrationDone()) {
    //       goals = legacyLorvaneProgress();            // the part that needs no answer
    //       ticked = goals empty ? {} : the dialog's ticked ids;
    //       migrateLegacyLorvaneProgress(ticked);      // converts the rest, stores the marker
    //   }
    bool lorvaneProgressMigrationDone();
    // Goals with progress >= 100 become reached (completed_at = now) unless they already are;
    // progress <= 0 becomes 0. Returns the goals with 0 < progress < 100, newest first.
    QList<LegacyLorvaneGoal> legacyLorvaneProgress();
    // Every goal with 0 < progress < 100 becomes reached (progress 100, completed_at = now)
    // when its id is ticked, else "aktiv" with progress 0 and no completed_at; then the
    // marker lorvane_progress_migration_084_done = "true". One transaction.
    void migrateLegacyLorvaneProgress(const QSet<QString>& tickedGoalIds);

    // ---- Interview (interview.cpp) ----

    // The active questions by position.
    QList<InterviewQuestion> interviewQuestions();
    // One row per active question by position with the person's answer, if any.
    QList<InterviewAnswer> interviewAnswersForPerson(const QString& personId);
    // Trims the text; a blank text without rating removes the person's answer, anything else
    // replaces it (new id, updated_at = now). Reward "interview_saved" either way. A rating
    // outside 1 … 5 is refused with an ArgumentError.
    void saveInterviewAnswer(const QString& personId, const QString& questionId, const QString& text,
                             std::optional<int> rating);
    // Average stars per person and per category (see InterviewAnalysis); reads persons,
    // questions and answers once each.
    InterviewAnalysis interviewAnalysis();

signals:
    void revisionChanged(int revision);

private:
    // database.cpp
    QSqlDatabase openConnection();
    void _migrateLegacyWindowsData(const QString& programFolder, const QString& storageRoot);
    static void _copyDirectory(const QString& source, const QString& target);
    void closeConnection();
    // The generic update without the change notification; returns the number of rows changed.
    int _updateRow(const QSqlDatabase& db, const QString& tableName, const QString& id, const ColumnValues& values);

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

    // goals.cpp
    QList<LorvaneGoal> _goals(const QString& condition, const QVariantList& params, bool withPersonName);
    void _replaceLorvaneTags(const QSqlDatabase& db, const QString& goalId, const QStringList& tagIds);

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
