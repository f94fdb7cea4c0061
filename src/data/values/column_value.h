#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace lorvane {

// Conversions between nullable SQL columns and the typed rows' std::optional fields.

inline std::optional<QString> optionalText(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

inline std::optional<int> optionalInt(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// A bound value: SQL NULL for none.
inline QVariant nullableText(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

inline QVariant nullableInt(std::optional<int> number)
{
    return number ? QVariant(*number) : QVariant();
}

// The text trimmed, never null: an empty text binds as '' rather than SQL NULL.
inline QString trimmedText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

} // namespace lorvane
