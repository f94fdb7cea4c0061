#pragma once

#include <QStringView>

#include <span>

namespace lorvane {

// One German source text and the Italian text shown for it.
struct TextPair {
    QStringView german;
    QStringView italian;
};

// General vocabulary, navigation, form labels and the start screen (121 pairs). Where a key is
// also in the second table, this table's text is the one shown.
std::span<const TextPair> firstTranslationTable();

// Seeded reference names, the interview catalogue and the texts of the screens (446 pairs).
std::span<const TextPair> secondTranslationTable();

// The first rows of the second table: the names the journal seeds into its reference lists
// (rating, status, event type and goal categories, demo renames, demo tags and custom fields
// with their field types, interview categories) and the fifty interview questions (96 pairs).
std::span<const TextPair> seededNameTable();

// Texts this program adds beyond the two tables (error screens, safety messages); both tables
// take precedence over it.
std::span<const TextPair> supplementaryTranslationTable();

} // namespace lorvane
