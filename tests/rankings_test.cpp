/*
 * Checks how rated people are ordered, how that order is stored per day and compared with an
 * earlier day, and how the result becomes German sentences with Italian translations. Database
 * cases build their own TestStore, rate people through it, call rankingWithChanges, and then read
 * both the returned rows and the ranking_snapshots table. That call writes as well as reads,
 * because it records today's ranks. The text cases need no database: they build comparison rows by
 * hand and pass them to chartCommentary or rankMovement. Qt Test runs the private slots as tests,
 * and a slot ending in _data supplies the rows for the slot of the same name.
 */
#include "app/localization.h"
#include "data/errors.h"
#include "data/sql.h"
#include "support/people_fixture.h"

#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Expected wording when there is no earlier rank. It must match rankMovement character for
// character, and the Italian translation is looked up from this same German text.
const QString noComparison = QStringLiteral("Noch keine Vergleichsdaten für diesen Zeitraum");

// A scored person: one rating in the first seeded category.
QString scored(AppDatabase& store, const std::optional<QString>& name, double score, bool favorite = false)
{
    const QString id = addPerson(store, name, {{QStringLiteral("favorite"), favorite}});
    // A person's only rating decides the overall score: a rating of 10 here is later expected as
    // score 10 in the snapshot. Saving again for the same category replaces the earlier value,
    // which tests use to change the order.
    store.saveRating(id, categoryIds(store).first(), score);
    return id;
}

// Plants a past ranking directly in the table, since rankingWithChanges records only the current
// day. The day must be an ISO date as daysBefore returns it. The score is a constant 5 because the
// comparisons checked here depend on ranks alone.
void recordDay(AppDatabase& store, const QString& day, const QString& personId, int rank)
{
    execSql(store, QStringLiteral("INSERT INTO ranking_snapshots (snapshot_date, person_id, rank, score) VALUES (?, ?, ?, 5)"),
            {day, personId, rank});
}

QString daysBefore(int days)
{
    // Counts back from the fixture's test time, not the real clock, so results do not depend on
    // when the tests run. With 0 it gives the day under which the store records its current
    // ranking.
    return defaultTestTime().addDays(-days).date().toString(Qt::ISODate);
}

QStringList personIds(const QList<RankedPersonWithChange>& ranking)
{
    QStringList ids;
    for (const RankedPersonWithChange& row : ranking)
        ids.append(row.person.id);
    return ids;
}

// Joins both values into one string so a recorded ranking can be compared as a plain list, with a
// mismatch showing the person and the rank together.
QString entry(const QString& personId, int rank)
{
    return personId + QLatin1Char(':') + QString::number(rank);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Today's recorded ranking as sorted "person id:rank" entries.
QStringList recordedToday(AppDatabase& store)
{
    QStringList rows;
    QSqlQuery query = sql::exec(store.db(), QStringLiteral(
        "SELECT person_id, rank FROM ranking_snapshots WHERE snapshot_date = ?"), {daysBefore(0)});
    while (query.next())
        rows.append(entry(query.value(0).toString(), query.value(1).toInt()));
    // The query has no ORDER BY, so row order is not guaranteed. Expected lists must pass through
    // sorted() as well before they are compared.
    return sorted(rows);
}

// A row of a comparison for the commentary: label, rank, previous rank (0 = none).
struct Line {
    QString name;
    int rank;
    int previous;
};

QList<RankedPersonWithChange> comparison(const QList<Line>& lines)
{
    QList<RankedPersonWithChange> rows;
    for (const Line& line : lines) {
        RankedPersonWithChange row;
        row.person.name = line.name;
        row.rank = line.rank;
        // With 0 the optional stays empty, which is how a person without an earlier rank is
        // represented. Storing 0 as a real rank would turn newcomers into people who moved.
        if (line.previous > 0)
            row.previousRank = line.previous;
        rows.append(row);
    }
    return rows;
}

} // namespace

// QFETCH and addColumn pass values through QVariant, which needs the list type registered. The
// macro specializes a Qt template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Line>)

