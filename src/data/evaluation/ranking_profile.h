#pragma once

#include "data/timeline/event_row.h"
#include "data/goals/goal_row.h"
#include "data/interview/interview_row.h"
#include "data/people/person_note_row.h"
#include "data/people/person_row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// What the ranking profile page shows of one person, read in one call per page load
// (rankingProfile).
struct RankingProfileData {
    // None when the person does not exist or is in the trash; everything else is then empty.
    std::optional<Person> person;            // with status name, score and the masked contact flag
    std::optional<int> rank;                 // none when the person has no score
    QList<Tag> tags;                         // by name
    QList<CategoryRating> ratings;           // every active category by position, value or none
    QList<Event> events;                     // newest first, with type names
    QList<CustomField> customFields;         // active person fields by position
    QHash<QString, QString> customValues;    // field id -> stored text
    bool personalInsidersEnabled = false;    // the setting personal_insiders_enabled
    QList<PersonalInsider> personalInsiders; // most recently saved first; read only while enabled
    QList<NegativeEvent> negativeEvents;     // most recently saved first; empty while switched off
    QList<LorvaneGoal> goals;                // the goals linked to the person, newest first
    QList<InterviewAnswer> interviewAnswers; // one per active question, answered or not
};

} // namespace lorvane
