#pragma once

#include "app/localization.h"
#include "data/person_row.h"

namespace lorvane {

// personLabel in the current language: only the placeholder for a missing name is translated,
// so a name that happens to be a German word is never changed.
inline QString shownPersonLabel(const std::optional<QString>& name)
{
    const QString label = personLabel(name);
    return name && !name->trimmed().isEmpty() ? label : localizedText(label);
}

inline QString shownPersonLabel(const Person& person)
{
    return shownPersonLabel(person.name);
}

} // namespace lorvane