class RankingsTest : public QObject {
    Q_OBJECT

private slots:
    // Covers the order of criteria: score first, then favourites, then name, then id. Yvonne leads
    // with 9; among the four people with 8, Zora comes first as favourite despite her name, and
    // lowercase "anna" precedes "Bert", so letter case does not decide.
    void rankingFollowsTheTieRulesAndLeavesUnscoredPersonsOut()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QStringList categories = categoryIds(db);
        const QString bert = scored(db, QStringLiteral("Bert"), 8);
        const QString annaOne = scored(db, QStringLiteral("anna"), 8);
        const QString annaTwo = scored(db, QStringLiteral("anna"), 8);
        const QString favorite = scored(db, QStringLiteral("Zora"), 8, true);
        const QString best = scored(db, QStringLiteral("Yvonne"), 9);
        const QString inactiveOnly = addPerson(db, QStringLiteral("Aaron"));
        // Aaron's only rating, a 10, belongs to a category that is switched off. He would lead if
        // it counted; instead he gets no rank and no snapshot row.
        setCategory(db, categories.last(), 1, false);
        db.saveRating(inactiveOnly, categories.last(), 10);

        const QList<RankedPersonWithChange> ranking = db.rankingWithChanges(7);
        // The two people named "anna" tie on everything but their id. Which id is smaller is not
        // known beforehand, so min and max work out the expected order.
        const QStringList expected = {best, favorite, std::min(annaOne, annaTwo), std::max(annaOne, annaTwo), bert};
        QCOMPARE(personIds(ranking), expected);
        QStringList expectedRecord;
        for (int i = 0; i < ranking.size(); ++i) {
            QCOMPARE(ranking.at(i).rank, i + 1);
            // The list, the single-person lookup and the recorded snapshot must agree on the same
            // ranks, so a change to the tie rules has to reach all three.
            QCOMPARE(db.rankForPerson(expected.at(i)), std::optional<int>(i + 1));
            expectedRecord.append(entry(expected.at(i), i + 1));
        }
        QCOMPARE(recordedToday(db), sorted(expectedRecord));
        QCOMPARE(db.rankForPerson(inactiveOnly), std::nullopt);
    }

    void firstComparisonRecordsTodayOnce()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = scored(db, QStringLiteral("Anna"), 9);
        const QString bert = scored(db, QStringLiteral("Bert"), 7);
        // Read after the ratings are saved, so that the later check isolates the ranking call:
        // recording a snapshot must not count as a data change.
        const int revision = db.revision();

        const QList<RankedPersonWithChange> first = db.rankingWithChanges(7);
        for (const RankedPersonWithChange& row : first) {
            QCOMPARE(row.previousRank, std::nullopt);
            QCOMPARE(row.historyDate, std::nullopt);
            QCOMPARE(rankMovement(row.rank, row.previousRank), noComparison);
        }
        const ChartCommentary commentary = chartCommentary(7, first);
        QVERIFY(!commentary.hasComparison);
        QCOMPARE(commentary.title, QStringLiteral("Chart-Kommentar"));
        QCOMPARE(commentary.sentences, QStringList{QStringLiteral(
            "Für diesen Zeitraum gibt es noch keine gespeicherte Rangliste. Ab jetzt sammelt die App die Vergleichsdaten automatisch.")});
        QCOMPARE(recordedToday(db), sorted({entry(anna, 1), entry(bert, 2)}));
        QCOMPARE(db.revision(), revision);

        // Reloads of the same day write nothing new.
        const QVariant changes = scalarSql(db, QStringLiteral("SELECT total_changes()"));
        db.rankingWithChanges(7);
        db.rankingWithChanges(30);
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT total_changes()")), changes);

        // A later reload of the day replaces the day's ranks; a person no longer ranked keeps its row.
        db.saveRating(bert, categoryIds(db).first(), 10);
        db.softDeletePerson(anna);
        db.rankingWithChanges(7);
        // Both entries have rank 1: Bert moved up once Anna was deleted, while Anna's row still
        // holds her rank from the first call. Ranks within one recorded day are therefore not
        // necessarily unique.
        QCOMPARE(recordedToday(db), sorted({entry(anna, 1), entry(bert, 1)}));
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT score FROM ranking_snapshots WHERE person_id = ?"), {bert}).toDouble(), 10.0);
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM ranking_snapshots")).toInt(), 2);
    }

    // The cut-off is today minus the period, and the newest recorded day not later than it is
    // chosen. For records 30, 20, 9 and 2 days old and a period of 7, day 2 is too recent and 9 is
    // the newest that remains.
    void referenceDayIsTheNewestRecordOnOrBeforeTheCutoff_data()
    {
        QTest::addColumn<QList<int>>("recordedDaysAgo");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("referenceDaysAgo");  // -1: none

        QTest::newRow("10 days ago serves 7") << QList<int>{10} << 7 << 10;
        QTest::newRow("10 days ago is too new for 14") << QList<int>{10} << 14 << -1;
        QTest::newRow("the cut-off day itself") << QList<int>{7, 3} << 7 << 7;
        QTest::newRow("newest of several") << QList<int>{30, 20, 9, 2} << 7 << 9;
        QTest::newRow("custom 45") << QList<int>{50, 44} << 45 << 50;
        QTest::newRow("yesterday for 1") << QList<int>{1} << 1 << 1;
        // Reaches back millions of years. The date arithmetic has to cope with that and report no
        // reference day, not wrap around to a usable one.
        QTest::newRow("huge period") << QList<int>{4000} << 2000000000 << -1;
    }

    void referenceDayIsTheNewestRecordOnOrBeforeTheCutoff()
    {
        QFETCH(QList<int>, recordedDaysAgo);
        QFETCH(int, period);
        QFETCH(int, referenceDaysAgo);

        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = scored(db, QStringLiteral("Anna"), 9);
        const QString bert = scored(db, QStringLiteral("Bert"), 7);
        const QString newcomer = scored(db, QStringLiteral("Clara"), 5);
        // Each recorded day has its own order: Bert ahead by as many places as the day is old.
        for (const int days : recordedDaysAgo) {
            // Anna's old rank identifies the chosen day: a record 9 days old gives her rank 10, so
            // a wrong choice shows up in previousRank as well as in historyDate.
            recordDay(db, daysBefore(days), anna, days + 1);
            recordDay(db, daysBefore(days), bert, 1);
        }

        const QList<RankedPersonWithChange> ranking = db.rankingWithChanges(period);
        QCOMPARE(personIds(ranking), (QStringList{anna, bert, newcomer}));
        if (referenceDaysAgo < 0) {
            for (const RankedPersonWithChange& row : ranking) {
                QCOMPARE(row.historyDate, std::nullopt);
                QCOMPARE(row.previousRank, std::nullopt);
            }
            return;
        }
        // The reference date is set on every row, including Clara's, although she has no record on
        // that day. A date without a previous rank thus marks a newcomer, while neither value
        // means there is no reference day.
        for (const RankedPersonWithChange& row : ranking)
            QCOMPARE(row.historyDate, std::optional<QString>(daysBefore(referenceDaysAgo)));
        QCOMPARE(ranking.at(0).previousRank, std::optional<int>(referenceDaysAgo + 1));
        QCOMPARE(ranking.at(1).previousRank, std::optional<int>(1));
        QCOMPARE(ranking.at(2).previousRank, std::nullopt);
    }

    // A period of 0 raises ArgumentError, and the snapshot table is still empty afterwards.
    void comparisonPeriodMustBePositive()
    {
        TestStore store;
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->rankingWithChanges(0));
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT count(*) FROM ranking_snapshots")).toInt(), 0);
    }

    // The whole text must be a positive whole number once surrounding blanks are removed, so "30d"
    // is refused and not read as 30. The value 99999999999 does not fit a 32-bit int and must be
    // refused, not truncated. Because 0 is never a valid result, it can stand for "refused" in the
    // table.
    void customPeriodField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");  // 0: the period stays unchanged

        QTest::newRow("45") << QStringLiteral("45") << 45;
        QTest::newRow("blanks around") << QStringLiteral(" 45 ") << 45;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("negative") << QStringLiteral("-3") << 0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0;
        QTest::newRow("digits and letters") << QStringLiteral("30d") << 0;
        QTest::newRow("decimal") << QStringLiteral("4.5") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("too large") << QStringLiteral("99999999999") << 0;
    }

    void customPeriodField()
    {
        QFETCH(QString, text);
        QFETCH(int, days);
        QCOMPARE(parseComparisonPeriod(text), days > 0 ? std::optional<int>(days) : std::nullopt);
        // Keeps the example meaningful: 45 is not among the presets, so it is accepted purely as a
        // custom entry.
        QVERIFY(!comparisonPeriodPresets().contains(45));
    }

    void movementText_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("previous");  // 0: none
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("italian");

        QTest::newRow("no data") << 3 << 0 << noComparison << QStringLiteral("Non ci sono ancora dati di confronto per questo periodo");
        QTest::newRow("unchanged") << 2 << 2 << QStringLiteral("↔ Platz 2 · unverändert") << QStringLiteral("↔ Posizione 2 · invariata");
        // The movement is the previous rank minus the current one: 4 to 3 is one place up, 2 to 5
        // is three down. A smaller number is the better place.
        QTest::newRow("up one") << 3 << 4 << QStringLiteral("▲ 1 Plätze hoch · vorher Platz 4")
                                << QStringLiteral("▲ 1 posizioni in più · prima posizione 4");
        QTest::newRow("down three") << 5 << 2 << QStringLiteral("▼ 3 Plätze runter · vorher Platz 2")
                                    << QStringLiteral("▼ 3 posizioni in meno · prima posizione 2");
    }

    void movementText()
    {
        QFETCH(int, rank);
        QFETCH(int, previous);
        QFETCH(QString, german);
        QFETCH(QString, italian);
        const QString text = rankMovement(rank, previous > 0 ? std::optional<int>(previous) : std::nullopt);
        QCOMPARE(text, german);
        // Translation starts from the finished German text, numbers included, so rewording a
        // German sentence also requires its translation template to change.
        QCOMPARE(localizedText(text, QStringLiteral("it")), italian);
    }

    // Sentences come in a fixed order: leader, largest climber, further climber, faller, unchanged
    // places. A group without members adds no sentence.
    void commentary_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("sentences");

        // Dana gains 4 - 1 = 3 places. Anna, Bert and Cleo each lose one, but only Anna is named,
        // as the first of them in ranking order.
        QTest::newRow("take-over from 4, old leader falls one place")
            << QList<Line>{{"Dana", 1, 4}, {"Anna", 2, 1}, {"Bert", 3, 2}, {"Cleo", 4, 3}}
            << QStringList{"Dana übernimmt die Führung und zieht von Platz 4 an die Chartspitze.",
                           "Dana ist der größte Aufsteiger: 3 Plätze nach vorn.",
                           "Anna gibt dagegen 1 Platz ab und landet nun weiter hinten."};
        // Three people kept their place, yet the sentence names only the first two.
        QTest::newRow("everybody kept the place")
            << QList<Line>{{"Anna", 1, 1}, {"Bert", 2, 2}, {"Cleo", 3, 3}}
            << QStringList{"Anna verteidigt die Spitze und bleibt auch nach 30 Tagen auf Platz 1.",
                           "Anna und Bert halten die Position stabil – keine Bewegung, aber weiter im Rennen."};
        // Anna leads but has no earlier rank, so nothing can be said about a defended or taken
        // lead and that sentence is dropped.
        QTest::newRow("one compared person, not the leader")
            << QList<Line>{{"Anna", 1, 0}, {"Bert", 2, 2}}
            << QStringList{"Bert hält die Position stabil – keine Bewegung, aber weiter im Rennen."};
        QTest::newRow("two climbers by one, a faller by two; equal amounts keep ranking order")
            << QList<Line>{{"Anna", 1, 1}, {"Bert", 2, 3}, {"Cleo", 3, 4}, {"Dora", 4, 2}}
            << QStringList{"Anna verteidigt die Spitze und bleibt auch nach 30 Tagen auf Platz 1.",
                           "Bert ist der größte Aufsteiger: 1 Platz nach vorn.",
                           "Auch Cleo macht weiter Boden gut und gewinnt 1 Plätze.",
                           "Dora gibt dagegen 2 Plätze ab und landet nun weiter hinten.",
                           "Anna hält die Position stabil – keine Bewegung, aber weiter im Rennen."};
        // Dora climbs 9 - 4 = 5 places and Bert 3 - 2 = 1, so Dora is named first although Bert
        // ranks higher.
        QTest::newRow("largest climb first, newcomers skipped")
            << QList<Line>{{"Anna", 1, 0}, {"Bert", 2, 3}, {"Cleo", 3, 0}, {"Dora", 4, 9}}
            << QStringList{"Dora ist der größte Aufsteiger: 5 Plätze nach vorn.",
                           "Auch Bert macht weiter Boden gut und gewinnt 1 Plätze."};
        // Filling a template with chained arg() calls would treat the "%2" inside the name as a
        // further placeholder. The name must come through unchanged in both sentences.
        QTest::newRow("a name that looks like a placeholder")
            << QList<Line>{{"%2 Anna", 1, 1}}
            << QStringList{"%2 Anna verteidigt die Spitze und bleibt auch nach 30 Tagen auf Platz 1.",
                           "%2 Anna hält die Position stabil – keine Bewegung, aber weiter im Rennen."};
    }

    void commentary()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QStringList, sentences);
        const ChartCommentary commentary = chartCommentary(30, comparison(lines));
        QVERIFY(commentary.hasComparison);
        QCOMPARE(commentary.title, QStringLiteral("Chart-Kommentar · letzte 30 Tage"));
        QCOMPARE(commentary.sentences, sentences);
        // Every sentence has an Italian form in the localization's templates.
        for (const QString& sentence : sentences)
            QVERIFY2(localizedText(sentence, QStringLiteral("it")) != sentence, qPrintable(sentence));
    }

    void rankingProfileGathersThePersonsRecords()
    {
        TestStore store;
        AppDatabase& db = store.store();
        scored(db, QStringLiteral("Anna"), 9);
        const QString bert = scored(db, QStringLiteral("Bert"), 7);
        db.addEvent(bert, {std::nullopt, QStringLiteral("Kino"), QString(), db.now(), 4});
        enableNegativeEvents(db, true);
        db.saveNegativeEvent(std::nullopt, bert, QStringLiteral("Streit"), QStringLiteral("Laut"));
        // Saved while the setting has not been turned on. The entry is stored but the profile
        // hides it, and it appears once the setting is enabled below.
        db.savePersonalInsider(std::nullopt, bert, QStringLiteral("Witz"), QStringLiteral("Pinguin"));

        RankingProfileData profile = db.rankingProfile(bert);
        QCOMPARE(profile.person->id, bert);
        QCOMPARE(profile.rank, std::optional<int>(2));
        // Bert was rated in one category, yet the profile carries a row for each category, so
        // unrated ones are included.
        QCOMPARE(profile.ratings.size(), categoryIds(db).size());
        QCOMPARE(profile.events.size(), 1);
        QCOMPARE(profile.negativeEvents.size(), 1);
        QVERIFY(!profile.personalInsidersEnabled);
        QVERIFY(profile.personalInsiders.isEmpty());

        // Switching the feature off hides the stored negative event from the profile; the call
        // does not depend on the event being removed first.
        enableNegativeEvents(db, false);
        db.setSetting(QStringLiteral("personal_insiders_enabled"), QStringLiteral("true"));
        profile = db.rankingProfile(bert);
        QVERIFY(profile.negativeEvents.isEmpty());
        QCOMPARE(profile.personalInsiders.size(), 1);

        // After a soft delete the profile comes back empty instead of raising an error, so callers
        // have to check person before using it.
        db.softDeletePerson(bert);
        profile = db.rankingProfile(bert);
        QVERIFY(!profile.person);
        QVERIFY(profile.events.isEmpty() && profile.ratings.isEmpty() && !profile.rank);
    }

    void commentaryUsesTheGivenLabelsAndTranslates()
    {
        const QList<RankedPersonWithChange> rows = comparison({{"", 1, 2}, {"Anna", 2, 1}});
        const ChartCommentary commentary = chartCommentary(7, rows, [](const Person& person) {
            // Dereferencing name is fine here because comparison() sets it on every row, if only
            // to an empty string. Elsewhere the optional may hold nothing.
            return person.name->isEmpty() ? QStringLiteral("Senza nome") : *person.name;
        });
        QCOMPARE(commentary.sentences, (QStringList{
            "Senza nome übernimmt die Führung und zieht von Platz 2 an die Chartspitze.",
            "Senza nome ist der größte Aufsteiger: 1 Platz nach vorn.",
            "Anna gibt dagegen 1 Platz ab und landet nun weiter hinten."}));
        QCOMPARE(localizedText(commentary.sentences.at(1), QStringLiteral("it")),
                 QStringLiteral("Senza nome è il maggiore scalatore: 1 posizione in avanti."));
        QCOMPARE(localizedText(commentary.title, QStringLiteral("it")), QStringLiteral("Commento alla classifica · ultimi 7 giorni"));
        // Without a label function the built-in German label stands in for the empty name.
        QCOMPARE(chartCommentary(7, rows).sentences.first(),
                 QStringLiteral("Ohne Namen übernimmt die Führung und zieht von Platz 2 an die Chartspitze."));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(RankingsTest)
#include "rankings_test.moc"
