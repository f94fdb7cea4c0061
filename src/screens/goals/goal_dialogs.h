#pragma once

#include "data/goals/goal_row.h"
#include "data/people/person_row.h"

#include <QList>
#include <optional>

class QWidget;

namespace lorvane {

class AppDatabase;

// What the goal dialogs offer: categories in storage order, the persons of the person
// selector, and the tags for the chips.
struct GoalDialogChoices {
    QList<LorvaneCategory> categories;
    QList<LorvanePersonChoice> persons;
    QList<Tag> tags;
};
GoalDialogChoices loadGoalDialogChoices(AppDatabase& store);

// "Neues Lorvane-Ziel": the values when "Erstellen" was pressed (the title may be blank; the
// store ignores such a goal), none when the dialog was closed otherwise.
std::optional<LorvaneGoalDraft> askNewGoal(QWidget* parent, const GoalDialogChoices& choices);

// "Lorvane-Ziel bearbeiten", preset with the goal; the values and the "reached" switch when
// "Speichern" was pressed.
struct GoalEdit {
    LorvaneGoalDraft draft;
    bool reached = false;
};
std::optional<GoalEdit> askGoalEdit(QWidget* parent, const GoalDialogChoices& choices, const LorvaneGoal& goal);

// "Lorvane-Ziel löschen?": true only when "Löschen" was pressed (Enter does not delete).
bool confirmGoalDeletion(QWidget* parent, const LorvaneGoal& goal);

} // namespace lorvane
