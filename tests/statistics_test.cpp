// The statistics page: its figures from the store and what the page shows.
#include "data/overview/overview_figures.h"
#include "support/overview_fixture.h"
#include "support/page_loads.h"
#include "screens/overview/statistics_page.h"

#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Asks the store directly, so that a test can check the figures apart from how the page displays
// them.
StatisticsFigures figuresOf(AppDatabase& store)
{
    return store.statisticsFigures();
}

// One "name count" text per status in the given order, so a single comparison covers names, counts
// and sorting.
QStringList statusTexts(const StatisticsFigures& figures)
{
    QStringList texts;
    for (const StatusCount& status : figures.statusOverview)
        texts.append(QStringLiteral("%1 %2").arg(status.name).arg(status.count));
    return texts;
}

// The texts of every shown row of the given name below root, one entry per row.
QStringList shownRows(const QWidget* root, const QString& name)
{
    // isVisibleTo() asks whether a row would show if root were shown. It therefore works below a
    // root that is itself not on screen, and drops only rows hidden on their own or by a parent in
    // between.
    QStringList rows;
    for (const QWidget* row : root->findChildren<QWidget*>(name)) {
        if (row->isVisibleTo(root))
            rows.append(textsIn(row).join(u' '));
    }
    return rows;
}

} // namespace

// The page tests fill the store first, then build shell and page, and read widgets only after
// loaded() has returned true. Tests that need only the figures skip the page altogether.
class StatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void emptyJournalShowsThePlaceholder();
    void personsWithoutRatings();
    void eventsOfTrashedPersonsAlone();
    void scoreAboveTenFillsTheBar();
    void distributionListsTheFirstTwelve();
    void equalNamesCountTogether();
    void statusOverviewOrder();
    void reloadShowsOnlyTheCurrentRows();
    void linkOpensTheCompatibilityAnalysis();
    void figuresAgreeWithTheRows();
};

void StatisticsTest::emptyJournalShowsThePlaceholder()
{
    TestStore store;
    AppShell shell(store.store(), {}, plainDestinations());
    StatisticsPage page(shell);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QVERIFY(page.placeholder()->isVisible());
    QVERIFY(page.content()->isHidden());
    QVERIFY(figuresOf(store.store()).isEmpty());
}

// With two persons and no rating, counts show as 0 while averages, best score, years and top name
// have nothing to work on and show a dash. The placeholder stays away because there are profiles.
void StatisticsTest::personsWithoutRatings()
{
    TestStore store;
    addPerson(store.store(), QStringLiteral("Anna"));
    addPerson(store.store(), QStringLiteral("Bea"), {{QStringLiteral("favorite"), true}});
    AppShell shell(store.store(), {}, plainDestinations());
    StatisticsPage page(shell);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QVERIFY(page.placeholder()->isHidden());
    QCOMPARE(tileTexts(page.tiles()), (QStringList{"2 Profile", "0 Bewertet", "1 Favoriten", "0 Begegnungen", "0 Kontakt beendet"}));
    const QStringList figures = figuresIn(page.content());
    for (const char* expected : {"\u2013 Ø Gesamtwertung", "\u2013 Ø Ereigniswertung", "\u2013 Beste Bewertung", "\u2013 Aktive Jahre",
                                 "\u2013 Meiste Begegnungen"})
        QVERIFY2(figures.contains(QString::fromUtf8(expected)), qPrintable(figures.join(u'|')));
    QVERIFY(page.distribution()->isHidden());
}

// Trashing a person takes them out of the profile count but leaves their events in the figures: 0
// profiles, yet 1 encounter, an average of 4.0, the year 2024 and the name Cleo. That is enough
// content to keep the placeholder hidden.
void StatisticsTest::eventsOfTrashedPersonsAlone()
{
    TestStore store;
    const QString gone = addPerson(store.store(), QStringLiteral("Cleo"));
    addEventAt(store.store(), gone, QStringLiteral("2024-05-01T10:00:00.000"), 4);
    store->softDeletePerson(gone);
    AppShell shell(store.store(), {}, plainDestinations());
    StatisticsPage page(shell);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QVERIFY(page.placeholder()->isHidden());
    QVERIFY(page.content()->isVisible());
    QCOMPARE(tileTexts(page.tiles()), (QStringList{"0 Profile", "0 Bewertet", "0 Favoriten", "1 Begegnungen", "0 Kontakt beendet"}));
    const QStringList figures = figuresIn(page.content());
    QVERIFY(figures.contains(QStringLiteral("4.0 Ø Ereigniswertung")));
    QVERIFY(figures.contains(QStringLiteral("2024 Aktive Jahre")));
    QVERIFY(figures.contains(QStringLiteral("Cleo (1) Meiste Begegnungen")));
}

