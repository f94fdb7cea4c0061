#pragma once

// Helpers shared by the dashboard and statistics tests.
#include "app/app_shell.h"
#include "app/page.h"
#include "support/people_fixture.h"
#include "screens/overview/overview_widgets.h"

#include <QLabel>

namespace lorvane::test {

inline QList<Destination> plainDestinations()
{
    QList<Destination> destinations;
    for (int index = 0; index < AppShell::destinationCount; ++index)
        destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"),
                             [](AppShell&) { return new Page(QStringLiteral("Seite"), QString()); }});
    return destinations;
}

// Every text shown below root, labels and cut lines alike, in widget order.
inline QStringList textsIn(const QWidget* root)
{
    QStringList texts;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(label->text());
        else if (const auto* line = qobject_cast<const ElidedLabel*>(widget))
            texts.append(line->text());
    }
    return texts;
}

// "value label" of every figure line below root, with "!" after warnings.
inline QStringList figuresIn(const QWidget* root)
{
    QStringList figures;
    for (const FigureLine* line : root->findChildren<FigureLine*>()) {
        if (line->isVisibleTo(root))
            figures.append(line->value() + QLatin1Char(' ') + line->label() + (line->warns() ? QStringLiteral("!") : QString()));
    }
    return figures;
}

inline QStringList tileTexts(const QList<MetricTile*>& tiles)
{
    QStringList texts;
    for (const MetricTile* tile : tiles)
        texts.append(tile->value() + QLatin1Char(' ') + tile->label());
    return texts;
}

inline QString addEventAt(AppDatabase& store, const QString& personId, const QString& happenedAt, std::optional<int> rating = {},
                          const QString& title = QStringLiteral("Treffen"))
{
    EventInput input;
    input.title = title;
    input.happenedAt = store.now();
    input.rating = rating;
    const QString id = store.addEvent(personId, input);
    execSql(store, QStringLiteral("UPDATE events SET happened_at = ? WHERE id = ?"), {happenedAt, id});
    return id;
}

// Gives the person a score: the value in every seeded category.
inline void rate(AppDatabase& store, const QString& personId, double value)
{
    for (const QString& category : categoryIds(store))
        store.saveRating(personId, category, value);
}

} // namespace lorvane::test
