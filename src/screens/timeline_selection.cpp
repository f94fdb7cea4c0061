/*
 * Filters and orders the entries of a timeline index by position, then gathers them by year.
 * shown() compares instants: both bounds become local midnights, and dateOf() parses an entry's
 * date once and caches it until setIndex() is called. The index is not owned and must outlive its
 * use here.
 */
#include "screens/timeline_selection.h"

#include "data/timestamp.h"

#include <algorithm>

namespace lorvane {

void TimelineSelection::setIndex(const TimelineIndex* index)
{
    m_index = index;
    m_dates.clear();
    // Both vectors are cleared together, because dateOf() sizes the pair when m_dates is empty.
    m_dateRead.clear();
}

const std::optional<QDateTime>& TimelineSelection::dateOf(int entry)
{
    if (m_dates.empty()) {
        m_dates.resize(static_cast<size_t>(m_index->entries.size()));
        m_dateRead.assign(static_cast<size_t>(m_index->entries.size()), false);
    }
    const auto position = static_cast<size_t>(entry);
    // The separate flag is needed because an empty optional can also mean a text that was read and
    // did not parse.
    if (!m_dateRead[position]) {
        m_dates[position] = parseLocalTimestamp(m_index->entries.at(entry).happenedAt);
        m_dateRead[position] = true;
    }
    return m_dates[position];
}

QList<int> TimelineSelection::shown(const TimelineFilter& filter)
{
    QList<int> shown;
    if (!m_index)
        return shown;
    // Stays -1 for an id the index lacks; no entry matches it, and nothing is shown.
    int person = -1;
    if (filter.personId) {
        for (int position = 0; position < m_index->persons.size(); ++position) {
            if (m_index->persons.at(position).id == *filter.personId)
                person = position;
        }
    }
    // Bounds are instants at the start of their day, as in filterTimeline().
    const std::optional<QDateTime> from =
        filter.fromDate ? std::optional(QDateTime(*filter.fromDate, QTime(0, 0), Qt::LocalTime)) : std::nullopt;
    const std::optional<QDateTime> to =
        filter.toDate ? std::optional(QDateTime(*filter.toDate, QTime(0, 0), Qt::LocalTime)) : std::nullopt;
    const auto count = static_cast<int>(m_index->entries.size());
    shown.reserve(count);
    for (int position = 0; position < count; ++position) {
        const TimelineEntry& entry = m_index->entries.at(position);
        if (filter.personId && entry.person != person)
            continue;
        if (filter.minRating && entry.rating < *filter.minRating)
            continue;
        // Without bounds no date is parsed, and entries with unreadable dates are shown; with a
        // bound they drop out. Both ends are inclusive: from and to on 10 March keep only an event
        // at exactly 00:00 that day.
        if (from || to) {
            const std::optional<QDateTime>& date = dateOf(position);
            if (!date || (from && *date < *from) || (to && !(*date <= *to)))
                continue;
        }
        shown.append(position);
    }
    if (filter.sortByRating) {
        // A stable sort leaves equally rated entries in index order.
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
    // Marks persons already listed, so each appears once, at the place of their first entry, and
    // those without entries are left out.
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
            // A changed year may already have a group when the entries are sorted by rating, so
            // the earlier groups are searched before one is appended.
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
