// Ranked persons and the rank look-up; the order itself is rankingSql::orderBy.
#include "data/app_database.h"

#include "data/evaluation/ranking_order.h"
#include "data/sql.h"

namespace lorvane {

QList<Person> AppDatabase::rankedPersons()
{
    QList<Person> ranked = persons(QString(), PersonOrder::Ranking);
    // Unscored persons sort last, so they are a tail to cut off.
    while (!ranked.isEmpty() && !ranked.last().score)
        ranked.removeLast();
    return ranked;
}

std::optional<int> AppDatabase::rankForPerson(const QString& personId)
{
    // Only ids: the detail page asks on every rebuild, and the counts of the full list are not needed.
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT p.id FROM persons p JOIN (%1) ra ON ra.person_id = p.id"
        " WHERE p.deleted_at IS NULL AND ra.score IS NOT NULL ORDER BY %2")
        .arg(rankingSql::allScores(), rankingSql::orderBy(QStringLiteral("p"), QStringLiteral("ra.score"))));
    for (int rank = 1; query.next(); ++rank) {
        if (query.value(0).toString() == personId)
            return rank;
    }
    return std::nullopt;
}

} // namespace lorvane
