#pragma once

#include <QString>

// The action keys the people and timeline writes hand to the reward ledger.
namespace lorvane::rewardAction {

inline const QString personAdded = QStringLiteral("person_added");
inline const QString personEdited = QStringLiteral("person_edited");
inline const QString ratingSaved = QStringLiteral("rating_saved");
inline const QString timelineAdded = QStringLiteral("timeline_added");
inline const QString timelineChanged = QStringLiteral("timeline_changed");
inline const QString negativeEventAdded = QStringLiteral("negative_event_added");
inline const QString negativeEventEdited = QStringLiteral("negative_event_edited");
inline const QString insiderAdded = QStringLiteral("insider_added");
inline const QString insiderEdited = QStringLiteral("insider_edited");

} // namespace lorvane::rewardAction
