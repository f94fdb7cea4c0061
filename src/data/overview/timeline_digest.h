#pragma once

#include "data/timeline/event_row.h"

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// A person name with its number of timeline events.
struct NameCount {
    QString name;
    int count = 0;
};

// What the dashboard and the statistics read from the whole timeline (every event, also of
// persons in the trash, as events() lists them), computed by the store without loading every
// event.
struct TimelineDigest {
    int eventCount = 0;
    // Events whose happened_at is a valid date and time in the clock's calendar month and year.
    int eventsThisMonth = 0;
    // Mean of the ratings of the events that have one; none when no event has one.
    std::optional<double> averageRating;
    // The distinct years of the events with a valid happened_at, ascending.
    QList<int> activeYears;
    // The person name (a missing one counts as "Ohne Namen") with the most events; equal names
    // count together; on equal counts the name whose event comes first in the timeline order.
    // None without events.
    std::optional<NameCount> mostEncounters;
    // Persons outside the trash with at least one event.
    int activePersonsWithEvents = 0;
    // The first events of the timeline order (newest happened_at first), with id, person id,
    // happened_at, title, rating, person name and contact flag.
    QList<Event> latest;
};

} // namespace lorvane
