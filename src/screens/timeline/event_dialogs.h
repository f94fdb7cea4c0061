#pragma once

#include "data/timeline/event_row.h"

#include <QString>

class QWidget;

namespace lorvane {

class AppDatabase;

// The new-event dialog of a person's timeline: type, title, day, tags, description and rating.
// Returns true when an event was stored (the caller refreshes). A failed store is shown as a
// notice.
bool runNewEventDialog(QWidget* caller, AppDatabase& store, const QString& personId);

// The edit dialog shared by the person's timeline and the timeline page: type (or none), title,
// day, description and rating; tags stay as they are. Returns true when the event was changed,
// false when cancelled or when caller no longer exists.
bool editEventDialog(QWidget* caller, AppDatabase& store, const Event& row);

// Asks "Ereignis löschen?" with the given explanation and deletes on "Löschen"; a failure is
// shown as a notice. Returns true when the event was deleted.
bool deleteEventAfterConfirmation(QWidget* caller, AppDatabase& store, const QString& eventId, const QString& germanText);

} // namespace lorvane
