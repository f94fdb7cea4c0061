/*
 * Tests how the journal stores, reads, parses and arranges timeline events. The store tests work
 * on a TestStore of their own: they write through the AppDatabase interface, or through raw SQL
 * where the interface would refuse the row, and then compare what events() returns. The parsing
 * tests call parseLocalTimestamp() directly. The timeline tests build Event rows in memory and
 * pass them to filterTimeline(), whose result also feeds the grouping by year and the list of
 * persons. Row order is part of what is checked, because the filter and the grouping depend on the
 * order they are given.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "data/timeline/timeline_filter.h"
#include "data/values/timestamp.h"
#include "support/people_fixture.h"

#include <QTest>

// The table of timelineFilter_data() carries whole filters, and QTest keeps table cells by meta
// type. The macro has to stand at global scope, after the type is complete and before the first
// addColumn or QFETCH that names it.
Q_DECLARE_METATYPE(lorvane::TimelineFilter)

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Reads the text as local time, with or without milliseconds. Nothing checks the parse here, so a
// mistyped literal would pass an invalid QDateTime on to timePointFromLocal().
TimePoint at(const QString& localIso)
{
    return timePointFromLocal(QDateTime::fromString(localIso, Qt::ISODateWithMs));
}

// Gives the smallest valid input: no type, a null description, and no rating unless one is passed.
EventInput input(const QString& title, const QString& happenedAt = QStringLiteral("2025-06-01T12:00:00"),
                 std::optional<int> rating = std::nullopt)
{
    // The braces fill the fields by position: type, title, description, time, rating. The tests
    // that write EventInput inline rely on the same order.
    return {std::nullopt, title, QString(), at(happenedAt), rating};
}

// Makes a joined tag column comparable without relying on the order in which the names were
// joined. Null becomes an empty list. A tag whose own name contains ", " falls into several parts,
// so the number of parts is not the number of tags.
QStringList sortedTags(const std::optional<QString>& joined)
{
    if (!joined)
        return {};
    QStringList parts = joined->split(QStringLiteral(", "));
    parts.sort();
    return parts;
}

// Builds a row without a database, holding just the fields that filtering and grouping are tested
// with. The text in happenedAt is taken as it is, so it may be no date at all.
Event eventRow(const QString& id, const QString& happenedAt, std::optional<int> rating = std::nullopt,
            const QString& personId = QStringLiteral("p"))
{
    Event row;
    row.id = id;
    row.happenedAt = happenedAt;
    row.rating = rating;
    row.personId = personId;
    // The name follows from the id, "x" giving "X", so a test can tell that id and name of one
    // person stayed together.
    row.personName = personId.toUpper();
    return row;
}

} // namespace

// QTest runs each private slot as a test of its own. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class EventsStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Stores one event with every field set and one with as little as possible, then checks the
    // trimmed texts and the columns that come from other tables.
    void addedEventsReadBackWithTheirComputedColumns()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString nameless = addPerson(db, std::nullopt);
        const QString type = firstId(db, QStringLiteral("event_types"));
        // 't2' has the separator inside its name, and 't3' is linked to nothing, so it must not
        // turn up in any event.
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Kino'), ('t2', 'Regen, Wind'), ('t3', 'leer')"));

        // Passes blanks around title and description, a time with milliseconds and the tag t1
        // twice. Each of these has its own check below.
        const QString first = db.addEvent(anna, {type, QStringLiteral("  Erstes Date "), QStringLiteral("  schön \n"), at("2025-06-01T19:30:00.250"), 4},
                                          {QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t1")});
        // Leaves out the tag list, the type and the rating, which have to read back as null rather
        // than as empty text or 0.
        const QString second = db.addEvent(nameless, {std::nullopt, QStringLiteral("Nachricht"), QStringLiteral("   "), at("2025-07-02T00:00:00"), std::nullopt});
        db.softDeletePerson(nameless);  // trashed persons keep their timeline

        const QList<Event> events = db.events();
        // The newest event comes first: July 2 before June 1. The list also still holds the event
        // of the person trashed just above.
        QCOMPARE(idsOf(events), (QStringList{second, first}));
        const Event& date = events.last();
        QCOMPARE(date.personId, anna);
        QCOMPARE(date.typeId, std::optional<QString>(type));
        QCOMPARE(date.typeName, std::optional<QString>(QStringLiteral("Kennenlernen")));
        QCOMPARE(date.happenedAt, QStringLiteral("2025-06-01T19:30:00.250"));
        QCOMPARE(date.title, QStringLiteral("Erstes Date"));
        QCOMPARE(date.description, std::optional<QString>(QStringLiteral("schön")));
        QCOMPARE(date.rating, std::optional<int>(4));
        // This date appears nowhere in the input. The creation stamp is the store's own and
        // independent of happenedAt.
        QCOMPARE(date.createdAt, QStringLiteral("2026-03-07T21:15:04.123"));
        QCOMPARE(date.personName, QStringLiteral("Anna"));
        // Two tags give three parts: "Kino", and "Regen, Wind" split in two. The repeated t1 adds
        // no second "Kino".
        QCOMPARE(sortedTags(date.tagNames), (QStringList{"Kino", "Regen", "Wind"}));

        const Event& message = events.first();
        // The person was added without a name, so the row carries the placeholder text instead of
        // null.
        QCOMPARE(message.personName, QStringLiteral("Ohne Namen"));
        QCOMPARE(message.description, std::optional<QString>(QStringLiteral("")));  // blank is the empty text, not null
        QCOMPARE(message.typeName, std::nullopt);
        QCOMPARE(message.tagNames, std::nullopt);
        QCOMPARE(message.rating, std::nullopt);

        QCOMPARE(idsOf(db.events(anna)), QStringList{first});
        QCOMPARE(sortedTags(db.events(anna).first().tagNames), sortedTags(date.tagNames));
        // An unknown person id gives an empty list, not an exception.
        QCOMPARE(idsOf(db.events(QStringLiteral("nobody"))), QStringList());
    }

    // Each row spoils a single value and leaves the others valid, so a refusal can be traced to
    // that value. Because 0 stands for "no rating", this table cannot pass a rating of 0.
    void invalidInputIsRefusedAndStoresNothing_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rating");  // 0: none
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("person");  // empty: the fixture's person
        QTest::newRow("blank title") << QStringLiteral("  ") << 0 << QString() << QString();
        QTest::newRow("rating 6") << QStringLiteral("T") << 6 << QString() << QString();
        QTest::newRow("rating -1") << QStringLiteral("T") << -1 << QString() << QString();
        QTest::newRow("unknown tag") << QStringLiteral("T") << 0 << QStringLiteral("nope") << QString();
        QTest::newRow("unknown person") << QStringLiteral("T") << 0 << QString() << QStringLiteral("nobody");
    }

    // Stores one good event, tries a bad add and, where it applies, a bad update, and then checks
    // that events, tag links, rewards and revision are as they were.
    void invalidInputIsRefusedAndStoresNothing()
    {
        QFETCH(QString, title);
        QFETCH(int, rating);
        QFETCH(QString, tag);
        QFETCH(QString, person);
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString kept = db.addEvent(anna, input(QStringLiteral("Bleibt")));
        // Rewards and revision are read after the good event is stored, so whatever that event
        // changed is already part of the baseline.
        const QStringList rewards = rewardActions(db);
        const int revision = db.revision();

        EventInput values = input(title);
        if (rating != 0)
            values.rating = rating;
        QVERIFY_THROWS_EXCEPTION(LorvaneError, db.addEvent(person.isEmpty() ? anna : person, values,
                                                           tag.isEmpty() ? QStringList() : QStringList{tag}));
        // updateEvent() takes neither a person nor tags, so just the rows for the title and the
        // ratings can be tried on it. Here the narrower ArgumentError is expected.
        if (person.isEmpty() && tag.isEmpty())
            QVERIFY_THROWS_EXCEPTION(ArgumentError, db.updateEvent(kept, values));

        QCOMPARE(idsOf(db.events()), QStringList{kept});
        QCOMPARE(db.events().first().title, QStringLiteral("Bleibt"));
        // The kept event has no tags, so a single link row would be left over from a refused add.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM event_tags")).toInt(), 0);
        QCOMPARE(rewardActions(db), rewards);
        QCOMPARE(db.revision(), revision);
    }

    // updateEvent() replaces the values it is given, while person, creation time and tags are no
    // part of its input and have to survive.
    void updateKeepsPersonCreationAndTagsDeleteTakesLinks()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString type = firstId(db, QStringLiteral("event_types"));
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Kino')"));
        const QString id = db.addEvent(anna, {type, QStringLiteral("Alt"), QStringLiteral("a"), at("2025-01-01T10:00:00"), 2}, {QStringLiteral("t1")});
        // Moves the clock by two days before the update. Without this, a created_at that was
        // written anew would look the same as one that was kept.
        store.setLocalTime(defaultTestTime().addDays(2));

        // A null type and a null rating clear the stored values; they do not mean "leave as it
        // is".
        db.updateEvent(id, {std::nullopt, QStringLiteral(" Neu "), QStringLiteral(" b "), at("2024-12-24T00:00:00"), std::nullopt});
        const Event updated = db.events().first();
        QCOMPARE(updated.title, QStringLiteral("Neu"));
        QCOMPARE(updated.description, std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(updated.typeId, std::nullopt);
        QCOMPARE(updated.rating, std::nullopt);
        QCOMPARE(updated.happenedAt, QStringLiteral("2024-12-24T00:00:00.000"));
        QCOMPARE(updated.personId, anna);
        QCOMPARE(updated.createdAt, QStringLiteral("2026-03-07T21:15:04.123"));
        QCOMPARE(updated.tagNames, std::optional<QString>(QStringLiteral("Kino")));

        db.deleteEvent(id);
        QVERIFY(db.events().isEmpty());
        // Deleting the event takes its link to t1 along, but the tag itself stays, hence 0 links
        // and 1 tag.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM event_tags")).toInt(), 0);
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM tags")).toInt(), 1);
    }

    // Writes rows that addEvent() would refuse and checks that events() still lists them, with the
    // unusable values read as null.
    void oldAndOddRowsStillRead()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        // Journals from before the rating check, with a deleted type, and with text that is no date.
        execSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Lets the ratings below past the table's check, while the foreign keys are off for the
        // unknown type and person. SQLite ignores a change of foreign_keys inside a transaction,
        // so these statements have to run outside one.
        execSql(db, QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        // The ratings are 9, 0 and a word, and the dates are a word, an impossible day and a valid
        // day. The single placeholder in each row takes Anna's id.
        const QStringList rows = {
            "('a', ?, 'gone', 'gestern', 'A', NULL, 9, 'x')",
            "('b', ?, NULL, '2025-13-40', 'B', NULL, 0, 'x')",
            "('c', ?, NULL, '2025-01-01', 'C', NULL, 'viel', 'x')",
        };
        for (const QString& values : rows)
            execSql(db, QStringLiteral("INSERT INTO events (id, person_id, type_id, happened_at, title, description, rating, created_at) VALUES ") + values, {anna});
        execSql(db, QStringLiteral("INSERT INTO events (id, person_id, happened_at, title, created_at) VALUES ('orphan', 'gone', '2025', 'O', 'x')"));
        execSql(db, QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));

        const QList<Event> events = db.events();
        // Descending text order puts "gestern" before "2025-13-40", because letters sort after
        // digits, and "2025-01-01" comes last.
        QCOMPARE(idsOf(events), (QStringList{"a", "b", "c"}));  // text order; the orphan has no person
        for (const Event& event : events) {
            QCOMPARE(event.rating, std::nullopt);
            QCOMPARE(event.typeName, std::nullopt);
        }
        // The id of the deleted type is kept in the row although no name can be found for it.
        QCOMPARE(events.first().typeId, std::optional<QString>(QStringLiteral("gone")));
        QCOMPARE(parseLocalTimestamp(events.at(0).happenedAt), std::nullopt);
        QCOMPARE(parseLocalTimestamp(events.at(1).happenedAt), std::nullopt);
        QVERIFY(parseLocalTimestamp(events.at(2).happenedAt).has_value());
    }

    // Expected values without a zone are local times. The rows named "stored" all have the 23
    // characters of the stored form, so bad digits and days are tried in that layout as well as in
    // the shorter ones.
    void timestampsParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: does not parse
        const QDate day(2025, 3, 7);
        QTest::newRow("stored form") << QStringLiteral("2025-03-07T21:15:04.123") << QDateTime(day, QTime(21, 15, 4, 123));
        // Digits after the third are cut off: .123456 gives 123 ms.
        QTest::newRow("microseconds") << QStringLiteral("2025-03-07T21:15:04.123456") << QDateTime(day, QTime(21, 15, 4, 123));
        // The fraction is a decimal part, so .5 means 500 ms and not 5 ms.
        QTest::newRow("short fraction") << QStringLiteral("2025-03-07T21:15:04.5") << QDateTime(day, QTime(21, 15, 4, 500));
        QTest::newRow("seconds") << QStringLiteral("2025-03-07T21:15:04") << QDateTime(day, QTime(21, 15, 4));
        QTest::newRow("minutes, blank separator") << QStringLiteral("2025-03-07 21:15") << QDateTime(day, QTime(21, 15));
        QTest::newRow("date only") << QStringLiteral("2025-03-07") << QDateTime(day, QTime(0, 0));
        QTest::newRow("UTC") << QStringLiteral("2025-03-07T20:15:04Z") << QDateTime(day, QTime(20, 15, 4), Qt::UTC).toLocalTime();
        // 22:15:04 at +02:00 is 20:15:04 UTC. The expected value is converted with toLocalTime(),
        // so the row holds in whatever time zone the test runs.
        QTest::newRow("offset") << QStringLiteral("2025-03-07T22:15:04+02:00") << QDateTime(day, QTime(20, 15, 4), Qt::UTC).toLocalTime();
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("words") << QStringLiteral("gestern") << QDateTime();
        QTest::newRow("month 13") << QStringLiteral("2025-13-01") << QDateTime();
        QTest::newRow("February 30") << QStringLiteral("2025-02-30") << QDateTime();
        QTest::newRow("hour 25") << QStringLiteral("2025-03-07T25:00:00") << QDateTime();
        QTest::newRow("year only") << QStringLiteral("2025") << QDateTime();
        QTest::newRow("stored form, February 30") << QStringLiteral("2025-02-30T10:00:00.000") << QDateTime();
        // Hour 24 is refused and does not roll over to midnight of March 8.
        QTest::newRow("stored form, hour 24") << QStringLiteral("2025-03-07T24:00:00.000") << QDateTime();
        QTest::newRow("stored form, letter in the fraction") << QStringLiteral("2025-03-07T21:15:04.12a") << QDateTime();
        QTest::newRow("stored length, blank separator") << QStringLiteral("2025-03-07 21:15:04.123")
                                                        << QDateTime(day, QTime(21, 15, 4, 123));
    }

    // Compares presence first and the instant second, so that an invalid expected value is not
    // compared as a time.
    void timestampsParse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = parseLocalTimestamp(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    void timelineFilter_data()
    {
        QTest::addColumn<TimelineFilter>("filter");
        QTest::addColumn<QStringList>("shown");
        // Starts from a default filter and applies one change, so each row differs from "nothing
        // set" by what it names.
        const auto with = [](auto change) {
            TimelineFilter filter;
            change(filter);
            return filter;
        };
        QTest::newRow("nothing set") << TimelineFilter() << QStringList{"late", "noon", "midnight", "rated", "odd", "old"};
        QTest::newRow("person") << with([](TimelineFilter& f) { f.personId = QStringLiteral("q"); }) << QStringList{"noon", "old"};
        // A minimum of 1 already drops the unrated rows late, midnight and odd.
        QTest::newRow("only rated") << with([](TimelineFilter& f) { f.minRating = 1; }) << QStringList{"noon", "rated", "old"};
        // The upper bound is May 4 at 00:00, so midnight is still in while noon and late on that
        // day are out. The odd row has no readable date and drops out as soon as a bound is set.
        QTest::newRow("to-date is the start of its day")
            << with([](TimelineFilter& f) { f.toDate = QDate(2025, 5, 4); }) << QStringList{"midnight", "rated", "old"};
        QTest::newRow("from-date includes its whole day")
            << with([](TimelineFilter& f) { f.fromDate = QDate(2025, 5, 4); }) << QStringList{"late", "noon", "midnight"};
        QTest::newRow("both bounds") << with([](TimelineFilter& f) {
            f.fromDate = QDate(2024, 1, 1);
            f.toDate = QDate(2025, 5, 4);
        }) << QStringList{"midnight", "rated"};
        // The ratings run 5, 3, 3, then none. Noon stays before rated, and the three unrated rows
        // keep their order, so the sort has to be stable.
        QTest::newRow("by rating, ties keep date order") << with([](TimelineFilter& f) { f.sortByRating = true; })
                                                         << QStringList{"old", "noon", "rated", "late", "midnight", "odd"};
        QTest::newRow("filters that hide everything") << with([](TimelineFilter& f) {
            f.personId = QStringLiteral("q");
            f.fromDate = QDate(2030, 1, 1);
        }) << QStringList{};
    }

    void timelineFilter()
    {
        QFETCH(TimelineFilter, filter);
        QFETCH(QStringList, shown);
        // Newest first, as events() returns them.
        const QList<Event> events = {
            eventRow(QStringLiteral("late"), QStringLiteral("2025-05-04T23:59:00.000")),
            eventRow(QStringLiteral("noon"), QStringLiteral("2025-05-04T14:00:00.000"), 3, QStringLiteral("q")),
            eventRow(QStringLiteral("midnight"), QStringLiteral("2025-05-04T00:00:00.000")),
            eventRow(QStringLiteral("rated"), QStringLiteral("2024-02-01T10:00:00.000"), 3),
            eventRow(QStringLiteral("odd"), QStringLiteral("irgendwann")),
            eventRow(QStringLiteral("old"), QStringLiteral("2019-01-01T10:00:00.000"), 5, QStringLiteral("q")),
        };
        QCOMPARE(idsOf(filterTimeline(events, filter)), shown);
    }

    // Sorts by rating first, because years and persons take their order from the rows they are
    // given and not from the calendar or the alphabet.
    void timelinePersonsAndYears()
    {
        const QList<Event> byRating = filterTimeline({
            eventRow(QStringLiteral("a"), QStringLiteral("2025-05-04T10:00:00.000"), 2, QStringLiteral("x")),
            eventRow(QStringLiteral("b"), QStringLiteral("2024-05-04T10:00:00.000"), 5, QStringLiteral("y")),
            eventRow(QStringLiteral("c"), QStringLiteral("2025-01-04T10:00:00.000"), std::nullopt, QStringLiteral("x")),
            eventRow(QStringLiteral("d"), QStringLiteral("2024-01-04T10:00:00.000"), 1, QStringLiteral("z")),
        }, [] {
            // Builds the filter inside a lambda that is called on the spot, which leaves no
            // half-set variable in the test.
            TimelineFilter filter;
            filter.sortByRating = true;
            return filter;
        }());
        QCOMPARE(idsOf(byRating), (QStringList{"b", "a", "d", "c"}));

        // The sorted rows alternate between the years: b 2024, a 2025, d 2024, c 2025. Rows of one
        // year are gathered into one group even when they are not neighbours, so two groups
        // result, not four.
        const QList<TimelineYear> years = timelineYears(byRating);
        QCOMPARE(years.size(), 2);
        QCOMPARE(years.at(0).year, QStringLiteral("2024"));  // the best-rated event's year comes first
        QCOMPARE(idsOf(years.at(0).events), (QStringList{"b", "d"}));
        QCOMPARE(idsOf(years.at(1).events), (QStringList{"a", "c"}));

        QStringList persons;
        for (const TimelinePerson& person : timelinePersons(byRating))
            persons.append(person.personId + QLatin1Char('=') + person.personName);
        // Each person is listed once, at the place of their first row: y from b, x from a, z from
        // d. The second row of x adds nothing.
        QCOMPARE(persons, (QStringList{"y=Y", "x=X", "z=Z"}));
    }
};

// No widget is used, so a main without a GUI application is enough. The class is declared in this
// .cpp, which is why the generated moc file is included below.
QTEST_GUILESS_MAIN(EventsStoreTest)
#include "events_store_test.moc"
