#pragma once

#include <QString>

namespace lorvane {

class AppDatabase;

// Invented, adult and respectful example data for the pictures of the timeline screens: events
// over three years with types, ratings, tags and descriptions, an ended contact, negative
// events and insiders, and two persons in the trash. Added once per store.
struct TimelineDemo {
    QString personId;       // a person with events, negative events and insiders
    QString firstEventId;   // the newest event of that person
};
TimelineDemo addTimelineDemo(AppDatabase& store);

} // namespace lorvane
