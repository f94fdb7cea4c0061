#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace lorvane {

// How events are written on the screens. German source texts; callers localize them.

// "★★★☆☆" for 3: the list line of the person's timeline.
QString ratingStarLine(int rating);
// "★★★ 3/5": the choices of the rating drop-downs.
QString ratingChoiceText(int rating);
// "3 / 5": cards and the event page.
QString ratingScoreText(int rating);

// The card's description: the trimmed text cut after 160 characters with " …" appended when it
// is longer. A cut never splits a character that takes two UTF-16 units.
inline constexpr int cardDescriptionLength = 160;
QString cardDescription(const QString& description);

// The tag chips of an event: tag_names split at ",", each part trimmed, empty parts left out.
QStringList tagChipTexts(const std::optional<QString>& tagNames);

// The type an event shows, ready to show: its type's name (journal_text.h), or "Ereignis" in the
// current language when it has none.
QString eventTypeText(const std::optional<QString>& typeName);

// "JAN" … "DEZ" for 1 … 12; an empty text otherwise.
QString monthAbbreviation(int month);

} // namespace lorvane
