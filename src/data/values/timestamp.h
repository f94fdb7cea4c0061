#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

namespace lorvane {

// Reads a stored timestamp: "2025-03-07", "2025-03-07T21:15", "2025-03-07T21:15:04",
// with a fraction of up to six digits (more are cut), a blank instead of the "T", and an
// optional "Z" or "+01:00" zone. Without a zone the text is local time. Anything else,
// including impossible dates, gives none.
std::optional<QDateTime> parseLocalTimestamp(const QString& text);

// Date and time of a text in the stored form (2025-03-07T21:15:04.123, or with three more
// digits) as written, without looking at time zones: none when the text has another form, an
// invalid date or time when the form fits but the values do not.
std::optional<std::pair<QDate, QTime>> storedTimestampParts(QStringView text);

} // namespace lorvane
