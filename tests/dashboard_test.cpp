// The dashboard: its counts and timeline figures from the store, and what the page shows.
#include "data/overview/overview_figures.h"
#include "support/overview_fixture.h"
#include "support/page_loads.h"
#include "screens/overview/dashboard_page.h"

#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Looks the section up by its object name anywhere below the page's details area. The result is
// null if no widget has that name, so renaming a section's object name in the page breaks these
// tests.
QWidget* section(const DashboardPage& page, const char* name)
{
    return page.details()->findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

// Two kinds of test share this class. Some ask the store for its figures directly; the others
// build an AppShell and a DashboardPage on the store, call reload(), wait for loaded() and then
// read the texts the widgets show. A new page test needs that order, since the texts are read
// after loading.
class DashboardTest : public QObject {
    Q_OBJECT

private slots:
    void eventsOfTheMonthAndActiveYears_data();
    void eventsOfTheMonthAndActiveYears();
    void countsLeaveTheTrashOutButKeepItsEvents();
    void latestEventsInTimelineOrder();
    void emptyJournal();
    void privacyModeShowsOnlyHiddenTiles();
    void quickCheckWarnsAndLeavesOutZeroes();
    void topRankingListsRatedPersonsOnly();
    void reloadShowsOnlyTheCurrentRows();
    void figuresAgreeWithTheRows();
    void sectionsKeepTheirOrder_data();
    void sectionsKeepTheirOrder();
};

// Each row gives the timestamps of one person's events, how many of them fall into the current
// month, and the active years as the page writes them.
void DashboardTest::eventsOfTheMonthAndActiveYears_data()
{
    // The clock stands at 2026-03-07 21:15.
    QTest::addColumn<QStringList>("happenedAt");
    QTest::addColumn<int>("thisMonth");
    QTest::addColumn<QString>("years");
    // Both ends of the month belong to it: its first instant and its last millisecond count, as
    // does the present moment.
    QTest::newRow("this month") << QStringList{"2026-03-01T00:00:00.000", "2026-03-31T23:59:59.999", "2026-03-07T21:15:04.123456"}
                                << 3 << QStringLiteral("2026");
    // The month is compared together with its year: March 2025 adds 2025 to the active years but
    // nothing to this month's count.
    QTest::newRow("same month of another year") << QStringList{"2025-03-15T10:00:00.000", "2026-03-02T10:00:00.000"} << 1
                                                << QStringLiteral("2025, 2026");
    QTest::newRow("neighbouring months") << QStringList{"2026-02-28T23:59:59.999", "2026-04-01T00:00:00.000"} << 0
                                         << QStringLiteral("2026");
    // Day 40, hour 25, plain words, an empty text, 30 February and the year 0 are not dates. They
    // add neither to the month nor to the years, and without a valid year the text is a dash.
    QTest::newRow("invalid dates") << QStringList{"2026-03-40T10:00:00.000", "2026-03-05T25:00:00.000", "kein Datum", "", "2024-02-30",
                                                  "0000-03-01T10:00:00.000"}
                                   << 0 << QStringLiteral("\u2013");
    // A date alone, blanks around the text or in place of the T, a decimal comma and a UTC mark
    // are accepted as well. The UTC time is midday in mid-March, so converting it to local time
    // cannot move it out of the month.
    QTest::newRow("other accepted forms") << QStringList{"2026-03-06", " 2026-03-05 08:30", "2026-03-04T08:30:00,5", "2026-03-15T12:00:00Z"} << 4
                                          << QStringLiteral("2026");
    // The offsets decide the year. 23:30 on 31 December 2025 at -10:00 is 09:30 UTC on 1 January
    // 2026, and 00:30 on 1 January 2028 at +10:00 is 14:30 UTC on 31 December 2027. Taking the
    // year from the first four characters would give 2025 and 2028 and miss both years in between.
    QTest::newRow("zones moving timestamps across new year")
        << QStringList{"2025-06-01T10:00:00.000", "2025-12-31T23:30:00-10:00", "2028-01-01T00:00:00.000", "2028-01-01T00:30:00+10:00"}
        << 0 << QStringLiteral("2025, 2026, 2027, 2028");
    // 2023 is listed on the strength of its November event. Months 00 and 13 and the text "2023x"
    // start with the same digits, so one unreadable entry must not hide the year, nor is such an
    // entry what makes it active.
    QTest::newRow("valid and invalid in one year")
        << QStringList{"2023-00-01T10:00:00.000", "2023-13-01T10:00:00.000", "2023x", "2023-11-01T10:00:00.000", "2021-06-01T10:00:00.000"}
        << 0 << QStringLiteral("2021, 2023");
}

void DashboardTest::eventsOfTheMonthAndActiveYears()
{
    QFETCH(QStringList, happenedAt);
    QFETCH(int, thisMonth);
    QFETCH(QString, years);
    TestStore store;
    const QString person = addPerson(store.store(), QStringLiteral("Anna"));
    for (const QString& text : happenedAt)
        addEventAt(store.store(), person, text);
    const TimelineDigest digest = store->timelineDigest(3);
    // The total counts the events with unreadable dates too; those are left out of the month and
    // the years alone.
    QCOMPARE(digest.eventCount, happenedAt.size());
    QCOMPARE(digest.eventsThisMonth, thisMonth);
    QCOMPARE(activeYearsText(digest.activeYears), years);
}

void DashboardTest::countsLeaveTheTrashOutButKeepItsEvents()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QString anna = addPerson(db, QStringLiteral("Anna"), {{QStringLiteral("favorite"), true}});
    const QString gone = addPerson(db, QStringLiteral("Cleo"), {{QStringLiteral("favorite"), true}});
    addEventAt(db, anna, QStringLiteral("2026-03-01T10:00:00.000"), 2);
    addEventAt(db, gone, QStringLiteral("2026-03-02T10:00:00.000"), 5);
    addEventAt(db, gone, QStringLiteral("2025-01-02T10:00:00.000"));
    // Added as an open goal, then edited with true to mark it as reached. This is why the counts
    // below have one goal while openGoals is 0.
    const std::optional<QString> goal = db.addLorvane({QStringLiteral("Reise"), {}, {}, {}, 2, {}});
    db.editLorvane(*goal, {QStringLiteral("Reise"), {}, {}, {}, 2, {}}, true);
    // Cleo goes to the trash after her events exist, so the test can tell whether they stay in the
    // figures.
    db.softDeletePerson(gone);

    // Cleo drops out of the persons and the favorites, but her two events remain: 1 of Anna's plus
    // 2 of hers make 3.
    const QHash<QString, int> expected = {{QStringLiteral("persons"), 1}, {QStringLiteral("events"), 3},
                                          {QStringLiteral("favorites"), 1}, {QStringLiteral("goals"), 1}};
    QCOMPARE(db.dashboard(), expected);

    const DashboardFigures figures = db.dashboardFigures();
    QCOMPARE(figures.persons, 1);
    QCOMPARE(figures.eventsThisMonth, 2);
    // The average runs over rated events, including those of the trashed person: (2 + 5) / 2 =
    // 3.5. Counting the unrated event as 0 would give about 2.3.
    QCOMPARE(figures.averageEventRating, 3.5);
    QCOMPARE(figures.withoutTimeline, 0);
    QCOMPARE(figures.openGoals, 0);
    QCOMPARE(figures.latestEvents.size(), 3);
    // The newest event is Cleo's of 2 March, and it still carries her name although she is in the
    // trash.
    QCOMPARE(figures.latestEvents.first().personName, QStringLiteral("Cleo"));
}

