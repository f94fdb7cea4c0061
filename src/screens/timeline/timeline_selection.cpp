/*
 * Answers which index entries a filter shows and in what order, working on positions rather than
 * copies of the entries. shown() tests each entry, and for date bounds asks sideOf(), which
 * decides from a cached wall clock time where it can and compares real local instants near the
 * bound. timelineGroups() then gathers the resulting positions by year. The index passed to
 * setIndex() must stay alive while the selection is in use.
 */
#include "screens/timeline/timeline_selection.h"

#include "data/values/timestamp.h"

#include <algorithm>

namespace lorvane {

namespace {

constexpr qint64 msecsPerDay = 86400000;

// Ignores time zones, so the result compares only with values made the same way. 01:00 on Julian
// day 10 gives 10 * 86400000 + 3600000 = 867600000.
qint64 wallClockMsecs(const QDate& date, const QTime& time)
{
    return date.toJulianDay() * msecsPerDay + time.msecsSinceStartOfDay();
}

} // namespace

void TimelineSelection::setIndex(const TimelineIndex* index)
{
    m_index = index;
    // The cache is sized only when empty. Left filled, it would answer for the new index with the
    // old entries' times.
    m_wallClocks.clear();
}

const TimelineSelection::WallClock& TimelineSelection::wallClockOf(int entry)
{
    if (m_wallClocks.empty())
        m_wallClocks.resize(static_cast<size_t>(m_index->entries.size()));
    WallClock& clock = m_wallClocks[static_cast<size_t>(entry)];
    if (!clock.read) {
        // Marked before parsing, so a text that cannot be read is not tried again; valid then
        // stays false.
        clock.read = true;
        const QString& text = m_index->entries.at(entry).happenedAt;
        // The stored form needs no time zone to be compared far from a bound.
        if (const auto parts = storedTimestampParts(text)) {
            // A text in the stored form with an impossible date or time ends here as invalid; the
            // second parser is not asked.
            clock.valid = parts->first.isValid() && parts->second.isValid();
            if (clock.valid)
                clock.msecs = wallClockMsecs(parts->first, parts->second);
        } else if (const std::optional<QDateTime> date = parseLocalTimestamp(text)) {
            clock.valid = true;
            clock.msecs = wallClockMsecs(date->date(), date->time());
        }
    }
    return clock;
}

std::optional<TimelineSelection::Side> TimelineSelection::sideOf(int entry, const QDate& bound)
{
    const WallClock& clock = wallClockOf(entry);
    if (!clock.valid)
        return std::nullopt;
    // Two days away from the bound the order of the written times is the order of the instants
    // whatever the time zone does; nearer, the instants are compared as filterTimeline() does.
    const qint64 boundMsecs = bound.toJulianDay() * msecsPerDay;
    // For a bound of 10 March, 7 March 23:00 is Before and 12 March 00:01 is After without a time
    // zone lookup. Exactly two days away still goes to the comparison below.
    if (clock.msecs < boundMsecs - 2 * msecsPerDay)
        return Side::Before;
    if (clock.msecs > boundMsecs + 2 * msecsPerDay)
        return Side::After;
    const QDateTime date = *parseLocalTimestamp(m_index->entries.at(entry).happenedAt);
    const QDateTime start(bound, QTime(0, 0), Qt::LocalTime);
    // On means the very first instant of the day. With 10 March as the upper bound, shown() keeps
    // 10 March 00:00 and drops 10 March 08:00.
    return date < start ? Side::Before : (date <= start ? Side::On : Side::After);
}

QList<int> TimelineSelection::shown(const TimelineFilter& filter)
{
    QList<int> shown;
    if (!m_index)
        return shown;
    // An id that is not in the index leaves -1, which matches no entry, so the result is empty
    // rather than unfiltered.
    int person = -1;
    if (filter.personId) {
        for (int position = 0; position < m_index->persons.size(); ++position) {
            if (m_index->persons.at(position).id == *filter.personId)
                person = position;
        }
    }
    const auto count = static_cast<int>(m_index->entries.size());
    shown.reserve(count);
    for (int position = 0; position < count; ++position) {
        const TimelineEntry& entry = m_index->entries.at(position);
        // Person and rating are tested first, so dates are read only for entries that pass both.
        if (filter.personId && entry.person != person)
            continue;
        if (filter.minRating && entry.rating < *filter.minRating)
            continue;
        // Bounds are instants at the start of their day: a date that does not parse is outside.
        if (filter.fromDate) {
            const std::optional<Side> side = sideOf(position, *filter.fromDate);
            if (!side || *side == Side::Before)
                continue;
        }
        if (filter.toDate) {
            const std::optional<Side> side = sideOf(position, *filter.toDate);
            if (!side || *side == Side::After)
                continue;
        }
        shown.append(position);
    }
    if (filter.sortByRating) {
        // Stability keeps the date order among equals: ratings 3, 5, 3 at positions 0, 1, 2 give
        // 1, 0, 2.
        std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
            return m_index->entries.at(a).rating > m_index->entries.at(b).rating;
        });
    }
    return shown;
}

QList<int> TimelineSelection::personChoices() const
{
    QList<int> choices;
    if (!m_index)
        return choices;
    std::vector<bool> seen(static_cast<size_t>(m_index->persons.size()), false);
    for (const TimelineEntry& entry : m_index->entries) {
        if (!seen[static_cast<size_t>(entry.person)]) {
            seen[static_cast<size_t>(entry.person)] = true;
            choices.append(entry.person);
        }
    }
    return choices;
}

QList<TimelineGroup> timelineGroups(const TimelineIndex& index, const QList<int>& shown)
{
    QList<TimelineGroup> groups;
    int last = -1;
    for (const int position : shown) {
        const QStringView year = QStringView(index.entries.at(position).happenedAt).left(4);
        // Years come in runs (always in date order), and there are few of them.
        if (last < 0 || groups.at(last).year != year) {
            // In rating order a year can come back: 2023, 2024, 2023 must give two groups, with
            // the third entry joining the first group. The search therefore covers all groups
            // before a new one is added.
            last = -1;
            for (int group = 0; group < groups.size(); ++group) {
                if (groups.at(group).year == year)
                    last = group;
            }
            if (last < 0) {
                last = static_cast<int>(groups.size());
                groups.append({year.toString(), {}});
            }
        }
        groups[last].entries.append(position);
    }
    return groups;
}

} // namespace lorvane
