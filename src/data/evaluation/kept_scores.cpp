#include "data/evaluation/kept_scores.h"

#include "data/evaluation/ranking_order.h"
#include "data/sql.h"

#include <QStringList>

namespace lorvane::keptScores {

namespace {

const QString table = QStringLiteral("person_scores");

// Renews the rows of the persons that personFilter (a condition on person_id) names: the old
// rows go, and the persons that still have ratings get theirs back, computed as the ranking
// computes them.
QString renew(const QString& personFilter)
{
    return QStringLiteral(
        "DELETE FROM person_scores WHERE person_id %1;"
        " INSERT INTO person_scores (person_id, rating_count, score)"
        " SELECT person_id, rating_count, score FROM (%2);")
        .arg(personFilter, rankingSql::ratingAggregates(QStringLiteral("WHERE r.person_id ") + personFilter));
}

// A category that changes weight, switches on or off, or appears or goes changes the scores
// but not the rating counts (which count ratings in any category). Nearly every rated person
// has a rating in each category, so all scores are weighed anew in place.
QString reweigh()
{
    return QStringLiteral("UPDATE person_scores SET score = %1;").arg(rankingSql::scoreOf(QStringLiteral("person_scores.person_id")));
}

struct Trigger {
    QString name;
    QString event;
    QString body;
    QString condition = QString();
};

const QList<Trigger>& triggers()
{
    static const QList<Trigger> all = {
        {QStringLiteral("person_scores_rating_added"), QStringLiteral("AFTER INSERT ON ratings"),
         renew(QStringLiteral("= NEW.person_id"))},
        {QStringLiteral("person_scores_rating_changed"), QStringLiteral("AFTER UPDATE OF person_id, category_id, value ON ratings"),
         renew(QStringLiteral("= OLD.person_id")) + renew(QStringLiteral("= NEW.person_id"))},
        {QStringLiteral("person_scores_rating_removed"), QStringLiteral("AFTER DELETE ON ratings"),
         renew(QStringLiteral("= OLD.person_id"))},
        {QStringLiteral("person_scores_category_added"), QStringLiteral("AFTER INSERT ON rating_categories"),
         reweigh()},
        {QStringLiteral("person_scores_category_changed"),
         QStringLiteral("AFTER UPDATE OF id, weight, active ON rating_categories"), reweigh(),
         QStringLiteral("WHEN OLD.id IS NOT NEW.id OR OLD.weight IS NOT NEW.weight OR OLD.active IS NOT NEW.active")},
        {QStringLiteral("person_scores_category_removed"), QStringLiteral("AFTER DELETE ON rating_categories"),
         reweigh()},
    };
    return all;
}

bool isKept(const QSqlDatabase& db)
{
    QStringList names{table};
    QVariantList params{table};
    for (const Trigger& trigger : triggers()) {
        names.append(trigger.name);
        params.append(trigger.name);
    }
    const qint64 present = sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (%1)")
                                               .arg(QStringList(names.size(), QStringLiteral("?")).join(u',')),
                                       params).toLongLong();
    return present == names.size();
}

// A savepoint nests inside the caller's transaction and is a transaction of its own outside one.
class Savepoint {
public:
    explicit Savepoint(QSqlDatabase db) : m_db(std::move(db)) { sql::exec(m_db, QStringLiteral("SAVEPOINT kept_scores")); }
    ~Savepoint()
    {
        if (m_open) {
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO kept_scores"));
            QSqlQuery(m_db).exec(QStringLiteral("RELEASE kept_scores"));
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release()
    {
        sql::exec(m_db, QStringLiteral("RELEASE kept_scores"));
        m_open = false;
    }

private:
    QSqlDatabase m_db;
    bool m_open = true;
};

} // namespace

void drop(const QSqlDatabase& db)
{
    for (const Trigger& trigger : triggers())
        sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger.name));
    sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
}

void keep(const QSqlDatabase& db)
{
    if (isKept(db))
        return;
    Savepoint savepoint(db);
    // A part left over (a trigger lost with a rebuilt table, say) says nothing about the rest.
    drop(db);
    sql::exec(db, QStringLiteral("CREATE TABLE person_scores (person_id TEXT PRIMARY KEY, rating_count INTEGER NOT NULL, score REAL)"
                                 " WITHOUT ROWID"));
    sql::exec(db, QStringLiteral("INSERT INTO person_scores (person_id, rating_count, score)"
                                 " SELECT person_id, rating_count, score FROM (%1)").arg(rankingSql::ratingAggregates()));
    for (const Trigger& trigger : triggers())
        sql::exec(db, QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW %3 BEGIN %4 END")
                          .arg(trigger.name, trigger.event, trigger.condition, trigger.body));
    savepoint.release();
}

} // namespace lorvane::keptScores
