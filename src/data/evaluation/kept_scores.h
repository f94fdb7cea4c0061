#pragma once

#include <QSqlDatabase>

// Every person's rating count and score, kept by the journal itself in `person_scores`: triggers
// on `ratings` and `rating_categories` renew a person's row whenever what it is made of changes,
// so lists and figures read 8,000 scores instead of weighing 56,000 ratings on every load. The
// table holds nothing of its own; backups leave it out and it is rebuilt when missing.
namespace lorvane::keptScores {

// Makes the table and its triggers and fills it, unless all of them are already there. Runs
// at every opening; safe inside or outside a transaction.
void keep(const QSqlDatabase& db);

// Removes the table and its triggers, so that a bulk copy of whole tables runs without them;
// the caller keeps them again (keep) in the same transaction.
void drop(const QSqlDatabase& db);

} // namespace lorvane::keptScores
