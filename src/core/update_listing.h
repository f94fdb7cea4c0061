#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// Reading the update directory's listing page and comparing version numbers.
namespace lorvane {

// Every https archive link of a listing page: href="…zip" in double quotes (letter case
// ignored, no quote, question mark or hash sign in the value), resolved against the
// listing's own URL. Links that resolve to another scheme are dropped. Listing order.
QList<QUrl> zipLinksInListing(const QString& html, const QUrl& listingUrl);

// The link whose path carries the highest version number; among equal numbers the first in
// listing order. Nothing for an empty list.
std::optional<QUrl> newestArchive(const QList<QUrl>& links);

// The first a.b.c (three groups of decimal digits) in a text.
std::optional<QString> versionTextOf(const QString& text);

// a.b.c as a × 1,000,000 + b × 1,000 + c (components are unbounded and spill over);
// 0 when the text holds no version. Saturates instead of overflowing.
qint64 versionOf(const QString& text);

} // namespace lorvane
