/*
 * Fills an AppDatabase with a fixed set of example records and hands back the ids that callers
 * open pages with. Lena, Sophie and Clara are looked up by name and not created, so the store has
 * to hold them before the first call. Mara is created here and doubles as the marker that the data
 * is already in. The event table names its persons and tags and gives types by position; lookups
 * built just before the inserts turn these into ids.
 */
#include "timeline_demo.h"

#include "data/app_database.h"

#include <QDateTime>
#include <QHash>

namespace lorvane {

namespace {

// One row of the event table. The texts are UTF-8 literals and become QStrings only when the row
// is stored.
struct DemoEvent {
    const char* person;
    const char* when;
    int type;       // position in the event types
    const char* title;
    const char* description;
    int rating;     // 0: none
    QStringList tags;
};

// The exact comparison decides, whatever else the query for the name returns, and the first match
// wins. A person without a name never matches, since an empty optional differs from each string.
// The result is empty when nobody has the name.
QString personNamed(AppDatabase& store, const QString& name)
{
    for (const Person& person : store.persons(name)) {
        if (person.name == name)
            return person.id;
    }
    return QString();
}

} // namespace

TimelineDemo addTimelineDemo(AppDatabase& store)
{
    const QString lena = personNamed(store, QStringLiteral("Lena Morgenroth"));
    // On a repeated call nothing is written. value(0) yields a default event instead of failing if
    // Lena has none.
    if (!personNamed(store, QStringLiteral("Mara Lindqvist")).isEmpty())
        return {lena, store.events(lena).value(0).id};

    store.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
    store.setSetting(QStringLiteral("personal_insiders_enabled"), QStringLiteral("true"));
    const QString mara = store.savePerson({{QStringLiteral("name"), QStringLiteral("Mara Lindqvist")},
                                           {QStringLiteral("location"), QStringLiteral("Galerie")},
                                           {QStringLiteral("contact_ended"), 1}});
    // A person has to exist before it can be soft-deleted, so each is saved first.
    for (const char* name : {"Jonas Feldmann", "Ella Sommer"}) {
        const QString id = store.savePerson({{QStringLiteral("name"), QString::fromUtf8(name)}});
        store.softDeletePerson(id);
    }

    // Built after Mara is saved, because one of the rows below needs her id.
    QHash<QString, QString> persons;
    for (const Person& person : store.persons())
        persons.insert(person.name.value_or(QString()), person.id);
    QHash<QString, QString> tags;
    for (const Tag& tag : store.tags())
        tags.insert(tag.name, tag.id);
    const QList<EventType> types = store.eventTypes();

    // The rows run from newest to oldest. Three belong to Lena, the newest of them on 2026-02-14,
    // and two rows have neither rating nor description.
    const DemoEvent events[] = {
        {"Lena Morgenroth", "2026-02-14T20:30:00", 0, "Abendessen am Hafen",
         "Lange Gespräche über Reisepläne, danach ein Spaziergang am Wasser. Wir haben offen über Erwartungen und Grenzen "
         "gesprochen und uns auf ein ruhiges Tempo geeinigt – ein sehr vertrauter Abend mit viel Lachen.",
         5, {"gute Kommunikation", "Wiedersehen"}},
        {"Sophie Brandauer", "2026-01-22T19:00:00", 2, "Kurze Nachricht nach dem Konzert", "Freundlich und unkompliziert.", 3, {}},
        {"Mara Lindqvist", "2026-01-09T21:15:00", 0, "Vernissage", "Interessante Gespräche, aber die Absprachen wurden nicht eingehalten.",
         2, {"No-Go"}},
        {"Clara Winterstein", "2025-11-28T18:45:00", 3, "Grenzen besprochen",
         "Ruhiges Gespräch bei Tee, alle Wünsche und No-Gos klar festgehalten.", 4, {"Grenzen geklärt", "safer Rahmen"}},
        {"Lena Morgenroth", "2025-09-06T00:00:00", 1, "Wochenende in den Bergen",
         "Hütte mit Blick ins Tal, gemeinsames Kochen und ein Morgen ohne Wecker.", 5, {"diskret"}},
        {"Sophie Brandauer", "2025-06-17T22:10:00", 4, "Nachbesprechung", "", 0, {}},
        {"Clara Winterstein", "2025-03-02T17:30:00", 0, "Erstes Treffen im Café", "Etwas nervös, aber sofort auf einer Wellenlänge.", 4,
         {"Wiedersehen"}},
        {"Lena Morgenroth", "2024-12-31T23:00:00", 0, "Silvester auf der Dachterrasse",
         "Feuerwerk über der Stadt, später warm eingepackt mit Tee auf dem Balkon.", 4, {"diskret", "Wiedersehen"}},
        {"Sophie Brandauer", "2024-08-03T15:00:00", 2, "Erste Nachricht", "", 0, {}},
    };
    for (const DemoEvent& demo : events) {
        EventInput input;
        // A position past the end leaves the event without a type: in a store with four types, the
        // row with type 4 gets nullopt.
        input.typeId = demo.type < types.size() ? std::optional<QString>(types.at(demo.type).id) : std::nullopt;
        input.title = QString::fromUtf8(demo.title);
        input.description = QString::fromUtf8(demo.description);
        // The texts carry no UTC offset, so fromString reads them as local time, which is what the
        // conversion takes.
        input.happenedAt = timePointFromLocal(QDateTime::fromString(QString::fromUtf8(demo.when), Qt::ISODate));
        // 0 is stored as no rating at all, not as a rating of zero.
        input.rating = demo.rating > 0 ? std::optional<int>(demo.rating) : std::nullopt;
        QStringList tagIds;
        // A tag name the store does not know adds an empty id here, so the names in the table must
        // match the stored ones.
        for (const QString& tag : demo.tags)
            tagIds.append(tags.value(tag));
        store.addEvent(persons.value(QString::fromUtf8(demo.person)), input, tagIds);
    }

    // The two negative events and three insiders all go to Lena, whose id is the one returned.
    store.saveNegativeEvent(std::nullopt, lena, QStringLiteral("Verabredung kurzfristig abgesagt"),
                            QStringLiteral("Eine Stunde vorher per Nachricht abgesagt, ohne neuen Vorschlag. Danach aber ehrlich "
                                           "entschuldigt."));
    store.saveNegativeEvent(std::nullopt, lena, QStringLiteral("Absprache vergessen"),
                            QStringLiteral("Das vereinbarte Stillschweigen gegenüber gemeinsamen Bekannten wurde einmal gebrochen."));
    store.savePersonalInsider(std::nullopt, lena, QStringLiteral("Der Hafenwitz"),
                              QStringLiteral("„Möwen haben immer Vorfahrt“ – seit dem Abendessen am Hafen unser Running Gag."));
    store.savePersonalInsider(std::nullopt, lena, QStringLiteral("Lieblingstee"),
                              QStringLiteral("Earl Grey mit einem Spritzer Zitrone, niemals mit Milch."));
    store.savePersonalInsider(std::nullopt, lena, QStringLiteral("Geburtstag"),
                              QStringLiteral("12. Mai – wünscht sich Erlebnisse statt Geschenke."));
    // Asked only after the inserts, with the same expression as the early return, so first and
    // later calls give the same answer.
    return {lena, store.events(lena).value(0).id};
}

} // namespace lorvane
