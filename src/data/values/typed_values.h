#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Conversions from stored column values to the fields of the typed rows. SQLite keeps any
// value in any column, so old or hand-edited journals can hold text where a number belongs;
// these never throw and map what cannot be read to "none".
namespace lorvane::values {

inline std::optional<QString> optionalText(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

inline QString text(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("") : value.toString();
}

inline std::optional<double> optionalReal(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

inline double real(const QVariant& value, double fallback = 0.0)
{
    return optionalReal(value).value_or(fallback);
}

inline std::optional<qint64> optionalInteger(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (ok)
        return number;
    const std::optional<double> asReal = optionalReal(value);
    if (asReal && *asReal >= -9.0e18 && *asReal <= 9.0e18)
        return static_cast<qint64>(*asReal);
    return std::nullopt;
}

inline qint64 integer(const QVariant& value, qint64 fallback = 0)
{
    return optionalInteger(value).value_or(fallback);
}

// A star rating: 1 to 5, or none. Journals from before the rating checks may hold other
// numbers; those read as none so that a star line never gets a negative length.
inline std::optional<int> starRating(const QVariant& value)
{
    const std::optional<qint64> number = optionalInteger(value);
    if (number && *number >= 1 && *number <= 5)
        return static_cast<int>(*number);
    return std::nullopt;
}

// Flags are 1 or 0; anything else that reads as a non-zero number counts as set.
inline bool flag(const QVariant& value)
{
    return integer(value) != 0;
}

// A value for a bound parameter: none binds as SQL NULL.
inline QVariant bindable(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant(QString());
}

} // namespace lorvane::values
