/*
 * Turns timestamp text into a local QDateTime: one regular expression splits it, QDate and QTime
 * refuse impossible values, and a zone, if given, is converted to local time.
 */
#include "data/timestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace lorvane {

std::optional<QDateTime> parseLocalTimestamp(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}:?\d{2})?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // Pads or cuts to milliseconds: "5" becomes 500, "123456" becomes 123, and no fraction becomes
    // 0.
    const QString fraction = match.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    // Groups that did not match convert to 0, so a date alone means midnight.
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
    // "-05:30" becomes "-0530", then -(5 * 3600 + 30 * 60) = -19800 seconds.
    const int offset = sign * (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

} // namespace lorvane
