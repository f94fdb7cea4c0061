/*
 * Builds the texts for dates, sizes and timestamps; both utcTimestamp() forms work from
 * microseconds since the epoch.
 */
#include "core/update_format.h"

#include <cmath>

namespace lorvane {

QString updateDateText(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(local.date().month(), 2, 10, QLatin1Char('0'))
        .arg(local.date().year())
        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

QString fileSizeText(std::optional<qint64> bytes)
{
    constexpr qint64 megabyte = 1'048'576;
    if (!bytes || *bytes <= 0)
        return QStringLiteral("Größe wird vom Server nicht angegeben");
    // Below this, whole KB are shown: 1,048,575 bytes round to 1024 KB and 300 bytes to 0 KB.
    // 1,572,864 bytes give 1.5 MB.
    if (*bytes >= megabyte)
        return QString::number(static_cast<double>(*bytes) / megabyte, 'f', 1) + QStringLiteral(" MB");
    return QString::number(std::llround(static_cast<double>(*bytes) / 1024.0)) + QStringLiteral(" KB");
}

QString utcTimestamp(TimePoint time)
{
    const qint64 micros = time.time_since_epoch().count();
    // Rounds down before 1970 as well, so the remainder is never negative: -1 gives millis -1 and
    // 999 extra, shown as 23:59:59.999999. Plain division would give 0 and -1.
    const qint64 millis = micros >= 0 ? micros / 1000 : (micros - 999) / 1000;
    const int extraMicros = static_cast<int>(micros - millis * 1000);
    QString text = QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (extraMicros != 0)
        text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

QString utcTimestamp(const QDateTime& time)
{
    return utcTimestamp(TimePoint(std::chrono::milliseconds(time.toMSecsSinceEpoch())));
}

} // namespace lorvane