void DashboardTest::latestEventsInTimelineOrder()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QString anna = addPerson(db, QStringLiteral("Anna"));
    const QString nameless = addPerson(db, std::nullopt);
    // The events are added out of date order, so an order of insertion would not pass. The one
    // from 2023 comes last and is cut by the limit of 3.
    addEventAt(db, anna, QStringLiteral("2024-05-01T10:00:00.000"), {}, QStringLiteral("alt"));
    addEventAt(db, nameless, QStringLiteral("2026-01-01T10:00:00.000"), {}, QStringLiteral("neu"));
    addEventAt(db, anna, QStringLiteral("2025-05-01T10:00:00.000"), {}, QStringLiteral("mitte"));
    addEventAt(db, anna, QStringLiteral("2023-05-01T10:00:00.000"), {}, QStringLiteral("ältest"));
    QStringList titles;
    for (const Event& event : db.timelineDigest(3).latest)
        titles.append(event.title + QLatin1Char('/') + event.personName);
    // A person without a name appears in the event rows under the substitute "Ohne Namen".
    QCOMPARE(titles, (QStringList{"neu/Ohne Namen", "mitte/Anna", "alt/Anna"}));
    // The same order as the whole timeline.
    QStringList timeline;
    for (const Event& event : db.events().mid(0, 3))
        timeline.append(event.title + QLatin1Char('/') + event.personName);
    QCOMPARE(titles, timeline);
    // A limit above the number of events gives what there is, here 4, and a limit of 0 gives an
    // empty list.
    QCOMPARE(db.timelineDigest(10).latest.size(), 4);
    QCOMPARE(db.timelineDigest(0).latest.size(), 0);
}

