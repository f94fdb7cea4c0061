#pragma once

#include "data/people/person_row.h"

#include <QString>
#include <optional>

namespace lorvane {

// How text from the journal is shown, in every language. Only the program's own texts go through
// localizedText (which also replaces words inside a text); the journal's texts go through here:
// - what the user typed (names, places, notes, titles, descriptions, answers, tags, custom values
//   and the names of the entries the user added to the reference lists) is shown as written;
// - the names the journal seeded into its reference lists and the interview questions as seeded
//   are shown in the current language, found by exact match in the translation table;
// - the placeholder of a missing name ("Ohne Namen") is the program's own text.

// Text that already is what the screen shows: journal text through the helpers below, or as
// typed. Widgets that take a German source text (page titles, dialog headings, settings rows,
// switch rows) have an overload for it that shows it unchanged.
struct JournalText {
    QString text;
};

// A status, event type, rating or goal category, tag, custom field, field type, interview
// category or question: translated when it is one of the seeded names (or the placeholder
// "Ohne Status"), else as typed.
QString shownReferenceName(const QString& name);
std::optional<QString> shownReferenceName(const std::optional<QString>& name);

// A person's label (personLabel): the name as typed, or the placeholder in the current language.
QString shownPersonLabel(const QString& label);
QString shownPersonLabel(const std::optional<QString>& name);
QString shownPersonLabel(const Person& person);

} // namespace lorvane
