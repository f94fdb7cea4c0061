#pragma once

#include <QString>

// The SQL shared by every query that scores or ranks persons, so that the person list, the
// rank look-up and the rankings agree to the last tie.
namespace lorvane::rankingSql {

// One pass over `ratings` grouped by person: person_id, rating_count (ratings in any
// category) and score = sum(value * weight) / nullif(sum(weight), 0) over the ratings in
// active categories (null without any, or when their weights add up to 0). where, when given,
// is a WHERE clause over ratings r (e.g. "WHERE r.person_id = ?") that narrows the pass.
QString ratingAggregates(const QString& where = QString());

// The score alone of the person whose id the SQL expression personId gives, as a sub-select.
QString scoreOf(const QString& personId);

// The same columns for every rated person, as the journal keeps them (keptAggregates): read
// without weighing the ratings again.
QString allScores();

// The ranking order as ORDER BY terms for a persons table alias and a score expression:
// score descending with unscored persons last, then favourites first, then the name lower-cased
// (SQLite's lower(): ASCII letters only; no name counts as empty), then the id.
QString orderBy(const QString& personAlias, const QString& scoreExpression);

} // namespace lorvane::rankingSql
