#include "data/evaluation/ranking_order.h"

namespace lorvane::rankingSql {

QString ratingAggregates(const QString& where)
{
    // The left join keeps ratings whose category is gone in the count, as a count over the
    // person's own rows would.
    return QStringLiteral(
        "SELECT r.person_id AS person_id, count(*) AS rating_count,"
        " sum(CASE WHEN c.active = 1 THEN r.value * c.weight END)"
        "   / nullif(sum(CASE WHEN c.active = 1 THEN c.weight END), 0) AS score"
        " FROM ratings r LEFT JOIN rating_categories c ON c.id = r.category_id %1"
        " GROUP BY r.person_id").arg(where);
}

QString orderBy(const QString& personAlias, const QString& scoreExpression)
{
    return QStringLiteral("%2 IS NULL, %2 DESC, %1.favorite DESC, lower(coalesce(%1.name, '')) ASC, %1.id ASC")
        .arg(personAlias, scoreExpression);
}

} // namespace lorvane::rankingSql
