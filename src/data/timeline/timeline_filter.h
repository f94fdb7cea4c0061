#pragma once

#include "data/timeline/event_row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// The timeline page's filter over the rows of events() (newest first).
struct TimelineFilter {
    std::optional<QString> personId;  // only this person's events
    std::optional<int> minRating;     // only events rated at least this (unrated counts as 0)
    // Date bounds are instants at the start of their day: an event later on toDate's day is
    // outside, one at 00:00 of that day inside. An event whose date does not parse is hidden
    // while either bound is set.
    std::optional<QDate> fromDate;
    std::optional<QDate> toDate;
    bool sortByRating = false;        // best rated first; equal ratings keep the date order

    bool operator==(const TimelineFilter&) const = default;
};

// The events that pass the filter, in date order or, with sortByRating, by rating.
QList<Event> filterTimeline(const QList<Event>& events, const TimelineFilter& filter);

// One choice per person, in the order of the person's first (newest) event.
struct TimelinePerson {
    QString personId;
    QString personName;
};
QList<TimelinePerson> timelinePersons(const QList<Event>& events);

// Events gathered by year (the first 4 characters of happened_at), the groups in the order of
// their first event.
struct TimelineYear {
    QString year;
    QList<Event> events;
};
QList<TimelineYear> timelineYears(const QList<Event>& events);

} // namespace lorvane