// The bar covers scores from 0 to 10. A 5 fills 5 / 10 = 0.5, while a 12 would give 1.2 and is
// held at 1.0. Only the bar is capped: the text keeps 12.0, and the average is (12 + 5) / 2 = 8.5,
// not the 7.5 that a capped score would give.
void StatisticsTest::scoreAboveTenFillsTheBar()
{
    TestStore store;
    // Done before rating, so that the 12 lies within the range of the categories.
    execSql(store.store(), QStringLiteral("UPDATE rating_categories SET max_value = 20"));
    rate(store.store(), addPerson(store.store(), QStringLiteral("Anna")), 12);
    rate(store.store(), addPerson(store.store(), QStringLiteral("Bea")), 5);
    AppShell shell(store.store(), {}, plainDestinations());
    StatisticsPage page(shell);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(shownRows(page.distribution(), QStringLiteral("DistributionRow")), (QStringList{"Anna 12.0", "Bea 5.0"}));
    const QList<QWidget*> rows = page.distribution()->findChildren<QWidget*>(QStringLiteral("DistributionRow"));
    QCOMPARE(rows.first()->findChild<ValueBar*>()->fraction(), 1.0);
    QCOMPARE(rows.last()->findChild<ValueBar*>()->fraction(), 0.5);
    const QStringList figures = figuresIn(page.content());
    QVERIFY(figures.contains(QStringLiteral("8.5 Ø Gesamtwertung")));
    QVERIFY(figures.contains(QStringLiteral("12.0 Beste Bewertung")));
}

// Scores fall from 9.5 in steps of 0.5 down to 9.5 - 14 * 0.5 = 2.5, so the ranking follows the
// order of creation. P00 to P11 are shown, the last of them with 4.0; P12 to P14 are left out.
void StatisticsTest::distributionListsTheFirstTwelve()
{
    TestStore store;
    QStringList expected;
    for (int i = 0; i < 15; ++i) {
        // Two digits with a leading zero and no space in the name, because the name is later cut
        // from the row text at the first space.
        const QString name = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        rate(store.store(), addPerson(store.store(), name), 9.5 - i * 0.5);
        if (i < 12)
            expected.append(name);
    }
    // Counts as a profile, 15 + 1 = 16, but not as rated, and must not appear in the distribution.
    addPerson(store.store(), QStringLiteral("Ohne Wertung"));
    AppShell shell(store.store(), {}, plainDestinations());
    StatisticsPage page(shell);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QStringList shown;
    for (const QString& row : shownRows(page.distribution(), QStringLiteral("DistributionRow")))
        shown.append(row.section(u' ', 0, 0));
    QCOMPARE(shown, expected);
    // The tiles count the whole journal, not just the twelve rows on show.
    QCOMPARE(tileTexts(page.tiles()).mid(0, 2), (QStringList{"16 Profile", "15 Bewertet"}));
}

// Encounters are grouped by name, not by person. The two Annas have 3 and 4, each fewer than Bea's
// 5, but together they lead with 7.
void StatisticsTest::equalNamesCountTogether()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QString first = addPerson(db, QStringLiteral("Anna"));
    const QString second = addPerson(db, QStringLiteral("Anna"));
    const QString bea = addPerson(db, QStringLiteral("Bea"));
    // i + 1 stays a single digit in these loops, as the pattern already holds the leading zero of
    // the day.
    for (int i = 0; i < 3; ++i)
        addEventAt(db, first, QStringLiteral("2023-01-0%1T10:00:00.000").arg(i + 1));
    for (int i = 0; i < 4; ++i)
        addEventAt(db, second, QStringLiteral("2021-02-0%1T10:00:00.000").arg(i + 1));
    for (int i = 0; i < 5; ++i)
        addEventAt(db, bea, QStringLiteral("2022-03-0%1T10:00:00.000").arg(i + 1));
    const StatisticsFigures figures = figuresOf(db);
    QCOMPARE(mostEncountersText(figures.mostEncounters), QStringLiteral("Anna (7)"));
    // The events were added for 2023, 2021 and 2022 in that order; the text lists each year once,
    // in ascending order.
    QCOMPARE(activeYearsText(figures.activeYears), QStringLiteral("2021, 2022, 2023"));
    QCOMPARE(figures.events, 12);

    // On equal counts the name whose encounter comes first in the timeline (newest first).
    addEventAt(db, bea, QStringLiteral("2020-01-01T10:00:00.000"));
    // Bea now has 5 + 1 = 6 against 7, so Anna still leads by count alone.
    QCOMPARE(mostEncountersText(figuresOf(db).mostEncounters), QStringLiteral("Anna (7)"));
    // The seventh encounter makes it 7 to 7. Dated 2024, it is newer than Anna's latest from 2023,
    // so Bea now comes first in the timeline and wins the tie.
    addEventAt(db, bea, QStringLiteral("2024-01-01T10:00:00.000"));
    QCOMPARE(mostEncountersText(figuresOf(db).mostEncounters), QStringLiteral("Bea (7)"));
    // An encounter without a valid date counts, but adds no year.
    addEventAt(db, first, QStringLiteral("kein Datum"));
    // 12 from the loops plus the three added since, the undated one included.
    QCOMPARE(figuresOf(db).events, 15);
    QCOMPARE(activeYearsText(figuresOf(db).activeYears), QStringLiteral("2020, 2021, 2022, 2023, 2024"));
}

