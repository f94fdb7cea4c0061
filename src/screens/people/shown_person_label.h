#pragma once

#include "app/localization.h"
#include "data/people/person_row.h"

namespace lorvane {

// A person's label (personLabel) in the current language: only the placeholder for a missing
// name is translated, so a name that happens to be a German word is never changed.
inline QString shownPersonLabel(const QString& label)
{
    static const QString unnamed = QStringLiteral("Ohne Namen");
    return label == unnamed ? localizedText(label) : label;
}

inline QString shownPersonLabel(const std::optional<QString>& name)
{
    return shownPersonLabel(personLabel(name));
}

inline QString shownPersonLabel(const Person& person)
{
    return shownPersonLabel(person.name);
}

} // namespace lorvane
