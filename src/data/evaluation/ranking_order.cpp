#include "data/evaluation/ranking_order.h"

namespace lorvane::rankingSql {

namespace {

// A score over the ratings r of one or more persons with their categories c. The left join
// keeps ratings whose category is gone in the count, as a count over the person's own rows would.
const QString ratedCategories = QStringLiteral("ratings r LEFT JOIN rating_categories c ON c.id = r.category_id");
const QString weightedScore = QStringLiteral(
    "sum(CASE WHEN c.active = 1 THEN r.value * c.weight END) / nullif(sum(CASE WHEN c.active = 1 THEN c.weight END), 0)");

} // namespace

QString ratingAggregates(const QString& where)
{
    return QStringLiteral("SELECT r.person_id AS person_id, count(*) AS rating_count, %1 AS score FROM %2 %3 GROUP BY r.person_id")
        .arg(weightedScore, ratedCategories, where);
}

QString scoreOf(const QString& personId)
{
    return QStringLiteral("(SELECT %1 FROM %2 WHERE r.person_id = %3)").arg(weightedScore, ratedCategories, personId);
}

QString allScores()
{
    return QStringLiteral("SELECT person_id, rating_count, score FROM person_scores");
}

QString orderBy(const QString& personAlias, const QString& scoreExpression)
{
    return QStringLiteral("%2 IS NULL, %2 DESC, %1.favorite DESC, lower(coalesce(%1.name, '')) ASC, %1.id ASC")
        .arg(personAlias, scoreExpression);
}

} // namespace lorvane::rankingSql