// Checks the sorting in two steps: first with all counts equal, where the first occurrence
// decides, then with one status ahead.
void StatisticsTest::statusOverviewOrder()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QList<Status> statuses = db.statuses();
    QVERIFY(statuses.size() >= 2);
    // The added spaces must be trimmed before grouping and display. The list of statuses was read
    // before this change, so its name is the trimmed form expected below.
    execSql(db, QStringLiteral("UPDATE statuses SET name = ' ' || name || ' ' WHERE id = ?"), {statuses.at(1).id});
    // A name made only of spaces counts as no status, so its person joins those without one.
    execSql(db, QStringLiteral("INSERT INTO statuses (id, name, position) VALUES ('blank', '   ', 99)"));
    // Ranking order decides which status occurs first: the best-rated person comes first.
    const auto person = [&](const QString& name, const std::optional<QString>& status, double score) {
        // Without a status, no status_id value is passed at all.
        const QString id = addPerson(db, name, status ? ColumnValues{{QStringLiteral("status_id"), *status}} : ColumnValues{});
        rate(db, id, score);
    };
    // Scores fall from A to F, so the statuses first occur in the order second, none, first. Each
    // gets two persons: A and F, B and D, C and E. All counts tie, and that order has to remain.
    person(QStringLiteral("A"), statuses.at(1).id, 9);
    person(QStringLiteral("B"), std::nullopt, 8);
    person(QStringLiteral("C"), statuses.at(0).id, 7);
    person(QStringLiteral("D"), QStringLiteral("blank"), 6);
    person(QStringLiteral("E"), statuses.at(0).id, 5);
    person(QStringLiteral("F"), statuses.at(1).id, 4);
    QCOMPARE(statusTexts(figuresOf(db)), (QStringList{statuses.at(1).name + QStringLiteral(" 2"), QStringLiteral("Ohne Status 2"),
                                                      statuses.at(0).name + QStringLiteral(" 2")}));
    // The third person moves this status to the front. The other two stay tied at 2 and keep their
    // order.
    person(QStringLiteral("G"), statuses.at(0).id, 3);
    const QStringList expected = {statuses.at(0).name + QStringLiteral(" 3"), statuses.at(1).name + QStringLiteral(" 2"),
                                  QStringLiteral("Ohne Status 2")};
    QCOMPARE(statusTexts(figuresOf(db)), expected);
}

// The same page loads twice, so rows built for the first load must be gone from view after the
// second.
void StatisticsTest::reloadShowsOnlyTheCurrentRows()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QList<Status> statuses = db.statuses();
    const QString anna = addPerson(db, QStringLiteral("Anna"), {{QStringLiteral("status_id"), statuses.at(0).id}});
    const QString bea = addPerson(db, QStringLiteral("Bea"), {{QStringLiteral("status_id"), statuses.at(1).id}});
    rate(db, anna, 9);
    rate(db, bea, 7);
    AppShell shell(db, {}, plainDestinations());
    StatisticsPage page(shell);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(shownRows(page.content(), QStringLiteral("DistributionRow")), (QStringList{"Anna 9.0", "Bea 7.0"}));
    QCOMPARE(shownRows(page.content(), QStringLiteral("StatusRow")), (QStringList{statuses.at(0).name + " 1", statuses.at(1).name + " 1"}));

    // Anna was the only person with her status, so her distribution row and that status row both
    // have to go. A status that nobody has is not listed with a 0.
    db.softDeletePerson(anna);
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(shownRows(page.content(), QStringLiteral("DistributionRow")), QStringList{"Bea 7.0"});
    QCOMPARE(shownRows(page.content(), QStringLiteral("StatusRow")), QStringList{statuses.at(1).name + " 1"});
}

