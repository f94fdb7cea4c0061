/*
 * Narrows, orders and groups event rows already in memory. filterTimeline turns the filter's dates
 * into instants once, puts each event through passes and then sorts by rating if asked.
 * timelinePersons and timelineYears each make one pass and keep first-appearance order, so their
 * newest-first result rests on the order of the list they are given.
 */
#include "data/timeline/timeline_filter.h"

#include "data/values/timestamp.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace lorvane {

namespace {

QDateTime startOfDay(const QDate& day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

bool passes(const Event& event, const TimelineFilter& filter, const std::optional<QDateTime>& from,
            const std::optional<QDateTime>& to)
{
    if (filter.personId && event.personId != *filter.personId)
        return false;
    // An unrated event fails a minimum of 1 but passes a minimum of 0.
    if (filter.minRating && event.rating.value_or(0) < *filter.minRating)
        return false;
    // Returning before the parse saves time and keeps events with an unreadable date visible while
    // no bound is set.
    if (!from && !to)
        return true;
    const std::optional<QDateTime> date = parseLocalTimestamp(event.happenedAt);
    if (!date)
        return false;
    if (from && *date < *from)
        return false;
    return !to || *date <= *to;
}

} // namespace

QList<Event> filterTimeline(const QList<Event>& events, const TimelineFilter& filter)
{
    const std::optional<QDateTime> from = filter.fromDate ? std::optional(startOfDay(*filter.fromDate)) : std::nullopt;
    const std::optional<QDateTime> to = filter.toDate ? std::optional(startOfDay(*filter.toDate)) : std::nullopt;
    QList<Event> shown;
    for (const Event& event : events) {
        if (passes(event, filter, from, to))
            shown.append(event);
    }
    if (filter.sortByRating) {
        // std::sort would not promise to keep the date order among equal ratings.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Event& a, const Event& b) { return a.rating.value_or(0) > b.rating.value_or(0); });
    }
    return shown;
}

QList<TimelinePerson> timelinePersons(const QList<Event>& events)
{
    QList<TimelinePerson> persons;
    QSet<QString> seen;
    for (const Event& event : events) {
        if (!seen.contains(event.personId)) {
            seen.insert(event.personId);
            persons.append({event.personId, event.personName});
        }
    }
    return persons;
}

QList<TimelineYear> timelineYears(const QList<Event>& events)
{
    QList<TimelineYear> years;
    // Holds positions, not pointers, because appending to years may move its elements. Events of
    // 2025, 2024 and 2025 go to groups 0, 1 and 0.
    QHash<QString, qsizetype> indexOfYear;
    for (const Event& event : events) {
        const QString year = event.happenedAt.left(4);
        auto found = indexOfYear.constFind(year);
        if (found == indexOfYear.constEnd()) {
            found = indexOfYear.insert(year, years.size());
            years.append({year, {}});
        }
        years[*found].events.append(event);
    }
    return years;
}

} // namespace lorvane