void DashboardTest::emptyJournal()
{
    TestStore store;
    AppShell shell(store.store(), {}, plainDestinations());
    DashboardPage page(shell);
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(page.title(), QStringLiteral("Dein Überblick"));
    QCOMPARE(tileTexts(page.tiles()), (QStringList{"0 Personen", "0 Begegnungen", "0 Favoriten", "0 Ziele erreicht"}));
    // With nothing stored the first four lines still appear, with 0 and without an exclamation
    // mark, while the lines about a missing status and ended contacts are absent.
    QCOMPARE(figuresIn(section(page, "QuickCheck")),
             (QStringList{"0 / 0 Profile bewertet", "0 ohne Ort", "0 offene Ziele", "0 ohne Timeline"}));
    const QStringList activity = textsIn(section(page, "Activity"));
    QVERIFY2(activity.contains(QStringLiteral("\u2013")), qPrintable(activity.join(u'|')));
    QVERIFY(activity.contains(QStringLiteral("Noch keine Person angelegt.")));
    QVERIFY(textsIn(section(page, "TopRanking")).contains(QStringLiteral("Noch keine Bewertungen vorhanden.")));
    QVERIFY(textsIn(section(page, "NewestGoals")).contains(QStringLiteral("Noch keine Ziele angelegt.")));
    QVERIFY(textsIn(section(page, "LatestEvents")).contains(QStringLiteral("Noch keine Timeline-Einträge.")));
}

void DashboardTest::privacyModeShowsOnlyHiddenTiles()
{
    TestStore store;
    addPerson(store.store(), QStringLiteral("Anna"));
    AppShell shell(store.store(), {}, plainDestinations());
    shell.setPrivacyMode(true);
    DashboardPage page(shell);
    // The page has to be shown for the isVisible() check at the end, because a widget whose window
    // is not shown counts as not visible.
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(page.title(), QStringLiteral("Willkommen"));
    QCOMPARE(page.subtitle(), QStringLiteral("Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."));
    // Dashes take the place of the numbers although one person is stored, so not even the counts
    // can be read in this mode.
    QCOMPARE(tileTexts(page.tiles()), (QStringList{"\u2014 Personen", "\u2014 Begegnungen", "\u2014 Favoriten", "\u2014 Ziele erreicht"}));
    QVERIFY(page.details()->isHidden());

    shell.setPrivacyMode(false);
    // The page is reloaded after the mode is switched off, and the title, the count and the
    // details come back with that load.
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(page.title(), QStringLiteral("Dein Überblick"));
    QCOMPARE(tileTexts(page.tiles()).first(), QStringLiteral("1 Personen"));
    QVERIFY(page.details()->isVisible());
}

void DashboardTest::quickCheckWarnsAndLeavesOutZeroes()
{
    TestStore store;
    AppDatabase& db = store.store();
    enableNegativeEvents(db, true);
    const QString status = db.statuses().first().id;
    // Anna has a place, a status, a rating and an event, so at first no check has anything to warn
    // about.
    const QString anna = addPerson(db, QStringLiteral("Anna"), {{QStringLiteral("location"), QStringLiteral("Rom")},
                                                                {QStringLiteral("status_id"), status}});
    rate(db, anna, 8);
    addEventAt(db, anna, QStringLiteral("2026-03-01T10:00:00.000"));
    db.addLorvane({QStringLiteral("Kurs"), {}, {}, {}, 2, {}});
    AppShell shell(store.store(), {}, plainDestinations());
    DashboardPage page(shell);
    page.reload();
    QVERIFY(loaded(page));
    // Open goals are information, not a warning: the 1 has no exclamation mark. The lines for
    // status and ended contact are missing because their counts are 0.
    QCOMPARE(figuresIn(section(page, "QuickCheck")),
             (QStringList{"1 / 1 Profile bewertet", "0 ohne Ort", "1 offene Ziele", "0 ohne Timeline"}));

    // Bea sets off each warning at once. Her place is just two blanks and counts as missing, and
    // she has no status, no event and an ended contact. Having no rating either, she changes the
    // first line to 1 of 2.
    addPerson(db, QStringLiteral("Bea"), {{QStringLiteral("location"), QStringLiteral("  ")}, {QStringLiteral("contact_ended"), true}});
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(figuresIn(section(page, "QuickCheck")),
             (QStringList{"1 / 2 Profile bewertet", "1 ohne Ort!", "1 offene Ziele", "1 ohne Timeline!", "1 ohne Status!",
                          "1 Kontakt beendet!"}));
}

