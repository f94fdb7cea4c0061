#pragma once

// Helpers shared by the dashboard and statistics tests.
#include "app/app_shell.h"
#include "app/page.h"
#include "support/people_fixture.h"
#include "screens/overview/overview_widgets.h"

#include <QLabel>
#include <QRandomGenerator>
#include <algorithm>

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


// A journal with every kind of value the overview figures treat apart: names missing, blank or
// equal, places blank with spaces, tabs or no-break spaces, statuses padded, blank, deleted or
// missing, favourites and ended contacts, persons in the trash with their events, scores from
// inactive and weighted categories with equal scores, equal creation times, persons without
// events, events with and without ratings, equal counts per name, and goals whose status differs
// only in case.
inline void fillVariedJournal(TestStore& store)
{
    AppDatabase& db = store.store();
    enableNegativeEvents(db, true);
    const QStringList categories = categoryIds(db);
    setCategory(db, categories.at(1), 2.5, true);
    setCategory(db, categories.at(2), 1, false);
    execSql(db, QStringLiteral("INSERT INTO statuses (id, name, position) VALUES ('padded', '  Neu  ', 90), ('blank', ' \t', 91),"
                               " ('gone', 'Weg', 92)"));
    QStringList statuses;
    for (const Status& status : db.statuses())
        statuses.append(status.id);
    QRandomGenerator random(20260307);
    const auto pick = [&random](const QStringList& list) { return list.at(int(random.bounded(int(list.size())))); };
    const QStringList names = {QStringLiteral("Anna"), QStringLiteral("anna"), QStringLiteral("Bea"), QStringLiteral("  "),
                               QStringLiteral("Zoë"), QStringLiteral("Cleo"), QString()};
    const QStringList places = {QStringLiteral("Rom"), QString(), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\u00A0"),
                                QStringLiteral("Köln")};
    QStringList persons;
    for (int i = 0; i < 60; ++i) {
        store.setLocalTime(defaultTestTime().addSecs(i / 3));
        ColumnValues values = {{QStringLiteral("favorite"), random.bounded(4) == 0},
                               {QStringLiteral("contact_ended"), random.bounded(5) == 0}};
        if (const QString place = pick(places); !place.isNull())
            values.append({QStringLiteral("location"), place});
        if (random.bounded(6) != 0)
            values.append({QStringLiteral("status_id"), pick(statuses)});
        const QString name = pick(names);
        persons.append(addPerson(db, name.isNull() ? std::nullopt : std::optional(name), values));
        for (const QString& category : categories) {
            if (random.bounded(3) == 0)
                db.saveRating(persons.last(), category, double(random.bounded(21)) / 2.0);
        }
    }
    // Statuses that no longer exist, as older builds could leave them.
    execSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    execSql(db, QStringLiteral("UPDATE persons SET status_id = 'missing' WHERE id = ?"), {persons.at(7)});
    execSql(db, QStringLiteral("DELETE FROM statuses WHERE id = 'gone'"));
    execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    // The last persons get no events.
    const QStringList withEvents = persons.mid(0, persons.size() - 6);
    for (int i = 0; i < 240; ++i) {
        const QString day = QStringLiteral("20%1-0%2-1%3T1%4:00:00.000")
                                .arg(20 + int(random.bounded(7)))
                                .arg(1 + int(random.bounded(9)))
                                .arg(int(random.bounded(10)))
                                .arg(int(random.bounded(10)));
        const std::optional<int> rating = random.bounded(3) == 0 ? std::optional<int>() : std::optional<int>(1 + int(random.bounded(5)));
        addEventAt(db, pick(withEvents), random.bounded(40) == 0 ? QStringLiteral("kein Datum") : day, rating);
    }
    for (int i = 0; i < 8; ++i)
        db.softDeletePerson(pick(persons));
    for (const char* status : {"erreicht", "Erreicht", "aktiv", "Idee", "ERREICHT"}) {
        const std::optional<QString> goal = db.addLorvane({QStringLiteral("Ziel"), {}, {}, {}, 2, {}});
        execSql(db, QStringLiteral("UPDATE lorvane_entries SET status = ? WHERE id = ?"), {QString::fromLatin1(status), *goal});
    }
}

// Rated persons as "<id> <score>[ ended]".
inline QStringList topTexts(const QList<Person>& persons)
{
    QStringList top;
    for (const Person& person : persons)
        top.append(person.id + QLatin1Char(' ') + oneDecimalOrDash(person.score) + (person.contactEnded ? QStringLiteral(" ended") : QString()));
    return top;
}

// The figures the overview pages show, as texts, worked out the way the pages describe them
// from the rows the person list, the timeline and the goal list give.
struct OverviewRows {
    QList<Person> persons;    // persons in ranking order
    QList<Event> events;      // the whole timeline
    QList<LorvaneGoal> goals;

    explicit OverviewRows(AppDatabase& store)
        : persons(store.persons(QString(), PersonOrder::Ranking)), events(store.events()), goals(store.lorvane())
    {
    }

    static bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

    QList<Person> rated() const
    {
        QList<Person> rated;
        std::ranges::copy_if(persons, std::back_inserter(rated), [](const Person& person) { return person.score.has_value(); });
        return rated;
    }

    QStringList top(qsizetype count) const { return topTexts(rated().mid(0, count)); }

    QString averageEventRating() const
    {
        double sum = 0;
        int count = 0;
        for (const Event& event : events) {
            if (event.rating) {
                sum += *event.rating;
                ++count;
            }
        }
        return oneDecimalOrDash(count ? std::optional(sum / count) : std::nullopt);
    }
};


} // namespace lorvane::test
