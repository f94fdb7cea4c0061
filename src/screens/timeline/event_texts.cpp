/*
 * Turns stored event values into the short texts that cards, chips and drop-downs show. The
 * functions keep no changing state and can be called in any order.
 */
#include "screens/timeline/event_texts.h"

#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

QString ratingStarLine(int rating)
{
    // Clamping keeps both repeat counts from going negative: 7 gives five filled stars, -1 five
    // empty ones.
    const int filled = std::clamp(rating, 0, 5);
    return QString(filled, QChar(0x2605)) + QString(5 - filled, QChar(0x2606));
}

QString ratingChoiceText(int rating)
{
    return QString(std::max(rating, 0), QChar(0x2605)) + QStringLiteral(" %1/5").arg(rating);
}

QString ratingScoreText(int rating)
{
    return QStringLiteral("%1 / 5").arg(rating);
}

QString cardDescription(const QString& description)
{
    const QString trimmed = description.trimmed();
    if (trimmed.size() <= cardDescriptionLength)
        return trimmed;
    qsizetype cut = cardDescriptionLength;
    // A text of 200 units is cut to 160 and ends up 162 long with the ellipsis. If the last unit
    // kept, at index 159, is a high surrogate, it is dropped too and 159 remain.
    if (trimmed.at(cut - 1).isHighSurrogate())
        --cut;
    return trimmed.left(cut) + QStringLiteral(" \u2026");
}

QStringList tagChipTexts(const std::optional<QString>& tagNames)
{
    QStringList chips;
    if (!tagNames)
        return chips;
    // "a, ,b" splits into three parts; the blank one is dropped and two chips remain.
    for (const QString& part : tagNames->split(QLatin1Char(','))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            chips.append(trimmed);
    }
    return chips;
}

QString eventTypeText(const std::optional<QString>& typeName)
{
    return typeName ? shownReferenceName(*typeName) : localizedText(QStringLiteral("Ereignis"));
}

QString monthAbbreviation(int month)
{
    static const char16_t* const names[] = {u"JAN", u"FEB", u"MÄR", u"APR", u"MAI", u"JUN",
                                            u"JUL", u"AUG", u"SEP", u"OKT", u"NOV", u"DEZ"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(names[month - 1]);
}

} // namespace lorvane