void DashboardTest::topRankingListsRatedPersonsOnly()
{
    TestStore store;
    AppDatabase& db = store.store();
    enableNegativeEvents(db, true);
    const QString anna = addPerson(db, QStringLiteral("Anna"));
    const QString bea = addPerson(db, QStringLiteral("Bea"), {{QStringLiteral("contact_ended"), true}});
    const QString cleo = addPerson(db, QStringLiteral("Cleo"));
    addPerson(db, QStringLiteral("Dana"));
    const QString eva = addPerson(db, QStringLiteral("Eva"));
    rate(db, anna, 6.25);
    rate(db, bea, 9);
    rate(db, cleo, 7);
    rate(db, eva, 3);
    AppShell shell(store.store(), {}, plainDestinations());
    DashboardPage page(shell);
    page.reload();
    QVERIFY(loaded(page));
    const QStringList ranking = textsIn(section(page, "TopRanking"));
    // The list stops after three: Eva with 3 is fourth, and Dana has no rating at all. An ended
    // contact keeps Bea in first place but adds a line below her name. 6.25 is shown as 6.3, so a
    // half is rounded up, not to the even digit.
    QCOMPARE(ranking, (QStringList{QStringLiteral("Top-Ranking"), QStringLiteral("Bea"), QStringLiteral("⛔ Kontakt beendet · nicht mehr relevant"),
                                   QStringLiteral("9.0"), QStringLiteral("Cleo"), QStringLiteral("7.0"), QStringLiteral("Anna"),
                                   QStringLiteral("6.3")}));
}

void DashboardTest::reloadShowsOnlyTheCurrentRows()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QString anna = addPerson(db, QStringLiteral("Anna"));
    const QString bea = addPerson(db, QStringLiteral("Bea"));
    rate(db, anna, 8);
    rate(db, bea, 6);
    const QString first = addEventAt(db, anna, QStringLiteral("2026-01-01T10:00:00.000"), {}, QStringLiteral("Kino"));
    const QString second = addEventAt(db, bea, QStringLiteral("2026-01-02T10:00:00.000"), {}, QStringLiteral("Konzert"));
    const std::optional<QString> goal = db.addLorvane({QStringLiteral("Reise"), {}, {}, {}, 2, {}});
    AppShell shell(db, {}, plainDestinations());
    DashboardPage page(shell);
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(textsIn(section(page, "TopRanking")), (QStringList{"Top-Ranking", "Anna", "8.0", "Bea", "6.0"}));
    // The slice skips the heading and takes the first entry: its title, then person and date.
    // Konzert is a day later than Kino, so it comes first.
    QCOMPARE(textsIn(section(page, "LatestEvents")).mid(1, 2), (QStringList{"Konzert", "Bea \u00B7 2026-01-02"}));
    QCOMPARE(textsIn(section(page, "NewestGoals")).mid(1, 1), QStringList{"Reise"});

    // Something is removed from each list on the page, and the same page object is loaded again.
    // Rows left over from the first load would show up in the exact comparisons below.
    db.softDeletePerson(anna);
    db.deleteEvent(first);
    db.deleteEvent(second);
    db.deleteLorvane(*goal);
    page.reload();
    QVERIFY(loaded(page));
    QCOMPARE(textsIn(section(page, "TopRanking")), (QStringList{"Top-Ranking", "Bea", "6.0"}));
    // With no rows left, the heading is followed by the hint for an empty list, so the hint has to
    // return even after the section has shown entries.
    QCOMPARE(textsIn(section(page, "LatestEvents")), (QStringList{"Letzte Aktivität", "Noch keine Timeline-Einträge."}));
    QCOMPARE(textsIn(section(page, "NewestGoals")), (QStringList{"Aktuelles Lorvane", "Noch keine Ziele angelegt."}));
}

