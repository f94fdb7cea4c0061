/*
 * Checks how the store saves, lists, ranks, trashes and purges persons, plus the label and initial
 * derived from a name. Most tests write to a fresh TestStore whose clock they set themselves, then
 * compare the results with fixed values. Two tests instead compare the list with
 * referencePersons(), which works out the same columns by plain sub-selects, once over random data
 * and once after each of a series of changes. Table-driven tests take their rows from the slot of
 * the same name ending in _data.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "support/people_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Stands for "no value" in the test tables, whose columns are plain doubles. NaN does not equal
// itself, so it has to be recognised with std::isnan() and not with a comparison.
constexpr double unrated = std::numeric_limits<double>::quiet_NaN();

// Turns the table's NaN into the empty optional that the store returns for a person without a
// score.
std::optional<double> optionalScore(double expected)
{
    return std::isnan(expected) ? std::nullopt : std::optional<double>(expected);
}

QStringList names(const QList<Person>& persons)
{
    QStringList result;
    for (const Person& person : persons)
        result.append(person.name.value_or(QStringLiteral("<none>")));
    return result;
}

// The person list computed the plain way: one correlated sub-select per person and column,
// straight from the definitions of the computed columns and the two orders.
QList<Person> referencePersons(AppDatabase& store, const QString& query, bool rankingOrder)
{
    // With the setting off the column is the constant 0, so a stored contact_ended never reaches
    // the result.
    const QString contact = store.settingIsOn(QStringLiteral("negative_events_enabled")) ? QStringLiteral("p.contact_ended") : QStringLiteral("0");
    // Values 8 and 4 with weights 3 and 1 give (24 + 4) / 4 = 7. If the weights add up to 0,
    // nullif() makes the divisor NULL and with it the score. The inner join drops ratings whose
    // category no longer exists, and a person without a usable rating gets NULL as well.
    const QString score = QStringLiteral(
        "(SELECT sum(r.value * c.weight) / nullif(sum(c.weight), 0) FROM ratings r"
        " JOIN rating_categories c ON c.id = r.category_id WHERE r.person_id = p.id AND c.active = 1)");
    // rating_count takes all ratings, also those of inactive or vanished categories, unlike the
    // score. The coalesce() calls in the filter matter for a person with neither name nor notes:
    // NULL LIKE '%%' is not true, so an empty query would lose that person. SQLite treats NULL as
    // the smallest value, which puts persons without a score last under score DESC.
    const QString statement = QStringLiteral(
        "SELECT p.id, p.name, p.status_id, p.favorite, p.created_at, p.updated_at, %1 AS contact_ended,"
        " (SELECT name FROM statuses WHERE id = p.status_id) AS status_name, %2 AS score,"
        " (SELECT count(*) FROM ratings WHERE person_id = p.id) AS rating_count,"
        " (SELECT count(*) FROM events WHERE person_id = p.id) AS event_count,"
        " (SELECT count(*) FROM lorvane_entries WHERE person_id = p.id AND status = 'erreicht') AS done"
        " FROM persons p WHERE p.deleted_at IS NULL"
        " AND (coalesce(p.name, '') LIKE ? OR coalesce(p.notes, '') LIKE ?) ORDER BY %3")
        .arg(contact, score, rankingOrder ? QStringLiteral("score DESC, p.favorite DESC, lower(coalesce(p.name, '')) ASC, p.id ASC")
                                          : QStringLiteral("p.updated_at DESC, p.id ASC"));
    // A blank query becomes "%%" and matches everyone. Percent signs and underscores typed by the
    // user are not escaped and keep their meaning as wildcards.
    const QString pattern = QLatin1Char('%') + query.trimmed() + QLatin1Char('%');
    QList<Person> persons;
    // Copies the fields that comparePersons() looks at. The two timestamps in the statement are
    // not carried over, so they are not part of the comparison.
    for (const Row& row : sql::rows(store.db(), statement, {pattern, pattern})) {
        Person person;
        person.id = row.value(u"id").toString();
        // toString() would turn NULL into an empty text, so the null check comes first and keeps
        // "no name" apart from an empty name.
        person.name = row.isNull(u"name") ? std::nullopt : std::optional(row.value(u"name").toString());
        person.statusId = row.isNull(u"status_id") ? std::nullopt : std::optional(row.value(u"status_id").toString());
        person.favorite = row.value(u"favorite").toInt() != 0;
        person.contactEnded = row.value(u"contact_ended").toInt() != 0;
        person.statusName = row.isNull(u"status_name") ? std::nullopt : std::optional(row.value(u"status_name").toString());
        person.score = row.isNull(u"score") ? std::nullopt : std::optional(row.value(u"score").toDouble());
        person.ratingCount = row.value(u"rating_count").toInt();
        person.eventCount = row.value(u"event_count").toInt();
        person.completedLorvaneCount = row.value(u"done").toInt();
        persons.append(person);
    }
    return persons;
}

// A failing QCOMPARE returns from this helper, not from the test that called it. A caller that
// must stop at the first difference has to ask QTest::currentTestFailed() afterwards.
void comparePersons(const QList<Person>& actual, const QList<Person>& expected)
{
    // Comparing the id lists first checks the order and also the length, so the loop can index
    // both lists with the same i.
    QCOMPARE(idsOf(actual), idsOf(expected));
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const Person& a = actual.at(i);
        const Person& e = expected.at(i);
        QCOMPARE(a.name, e.name);
        QCOMPARE(a.statusId, e.statusId);
        QCOMPARE(a.statusName, e.statusName);
        QCOMPARE(a.favorite, e.favorite);
        QCOMPARE(a.contactEnded, e.contactEnded);
        // Both must have a score or both must lack one. After that, a look at one side is enough
        // to dereference the two. QCOMPARE allows doubles a tiny relative difference, so summing
        // in another order does no harm.
        QCOMPARE(a.score.has_value(), e.score.has_value());
        if (a.score)
            QCOMPARE(*a.score, *e.score);
        QCOMPARE(a.ratingCount, e.ratingCount);
        QCOMPARE(a.eventCount, e.eventCount);
        QCOMPARE(a.completedLorvaneCount, e.completedLorvaneCount);
    }
}

// Returns the error's message, or a null string if the action went through. An exception that is
// not a LorvaneError is not caught here and reaches the caller.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LorvaneError& error) {
        return error.message();
    }
    return QString();
}

} // namespace

// Qt Test runs a slot once for each row that its _data slot adds. Tests that need a database
// create their own TestStore, so neither rows nor clock settings carry over from one test to the
// next.
class PersonsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void scoreIsTheWeightedAverageOverActiveCategories_data()
    {
        // Three categories; a NaN rating means the category is not rated.
        QTest::addColumn<QList<double>>("weights");
        // Position i in weights, active and ratings belongs to the same category, so the three
        // lists need three entries each.
        QTest::addColumn<QList<bool>>("active");
        QTest::addColumn<QList<double>>("ratings");
        // NaN here means that no score is expected at all, which is different from a score of 0.
        QTest::addColumn<double>("score");
        // Counts the rated categories whether or not they enter the score, which is why it can be
        // 1 or 2 where no score is expected.
        QTest::addColumn<int>("ratingCount");

        const QList<bool> allActive = {true, true, true};
        QTest::newRow("no ratings") << QList<double>{1, 1, 1} << allActive << QList<double>{unrated, unrated, unrated} << unrated << 0;
        QTest::newRow("plain average") << QList<double>{1, 1, 1} << allActive << QList<double>{8, 6, unrated} << 7.0 << 2;
        // (8 * 3 + 4 * 1) / (3 + 1) = 28 / 4 = 7. A plain average would give 6.
        QTest::newRow("weighted") << QList<double>{3, 1, 1} << allActive << QList<double>{8, 4, unrated} << 7.0 << 2;
        // Just the rated category counts: 5 * 1 / 1 = 5. Treating the unrated one with weight 5 as
        // a 0 would pull the score below 1.
        QTest::newRow("unrated category neither lowers nor raises") << QList<double>{1, 5, 1} << allActive
                                                                   << QList<double>{5, unrated, unrated} << 5.0 << 1;
        QTest::newRow("only inactive categories rated") << QList<double>{1, 1, 1} << QList<bool>{false, true, true}
                                                        << QList<double>{9, unrated, unrated} << unrated << 1;
        QTest::newRow("inactive category left out") << QList<double>{1, 1, 1} << QList<bool>{false, true, true}
                                                    << QList<double>{2, 8, unrated} << 8.0 << 2;
        // The third category has weight 1 but no rating, so its weight is not part of the sum. 0 +
        // 0 leaves nothing to divide by, and the person has no score.
        QTest::newRow("weights add up to zero") << QList<double>{0, 0, 1} << allActive << QList<double>{7, 3, unrated} << unrated << 2;
        QTest::newRow("zero weight counts nothing") << QList<double>{0, 2, 1} << allActive << QList<double>{1, 6, unrated} << 6.0 << 2;
        // Nothing is clamped to a range: (14 + -2) / 2 = 6.
        QTest::newRow("value outside the scale kept") << QList<double>{1, 1, 1} << allActive << QList<double>{14, unrated, -2} << 6.0 << 2;
    }

    void scoreIsTheWeightedAverageOverActiveCategories()
    {
        QFETCH(QList<double>, weights);
        QFETCH(QList<bool>, active);
        QFETCH(QList<double>, ratings);
        QFETCH(double, score);
        QFETCH(int, ratingCount);

        TestStore store;
        const QStringList categories = categoryIds(store.store());
        for (int i = 0; i < 3; ++i)
            setCategory(store.store(), categories.at(i), weights.at(i), active.at(i));
        const QString id = addPerson(store.store(), QStringLiteral("Anna"));
        for (int i = 0; i < 3; ++i) {
            // An unrated category gets no row at all, which is what separates it from a rating of
            // 0.
            if (!std::isnan(ratings.at(i)))
                store->saveRating(id, categories.at(i), ratings.at(i));
        }

        const QList<Person> listed = store->persons();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().score, optionalScore(score));
        QCOMPARE(listed.first().ratingCount, ratingCount);
        // The list, the single person and the rank are read by separate calls and have to agree.
        // The only person in the store has rank 1 with a score and no rank without one.
        QCOMPARE(store->personById(id)->score, optionalScore(score));
        QCOMPARE(store->rankForPerson(id), std::isnan(score) ? std::nullopt : std::optional<int>(1));
    }

    // Builds one person for each tie rule and checks the full order, then the ranks that follow
    // from it. The rules apply in turn: score, favorite, name in lower case, id.
    void rankingOrderBreaksTiesByFavoriteNameAndId()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString category = categoryIds(db).first();
        // Rates in a single category, so the weighted average is simply the value given, whatever
        // positive weight that category has.
        const auto scored = [&](const QString& name, double value, bool favorite) {
            const QString id = addPerson(db, name, {{QStringLiteral("favorite"), favorite}});
            db.saveRating(id, category, value);
            return id;
        };
        const QString zed = scored(QStringLiteral("Zed"), 8, true);
        const QString bert = scored(QStringLiteral("Bert"), 8, false);
        const QString annaOne = scored(QStringLiteral("anna"), 8, false);
        const QString annaTwo = scored(QStringLiteral("anna"), 8, false);
        const QString umlaut = scored(QStringLiteral("Ärger"), 8, false);  // lower() folds ASCII only: sorts after z
        const QString best = scored(QStringLiteral("Yvonne"), 9, false);
        // A score of 0 is still a score: this person is ranked, ahead of the one without any
        // rating.
        const QString zero = scored(QStringLiteral("Null"), 0, false);
        const QString unscored = addPerson(db, QStringLiteral("Aaron"));
        const QString noName = scored(QString(), 8, false);  // no name sorts as empty text

        // The ids are random, so which of the two equal names comes first changes from run to run.
        // Sorting them here makes the expected order fit each run.
        const QString firstAnna = std::min(annaOne, annaTwo);
        const QString secondAnna = std::max(annaOne, annaTwo);
        // Score 9 leads. Among those with 8 the favorite comes first, then the empty name, both
        // annas by id, Bert and the umlaut. Score 0 and the unscored person close the list.
        const QStringList expected = {best, zed, noName, firstAnna, secondAnna, bert, umlaut, zero, unscored};
        QCOMPARE(idsOf(db.persons(QString(), PersonOrder::Ranking)), expected);
        // rankedPersons() leaves out persons without a score, here the last entry of the expected
        // list.
        QCOMPARE(idsOf(db.rankedPersons()), expected.mid(0, expected.size() - 1));
        QCOMPARE(db.rankForPerson(best), std::optional<int>(1));
        // Ranks are positions in the order and are not shared on a tie: six persons have a score
        // of 8, yet the second anna is fifth and the one with score 0 is eighth.
        QCOMPARE(db.rankForPerson(secondAnna), std::optional<int>(5));
        QCOMPARE(db.rankForPerson(zero), std::optional<int>(8));
        QCOMPARE(db.rankForPerson(unscored), std::nullopt);
        QCOMPARE(db.rankForPerson(QStringLiteral("missing")), std::nullopt);

        // A trashed person loses the rank and the others move up, so Zed goes from 2 to 1.
        db.softDeletePerson(best);
        QCOMPARE(db.rankForPerson(best), std::nullopt);
        QCOMPARE(db.rankForPerson(zed), std::optional<int>(1));
    }

    void defaultOrderIsMostRecentlyChangedFirst()
    {
        TestStore store;
        const QString first = addPerson(store.store(), QStringLiteral("Erste"));
        store.setLocalTime(defaultTestTime().addSecs(60));
        const QString second = addPerson(store.store(), QStringLiteral("Zweite"));
        store.setLocalTime(defaultTestTime().addSecs(120));
        // Setting the favorite counts as a change. It happens at second 120, after the second
        // person was created at 60, so the first person returns to the top.
        store->toggleFavorite(first, true);
        QCOMPARE(idsOf(store->persons()), (QStringList{first, second}));
    }

    // Just the exact text "true" switches the feature on. A missing setting and a different
    // spelling both count as off.
    void contactEndedIsMaskedWhileNegativeEventsAreOff_data()
    {
        QTest::addColumn<QString>("setting");  // a null text: the setting is missing
        QTest::addColumn<bool>("reported");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("false") << QStringLiteral("false") << false;
        QTest::newRow("other spelling") << QStringLiteral("TRUE") << false;
        QTest::newRow("true") << QStringLiteral("true") << true;
    }

    void contactEndedIsMaskedWhileNegativeEventsAreOff()
    {
        QFETCH(QString, setting);
        QFETCH(bool, reported);
        TestStore store;
        const QString id = addPerson(store.store(), QStringLiteral("Anna"), {{QStringLiteral("contact_ended"), true}});
        // The event is there because events report the person's flag too, and that has to be
        // masked in the same way.
        store->addEvent(id, {std::nullopt, QStringLiteral("Treffen"), QString(), store->now(), std::nullopt});
        if (setting.isNull())
            store->deleteSetting(QStringLiteral("negative_events_enabled"));
        else
            store->setSetting(QStringLiteral("negative_events_enabled"), setting);

        QCOMPARE(store->persons().first().contactEnded, reported);
        QCOMPARE(store->personById(id)->contactEnded, reported);
        QCOMPARE(store->events().first().contactEnded, reported);
        // The stored flag is still 1 in each case: masking happens on reading, so switching the
        // feature on brings the flag back.
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT contact_ended FROM persons")).toInt(), 1);
    }

    void queryMatchesNameOrNotesFoldingAsciiOnly_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // Most recently changed first, which is the reverse of the order in which the test adds
        // the persons.
        const QStringList everyone = {"<none>", "Zoë", "Björn", "Ärger Max", "anna"};
        QTest::newRow("empty") << QString() << everyone;
        QTest::newRow("blank") << QStringLiteral("   ") << everyone;
        QTest::newRow("trimmed, ASCII case folded") << QStringLiteral("  ANNA ") << QStringList{"anna"};
        QTest::newRow("notes") << QStringLiteral("kaffee") << QStringList{"anna"};
        QTest::newRow("notes of a nameless person") << QStringLiteral("namenlos") << QStringList{"<none>"};
        // SQLite's LIKE ignores case for ASCII letters alone. "Ä" finds "Ärger Max", but the next
        // two rows show that a different case of an umlaut finds nothing.
        QTest::newRow("same umlaut") << QStringLiteral("Ä") << QStringList{"Ärger Max"};
        QTest::newRow("small umlaut misses capital") << QStringLiteral("ä") << QStringList{};
        QTest::newRow("capital umlaut misses small") << QStringLiteral("Ö") << QStringList{};
        // The underscore stands for exactly one character, here the "ö", and that works because
        // LIKE counts characters and not bytes.
        QTest::newRow("underscore is a wildcard") << QStringLiteral("j_rn") << QStringList{"Björn"};
        QTest::newRow("percent is a wildcard") << QStringLiteral("Z%ë") << QStringList{"Zoë"};
        QTest::newRow("trashed never") << QStringLiteral("Papierkorb") << QStringList{};
    }

    void queryMatchesNameOrNotesFoldingAsciiOnly()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        TestStore store;
        AppDatabase& db = store.store();
        // Moves the clock on by one second for each person, so no two share a change time and the
        // default order is fully determined.
        int second = 0;
        const auto add = [&](const std::optional<QString>& name, const QString& notes) {
            store.setLocalTime(defaultTestTime().addSecs(++second));
            // A null text becomes an invalid QVariant, which stands for SQL NULL. In this way
            // persons without notes are covered as well.
            return addPerson(db, name, {{QStringLiteral("notes"), notes.isNull() ? QVariant() : QVariant(notes)}});
        };
        add(QStringLiteral("anna"), QStringLiteral("Mag Kaffee"));
        add(QStringLiteral("Ärger Max"), QString());
        add(QStringLiteral("Björn"), QString());
        add(QStringLiteral("Zoë"), QString());
        add(std::nullopt, QStringLiteral("namenlos"));
        db.softDeletePerson(add(QStringLiteral("Im Papierkorb"), QString()));

        QCOMPARE(names(db.persons(query)), found);
        // The ranking order sorts these unscored persons by name, so the names would come in a
        // different sequence. The number of hits is enough to show that the same filter applies.
        QCOMPARE(names(db.persons(query, PersonOrder::Ranking)).size(), found.size());
    }

    // Fills a store with 60 random persons, adds broken references and compares the store's list
    // with referencePersons() for both orders and several queries.
    void onePassListEqualsPerPersonDefinition()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // The fixed seed gives the same data on each run, so a failure can be repeated. An
        // additional pick() call anywhere shifts all the values drawn after it.
        std::mt19937 random(7);
        const auto pick = [&](int n) { return static_cast<int>(random() % n); };
        const QStringList categories = categoryIds(db);
        // The four categories cover the special cases of the score: weight 0 while active, a
        // weight on an inactive category, an ordinary one, and weight 0 set directly in the table.
        // A person rated in the zero-weight ones alone has no score.
        setCategory(db, categories.at(0), 0, true);
        setCategory(db, categories.at(1), 2.5, false);
        setCategory(db, categories.at(2), 3, true);
        execSql(db, QStringLiteral("UPDATE rating_categories SET weight = 0 WHERE id = ?"), {categories.at(3)});
        const QStringList statuses = idsOf(db.statuses());
        // Needed so that the random contact_ended values are compared at all. With the setting
        // off, both sides would report false for everyone.
        db.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));

        for (int i = 0; i < 60; ++i) {
            store.setLocalTime(defaultTestTime().addSecs(pick(5)));  // shared change times test the tie rule
            // Chosen for ties and edge cases: "anna" and "Anna" are equal in lower case, "" sorts
            // like a missing name, and "Ärger" and "zoë" contain letters that lower() leaves alone
            // or passes over.
            const QStringList nameChoices = {"anna", "Anna", "bert", "Ärger", "", "  ", "zoë"};
            ColumnValues values = {
                {QStringLiteral("favorite"), pick(3) == 0},
                {QStringLiteral("contact_ended"), pick(4) == 0},
                {QStringLiteral("status_id"), pick(4) == 0 ? QVariant() : QVariant(statuses.at(pick(statuses.size())))},
                {QStringLiteral("notes"), pick(2) == 0 ? QVariant() : QVariant(QStringLiteral("note %1").arg(i))},
            };
            const QString id = addPerson(db, pick(8) == 0 ? std::nullopt : std::optional(nameChoices.at(pick(nameChoices.size()))), values);
            for (const QString& category : categories) {
                // About a third of the categories are rated, with values from 0 to 10 in steps of
                // one half: pick(21) yields 0 to 20.
                if (pick(3) == 0)
                    db.saveRating(id, category, pick(21) / 2.0);
            }
            for (int e = pick(4); e > 0; --e)
                db.addEvent(id, {std::nullopt, QStringLiteral("E"), QString(), db.now(), std::nullopt});
            // Up to two goals per person. Just those with the status "erreicht" may count as
            // completed, the other two are there to be left out.
            for (int g = pick(3); g > 0; --g) {
                const QStringList goalStatuses = {"erreicht", "aktiv", "Idee"};
                execSql(db, QStringLiteral("INSERT INTO lorvane_entries (id, title, status, person_id, created_at) VALUES (?, 'g', ?, ?, 'x')"),
                        {QStringLiteral("%1-%2").arg(id).arg(g), goalStatuses.at(pick(3)), id});
            }
            // Comes last, so that a trashed person has ratings, events and goals like the others
            // and would be noticed if it leaked into a list.
            if (pick(10) == 0)
                db.softDeletePerson(id);
        }
        // A status that no longer exists and a rating whose category is gone (older journals
        // were written without enforced foreign keys).
        const QStringList active = idsOf(db.persons());
        execSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The status id stays "gone" while the status name has to come out as missing, because no
        // such status exists.
        execSql(db, QStringLiteral("UPDATE persons SET status_id = 'gone' WHERE id = ?"), {active.at(1)});
        // This rating raises the person's rating count but must not touch the score, as it has no
        // category and therefore no weight.
        execSql(db, QStringLiteral("INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES ('r', ?, 'gone', 4, 'x', 'x')"),
                {active.at(2)});
        execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));

        // Everyone, a match on names that ignores case, and a match on notes. "note 1" also finds
        // "note 10" to "note 19".
        for (const QString& query : {QString(), QStringLiteral("anna"), QStringLiteral("note 1")}) {
            comparePersons(db.persons(query), referencePersons(db, query, false));
            comparePersons(db.persons(query, PersonOrder::Ranking), referencePersons(db, query, true));
        }
    }

    // The scores and event counts the journal keeps follow every change that moves one,
    // whether made through the store or by hand, and are made anew when a part went missing.
    void keptAggregatesFollowEveryChange()
    {
        // The steps below run one after another on the same store, so each starts from the state
        // the previous ones left behind. Inserting or moving a step changes what the later ones
        // work on.
        TestStore store;
        const QStringList categories = categoryIds(store.store());
        QStringList persons;
        QStringList events;
        const auto addEvent = [&](const QString& person, std::optional<int> rating) {
            events.append(store->addEvent(person, {std::nullopt, QStringLiteral("E"), QString(), store->now(), rating}));
        };
        // Person i has i events, the first of them unrated and the others rated 1 and 2. The list
        // of event ids therefore holds one of P1 at index 0, two of P2 at 1 and 2, and three of P3
        // at 3 to 5. P0 starts without any.
        for (int i = 0; i < 4; ++i) {
            persons.append(addPerson(store.store(), QStringLiteral("P%1").arg(i)));
            for (int c = 0; c < 3; ++c)
                store->saveRating(persons.last(), categories.at(c), i + c * 2);
            for (int e = 0; e < i; ++e)
                addEvent(persons.last(), e == 0 ? std::nullopt : std::optional<int>(e));
        }
        // The event totals straight from the events whose person exists.
        const auto checkEventTotals = [&] {
            // Ratings outside 1 to 5 turn into NULL, which avg() skips, though the event still
            // counts in the total. The join does not ask for deleted_at, so events of trashed
            // persons are included.
            const Row expected = sql::rows(store->db(), QStringLiteral(
                "SELECT count(*) AS events, avg(CASE WHEN e.rating BETWEEN 1 AND 5 THEN e.rating END) AS average"
                " FROM events e JOIN persons p ON p.id = e.person_id")).first();
            const TimelineDigest digest = store->timelineDigest(3);
            QCOMPARE(digest.eventCount, expected.value(u"events").toInt());
            // Without a rated event the average is NULL, and the digest has to report no value
            // instead of 0.
            QCOMPARE(digest.averageRating, expected.isNull(u"average") ? std::nullopt : std::optional(expected.value(u"average").toDouble()));
        };
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"rating saved again", [&] { store->saveRating(persons.at(0), categories.at(0), 10); }},
            {"category weighed anew", [&] { store->update(QStringLiteral("rating_categories"), categories.at(1), {{QStringLiteral("weight"), 4}}); }},
            {"category switched off", [&] { setCategory(store.store(), categories.at(2), 1, false); }},
            {"category switched on", [&] { setCategory(store.store(), categories.at(2), 0.5, true); }},
            {"value changed by hand", [&] { execSql(store.store(), QStringLiteral("UPDATE ratings SET value = 1 WHERE person_id = ?"), {persons.at(1)}); }},
            {"rating moved to another person", [&] {
                // P2 is the only person rated in this fourth category, so the update by category
                // moves exactly one row. P3 has no rating there yet that it could collide with.
                // The scores of both persons have to follow.
                store->saveRating(persons.at(2), categories.at(3), 9);
                execSql(store.store(), QStringLiteral("UPDATE ratings SET person_id = ? WHERE category_id = ?"), {persons.at(3), categories.at(3)});
            }},
            {"rating removed", [&] { execSql(store.store(), QStringLiteral("DELETE FROM ratings WHERE person_id = ? AND category_id = ?"), {persons.at(1), categories.at(1)}); }},
            {"category deleted", [&] { store->deleteCategory(QStringLiteral("rating_categories"), categories.at(1)); }},
            {"event added", [&] { addEvent(persons.at(0), 5); }},
            {"event rated anew", [&] {
                // Index 1 is P2's unrated event, so this takes a rating from none to 2 and changes
                // the average without changing the total.
                store->updateEvent(events.at(1), {std::nullopt, QStringLiteral("E"), QString(), store->now(), 2});
            }},
            {"event rating changed by hand", [&] { execSql(store.store(), QStringLiteral("UPDATE events SET rating = 3 WHERE id = ?"), {events.at(3)}); }},
            {"event moved to another person", [&] {
                // Moves P2's event rated 1 to P1. The totals stay as they are, but the event
                // counts of both persons change.
                execSql(store.store(), QStringLiteral("UPDATE events SET person_id = ? WHERE id = ?"), {persons.at(1), events.at(2)});
            }},
            {"event deleted", [&] { store->deleteEvent(events.at(0)); }},
            {"person deleted for good", [&] {
                // P0 received an event a few steps earlier. Purging the person removes that event
                // too, so the totals have to go down. No later step may use persons.at(0).
                store->softDeletePerson(persons.at(0));
                store->purgePerson(persons.at(0));
            }},
            {"trigger lost, then a change it missed", [&] {
                // With the trigger gone, the update goes past the kept counts and leaves them out
                // of date. The restart has to notice the missing trigger and count anew, after
                // which the average is 1.
                execSql(store.store(), QStringLiteral("DROP TRIGGER person_event_counts_event_changed"));
                execSql(store.store(), QStringLiteral("UPDATE events SET rating = 1"));
                store.restart();
            }},
            {"table lost", [&] {
                // Here the kept scores themselves are gone, and the restart has to create and fill
                // the table again.
                execSql(store.store(), QStringLiteral("DROP TABLE person_scores"));
                store.restart();
            }},
            {"rating and event saved after the aggregates were made anew", [&] {
                // Checks that the rebuilt parts are live and not just filled once: a new rating
                // and a new event have to reach them.
                store->saveRating(persons.at(3), categories.at(0), 2);
                addEvent(persons.at(3), 4);
            }},
        };
        for (const auto& [name, change] : changes) {
            change();
            comparePersons(store->persons({}, PersonOrder::Ranking), referencePersons(store.store(), {}, true));
            checkEventTotals();
            // The helper and the lambda return just from themselves when a comparison fails.
            // Asking here ends the loop at the first bad step and names it. Otherwise the
            // following steps would fail too and hide the cause.
            QVERIFY2(!QTest::currentTestFailed(), name);
        }
    }

    // Crosses creating and updating with an alias that is absent, blank, null or given. Leaving
    // the key out keeps the alias on an update, while passing an empty value replaces it with the
    // anonymous one.
    void savePersonFillsAliasAndTimestamps_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QVariant>("alias");  // invalid: the key is not passed
        QTest::addColumn<QString>("expected");  // "<anonymous>": "_anonymous_" + id; "<kept>": unchanged
        QTest::newRow("create without alias") << false << QVariant() << QStringLiteral("<anonymous>");
        QTest::newRow("create with alias") << false << QVariant(QStringLiteral(" Lu ")) << QStringLiteral("Lu");
        QTest::newRow("create with blank alias") << false << QVariant(QStringLiteral("  ")) << QStringLiteral("<anonymous>");
        QTest::newRow("update not naming alias") << true << QVariant() << QStringLiteral("<kept>");
        QTest::newRow("update with blank alias") << true << QVariant(QStringLiteral("")) << QStringLiteral("<anonymous>");
        // A variant of type QString without a value is valid, so the key is passed with a null.
        // The plain QVariant() in the rows above is invalid and leaves the key out.
        QTest::newRow("update with null alias") << true << QVariant(QMetaType::fromType<QString>()) << QStringLiteral("<anonymous>");
        QTest::newRow("update with alias") << true << QVariant(QStringLiteral("Neu")) << QStringLiteral("Neu");
    }

    void savePersonFillsAliasAndTimestamps()
    {
        QFETCH(bool, update);
        QFETCH(QVariant, alias);
        QFETCH(QString, expected);
        TestStore store;
        QString id;
        ColumnValues values = {{QStringLiteral("name"), QStringLiteral("Anna")}};
        if (update) {
            id = addPerson(store.store(), QStringLiteral("Anna"), {{QStringLiteral("alias"), QStringLiteral("Alt")}});
            // One day later, so that a renewed updated_at can be told apart from the created_at
            // that has to stay.
            store.setLocalTime(defaultTestTime().addDays(1));
            values.append({QStringLiteral("id"), id});
            // An update must ignore this date. The check below still expects the time at which the
            // person was created.
            values.append({QStringLiteral("created_at"), QStringLiteral("1999-01-01T00:00:00.000")});
        }
        if (alias.isValid())
            values.append({QStringLiteral("alias"), alias});
        const QString saved = store->savePerson(values);
        if (!update)
            id = saved;
        // On an update the returned id has to be the one passed in. On a create the two are equal
        // by construction, and the format checks at the end do the work.
        QCOMPARE(saved, id);

        const Row row = store->table(QStringLiteral("persons")).first();
        const QString stored = row.value(u"alias").toString();
        if (expected == QStringLiteral("<anonymous>"))
            QCOMPARE(stored, QStringLiteral("_anonymous_") + id);
        else if (expected == QStringLiteral("<kept>"))
            QCOMPARE(stored, QStringLiteral("Alt"));
        else
            QCOMPARE(stored, expected);
        QCOMPARE(row.value(u"created_at").toString(), QStringLiteral("2026-03-07T21:15:04.123"));
        QCOMPARE(row.value(u"updated_at").toString(), update ? QStringLiteral("2026-03-08T21:15:04.123") : QStringLiteral("2026-03-07T21:15:04.123"));
        QCOMPARE(store->table(QStringLiteral("persons")).size(), 1);
        QVERIFY(QUuid::fromString(id).version() == QUuid::Random);
        QCOMPARE(id, id.toLower());
    }

    // Column names cannot be bound like values and end up in the statement text, so a key that is
    // not a known column has to stop the save. Nothing may be left behind, neither a person nor a
    // reward.
    void savePersonRejectsUnknownColumns()
    {
        TestStore store;
        const QString message = failureOf([&] {
            store->savePerson({{QStringLiteral("name"), QStringLiteral("Anna")}, {QStringLiteral("name\" = 1; --"), 1}});
        });
        QVERIFY(message.startsWith(QStringLiteral("Unknown column")));
        QCOMPARE(store->table(QStringLiteral("persons")).size(), 0);
        QCOMPARE(rewardActions(store.store()), QStringList());
    }

    // The values passed are name, location, notes, status and the contact flag. An empty optional
    // clears location, notes and status, but for the contact flag it means "leave as it is".
    void updatePersonProfileChangesOnlyActivePersons()
    {
        TestStore store;
        AppDatabase& db = store.store();
        enableNegativeEvents(db, true);
        const QString status = firstId(db, QStringLiteral("statuses"));
        const QString id = addPerson(db, QStringLiteral("Anna"), {{QStringLiteral("contact_ended"), true}});
        store.setLocalTime(defaultTestTime().addSecs(5));

        db.updatePersonProfile(id, {QStringLiteral("Anna B."), QStringLiteral("Bar"), std::nullopt, status, std::nullopt});
        std::optional<Person> person = db.personById(id);
        QCOMPARE(person->name, std::optional<QString>(QStringLiteral("Anna B.")));
        QCOMPARE(person->location, std::optional<QString>(QStringLiteral("Bar")));
        QCOMPARE(person->notes, std::nullopt);
        QCOMPARE(person->statusName, std::optional<QString>(QStringLiteral("Kennenlernen")));
        QVERIFY(person->contactEnded);  // none keeps the stored flag
        // The clock stands five seconds after the creation: 21:15:04 becomes 21:15:09.
        QCOMPARE(person->updatedAt, QStringLiteral("2026-03-07T21:15:09.123"));

        db.updatePersonProfile(id, {QStringLiteral("Anna"), std::nullopt, std::nullopt, std::nullopt, false});
        QVERIFY(!db.personById(id)->contactEnded);
        QCOMPARE(db.personById(id)->statusName, std::nullopt);

        db.softDeletePerson(id);
        // Both numbers are read after the trashing, which may change them itself, so the
        // comparison below covers the refused updates alone.
        const int revision = db.revision();
        const qsizetype rewards = rewardActions(db).size();
        // A trashed person and an unknown id are refused with the same message. Neither may raise
        // the revision or earn a reward.
        for (const QString& target : {id, QStringLiteral("missing")}) {
            QCOMPARE(failureOf([&] { db.updatePersonProfile(target, {QStringLiteral("X"), {}, {}, {}, true}); }),
                     QStringLiteral("Dieses Profil wurde nicht gefunden oder ist gelöscht."));
        }
        QCOMPARE(db.revision(), revision);
        QCOMPARE(rewardActions(db).size(), rewards);
        QCOMPARE(db.trash().first().name, std::optional<QString>(QStringLiteral("Anna")));
    }

    void trashMovesRestoresAndListsNewestDeletionFirst()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString status = firstId(db, QStringLiteral("statuses"));
        const QString first = addPerson(db, QStringLiteral("Erste"), {{QStringLiteral("status_id"), status}});
        const QString second = addPerson(db, QStringLiteral("Zweite"));
        // Taken before the trashing to show later that deleting a person does not count as a
        // change to it.
        const QString updatedAt = db.personById(first)->updatedAt;

        store.setLocalTime(defaultTestTime().addSecs(10));
        db.softDeletePerson(first);
        store.setLocalTime(defaultTestTime().addSecs(20));
        db.softDeletePerson(second);

        QCOMPARE(idsOf(db.persons()), QStringList());
        QCOMPARE(db.personById(first), std::nullopt);
        const QList<Person> trashed = db.trash();
        // The second person was trashed at second 20 and the first at 10, so the later deletion
        // leads the list.
        QCOMPARE(idsOf(trashed), (QStringList{second, first}));
        QCOMPARE(trashed.last().deletedAt, std::optional<QString>(QStringLiteral("2026-03-07T21:15:14.123")));
        QCOMPARE(trashed.last().updatedAt, updatedAt);  // trashing changes nothing else
        QCOMPARE(trashed.last().statusName, std::optional<QString>(QStringLiteral("Kennenlernen")));

        // Restoring clears the deletion time and brings the person back into the normal list,
        // while the other one stays in the trash.
        db.restorePerson(first);
        QCOMPARE(idsOf(db.persons()), QStringList{first});
        QCOMPARE(db.personById(first)->deletedAt, std::nullopt);
        QCOMPARE(idsOf(db.trash()), QStringList{second});
    }

    // Gives two persons the same set of dependent rows and purges one. The other serves as the
    // control: its rows have to survive in each table.
    void purgeTakesTheDependentRowsAlong()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString id = addPerson(db, QStringLiteral("Anna"));
        const QString other = addPerson(db, QStringLiteral("Bleibt"));
        const QString tag = QStringLiteral("t1");
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, 'Tag')"), {tag});
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES ('f', 'person', 'Feld', 'Text', 0)"));
        // Creates exactly one row per person and table. The counts checked below, 0 for the purged
        // person and 1 for the other, depend on that.
        for (const QString& person : {id, other}) {
            db.togglePersonTag(person, tag, true);
            db.saveRating(person, categoryIds(db).first(), 5);
            db.addEvent(person, {std::nullopt, QStringLiteral("E"), QString(), db.now(), std::nullopt}, {tag});
            db.saveNegativeEvent(std::nullopt, person, QStringLiteral("N"), QStringLiteral("n"));
            db.savePersonalInsider(std::nullopt, person, QStringLiteral("I"), QStringLiteral("i"));
            db.saveCustomValue(QStringLiteral("f"), person, QStringLiteral("v"));
            execSql(db, QStringLiteral("INSERT INTO interview_answers (id, person_id, question_id, answer, updated_at) VALUES (?, ?, 'interview_01', 'a', 'x')"),
                    {person + QStringLiteral("-a"), person});
            execSql(db, QStringLiteral("INSERT INTO ranking_snapshots (snapshot_date, person_id, rank, score) VALUES ('2026-03-07', ?, 1, 5)"), {person});
            execSql(db, QStringLiteral("INSERT INTO lorvane_entries (id, title, status, person_id, created_at) VALUES (?, 'g', 'aktiv', ?, 'x')"),
                    {person + QStringLiteral("-g"), person});
        }
        db.softDeletePerson(id);
        db.purgePerson(id);

        const QStringList cascaded = {"persons", "person_tags", "ratings", "events", "negative_events",
                                      "personal_insiders", "interview_answers", "ranking_snapshots"};
        for (const QString& table : cascaded) {
            // The persons table is keyed by id, the other tables in the list refer to the person
            // by person_id.
            const QString column = table == QStringLiteral("persons") ? QStringLiteral("id") : QStringLiteral("person_id");
            QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), {id}).toInt(), 0);
            QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), {other}).toInt(), 1);
        }
        // This table is not in the list because it links events to tags and is counted as a whole.
        // Of the two links, the one of the purged person's event has gone with the event.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM event_tags")).toInt(), 1);
        // Goals are not deleted along with the person. Their link is set to NULL instead.
        QVERIFY(scalarSql(db, QStringLiteral("SELECT person_id FROM lorvane_entries WHERE id = ?"), {id + QStringLiteral("-g")}).isNull());
        // Custom values refer to a general entity_id and are not removed by the purge, so the
        // purged person's value is still there.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM custom_field_values WHERE entity_id = ?"), {id}).toInt(), 1);
        QVERIFY(db.trash().isEmpty());
    }

    void favoriteAndTagLinks()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString id = addPerson(db, QStringLiteral("Anna"));
        for (const char* name : {"zart", "Ausflug", "mutig"})
            execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {QString::fromUtf8(name) + QStringLiteral("-id"), QString::fromUtf8(name)});

        store.setLocalTime(defaultTestTime().addSecs(3));
        db.toggleFavorite(id, true);
        QVERIFY(db.personById(id)->favorite);
        // The clock is three seconds past the creation, and setting the favorite renews
        // updated_at: 21:15:04 becomes 21:15:07.
        QCOMPARE(db.personById(id)->updatedAt, QStringLiteral("2026-03-07T21:15:07.123"));
        db.toggleFavorite(id, false);
        QVERIFY(!db.personById(id)->favorite);

        db.togglePersonTag(id, QStringLiteral("zart-id"), true);
        db.togglePersonTag(id, QStringLiteral("zart-id"), true);  // an existing link is kept once
        db.togglePersonTag(id, QStringLiteral("Ausflug-id"), true);
        db.togglePersonTag(id, QStringLiteral("mutig-id"), true);
        db.togglePersonTag(id, QStringLiteral("mutig-id"), false);
        QStringList tagNames;
        for (const Tag& tag : db.tagsForPerson(id))
            tagNames.append(tag.name);
        // The tags come back sorted by name and not in the order of linking, in which "zart" was
        // first. "mutig" is missing because its link was removed again.
        QCOMPARE(tagNames, (QStringList{"Ausflug", "zart"}));
    }

    // An invalid variant stands for a person without a name. Missing and blank names give the same
    // fallback texts, others are trimmed before the initial is taken and put in upper case.
    void labelAndInitial_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("initial");
        QTest::newRow("null") << QVariant() << QStringLiteral("Ohne Namen") << QStringLiteral("?");
        QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << QStringLiteral("Ohne Namen") << QStringLiteral("?");
        QTest::newRow("leading blanks") << QVariant(QStringLiteral("  anna ")) << QStringLiteral("anna") << QStringLiteral("A");
        QTest::newRow("umlaut") << QVariant(QStringLiteral("ölf")) << QStringLiteral("ölf") << QStringLiteral("Ö");
        // In UTF-16 this letter takes two code units. Taking just the first QChar as the initial
        // would give half a character.
        QTest::newRow("outside the basic plane") << QVariant(QStringLiteral("𝒜nna")) << QStringLiteral("𝒜nna") << QStringLiteral("𝒜");
    }

    void labelAndInitial()
    {
        QFETCH(QVariant, name);
        QFETCH(QString, label);
        QFETCH(QString, initial);
        Person person;
        if (name.isValid())
            person.name = name.toString();
        QCOMPARE(personLabel(person), label);
        QCOMPARE(personInitial(person), initial);
    }
};

// No widgets are involved, so this main() creates a QCoreApplication and the tests run without a
// display.
QTEST_GUILESS_MAIN(PersonsStoreTest)
#include "persons_store_test.moc"
