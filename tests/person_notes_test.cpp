/*
 * Checks how notes about a person are saved, edited, listed, hidden and deleted. There are two
 * kinds, negative events and personal insiders, each with its own AppDatabase methods; kind()
 * wraps one set of them in a NoteKind so that a single test body can run over both. The clock is
 * moved by hand between saves, which makes the newest-first order and the timestamps predictable.
 * A second test covers the setting that hides negative events but not insiders.
 */
#include "data/errors.h"
#include "support/people_fixture.h"

#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The two kinds of note share their behaviour; each test runs over both.
struct NoteKind {
    std::function<QList<PersonNote>(AppDatabase&, const QString&)> list;
    // Takes the note id, person id, title and content. Without an id it adds a note, with one it
    // edits that note; either way it returns the note's id.
    std::function<QString(AppDatabase&, const std::optional<QString>&, const QString&, const QString&, const QString&)> save;
    std::function<void(AppDatabase&, const QString&)> remove;
    // Names of the reward actions expected after adding and after editing a note of this kind.
    QString added;
    QString edited;
};

NoteKind kind(const QString& name)
{
    // A name other than "negative" selects the insiders.
    if (name == QStringLiteral("negative"))
        return {[](AppDatabase& db, const QString& p) { return db.negativeEventsForPerson(p); },
                [](AppDatabase& db, const auto& id, const QString& p, const QString& t, const QString& c) { return db.saveNegativeEvent(id, p, t, c); },
                [](AppDatabase& db, const QString& id) { db.deleteNegativeEvent(id); },
                QStringLiteral("negative_event_added"), QStringLiteral("negative_event_edited")};
    return {[](AppDatabase& db, const QString& p) { return db.personalInsidersForPerson(p); },
            [](AppDatabase& db, const auto& id, const QString& p, const QString& t, const QString& c) { return db.savePersonalInsider(id, p, t, c); },
            [](AppDatabase& db, const QString& id) { db.deletePersonalInsider(id); },
            QStringLiteral("insider_added"), QStringLiteral("insider_edited")};
}

} // namespace

class PersonNotesTest : public QObject {
    Q_OBJECT

private slots:
    void notesSaveEditAndDelete_data()
    {
        QTest::addColumn<QString>("kindName");
        QTest::newRow("negative events") << QStringLiteral("negative");
        QTest::newRow("personal insiders") << QStringLiteral("insider");
    }

    void notesSaveEditAndDelete()
    {
        QFETCH(QString, kindName);
        const NoteKind notes = kind(kindName);
        TestStore store;
        AppDatabase& db = store.store();
        // Needed for the negative events, whose list is empty while the setting is off.
        enableNegativeEvents(db, true);
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString bert = addPerson(db, QStringLiteral("Bert"));

        const QString first = notes.save(db, std::nullopt, anna, QStringLiteral(" Erstes "), QStringLiteral(" Inhalt\n"));
        // Ten seconds later, so the second note has to be listed before the first.
        store.setLocalTime(defaultTestTime().addSecs(10));
        const QString second = notes.save(db, std::nullopt, anna, QStringLiteral("Zweites"), QStringLiteral("mehr"));
        // A note for another person, which must not turn up in the list for anna.
        notes.save(db, std::nullopt, bert, QStringLiteral("Fremd"), QStringLiteral("x"));
        QCOMPARE(idsOf(notes.list(db, anna)), (QStringList{second, first}));
        QCOMPARE(notes.list(db, anna).last().title, QStringLiteral("Erstes"));
        QCOMPARE(notes.list(db, anna).last().content, QStringLiteral("Inhalt"));

        // An edit keeps the id, rewrites both timestamps and moves the entry to the top.
        store.setLocalTime(defaultTestTime().addSecs(20));
        QCOMPARE(notes.save(db, first, anna, QStringLiteral("Erstes, neu"), QStringLiteral("anders")), first);
        const PersonNote edited = notes.list(db, anna).first();
        QCOMPARE(edited.id, first);
        QCOMPARE(edited.title, QStringLiteral("Erstes, neu"));
        // The test clock starts at 21:15:04.123, and the 20 seconds added above give 21:15:24.123.
        QCOMPARE(edited.createdAt, QStringLiteral("2026-03-07T21:15:24.123"));
        QCOMPARE(edited.updatedAt, QStringLiteral("2026-03-07T21:15:24.123"));
        QCOMPARE(notes.list(db, anna).size(), 2);

        // Same instant: the later save is still the newer one.
        notes.save(db, second, anna, QStringLiteral("Zweites"), QStringLiteral("nochmal"));
        QCOMPARE(idsOf(notes.list(db, anna)), (QStringList{second, first}));

        // Blank content is refused for a new note and a blank title for an edit; neither attempt
        // changes the number of notes.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, notes.save(db, std::nullopt, anna, QStringLiteral("Titel"), QStringLiteral("  ")));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, notes.save(db, first, anna, QStringLiteral(" "), QStringLiteral("Inhalt")));
        QCOMPARE(notes.list(db, anna).size(), 2);

        notes.remove(db, first);
        QCOMPARE(idsOf(notes.list(db, anna)), QStringList{second});
        // mid(2) skips the two actions recorded before the first note. Three adds and two edits
        // remain; the refused saves and the deletion record nothing.
        QCOMPARE(rewardActions(db).mid(2), (QStringList{notes.added, notes.added, notes.added, notes.edited, notes.edited}));
    }

    void negativeEventsHideWhileSwitchedOff()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        enableNegativeEvents(db, true);
        const QString id = db.saveNegativeEvent(std::nullopt, anna, QStringLiteral("Warnung"), QStringLiteral("Details"));
        db.savePersonalInsider(std::nullopt, anna, QStringLiteral("Witz"), QStringLiteral("Details"));

        enableNegativeEvents(db, false);
        QVERIFY(db.negativeEventsForPerson(anna).isEmpty());
        // A missing setting counts as off, just like a stored false.
        db.deleteSetting(QStringLiteral("negative_events_enabled"));
        QVERIFY(db.negativeEventsForPerson(anna).isEmpty());
        QCOMPARE(db.personalInsidersForPerson(anna).size(), 1);  // insiders are never gated here

        // Switching back on returns the same id and content, so the off state only hides the notes
        // and does not delete them.
        enableNegativeEvents(db, true);
        QCOMPARE(idsOf(db.negativeEventsForPerson(anna)), QStringList{id});
        QCOMPARE(db.negativeEventsForPerson(anna).first().content, QStringLiteral("Details"));
    }
};

// No widgets are used here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(PersonNotesTest)
#include "person_notes_test.moc"
