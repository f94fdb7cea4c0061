#pragma once

// Shared pieces of the timeline screen tests: a shell to host pages and tabs, events at a
// given local time, clicks into item views.
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/page.h"
#include "data/values/timestamp.h"
#include "support/people_fixture.h"

#include <QAbstractItemView>
#include <QTest>
#include <memory>

namespace lorvane::test {

// Ten plain pages, the third one (the timeline's place) made by timeline when given.
inline std::unique_ptr<AppShell> shownShell(AppDatabase& store, std::function<Page*(AppShell&)> timeline = {})
{
    QList<Destination> destinations;
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        auto page = [index](AppShell&) { return new Page(QStringLiteral("Seite %1").arg(index), QString()); };
        destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"),
                             index == 2 && timeline ? timeline : std::function<Page*(AppShell&)>(page)});
    }
    auto shell = std::make_unique<AppShell>(store, AppShell::Callbacks{}, destinations);
    shell->resize(1100, 800);
    shell->show();
    return shell;
}

inline TimePoint localTime(const QString& iso)
{
    return timePointFromLocal(QDateTime::fromString(iso, Qt::ISODateWithMs));
}

struct TestEvent {
    TestEvent(QString when = QStringLiteral("2025-06-01T12:00:00"), std::optional<int> rating = std::nullopt,
              QString description = QString(), std::optional<QString> type = std::nullopt, QStringList tags = {})
        : when(std::move(when)), rating(rating), description(std::move(description)), type(std::move(type)), tags(std::move(tags))
    {
    }

    QString when;
    std::optional<int> rating;
    QString description;
    std::optional<QString> type;
    QStringList tags;
};

inline QString addEventAt(AppDatabase& store, const QString& person, const QString& title, const TestEvent& event = {})
{
    return store.addEvent(person, {event.type, title, event.description, localTime(event.when), event.rating}, event.tags);
}

inline void clickAt(QAbstractItemView* view, const QPoint& point)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

} // namespace lorvane::test
