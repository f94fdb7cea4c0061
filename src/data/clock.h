#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>

namespace lorvane {

using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// Every reading of "now" goes through a Clock so that tests can fix the date.
using Clock = std::function<TimePoint()>;

TimePoint systemNow();

// Local wall-clock time as stored in the journal: 2025-03-07T21:15:04.123 and, when the
// microseconds are not zero, three more digits (2025-03-07T21:15:04.123456).
QString localTimestamp(TimePoint time);

// The same instant as a QDateTime in local time (millisecond precision).
QDateTime localDateTime(TimePoint time);

// A local date and time (e.g. from a date picker) as a time point.
TimePoint timePointFromLocal(const QDateTime& local, int microsecondsOfMillisecond = 0);

// The first 10 characters of a stored timestamp (its date), or the whole text when shorter.
QString datePart(const QString& timestamp);

} // namespace lorvane
