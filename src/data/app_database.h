#pragma once

#include "data/rewards/achievement_catalog.h"
#include "data/clock.h"
#include "data/evaluation/compatibility_profile.h"
#include "data/timeline/event_row.h"
#include "data/goals/goal_row.h"
#include "data/interview/interview_analysis.h"
#include "data/interview/interview_row.h"
#include "data/people/people_filter.h"
#include "data/people/person_note_row.h"
#include "data/people/person_row.h"
#include "data/evaluation/ranking_change.h"
#include "data/evaluation/ranking_profile.h"
#include "data/reference/reference_rows.h"
#include "data/rewards/reward_catalog.h"
#include "data/row.h"
#include "data/overview/timeline_digest.h"
#include "data/timeline/timeline_index.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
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
    // Switches to the demo file or back. When the other file cannot be opened, the store goes
    // back to the file it came from and rethrows the failure.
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
    // Several settings in one transaction: all are written or none. A value of none deletes
    // its key.
    void writeSettings(const QList<std::pair<QString, std::optional<QString>>>& changes);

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

    // ---- People: persons and what hangs on them (persons.cpp, person_ratings.cpp,
    //      person_custom_values.cpp, person_avatar.cpp, saved_filters.cpp, search.cpp) ----
    //
    // Only persons outside the trash appear in persons(), personById() and the person hits of
    // searchAll(); trashed persons appear only in trash(). Writers other than
    // updatePersonProfile() do not look at the trash.

    // Active persons whose name or notes contain query (trimmed; SQLite LIKE: ASCII letters
    // match either case, "%" and "_" act as wildcards; blank matches everyone), with status
    // name, score and the three counts, in the given order.
    QList<Person> persons(const QString& query = QString(), PersonOrder order = PersonOrder::RecentlyChanged);
    // The active person with this id (status name and score, no counts), or none.
    std::optional<Person> personById(const QString& personId);
    // Creates a person when values has no "id" or a null one, else updates every given column
    // of that person. Keys must be `persons` columns (ArgumentError otherwise). An alias that is
    // blank when creating or when given at all becomes "_anonymous_<id>". Returns the id.
    // Reward person_added or person_edited.
    QString savePerson(const ColumnValues& values);
    // The editor's values for an active person; fails with the StateError "Dieses Profil wurde
    // nicht gefunden oder ist gelöscht." for a missing or trashed one. Reward person_edited.
    void updatePersonProfile(const QString& personId, const PersonProfile& profile);
    // Trash: deleted_at = now / null (nothing else changes, no existence check), the trashed
    // persons newest deletion first, and the final delete, which takes the person's tags,
    // ratings, events, interview answers, snapshots and notes with it and unlinks its goals.
    void softDeletePerson(const QString& personId);
    void restorePerson(const QString& personId);
    QList<Person> trash();
    void purgePerson(const QString& personId);
    // favorite = 1/0 and updated_at = now.
    void toggleFavorite(const QString& personId, bool favorite);
    // Links (ignoring an existing link) or unlinks a tag.
    void togglePersonTag(const QString& personId, const QString& tagId, bool linked);
    // The person's tags by name.
    QList<Tag> tagsForPerson(const QString& personId);

    // Every active category by position with the person's stored value (none when unrated).
    QList<CategoryRating> ratingsFor(const QString& personId);
    // Replaces the person's rating in the category with a new row (new id, both timestamps
    // now). ArgumentError for a value that is not a finite number. Reward rating_saved.
    void saveRating(const QString& personId, const QString& categoryId, double value);

    // Active person fields by position.
    QList<CustomField> customFields();
    // Field id -> stored value for the person; a stored null reads as the empty text.
    QHash<QString, QString> customValues(const QString& personId);
    // Replaces the person's value of the field; the text is stored as given, none as null.
    void saveCustomValue(const QString& fieldId, const QString& personId, const std::optional<QString>& value);

    // Saved People-page filters, newest first.
    QList<SavedFilter> savedFilters();
    // Stores config under name (trimmed; ArgumentError when blank). Names need not be unique.
    QString saveFilter(const QString& name, const PeopleFilterConfig& config);
    void deleteSavedFilter(const QString& filterId);

    // Copies the picture into portable_data/media as "<person id><extension of the file name>"
    // (".jpg" when the name has none), replacing a file of that name, and stores its absolute
    // path in profile_image. A file that cannot be read or written raises a FileSystemError
    // and leaves the stored picture and the database as they were. Returns the stored path.
    QString copyAvatar(const QString& sourceFile, const QString& personId);

    // Persons (active), timeline events (also of trashed persons) and goals whose texts contain
    // text, matched like persons(): persons first, then goals, then events, each by title.
    QList<SearchHit> searchAll(const QString& text);

    // ---- Ranks (person_ranks.cpp; the ranking order is in ranking_order.h) ----

    // The active persons with a score, in ranking order (the rows of persons()).
    QList<Person> rankedPersons();
    // The 1-based place of the person among rankedPersons(), or none when it has no score or
    // is not active. Records nothing.
    std::optional<int> rankForPerson(const QString& personId);

    // ---- Evaluation: rankings, ranking profile, compatibility (rankings.cpp, ranking_texts.cpp,
    //      ranking_profile.cpp, compatibility.cpp) ----
    //
    // Scores and the ranking order are the person list's (rankedPersons()); nothing here
    // computes them again. The card texts and the chart commentary are free functions in
    // ranking_change.h.

    // The ranked persons in ranking order, each with its rank on the reference day of a
    // comparison over periodDays (ArgumentError below 1). First records today's ranking into
    // the daily history (ranks and scores of today, in one transaction; persons no longer
    // ranked keep today's earlier row). The reference day is the newest recorded day on or
    // before the local date periodDays × 24 hours ago; without one, previousRank and
    // historyDate are none for everyone. Recording raises no change notification (the page
    // reloads on every notification).
    QList<RankedPersonWithChange> rankingWithChanges(int periodDays);

    // Everything the ranking profile page reads for one person (see RankingProfileData).
    RankingProfileData rankingProfile(const QString& personId);

    // The person's negative events: 0 while they are switched off, else the stored number.
    int negativeEventCount(const QString& personId);
    // One profile per active person, best score first, then larger data basis; ties keep the
    // ranking order (unscored persons after the scored ones). Reads each table once for all
    // persons, never per person.
    QList<CompatibilityProfile> compatibilityAnalysis();

    // ---- Reference lists in stored order, for the editors' drop-downs (reference_lists.cpp) ----

    QList<Status> statuses();
    QList<Tag> tags();
    QList<EventType> eventTypes();

    // ---- Timeline (events.cpp) ----

    // Every event (or the person's), also of trashed persons, newest happened_at first, with
    // person name, masked contact flag, type name and tag names.
    QList<Event> events(const std::optional<QString>& personId = std::nullopt);
    // Inserts the event (title and description trimmed) and its tag links in one transaction.
    // ArgumentError for a blank title or a rating outside 1 to 5. Reward timeline_added.
    QString addEvent(const QString& personId, const EventInput& input, const QStringList& tagIds = {});
    // Sets type, title, description, happened_at and rating; person, creation time and tags
    // stay. Same checks as addEvent. Reward timeline_changed.
    void updateEvent(const QString& eventId, const EventInput& input);
    // Deletes the event and its tag links. Reward timeline_changed.
    void deleteEvent(const QString& eventId);

    // ---- Negative events and personal insiders (person_notes.cpp) ----
    //
    // A save writes the whole row under the given id (or a new one) with both timestamps now,
    // title and content trimmed (ArgumentError when either is blank), and returns the id.

    // The person's negative events, most recently saved first; empty while they are switched off.
    QList<NegativeEvent> negativeEventsForPerson(const QString& personId);
    // Reward negative_event_added (no id given) or negative_event_edited.
    QString saveNegativeEvent(const std::optional<QString>& id, const QString& personId, const QString& title,
                              const QString& content);
    void deleteNegativeEvent(const QString& id);
    // The person's insiders, most recently saved first (not gated by the setting).
    QList<PersonalInsider> personalInsidersForPerson(const QString& personId);
    // Reward insider_added (no id given) or insider_edited.
    QString savePersonalInsider(const std::optional<QString>& id, const QString& personId, const QString& title,
                                const QString& content);
    void deletePersonalInsider(const QString& id);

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
    // For a journal that cannot be opened (start-up): with the store closed, moves the database
    // file with its -wal and -shm files and the media folder aside under the suffix
    // ".damaged-{yyyyMMdd-HHmmss}", then restores the archive into a new journal. Returns the
    // kept database file's path (empty when there was none). On any failure the new journal is
    // removed and everything moved aside is put back; nothing is deleted or overwritten.
    QString restoreAsNewJournal(const QString& file);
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

    // ---- Configuration lists and custom fields (configuration_lists.cpp) ----

    // Appends an entry (new UUID, position = the table's former row count) to statuses,
    // event_types, rating_categories (weight 1, active, default scale) or lorvane_categories.
    // The name is trimmed; ArgumentError when it is blank or the table is none of these.
    QString insertCategory(const QString& tableName, const QString& name);
    // A new tag (id: the current time in microseconds since 1970 UTC, the next free value when
    // that is taken) with the trimmed name. StateError "Diesen Namen gibt es schon." when a tag
    // has that name; ArgumentError when it is blank.
    QString addTag(const QString& name);
    // Deletes an entry of tags, statuses, event_types or rating_categories; the database takes
    // a tag's links and a category's ratings with it. An entry still referenced (a status of a
    // person, a type of an event) is refused with the StateError "Dieser Eintrag wird noch
    // verwendet." and nothing changes.
    void deleteCategory(const QString& tableName, const QString& id);
    // Appends a person field (new UUID, scope "person", position = the number of person fields
    // before, active or not). The name is trimmed; ArgumentError when it is blank or the type is
    // none of customFieldTypes().
    QString addCustomField(const QString& name, const QString& fieldType);
    // The stored field types in the order the editors offer them: "Text", "Zahl", "Datum", "Ja/Nein".
    static const QStringList& customFieldTypes();

    // ---- Goal list page (goal_categories.cpp) ----

    // The goal categories in storage order, for the goal dialogs' drop-down.
    QList<LorvaneCategory> lorvaneCategories();

    // ---- Timeline page (timeline_index.cpp, events.cpp) ----

    // Every event of events(), in its order, with only what the timeline page filters, groups
    // and sizes its cards by: one read of events, persons and tag links.
    TimelineIndex timelineIndex();
    // The events with these rowids as events() gives them, by rowid; rowids of events that no
    // longer exist are left out.
    QHash<qint64, Event> eventsWithRowIds(const QList<qint64>& rowIds);

    // ---- Dashboard, statistics and achievements (dashboard.cpp, achievements.cpp) ----

    // The dashboard's four counts: "persons" (not in the trash), "events" (all), "favorites"
    // (favourites not in the trash) and "goals" (goals with status "erreicht").
    QHash<QString, int> dashboard();
    // The persons of persons() in ranking order with what the dashboard and the statistics
    // read of them: id, name, location, status (id and name), favourite mark, creation time,
    // contact flag and score. The other fields stay empty and the counts 0.
    QList<Person> overviewPersons();
    // The timeline figures of the dashboard and the statistics (see TimelineDigest) with the
    // first latestCount events; reads the events once and their timestamps through the index.
    TimelineDigest timelineDigest(int latestCount);
    // Counts per achievement metric (achievement_catalog.h), each table read once.
    AchievementMetrics achievements();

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
    static void ensureLookupIndexes(const QSqlDatabase& db);

    // seed.cpp
    void _seed(const QSqlDatabase& db);
    void _seedInterviewQuestions(const QSqlDatabase& db);
    void _seedDemo(const QSqlDatabase& db);

    // rewards.cpp
    void _reward(const QSqlDatabase& db, const QString& actionKey);
    void _backfillRewardPoints(const QSqlDatabase& db);

    // restore.cpp: puts pictures and rows of a restore a crash interrupted back together.
    void _finishInterruptedRestore(const QSqlDatabase& db);

    // goals.cpp
    QList<LorvaneGoal> _goals(const QString& condition, const QVariantList& params, bool withPersonName);
    void _replaceLorvaneTags(const QSqlDatabase& db, const QString& goalId, const QStringList& tagIds);

    static QString newId();

    // person_notes.cpp
    QList<PersonNote> _personNotes(const QString& table, const QString& personId);
    QString _savePersonNote(const QString& table, const std::optional<QString>& id, const QString& personId,
                            const QString& title, const QString& content, const QString& addedAction,
                            const QString& editedAction);
    void _deletePersonNote(const QString& table, const QString& id);

    QString m_programFolder;
    QString m_connectionName;
    QSqlDatabase m_database;
    bool m_demoMode = false;
    int m_revision = 0;
    Clock m_clock = systemNow;
    QHash<QString, QStringList> m_columnCache;
};

} // namespace lorvane
