// The achievement metrics: counted afresh on every request, each table read once.
#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

namespace {

// The characters a trimmed text loses at either end (as QString::trimmed() sees white space).
const QString blank = QStringLiteral(
    "char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202,"
    " 8232, 8233, 8239, 8287, 12288)");

// The counts of one statement's single row under the given keys.
void readCounts(const QSqlDatabase& db, const QString& statement, const QStringList& keys, AchievementMetrics& metrics)
{
    QSqlQuery query = sql::exec(db, statement);
    query.next();
    for (int i = 0; i < keys.size(); ++i)
        metrics.insert(keys.at(i), int(values::integer(query.value(i))));
}

} // namespace

AchievementMetrics AppDatabase::achievements()
{
    const QSqlDatabase database = db();
    AchievementMetrics metrics;
    // The dashboard's counts come from the same passes over persons, events and goals.
    readCounts(database, QStringLiteral(
        "SELECT count(*), coalesce(sum(favorite = 1), 0), coalesce(sum(trim(profile_image, %1) <> ''), 0),"
        " coalesce(sum(trim(notes, %1) <> ''), 0) FROM persons WHERE deleted_at IS NULL").arg(blank),
        {QStringLiteral("profiles"), QStringLiteral("favorites"), QStringLiteral("images"), QStringLiteral("notes")}, metrics);
    readCounts(database, QStringLiteral("SELECT count(*), count(rating) FROM events"),
               {QStringLiteral("events"), QStringLiteral("eventRatings")}, metrics);
    readCounts(database, QStringLiteral("SELECT count(*) FROM lorvane_entries WHERE status = 'erreicht'"), {QStringLiteral("goals")},
               metrics);
    metrics.insert(QStringLiteral("backups"), _backupCount());
    readCounts(database, QStringLiteral("SELECT count(*), count(DISTINCT person_id) FROM ratings"),
               {QStringLiteral("ratings"), QStringLiteral("ratedProfiles")}, metrics);
    readCounts(database, QStringLiteral("SELECT count(*) FROM tags"), {QStringLiteral("tags")}, metrics);
    readCounts(database, QStringLiteral("SELECT count(*) FROM custom_fields WHERE active = 1"), {QStringLiteral("customFields")},
               metrics);
    readCounts(database, QStringLiteral("SELECT count(*) FROM interview_answers"), {QStringLiteral("interviews")}, metrics);
    readCounts(database, QStringLiteral(
        "SELECT count(DISTINCT pt.person_id) FROM person_tags pt JOIN persons p ON p.id = pt.person_id"
        " WHERE p.deleted_at IS NULL"),
        {QStringLiteral("taggedProfiles")}, metrics);
    return metrics;
}

} // namespace lorvane
