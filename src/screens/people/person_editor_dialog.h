#pragma once

#include "data/people/person_row.h"

#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

class AppDatabase;

// What the person editor returns: the fields trimmed, blanks as none, the name never empty.
struct PersonEditorValues {
    QString name;
    std::optional<QString> statusId;
    std::optional<QString> location;
    std::optional<QString> notes;
    bool contactEnded = false;
    // Whether the contact-ended checkbox was offered (negative events switched on).
    bool contactEndedOffered = false;

    // The profile for updatePersonProfile: without the checkbox the stored flag is kept.
    PersonProfile profile() const;
};

// The dialog "Neue Person" (person none) or "Profil bearbeiten" (the person's basic data).
// It stores nothing; it returns the values on "Speichern" (also Enter outside the notes) and
// none when cancelled or closed, or when screen is already gone. A blank name is refused with a
// notice and the dialog stays open.
std::optional<PersonEditorValues> showPersonEditorDialog(QWidget* screen, AppDatabase& store,
                                                         const std::optional<Person>& person = std::nullopt);

} // namespace lorvane