// Works out the figures a second time, from the full rows in plain C++, and compares them with
// what the store computes. A change to a rule in the store, such as what counts as a blank place,
// has to be made in OverviewRows too.
void DashboardTest::figuresAgreeWithTheRows()
{
    TestStore store;
    fillVariedJournal(store);
    const OverviewRows rows(store.store());
    const DashboardFigures figures = store->dashboardFigures();
    const auto count = [&rows](const std::function<bool(const Person&)>& rule) { return int(std::ranges::count_if(rows.persons, rule)); };

    // Persons who have at least one event; the others are the ones the store must count as being
    // without a timeline.
    QSet<QString> withEvents;
    for (const Event& event : rows.events)
        withEvents.insert(event.personId);
    QCOMPARE(figures.persons, int(rows.persons.size()));
    QCOMPARE(figures.ratedPersons, int(rows.rated().size()));
    QCOMPARE(figures.withoutPlace, count([](const Person& person) { return OverviewRows::blank(person.location); }));
    QCOMPARE(figures.contactEnded, count([](const Person& person) { return person.contactEnded; }));
    QCOMPARE(figures.withoutStatus, count([](const Person& person) { return OverviewRows::blank(person.statusName); }));
    QCOMPARE(figures.withoutTimeline, count([&withEvents](const Person& person) { return !withEvents.contains(person.id); }));
    QCOMPARE(topTexts(figures.topRated), rows.top(3));
    // Dereferencing needs at least one person in the journal, which the fixture has to provide. If
    // two shared the latest creation time, this would pick the first of them in row order.
    const Person newest = *std::ranges::max_element(rows.persons, [](const Person& a, const Person& b) { return a.createdAt < b.createdAt; });
    QCOMPARE(figures.newestPerson->id, newest.id);
    // The averages are compared as shown, with one decimal or a dash, so tiny differences from
    // adding in another order do not matter.
    QCOMPARE(oneDecimalOrDash(figures.averageEventRating), rows.averageEventRating());
    // A fixed number that depends on the goals fillVariedJournal() creates; it has to follow if
    // the fixture changes.
    QCOMPARE(figures.openGoals, 2);
    QCOMPARE(idsOf(figures.newestGoals), idsOf(rows.goals.mid(0, 3)));
    // Comparing with the first three rows also checks the order, as rows.events holds the timeline
    // from its newest entry on.
    QCOMPARE(idsOf(figures.latestEvents), idsOf(rows.events.mid(0, 3)));
    // The journal has what the rules tell apart.
    QVERIFY(figures.withoutPlace > 0 && figures.withoutStatus > 0 && figures.contactEnded > 0 && figures.withoutTimeline > 0);
}

void DashboardTest::sectionsKeepTheirOrder_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    // The two widths lie on either side of the point where the page changes its layout. In one
    // column the right list is empty.
    QTest::newRow("one column") << 600 << QStringList{"QuickCheck", "Activity", "TopRanking", "NewestGoals", "LatestEvents"}
                                << QStringList{};
    QTest::newRow("two columns") << 1200 << QStringList{"QuickCheck", "Activity", "LatestEvents"}
                                 << QStringList{"TopRanking", "NewestGoals"};
}

// The sections read from top to bottom in their order, the latest activity last in one column.
void DashboardTest::sectionsKeepTheirOrder()
{
    QFETCH(int, width);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    TestStore store;
    AppShell shell(store.store(), {}, plainDestinations());
    DashboardPage page(shell);
    page.resize(width, 1400);
    page.show();
    page.reload();
    QVERIFY(loaded(page));
    // Positions are read below, so the window has to be on screen and laid out first; before that,
    // x() and y() may not be the final ones.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const auto column = [&](bool leftColumn) {
        QList<QWidget*> sections;
        for (const char* name : {"QuickCheck", "Activity", "TopRanking", "NewestGoals", "LatestEvents"}) {
            QWidget* widget = section(page, name);
            // A section belongs to the left column if it starts in the first third of the details
            // area. In one column they start near the left edge and land there together, while a
            // second column begins further right. With an area of 1200 the limit would be 400.
            if ((widget->x() < page.details()->width() / 3) == leftColumn)
                sections.append(widget);
        }
        // Sorted by the position on screen, since the loop above visits the names in a fixed order
        // that says nothing about the layout.
        std::sort(sections.begin(), sections.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList names;
        for (QWidget* widget : sections)
            names.append(widget->objectName());
        return names;
    };
    QCOMPARE(column(true), left);
    QCOMPARE(column(false), right);
}

// The page tests create widgets and need a QApplication, which the GUI-less main does not set up.
QTEST_MAIN(DashboardTest)
#include "dashboard_test.moc"
