#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lorvane::recovery {

// The recovery code of a backup key, the form in which the user keeps it: the key's 32 bytes
// in Crockford's base-32 alphabet (digits and capital letters without I, L, O and U), 52
// characters, followed by 4 check characters from the key's SHA-256, in 14 groups of four
// joined by dashes ("7QK2-M9XD-…"). A typo goes unnoticed about once in a million.
QString codeOf(const QByteArray& key);

// A code as the user typed it: letter case, blanks and dashes do not matter, O reads as 0 and
// I and L as 1.
struct Reading {
    enum class Problem { None, Incomplete, Typo };
    std::optional<QByteArray> key;
    Problem problem = Problem::None;
};
Reading read(const QString& typed);

constexpr int groupCount = 14;
constexpr int groupLength = 4;

} // namespace lorvane::recovery
