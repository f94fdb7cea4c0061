#pragma once

#include "data/overview/timeline_digest.h"

#include <QDate>
#include <QSqlDatabase>

// The parts of the timeline digest, for the store's overview queries: each reads only what its
// figure needs, through the indexes.
namespace lorvane {

struct EventTotals {
    int events = 0;
    std::optional<double> averageRating;
    int activePersonsWithEvents = 0;
    std::optional<NameCount> mostEncounters;  // only when asked for
};
EventTotals eventTotals(const QSqlDatabase& db, bool withMostEncounters);

// Valid events in the month of today.
int eventsInMonth(const QSqlDatabase& db, const QDate& today);
// The distinct years of the valid events, ascending.
QList<int> activeYears(const QSqlDatabase& db);
// The first count events in timeline order.
QList<Event> latestEvents(const QSqlDatabase& db, bool contactFlagShown, int count);

} // namespace lorvane