void StatisticsTest::linkOpensTheCompatibilityAnalysis()
{
    TestStore store;
    addPerson(store.store(), QStringLiteral("Anna"));
    AppShell shell(store.store(), {}, plainDestinations());
    shell.show();
    // The click is aimed at the link's place on screen, so the window has to be exposed and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    // Created on the heap because it is handed to the shell as a page, unlike the pages on the
    // stack in the other tests. No reload() follows here, so the load has to come from opening it.
    auto* page = new StatisticsPage(shell);
    shell.openPage(page);
    QVERIFY(loaded(*page));
    QCOMPARE(shell.topPageCount(), 1);
    auto* link = page->findChild<QWidget*>(QStringLiteral("CompatibilityLink"));
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    // The statistics page stays on the stack beneath the new one, which takes the count from 1 to
    // 2.
    QCOMPARE(shell.topPageCount(), 2);
    QVERIFY(shell.currentPage() != page);
}

// Works out the same figures a second time from the plain rows of a varied journal and compares
// them with the store's. Both sides read the same unchanged data, so any difference lies in the
// calculation.
void StatisticsTest::figuresAgreeWithTheRows()
{
    TestStore store;
    fillVariedJournal(store);
    const OverviewRows rows(store.store());
    const StatisticsFigures figures = store->statisticsFigures();

    const QList<Person> rated = rows.rated();
    double scores = 0;
    // rated() must return only persons with a score, since the optional is read here without a
    // check.
    for (const Person& person : rated)
        scores += *person.score;
    QCOMPARE(figures.persons, int(rows.persons.size()));
    QCOMPARE(figures.ratedPersons, int(rated.size()));
    QCOMPARE(figures.favorites, int(std::ranges::count_if(rows.persons, &Person::favorite)));
    QCOMPARE(figures.contactEnded, int(std::ranges::count_if(rows.persons, &Person::contactEnded)));
    QCOMPARE(figures.events, int(rows.events.size()));
    // Compared as the text with one decimal, so tiny differences from adding the scores in another
    // order do not matter.
    QCOMPARE(oneDecimalOrDash(figures.averageScore), oneDecimalOrDash(scores / double(rated.size())));
    // The first rated person has to be the best one, and the journal needs at least one, because
    // first() requires a non-empty list.
    QCOMPARE(oneDecimalOrDash(figures.bestScore), oneDecimalOrDash(rated.first().score));
    QCOMPARE(topTexts(figures.distribution), rows.top(distributionRows));
    QCOMPARE(oneDecimalOrDash(figures.averageEventRating), rows.averageEventRating());

    // Encounters per name; equal counts go to the name that comes first in the timeline.
    QHash<QString, int> perName;
    // Keyed by name, so that persons who share a name are counted together, as in the store's
    // figure.
    for (const Event& event : rows.events)
        ++perName[event.personName];
    // Iterating a QHash yields its values, so this is the highest count itself. It needs at least
    // one event, or there would be no element to read.
    const int most = *std::ranges::max_element(perName);
    // The events are in timeline order, so the first one whose name reaches the maximum also
    // settles a tie.
    const auto leader = std::ranges::find_if(rows.events, [&](const Event& event) { return perName.value(event.personName) == most; });
    QCOMPARE(mostEncountersText(figures.mostEncounters), mostEncountersText(NameCount{leader->personName, most}));

    // Persons per trimmed status, most first, equal counts in the order they first occur.
    QList<StatusCount> statuses;
    for (const Person& person : rows.persons) {
        const QString name = OverviewRows::blank(person.statusName) ? QStringLiteral("Ohne Status") : person.statusName->trimmed();
        // Searching a list keeps the statuses in the order they first occur, which a hash would
        // lose.
        const auto known = std::ranges::find(statuses, name, &StatusCount::name);
        if (known == statuses.end())
            statuses.append({name, 1});
        else
            ++known->count;
    }
    // Must be a stable sort: counts of 2, 3, 2 become 3, 2, 2 with the two equal ones still in
    // their order of occurrence.
    std::ranges::stable_sort(statuses, std::greater<>(), &StatusCount::count);
    // Only the status list is filled, so that both sides pass through the same statusTexts().
    StatisticsFigures expected;
    expected.statusOverview = statuses;
    QCOMPARE(statusTexts(figures), statusTexts(expected));
}

QTEST_MAIN(StatisticsTest)
#include "statistics_test.moc"
