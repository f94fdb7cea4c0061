#pragma once

#include "data/clock.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Texts the update feature shows or hands on.
namespace lorvane {

// A date-time for the update messages: DD.MM.YYYY HH:MM in local time (24-hour clock).
QString updateDateText(const QDateTime& time);

// An archive size for the dialogs: "12.3 MB" from 1,048,576 bytes on, "1024 KB" below, and
// "Größe wird vom Server nicht angegeben" when absent, zero or negative.
QString fileSizeText(std::optional<qint64> bytes);

// UTC ISO-8601 with the suffix Z, milliseconds, and three more digits when the microseconds
// are not zero: 2025-03-01T18:04:11.000Z. The form of "lastInstalledAt".
QString utcTimestamp(TimePoint time);
QString utcTimestamp(const QDateTime& time);

} // namespace lorvane
