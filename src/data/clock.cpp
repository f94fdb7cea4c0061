/*
 * Converts between microsecond time points, local date-times and stored text. QDateTime stops at
 * milliseconds, so localTimestamp and timePointFromLocal handle the remaining microseconds
 * separately.
 */
#include "data/clock.h"

namespace lorvane {

TimePoint systemNow()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

QDateTime localDateTime(TimePoint time)
{
    // At -1 microsecond the result is -1 millisecond, where plain division would give 0.
    const qint64 micros = time.time_since_epoch().count();
    // Floor division keeps instants before 1970 on the right millisecond.
    const qint64 millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
}

QString localTimestamp(TimePoint time)
{
    const qint64 micros = time.time_since_epoch().count();
    // Kept within 0 to 999 to match the floored millisecond: -1 microsecond yields 999, so the
    // text ends in .999999.
    const int extraMicros = static_cast<int>(((micros % 1000) + 1000) % 1000);
    QString text = localDateTime(time).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (extraMicros != 0)
        text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    return text;
}

TimePoint timePointFromLocal(const QDateTime& local, int microsecondsOfMillisecond)
{
    const qint64 micros = local.toMSecsSinceEpoch() * 1000 + microsecondsOfMillisecond;
    return TimePoint(std::chrono::microseconds(micros));
}

QString datePart(const QString& timestamp)
{
    return timestamp.left(10);
}

} // namespace lorvane
