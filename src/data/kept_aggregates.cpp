#include "data/kept_aggregates.h"

#include "data/evaluation/ranking_order.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace lorvane::keptAggregates {

namespace {

struct Trigger {
    QString name;
    QString event;
    QString body;
    QString condition = QString();
};

struct Kept {
    QString table;
    QString columns;
    QString definition;
    // The aggregate per person, of the persons whose id meets personFilter (all when empty).
    std::function<QString(const QString& personFilter)> aggregates;
};

const Kept scores = {
    QStringLiteral("person_scores"), QStringLiteral("person_id, rating_count, score"),
    QStringLiteral("person_id TEXT PRIMARY KEY, rating_count INTEGER NOT NULL, score REAL"),
    [](const QString& personFilter) {
        return rankingSql::ratingAggregates(personFilter.isEmpty() ? QString() : QStringLiteral("WHERE r.person_id ") + personFilter);
    }};

const Kept eventCounts = {
    QStringLiteral("person_event_counts"), QStringLiteral("person_id, events, rated, rating_sum"),
    QStringLiteral("person_id TEXT PRIMARY KEY, events INTEGER NOT NULL, rated INTEGER NOT NULL, rating_sum INTEGER NOT NULL"),
    [](const QString& personFilter) {
        return QStringLiteral("SELECT person_id, count(*) AS events, count(CASE WHEN rating BETWEEN 1 AND 5 THEN 1 END) AS rated,"
                              " coalesce(sum(CASE WHEN rating BETWEEN 1 AND 5 THEN rating END), 0) AS rating_sum"
                              " FROM events %1 GROUP BY person_id")
            .arg(personFilter.isEmpty() ? QString() : QStringLiteral("WHERE person_id ") + personFilter);
    }};

const QList<const Kept*> allKept = {&scores, &eventCounts};

QString fill(const Kept& kept, const QString& personFilter = QString())
{
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM (%3);").arg(kept.table, kept.columns, kept.aggregates(personFilter));
}

// The rows of the persons that personFilter (a condition on person_id) names go, and those
// persons that still have rows to aggregate get theirs back.
QString renew(const Kept& kept, const QString& personFilter)
{
    return QStringLiteral("DELETE FROM %1 WHERE person_id %2; ").arg(kept.table, personFilter) + fill(kept, personFilter);
}

// A category that changes weight, switches on or off, or appears or goes changes the scores
// but not the rating counts (which count ratings in any category). Nearly every rated person
// has a rating in each category, so all scores are weighed anew in place.
QString reweigh()
{
    return QStringLiteral("UPDATE person_scores SET score = %1;").arg(rankingSql::scoreOf(QStringLiteral("person_scores.person_id")));
}

// The triggers of a table whose rows belong to a person: a row added, changed in the columns
// the aggregate reads, or removed renews the person's aggregate (the former person's too when
// the row moves to another).
QList<Trigger> rowTriggers(const Kept& kept, const QString& prefix, const QString& table, const QString& columns)
{
    const QString oldPerson = QStringLiteral("= OLD.person_id");
    const QString newPerson = QStringLiteral("= NEW.person_id");
    return {
        {prefix + QStringLiteral("_added"), QStringLiteral("AFTER INSERT ON ") + table, renew(kept, newPerson)},
        {prefix + QStringLiteral("_changed"), QStringLiteral("AFTER UPDATE OF person_id, %1 ON %2").arg(columns, table),
         renew(kept, oldPerson + QStringLiteral(" AND OLD.person_id IS NOT NEW.person_id")) + renew(kept, newPerson)},
        {prefix + QStringLiteral("_removed"), QStringLiteral("AFTER DELETE ON ") + table, renew(kept, oldPerson)},
    };
}

const QList<Trigger>& triggers()
{
    static const QList<Trigger> all = [] {
        QList<Trigger> made = rowTriggers(scores, QStringLiteral("person_scores_rating"), QStringLiteral("ratings"),
                                          QStringLiteral("category_id, value"));
        made += {
            {QStringLiteral("person_scores_category_added"), QStringLiteral("AFTER INSERT ON rating_categories"), reweigh()},
            {QStringLiteral("person_scores_category_changed"), QStringLiteral("AFTER UPDATE OF id, weight, active ON rating_categories"),
             reweigh(), QStringLiteral("WHEN OLD.id IS NOT NEW.id OR OLD.weight IS NOT NEW.weight OR OLD.active IS NOT NEW.active")},
            {QStringLiteral("person_scores_category_removed"), QStringLiteral("AFTER DELETE ON rating_categories"), reweigh()},
        };
        made += rowTriggers(eventCounts, QStringLiteral("person_event_counts_event"), QStringLiteral("events"), QStringLiteral("rating"));
        return made;
    }();
    return all;
}

// Every table and trigger by name, with the statement that makes it.
const QList<std::pair<QString, QString>>& definitions()
{
    static const QList<std::pair<QString, QString>> all = [] {
        QList<std::pair<QString, QString>> made;
        for (const Kept* kept : allKept)
            made.append({kept->table, QStringLiteral("CREATE TABLE %1 (%2) WITHOUT ROWID").arg(kept->table, kept->definition)});
        for (const Trigger& trigger : triggers())
            made.append({trigger.name, QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW %3 BEGIN %4 END")
                                           .arg(trigger.name, trigger.event, trigger.condition, trigger.body)});
        return made;
    }();
    return all;
}

// Whether the journal holds every table and trigger exactly as this build makes them; SQLite
// keeps each one's statement as it was given.
bool isKept(const QSqlDatabase& db)
{
    QHash<QString, QString> stored;
    QSqlQuery query = sql::exec(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'trigger')"));
    while (query.next())
        stored.insert(values::text(query.value(0)), values::text(query.value(1)));
    return std::ranges::all_of(definitions(), [&stored](const auto& definition) {
        return stored.value(definition.first) == definition.second;
    });
}

} // namespace

void drop(const QSqlDatabase& db)
{
    for (const Trigger& trigger : triggers())
        sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger.name));
    for (const Kept* kept : allKept)
        sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(kept->table));
}

void keep(const QSqlDatabase& db)
{
    if (isKept(db))
        return;
    sql::Savepoint savepoint(db, QStringLiteral("kept_aggregates"));
    // A part left over (a trigger lost with a rebuilt table, say) says nothing about the rest.
    drop(db);
    for (const auto& [name, statement] : definitions())
        sql::exec(db, statement);
    for (const Kept* kept : allKept)
        sql::exec(db, fill(*kept));
    savepoint.release();
}

} // namespace lorvane::keptAggregates
