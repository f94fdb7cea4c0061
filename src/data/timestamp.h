#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace lorvane {

// Reads a stored timestamp: "2025-03-07", "2025-03-07T21:15", "2025-03-07T21:15:04",
// with a fraction of up to six digits (more are cut), a blank instead of the "T", and an
// optional "Z" or "+01:00" zone. Without a zone the text is local time. Anything else,
// including impossible dates, gives none.
std::optional<QDateTime> parseLocalTimestamp(const QString& text);

} // namespace lorvane
