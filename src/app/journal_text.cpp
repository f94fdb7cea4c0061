/*
 * Decides whether a text from the journal is translated or shown as stored. Only exact matches
 * with the seeded names or a placeholder reach localizedText(); the overloads for optional names
 * and persons reduce to the two that take a plain string.
 */
#include "app/journal_text.h"

#include "app/localization.h"
#include "app/translation_tables.h"

#include <QSet>

namespace lorvane {

QString shownReferenceName(const QString& name)
{
    // With the placeholder the store writes for a missing status (the statistics' status list).
    static const QSet<QString> translated = [] {
        QSet<QString> names = {QStringLiteral("Ohne Status")};
        // Built once, on first use. The comparison is case-sensitive, so "ohne status" is shown as
        // typed.
        for (const TextPair& pair : seededNameTable())
            names.insert(pair.german.toString());
        return names;
    }();
    return translated.contains(name) ? localizedText(name) : name;
}

std::optional<QString> shownReferenceName(const std::optional<QString>& name)
{
    return name ? std::optional(shownReferenceName(*name)) : std::nullopt;
}

QString shownPersonLabel(const QString& label)
{
    static const QString unnamed = QStringLiteral("Ohne Namen");
    return label == unnamed ? localizedText(label) : label;
}

QString shownPersonLabel(const std::optional<QString>& name)
{
    return shownPersonLabel(personLabel(name));
}

QString shownPersonLabel(const Person& person)
{
    return shownPersonLabel(person.name);
}

} // namespace lorvane
