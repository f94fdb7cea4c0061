/*
 * Turns optional or empty figures into display text, with an en dash wherever there is no value.
 */
#include "data/overview/overview_figures.h"

#include "data/values/number_text.h"

#include <QStringList>

namespace lorvane {

QString oneDecimalOrDash(const std::optional<double>& value)
{
    return value ? oneDecimalText(*value) : QStringLiteral("\u2013");
}

QString activeYearsText(const QList<int>& years)
{
    if (years.isEmpty())
        return QStringLiteral("\u2013");
    QStringList texts;
    for (const int year : years)
        texts.append(QString::number(year));
    return texts.join(QStringLiteral(", "));
}

QString mostEncountersText(const std::optional<NameCount>& mostEncounters)
{
    if (!mostEncounters)
        return QStringLiteral("\u2013");
    // Both values go into one arg call, so a "%2" inside a name is not replaced; Anna with 3 gives
    // "Anna (3)".
    return QStringLiteral("%1 (%2)").arg(mostEncounters->name, QString::number(mostEncounters->count));
}

} // namespace lorvane
