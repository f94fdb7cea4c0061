#pragma once

#include <QSqlDatabase>

// Per-person aggregates kept by the journal itself, so that lists and figures read one row per
// person instead of weighing 56,000 ratings or counting 100,000 events on every load. Triggers
// on the tables they are made of renew a person's row whenever one of its rows changes. The
// tables hold nothing of their own: backups leave them out, and they are made anew when a part
// of them is missing or was defined otherwise.
//   person_scores: person_id, rating_count, score (as rankingSql::ratingAggregates has them)
//   person_event_counts: person_id, events, rated (rating 1 to 5), rating_sum (of those ratings)
// Rows are kept by person id, whether or not the person row exists.
namespace lorvane::keptAggregates {

// Makes the tables and their triggers and fills them, unless all of them are already there as
// this build defines them. Runs at every opening; safe inside or outside a transaction.
void keep(const QSqlDatabase& db);

// Removes the tables and their triggers, so that a bulk copy of whole tables runs without them;
// the caller keeps them again (keep) in the same transaction.
void drop(const QSqlDatabase& db);

} // namespace lorvane::keptAggregates
