#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace lorvane {

// An HTTP date in any of the three forms an HTTP/1.1 recipient must read: the IMF-fixdate
// "Sun, 06 Nov 1994 08:49:37 GMT", the obsolete RFC 850 form "Sunday, 06-Nov-94 08:49:37 GMT"
// and the asctime form "Sun Nov  6 08:49:37 1994". A two-digit year is the latest year with
// those digits that lies no more than 50 years after `now`. The result is in UTC; nothing for
// any other text or an impossible date.
std::optional<QDateTime> parseHttpDate(const QByteArray& text, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace lorvane
