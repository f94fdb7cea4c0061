#pragma once

#include "data/timeline/timeline_filter.h"
#include "data/timeline/timeline_index.h"

#include <QDateTime>
#include <QList>
#include <optional>
#include <vector>

namespace lorvane {

// The timeline page's rules over the light index, the same as filterTimeline(),
// timelinePersons() and timelineYears() over the rows of events().
class TimelineSelection {
public:
    // The index the selection works on (kept by the caller); forgets dates read from an
    // earlier one.
    void setIndex(const TimelineIndex* index);

    // Positions in index->entries of the events the filter shows, in the page's order: the
    // date order of the index, or best rated first (equal ratings keep the date order).
    QList<int> shown(const TimelineFilter& filter);

    // Positions in index->persons, one per person with an event, in the order of the person's
    // first (newest) event.
    QList<int> personChoices() const;

private:
    // Whether the entry's date passes a bound (the start of a day); the date is read once per
    // entry and only while a bound needs it.
    enum class Side { Before, On, After };
    std::optional<Side> sideOf(int entry, const QDate& bound);
    struct WallClock {
        bool read = false;
        bool valid = false;
        qint64 msecs = 0;  // local date and time as written, in milliseconds
    };
    const WallClock& wallClockOf(int entry);

    const TimelineIndex* m_index = nullptr;
    std::vector<WallClock> m_wallClocks;
};

// The shown entries gathered by year, the first 4 characters of happened_at, the groups in
// the order of their first entry.
struct TimelineGroup {
    QString year;
    QList<int> entries;  // positions in the index's entries, in their shown order
};
QList<TimelineGroup> timelineGroups(const TimelineIndex& index, const QList<int>& shown);

} // namespace lorvane
