#pragma once

#include <QList>
#include <QString>

namespace lorvane {

// The timeline page over every event in one light read: what the page needs to filter, sort
// and group the events and to size their cards. The texts of a card come from
// AppDatabase::eventsWithRowIds() once the card is shown.

struct TimelineIndexPerson {
    QString id;
    QString name;               // as events() gives it: the name, "Ohne Namen" when it has none
    bool contactEnded = false;  // while negative events are switched on
};

struct TimelineEntry {
    qint64 rowId = 0;
    int person = -1;            // position in TimelineIndex::persons
    QString happenedAt;         // as stored
    int rating = 0;             // 1 to 5, 0 when none (other stored numbers read as none)
    // Only for the card's height: the stored description's size in bytes (0 when there is
    // none) and whether the event has tag links. The card's texts decide what it shows.
    int descriptionLength = 0;
    bool tagged = false;
};

struct TimelineIndex {
    QList<TimelineEntry> entries;          // the events of events(), in its order
    QList<TimelineIndexPerson> persons;    // every person an entry points to
};

} // namespace lorvane
