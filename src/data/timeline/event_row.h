#pragma once

#include "data/clock.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace lorvane {

// One timeline event as events() returns it: the stored `events` columns plus the computed
// ones.
struct Event {
    QString id;
    QString personId;
    std::optional<QString> typeId;
    QString happenedAt;  // local ISO text as stored; parseLocalTimestamp() reads it (may fail)
    QString title;
    std::optional<QString> description;
    // 1 to 5, or none. Journals from before the rating check may hold other numbers; those
    // read as none so that a star line never gets a negative length.
    std::optional<int> rating;
    QString createdAt;

    QString personName;             // the person's name, "Ohne Namen" when it has none
    bool contactEnded = false;      // the person's flag while negative events are switched on
    std::optional<QString> typeName;  // none when the event has no type or it no longer exists
    std::optional<QString> tagNames;  // tag names joined with ", " (no defined order); none without tags
};

// What the event dialogs hand to addEvent and updateEvent.
struct EventInput {
    std::optional<QString> typeId;
    QString title;                // trimmed by the store; must not be blank
    QString description;          // trimmed by the store; blank is stored as the empty text
    TimePoint happenedAt;
    std::optional<int> rating;    // 1 to 5 or none
};

} // namespace lorvane
