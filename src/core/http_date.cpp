/*
 * Reads an HTTP date by trying three anchored patterns in turn and handing the captured parts to
 * one function that checks them and builds the UTC time. The patterns fix only the shape of the
 * text; impossible values such as day 31 in February fall out at the later check. The weekday must
 * be a known name but is not compared with the date.
 */
#include "core/http_date.h"

#include <QRegularExpression>

namespace lorvane {

namespace {

// Month and weekday names are case-sensitive in HTTP; servers that get the case wrong are
// still understood.
constexpr auto options = QRegularExpression::CaseInsensitiveOption;

int monthOf(QStringView name)
{
    // An unknown name gives index -1 and so month 0, which QDate rejects.
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    return int(months.indexOf(name.toString().toLower())) + 1;
}

// RFC 7231, 7.1.1.1: a two-digit year more than 50 years in the future is in the past century.
int fullYear(int twoDigits, int currentYear)
{
    // With 2025 as the current year, latest is 2075: for 94 the remainder is 1981 % 100 = 81,
    // giving 1994; for 30 it is 45, giving 2030.
    const int latest = currentYear + 50;
    return latest - (latest - twoDigits) % 100;
}

std::optional<QDateTime> utcTime(int year, int month, int day, QStringView hour, QStringView minute, QStringView second)
{
    // The patterns let any two digits through, so an hour of 25 or a leap second of 60 is refused
    // here.
    const QDate date(year, month, day);
    const QTime time(hour.toInt(), minute.toInt(), second.toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseHttpDate(const QByteArray& text, const QDateTime& now)
{
    static const QString month = QStringLiteral("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)");
    static const QString clock = QStringLiteral("(\\d\\d):(\\d\\d):(\\d\\d)");
    static const QRegularExpression imfFixdate(
        QStringLiteral("^(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), (\\d\\d?) %1 (\\d{4}) %2 GMT$").arg(month, clock), options);
    static const QRegularExpression rfc850(
        QStringLiteral("^(?:Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), (\\d\\d?)-%1-(\\d\\d) %2 GMT$").arg(month, clock),
        options);
    // The day is padded with a blank, as in "Nov  6", so its capture can be " 6" and is trimmed
    // before conversion.
    static const QRegularExpression asctime(
        QStringLiteral("^(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) %1 ([ \\d]\\d) %2 (\\d{4})$").arg(month, clock), options);

    const QString value = QString::fromLatin1(text.trimmed());
    if (const QRegularExpressionMatch m = imfFixdate.match(value); m.hasMatch())
        return utcTime(m.capturedView(3).toInt(), monthOf(m.capturedView(2)), m.capturedView(1).toInt(), m.capturedView(4),
                       m.capturedView(5), m.capturedView(6));
    if (const QRegularExpressionMatch m = rfc850.match(value); m.hasMatch())
        return utcTime(fullYear(m.capturedView(3).toInt(), now.toUTC().date().year()), monthOf(m.capturedView(2)),
                       m.capturedView(1).toInt(), m.capturedView(4), m.capturedView(5), m.capturedView(6));
    if (const QRegularExpressionMatch m = asctime.match(value); m.hasMatch())
        return utcTime(m.capturedView(6).toInt(), monthOf(m.capturedView(1)), m.capturedView(2).trimmed().toInt(),
                       m.capturedView(3), m.capturedView(4), m.capturedView(5));
    return std::nullopt;
}

} // namespace lorvane
