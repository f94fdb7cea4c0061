#pragma once

#include "data/people/person_note_row.h"

#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// What the note dialogs return: both texts trimmed and not empty.
struct PersonNoteDraft {
    QString title;
    QString content;
};

// The negative event dialog for a new entry (existing none) or an edit. "Speichern" does
// nothing while a field is blank. None when cancelled.
std::optional<PersonNoteDraft> negativeEventDialog(QWidget* caller, const std::optional<PersonNote>& existing);

// The personal insider dialog; "Speichern" with a blank field shows a notice and stays open.
std::optional<PersonNoteDraft> personalInsiderDialog(QWidget* caller, const std::optional<PersonNote>& existing);

} // namespace lorvane
