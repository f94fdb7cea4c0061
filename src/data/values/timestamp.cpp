/*
 * Parses timestamp text in two stages. storedTimestampParts reads the fixed-width stored form by
 * character position; parseLocalTimestamp tries it first and falls back to a regular expression
 * for shorter, padded or zoned texts. Both routes give local time and refuse impossible dates.
 */
#include "data/values/timestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace lorvane {

namespace {

// The value of count ASCII digits from position from, or -1 when one of them is none.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    // Does no length check of its own: the caller must make sure that the whole range lies inside
    // the text.
    for (qsizetype at = from; at < from + count; ++at) {
        const char16_t unit = text.at(at).unicode();
        if (unit < u'0' || unit > u'9')
            return -1;
        value = value * 10 + (unit - u'0');
    }
    return value;
}

} // namespace

std::optional<std::pair<QDate, QTime>> storedTimestampParts(QStringView text)
{
    // The size test has to come first, since it makes the fixed positions below valid. 23
    // characters end in milliseconds, 26 in microseconds; a trailing "Z" makes 24 or 27 and so
    // leaves the text to the regular expression.
    if ((text.size() != 23 && text.size() != 26) || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' ||
        text.at(13) != u':' || text.at(16) != u':' || text.at(19) != u'.')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const int millisecond = digitsAt(text, 20, 3);
    // The last three of 26 characters must be digits but are then dropped: ".123456" gives 123 ms.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || millisecond < 0 ||
        (text.size() == 26 && digitsAt(text, 23, 3) < 0))
        return std::nullopt;
    return std::pair{QDate(year, month, day), QTime(hour, minute, second, millisecond)};
}

std::optional<QDateTime> parseLocalTimestamp(const QString& text)
{
    // The stored form without the regular expression: the timeline reads many at once.
    if (const auto stored = storedTimestampParts(text)) {
        // The form fitted but the values do not, as in February 30, so the regular expression need
        // not be tried.
        if (!stored->first.isValid() || !stored->second.isValid())
            return std::nullopt;
        return QDateTime(stored->first, stored->second, Qt::LocalTime);
    }

    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}:?\d{2})?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // The fraction counts from the left: "5" is 500 ms, not 5.
    const QString fraction = match.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), fraction.toInt());
    if (!time.isValid())
        return std::nullopt;

    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QStringLiteral("Z"))
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    // For "+01:30" the digits are "+0130": 1 * 3600 + 30 * 60 = 5400 seconds east of UTC.
    const int offset = sign * (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

} // namespace lorvane
