/*
 * Tests the timeline from its database reads up to the clicks on its cards. The first group takes
 * the full read, events() with its filter and grouping functions, as the reference and checks that
 * the light index and the selection over it give the same order, facts and groups. The next groups
 * check the texts a card shows and how the delegate lays them out. The last group runs the page
 * inside a shown shell over a fresh store, where dialogs are answered through DialogHooks: an
 * answer has to be queued before the click that opens its dialog.
 */
#include "app/notices.h"
#include "app/theme.h"
#include "data/errors.h"
#include "data/timeline/timeline_filter.h"
#include "screens/widgets/date_picker.h"
#include "screens/timeline/event_texts.h"
#include "screens/timeline/timeline_chip.h"
#include "screens/timeline/timeline_delegate.h"
#include "screens/timeline/timeline_detail_page.h"
#include "screens/timeline/timeline_filter_card.h"
#include "screens/timeline/timeline_model.h"
#include "screens/timeline/timeline_page.h"
#include "screens/timeline/timeline_selection.h"
#include "screens/timeline/timeline_view.h"
#include "support/timeline_ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Lets a TimelineFilter be a column of a data-driven test. The macro has to stand outside any
// namespace and before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(lorvane::TimelineFilter)

using namespace lorvane;
using namespace lorvane::test;

namespace {

// A journal with what the timeline must get right: equal dates broken by creation time and id,
// an ended contact, a trashed person, tags, a date that is no date, an old rating outside 1 to 5,
// a deleted type and an event whose person is gone.
struct Journal {
    QString anna, bert, clara;
};

// Fills the store through the normal helpers first and then with raw SQL for rows that the
// constraints would refuse. Returns the ids of the persons, which are made at run time.
Journal oddJournal(TestStore& store)
{
    AppDatabase& db = store.store();
    Journal journal;
    journal.anna = addPerson(db, QStringLiteral("Anna"));
    journal.bert = addPerson(db, QStringLiteral("Bert"), {{QStringLiteral("contact_ended"), 1}});
    journal.clara = addPerson(db, std::nullopt);
    const QString type = firstId(db, QStringLiteral("event_types"));
    execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Kino'), ('t2', 'Regen, Wind')"));

    addEventAt(db, journal.anna, QStringLiteral("Date"), {QStringLiteral("2025-06-01T14:00:00"), 4, QStringLiteral("schön"), type, {"t1", "t2"}});
    addEventAt(db, journal.anna, QStringLiteral("Mitternacht"), {QStringLiteral("2025-06-01T00:00:00"), 2});
    addEventAt(db, journal.bert, QStringLiteral("Konzert"), {QStringLiteral("2024-12-31T22:00:00"), 5, QString(), type});
    // Moves the clock by five seconds, so that this event and "Konzert", which happened at the
    // same moment, differ in their creation time.
    store.setLocalTime(defaultTestTime().addSecs(5));
    addEventAt(db, journal.clara, QStringLiteral("Gleichzeitig später angelegt"), {QStringLiteral("2024-12-31T22:00:00")});
    addEventAt(db, journal.clara, QStringLiteral("Alt"), {QStringLiteral("2023-02-02T09:30:00"), 1, QStringLiteral("x"), std::nullopt, {"t1"}});
    db.softDeletePerson(journal.clara);

    execSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    execSql(db, QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    const QString insert = QStringLiteral(
        "INSERT INTO events (id, person_id, type_id, happened_at, title, description, rating, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Stored against the order events() gives them: the tie-breakers must do the work.
    execSql(db, insert, {"a-tie", journal.anna, QVariant(), "2024-05-05T10:00:00.000", "Gleich A", QVariant(), 3, "2024-05-05T10:00:00.000"});
    execSql(db, insert, {"z-tie", journal.anna, QVariant(), "2024-05-05T10:00:00.000", "Gleich B", QVariant(), 3, "2024-05-05T10:00:00.000"});
    // Third event at 2024-12-31 22:00, created long before the other two although it is stored
    // after them.
    execSql(db, insert, {"early", journal.bert, QVariant(), "2024-12-31T22:00:00.000", "Früher angelegt", QVariant(), QVariant(), "2024-01-01T00:00:00.000"});
    // Combines several oddities in one row: a date that cannot be parsed, a missing type, a
    // description of blanks only and a rating of 9. oddRowsShowWithoutFailing() looks it up by its
    // title.
    execSql(db, insert, {"odd", journal.bert, "gone", "gestern", "Kein Datum", "   ", 9, "2020-01-01T00:00:00.000"});
    // Half an hour before midnight in UTC; in a zone east of it the same moment can already lie on
    // 1 June.
    execSql(db, insert, {"zoned", journal.anna, QVariant(), "2025-05-31T23:30:00Z", "Mit Zone", QVariant(), 1, "2020-01-01T00:00:00.000"});
    // Has the form of a date but names a day that does not exist, unlike "gestern", which does not
    // even have the form.
    execSql(db, insert, {"impossible", journal.anna, QVariant(), "2025-02-30T10:00:00.000", "30. Februar", QVariant(), 1, "2020-01-01T00:00:00.000"});
    execSql(db, insert, {"orphan", "nobody", QVariant(), "2025-01-01T00:00:00.000", "Ohne Person", QVariant(), 2, "2025-01-01T00:00:00.000"});
    // Both checks are switched on again, so that what a test does with the store afterwards runs
    // under the usual constraints.
    execSql(db, QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    return journal;
}

// The ids of index entries, read back through their rowids.
QStringList entryIds(AppDatabase& db, const TimelineIndex& index, const QList<int>& positions)
{
    QList<qint64> rowIds;
    for (const int position : positions)
        rowIds.append(index.entries.at(position).rowId);
    // The hash has no order of its own. Walking `rowIds` once more restores the order of the
    // positions, and a row that was not found gives an empty id, which makes the caller's
    // comparison fail.
    const QHash<qint64, Event> rows = db.eventsWithRowIds(rowIds);
    QStringList ids;
    for (const qint64 rowId : rowIds)
        ids.append(rows.value(rowId).id);
    return ids;
}

QList<int> allPositions(const TimelineIndex& index)
{
    QList<int> positions;
    for (int position = 0; position < index.entries.size(); ++position)
        positions.append(position);
    return positions;
}

// A failed QCOMPARE returns from this helper only: the rest of this event is skipped, while the
// caller's loop goes on with the next one.
void compareEvents(const Event& actual, const Event& expected)
{
    QCOMPARE(actual.id, expected.id);
    QCOMPARE(actual.personId, expected.personId);
    QCOMPARE(actual.typeId, expected.typeId);
    QCOMPARE(actual.happenedAt, expected.happenedAt);
    QCOMPARE(actual.title, expected.title);
    QCOMPARE(actual.description, expected.description);
    QCOMPARE(actual.rating, expected.rating);
    QCOMPARE(actual.createdAt, expected.createdAt);
    QCOMPARE(actual.personName, expected.personName);
    QCOMPARE(actual.contactEnded, expected.contactEnded);
    QCOMPARE(actual.typeName, expected.typeName);
    // Compares how many chips the tags give, not their text, so the order in which the two reads
    // join the names does not matter.
    QCOMPARE(tagChipTexts(actual.tagNames).size(), tagChipTexts(expected.tagNames).size());
}

// Switches the shell to the timeline and returns its page. The cast is unchecked and holds only
// for shells made by timelineShell(), whose factory creates a TimelinePage.
TimelinePage* timelineOf(AppShell& shell)
{
    shell.showDestination(2);
    return static_cast<TimelinePage*>(shell.destinationPage(2));
}

// The shell works on the given store and must go before it: tests declare the TestStore first, so
// that it is destroyed last.
std::unique_ptr<AppShell> timelineShell(AppDatabase& db)
{
    return shownShell(db, [](AppShell& shell) { return new TimelinePage(shell); });
}

// The years of the header rows and the titles of the event rows, in row order.
QStringList rowTexts(const TimelineModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // Years are put in brackets, so a header cannot be mistaken for an event: a 2025 header
        // followed by "Neu" gives "[2025]", "Neu".
        texts.append(index.data(TimelineModel::IsYearRole).toBool() ? QStringLiteral("[%1]").arg(index.data(TimelineModel::YearRole).toString())
                                                                    : index.data().toString());
    }
    return texts;
}

// Returns the first row with this text, or -1 when no row has it, for instance because its year is
// collapsed.
int rowOfTitle(const TimelineModel& model, const QString& title)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data().toString() == title)
            return row;
    }
    return -1;
}

} // namespace

class TimelinePageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Qt Test runs this after each test and after each data row. An answer that is still queued
    // means its dialog never opened, so the test fails here even when its own checks passed.
    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    // ---- The light read against events() ----

    void indexHasTheOrderAndFactsOfEvents_data()
    {
        QTest::addColumn<bool>("negativeEventsOn");
        QTest::newRow("negative events off") << false;
        QTest::newRow("negative events on") << true;
    }

    // Compares the index with events() entry by entry. The setting for negative events is changed
    // before both reads, so that both see the same state.
    void indexHasTheOrderAndFactsOfEvents()
    {
        QFETCH(bool, negativeEventsOn);
        TestStore store;
        AppDatabase& db = store.store();
        oddJournal(store);
        enableNegativeEvents(db, negativeEventsOn);

        const QList<Event> events = db.events();
        const TimelineIndex index = db.timelineIndex();
        // Has to come first: it proves that both lists have the same length and order. A failure
        // returns at once, so the loop below can use one position for both lists without leaving
        // either.
        QCOMPARE(entryIds(db, index, allPositions(index)), idsOf(events));
        QVERIFY(!idsOf(events).contains(QStringLiteral("orphan")));
        // The two events share their date and their creation time, so only the id can decide;
        // "a-tie" must stand directly before "z-tie".
        QCOMPARE(idsOf(events).indexOf(QStringLiteral("a-tie")) + 1, idsOf(events).indexOf(QStringLiteral("z-tie")));

        QList<qint64> rowIds;
        for (int position = 0; position < index.entries.size(); ++position) {
            const TimelineEntry& entry = index.entries.at(position);
            const Event& event = events.at(position);
            // An entry holds no name or person id, only the position of its person in the index's
            // `persons` list.
            const TimelineIndexPerson& person = index.persons.at(entry.person);
            QCOMPARE(person.id, event.personId);
            QCOMPARE(person.name, event.personName);
            QCOMPARE(person.contactEnded, event.contactEnded);
            QCOMPARE(entry.happenedAt, event.happenedAt);
            // The index writes "no rating" as 0, where the full event has an empty optional.
            QCOMPARE(entry.rating, event.rating.value_or(0));
            QCOMPARE(entry.tagged, !tagChipTexts(event.tagNames).isEmpty());
            // A missing description and an empty one both have to give the length 0.
            QCOMPARE(entry.descriptionLength > 0, !event.description.value_or(QString()).isEmpty());
            rowIds.append(entry.rowId);
        }
        const QHash<qint64, Event> rows = db.eventsWithRowIds(rowIds);
        // Each entry must lead to a row of its own: a repeated or unknown row id would make the
        // hash smaller than the list.
        QCOMPARE(rows.size(), events.size());
        for (int position = 0; position < events.size(); ++position)
            compareEvents(rows.value(rowIds.at(position)), events.at(position));
        // A row id that does not exist is left out of the result; it gives neither an error nor an
        // empty event.
        QVERIFY(db.eventsWithRowIds({987654}).isEmpty());
    }

    void selectionMatchesTheFilterOfEvents_data()
    {
        QTest::addColumn<TimelineFilter>("filter");
        // Starts from a default filter and applies one change, so that each data row names only
        // the fields it sets.
        const auto filter = [](auto change) {
            TimelineFilter made;
            change(made);
            return made;
        };
        QTest::newRow("none") << TimelineFilter{};
        // Only a marker: the real id does not exist yet when the data rows are made, so the test
        // replaces it after filling its store.
        QTest::newRow("person") << filter([](TimelineFilter& f) { f.personId = QStringLiteral("anna"); });
        // This id does occur in the events table, in the row "orphan", but events() leaves that
        // row out, so the filter must find nothing.
        QTest::newRow("unknown person") << filter([](TimelineFilter& f) { f.personId = QStringLiteral("nobody"); });
        QTest::newRow("rated") << filter([](TimelineFilter& f) { f.minRating = 1; });
        QTest::newRow("from") << filter([](TimelineFilter& f) { f.fromDate = QDate(2024, 12, 31); });
        QTest::newRow("to") << filter([](TimelineFilter& f) { f.toDate = QDate(2025, 6, 1); });
        QTest::newRow("from and to") << filter([](TimelineFilter& f) {
            f.fromDate = QDate(2024, 1, 1);
            f.toDate = QDate(2024, 12, 31);
        });
        QTest::newRow("by rating") << filter([](TimelineFilter& f) { f.sortByRating = true; });
        QTest::newRow("rated by rating") << filter([](TimelineFilter& f) {
            f.minRating = 1;
            f.sortByRating = true;
        });
    }

    // Runs one filter along two paths, filterTimeline() over the full events and TimelineSelection
    // over the index, and compares what is shown, how it falls into years and which persons can be
    // chosen.
    void selectionMatchesTheFilterOfEvents()
    {
        QFETCH(TimelineFilter, filter);
        TestStore store;
        AppDatabase& db = store.store();
        const Journal journal = oddJournal(store);
        if (filter.personId == QStringLiteral("anna"))
            filter.personId = journal.anna;

        const QList<Event> events = db.events();
        const TimelineIndex index = db.timelineIndex();
        TimelineSelection selection;
        // The selection gets a pointer, not a copy of the index, so the index is declared before
        // it and outlives it.
        selection.setIndex(&index);
        const QList<int> shown = selection.shown(filter);
        const QList<Event> expected = filterTimeline(events, filter);
        QCOMPARE(entryIds(db, index, shown), idsOf(expected));

        const QList<TimelineYear> years = timelineYears(expected);
        // Groups hold positions in the index and years hold whole events; entryIds() turns the
        // positions into ids so that the two can be compared.
        const QList<TimelineGroup> groups = timelineGroups(index, shown);
        QCOMPARE(groups.size(), years.size());
        for (int group = 0; group < groups.size(); ++group) {
            QCOMPARE(groups.at(group).year, years.at(group).year);
            QCOMPARE(entryIds(db, index, groups.at(group).entries), idsOf(years.at(group).events));
        }

        QStringList choices;
        // The choices are positions in `persons`. They are taken from all events, not from the
        // filtered ones: the reference below gets `events`, not `expected`.
        for (const int person : selection.personChoices())
            choices.append(index.persons.at(person).id);
        QStringList expectedChoices;
        for (const TimelinePerson& person : timelinePersons(events))
            expectedChoices.append(person.personId);
        QCOMPARE(choices, expectedChoices);
    }

    // A bound is the first moment of its day. Seen from the upper bound, this means that nearly
    // the whole of the chosen day is left out.
    void dateBoundsAreTheStartsOfTheirDays()
    {
        TestStore store;
        AppDatabase& db = store.store();
        oddJournal(store);
        const TimelineIndex index = db.timelineIndex();
        TimelineSelection selection;
        selection.setIndex(&index);
        // Gives the titles a filter lets through, in the order shown. The rows of the whole index
        // are read first, and the positions that the selection returns are then looked up among
        // them.
        const auto titles = [&](const TimelineFilter& filter) {
            QStringList shown;
            const QHash<qint64, Event> rows = db.eventsWithRowIds([&] {
                QList<qint64> ids;
                for (const TimelineEntry& entry : index.entries)
                    ids.append(entry.rowId);
                return ids;
            }());
            for (const int position : selection.shown(filter))
                shown.append(rows.value(index.entries.at(position).rowId).title);
            return shown;
        };
        TimelineFilter toFirstJune;
        toFirstJune.toDate = QDate(2025, 6, 1);
        // 14:00 on the bound's day is after the bound; 00:00 is the bound itself.
        QVERIFY(!titles(toFirstJune).contains(QStringLiteral("Date")));
        QVERIFY(titles(toFirstJune).contains(QStringLiteral("Mitternacht")));
        // A date that is no date shows only without bounds.
        QVERIFY(!titles(toFirstJune).contains(QStringLiteral("Kein Datum")));
        // An empty filter has neither bound, so the row whose date cannot be compared is let
        // through.
        QVERIFY(titles({}).contains(QStringLiteral("Kein Datum")));
    }

    // With the sort by rating, a year stands where its best event puts it. The ratings 5, 3 and 2
    // belong to 2024, 2026 and 2026, so 2024 comes first although it is older.
    void sortByRatingPutsTheBestRatedYearFirst()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Neu"), {QStringLiteral("2026-01-10T10:00:00"), 2});
        addEventAt(db, anna, QStringLiteral("Bestes"), {QStringLiteral("2024-03-03T10:00:00"), 5});
        addEventAt(db, anna, QStringLiteral("Mittel"), {QStringLiteral("2026-02-10T10:00:00"), 3});
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);
        TimelineFilter byRating;
        byRating.sortByRating = true;
        page->setFilter(byRating);
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2024]", "Bestes", "[2026]", "Mittel", "Neu"}));
        page->setFilter({});
        // Taking the filter away brings back newest first: February 2026, January 2026, then 2024.
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2026]", "Mittel", "Neu", "[2024]", "Bestes"}));
    }

    // ---- What the cards write ----

    void cardTextsAreCutAndSplit_data()
    {
        // The limit is 160 UTF-16 units, counted after trimming. A longer text keeps its first 160
        // units and gets a space and an ellipsis.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        const QString exact(160, QLatin1Char('a'));
        QTest::newRow("160 whole") << exact << exact;
        QTest::newRow("161 cut") << exact + QLatin1Char('b') << exact + QStringLiteral(" \u2026");
        QTest::newRow("trimmed first") << QStringLiteral("  kurz \n") << QStringLiteral("kurz");
        QTest::newRow("blank") << QStringLiteral(" \t ") << QString();
        // A character of two UTF-16 units on the cut is not split.
        const QString emoji = QString(159, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QStringLiteral("zzz");
        // The text has 159 + 2 + 3 = 164 units, and the emoji takes units 160 and 161. A cut after
        // 160 would leave half of it, so the text must stop at 159.
        QTest::newRow("surrogate pair") << emoji << QString(159, QLatin1Char('a')) + QStringLiteral(" \u2026");
    }

    void cardTextsAreCutAndSplit()
    {
        QFETCH(QString, description);
        QFETCH(QString, shown);
        QCOMPARE(cardDescription(description), shown);
    }

    // Checks the small text helpers on fixed values. Filled stars are followed by empty ones up to
    // five, while the choice text shows only the filled stars and then the score.
    void ratingsAndTagsAreWrittenOut()
    {
        QCOMPARE(ratingStarLine(3), QStringLiteral("\u2605\u2605\u2605\u2606\u2606"));
        QCOMPARE(ratingChoiceText(2), QStringLiteral("\u2605\u2605 2/5"));
        QCOMPARE(ratingScoreText(4), QStringLiteral("4 / 5"));
        // A tag whose name holds a comma becomes two chips; empty parts are left out.
        QCOMPARE(tagChipTexts(QStringLiteral("Kino, Regen, Wind,")), (QStringList{"Kino", "Regen", "Wind"}));
        QCOMPARE(tagChipTexts(std::nullopt), QStringList());
        // Months count from 1; a number outside the year gives an empty text.
        QCOMPARE(monthAbbreviation(3), QStringLiteral("MÄR"));
        QCOMPARE(monthAbbreviation(13), QString());
    }

    // ---- The painted card ----

    void cardsShowWhatWasWritten_data()
    {
        QTest::addColumn<int>("shellWidth");
        for (const int width : {560, 860, 1280})
            QTest::addRow("shell %d px", width) << width;
    }

    // At every width a card lays out its whole description, every tag and the person's whole
    // name, and its row is as tall as what it lays out.
    void cardsShowWhatWasWritten()
    {
        // Uses a long name, eleven tags and descriptions around the limit of 160 characters, so
        // that lines have to wrap at the narrow widths.
        QFETCH(int, shellWidth);
        TestStore store;
        AppDatabase& db = store.store();
        const QString name = QStringLiteral("Annabella Katharina Maximiliane von Hohenzollern zu Sigmaringen");
        const QString person = addPerson(db, name);
        QStringList tagIds;
        QStringList tagNames;
        for (char letter = 'A'; letter <= 'K'; ++letter) {
            tagIds.append(QStringLiteral("t") + QLatin1Char(letter));
            tagNames.append(QStringLiteral("Schlagwort ") + QLatin1Char(letter));
            execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {tagIds.last(), tagNames.last()});
        }
        // 160 characters of words: shown whole, lines joined by the spaces they broke at.
        QString exact;
        // 32 rounds of five characters give exactly 160, with a space at the end. Trimming would
        // make that 159, so the last character is replaced by an x below.
        while (exact.size() < 160)
            exact += QStringLiteral("wort ");
        exact = exact.left(159) + QLatin1Char('x');
        QCOMPARE(exact.size(), 160);
        // The four dates run backwards from 4 to 1 June, so the events stand in rows 1 to 4 in the
        // order they are added here.
        addEventAt(db, person, QStringLiteral("Zeilen"), {QStringLiteral("2025-06-04T10:00:00"), 5, QStringLiteral("eins\nzwei")});
        addEventAt(db, person, QStringLiteral("Genau"), {QStringLiteral("2025-06-03T10:00:00"), std::nullopt, exact});
        // 162 characters, two over the limit: the card must show `exact` followed by the ellipsis.
        addEventAt(db, person, QStringLiteral("Länger"), {QStringLiteral("2025-06-02T10:00:00"), std::nullopt, exact + QStringLiteral("yz")});
        addEventAt(db, person, QStringLiteral("Viele Tags"), {QStringLiteral("2025-06-01T10:00:00"), 3, QString(), std::nullopt, tagIds});

        auto shell = timelineShell(db);
        shell->resize(shellWidth, 900);
        TimelinePage* page = timelineOf(*shell);
        // The view's rectangles are checked below, so the window has to be on screen at its final
        // size first.
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        TimelineView* view = page->view();
        // Asks the delegate for the layout with the rectangle and font the view has now; after a
        // change of the row's height an older layout no longer fits.
        const auto layoutOf = [view](int row) {
            const QModelIndex index = view->model()->index(row, 0);
            return view->timelineDelegate()->cardLayout(index, view->visualRect(index), view->font());
        };
        const auto joined = [](const QList<TimelineDelegate::CardLayout::Text>& lines) {
            QStringList texts;
            for (const TimelineDelegate::CardLayout::Text& line : lines)
                texts.append(line.text);
            return texts;
        };

        // Row 0 is the header of 2025, which has no card.
        for (int row = 1; row <= 4; ++row) {
            const TimelineDelegate::CardLayout layout = layoutOf(row);
            // Read now, the card is laid out again at the height it needs; nothing leaves it.
            QTRY_COMPARE(view->visualRect(view->model()->index(row, 0)).height(), layout.height);
            QVERIFY(layout.bottom <= layout.card.bottom());
            for (const auto& line : layout.description + layout.chips)
                QVERIFY2(layout.card.contains(line.rect), qPrintable(line.text));
            QStringList meta;
            for (const TimelineDelegate::CardLayout::MetaItem& item : layout.meta) {
                // A name that wraps is spread over several lines; joined by spaces it must give
                // the whole name again, with nothing cut off.
                meta.append(joined(item.lines).join(u' '));
                for (const auto& line : item.lines)
                    QVERIFY2(layout.card.contains(line.rect), qPrintable(line.text));
            }
            QCOMPARE(meta.first(), name);
        }
        // The line break in the description is kept: two lines on the card, not one joined line.
        QCOMPARE(joined(layoutOf(1).description), (QStringList{"eins", "zwei"}));
        QCOMPARE(joined(layoutOf(2).description).join(u' '), exact);
        QCOMPARE(joined(layoutOf(3).description).join(u' '), exact + QStringLiteral(" \u2026"));
        // All eleven tags, in the order of their names and without a "more" chip at the end.
        QCOMPARE(joined(layoutOf(4).chips), tagNames);
    }

    void personChoiceDrawsItsArrowInTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    // The person drop-down is drawn like the program's other drop-downs: its open-arrow in the
    // theme's muted colour, in the light theme too.
    void personChoiceDrawsItsArrowInTheTheme()
    {
        // Grabs the box as a picture and counts the pixels near its right edge that have the
        // theme's muted colour.
        QFETCH(bool, dark);
        const QColor accent = QColor::fromRgba(defaultAccentColor);
        applyTheme(themeColors(accent, dark));
        TestStore store;
        AppDatabase& db = store.store();
        addEventAt(db, addPerson(db, QStringLiteral("Anna")), QStringLiteral("Kino"));
        auto shell = timelineShell(db);
        QComboBox* box = timelineOf(*shell)->filterCard()->personBox();
        const QImage picture = box->grab().toImage();
        // Read before the theme changes again, since the picture was drawn with this one.
        const QColor ink = currentTheme().muted;
        // The theme is shared by the whole program. It is set back to dark before the check, so
        // that a failure, which returns at once, does not leave the light theme to later tests.
        applyTheme(themeColors(accent, true));
        int arrow = 0;
        // Only the last 48 columns count, where the arrow is drawn; text further left must not add
        // to the result.
        for (int x = picture.width() - 48; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                const QColor pixel = picture.pixelColor(x, y);
                // Adds 1 for a pixel whose three channel differences sum to less than 40, which
                // allows for smoothed edges: 10 + 10 + 10 = 30 counts, 15 + 15 + 15 = 45 does not.
                arrow += std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) + std::abs(pixel.blue() - ink.blue()) < 40;
            }
        }
        // The message gives the number of pixels found, which tells a missing arrow (near 0) from
        // one that is merely drawn thinner.
        QVERIFY2(arrow >= 12, qPrintable(QString::number(arrow)));
    }

    // ---- The page ----

    void anEmptyJournalShowsOnlyTheNotice()
    {
        TestStore store;
        auto shell = timelineShell(store.store());
        TimelinePage* page = timelineOf(*shell);
        // isVisible() is true only when all parents are visible too, so these checks rely on a
        // shell that is shown and on the timeline being its current page.
        QVERIFY(page->empty()->isVisible());
        QVERIFY(!page->filterCard()->isVisible());
        QVERIFY(!page->view()->isVisible());
    }

    void collapsedYearsStayCollapsedAcrossReloads()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Neu"), {QStringLiteral("2025-05-05T10:00:00")});
        addEventAt(db, anna, QStringLiteral("Alt"), {QStringLiteral("2024-04-04T10:00:00")});
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);
        // Watches the model from here on and reports a test failure when its signals and its rows
        // do not agree, for instance while a year collapses.
        QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));

        // A click on the year's header collapses it.
        const int header = rowTexts(*page->model()).indexOf(QStringLiteral("[2024]"));
        clickAt(page->view(), page->view()->visualRect(page->model()->index(header)).center());
        // Collapsed years are kept on the page by their text and not by row, which is why they can
        // outlast a reload that moves the rows.
        QTRY_VERIFY(page->collapsedYears().contains(QStringLiteral("2024")));
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Neu", "[2024]"}));

        // A change of the store reloads the page; the year stays collapsed.
        const int reloads = page->reloadCount();
        addEventAt(db, anna, QStringLiteral("Noch eins"), {QStringLiteral("2024-09-09T10:00:00")});
        // The page reloads some time after the change, so the test waits for the counter. Without
        // the wait, the unchanged rows below would pass before any reload had happened.
        QTRY_VERIFY(page->reloadCount() > reloads);
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Neu", "[2024]"}));
        // Row 2 is the header of 2024. It counts both events of the year although neither has a
        // row while the year is collapsed.
        QCOMPARE(page->model()->index(2).data(TimelineModel::CountRole).toInt(), 2);

        page->toggleYear(QStringLiteral("2024"));
        // Opened again, the year shows the event added meanwhile in its place: September before
        // April.
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Neu", "[2024]", "Noch eins", "Alt"}));
    }

    void filtersKeepTheirCardWhenNothingIsLeft()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Ohne Sterne"));
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);

        // "Ab 1 ★" hides unrated events; the card stays to change the filter back.
        page->filterCard()->ratedChip()->click();
        QCOMPARE(page->filter().minRating, std::optional<int>(1));
        // The header goes with its last event; a year without shown events has no row.
        QCOMPARE(page->model()->rowCount(), 0);
        QVERIFY(page->filterCard()->isVisible());
        // The notice is for a journal without events, not for a filter that lets none through.
        QVERIFY(!page->empty()->isVisible());
        page->filterCard()->ratedChip()->click();
        // A second click takes the bound away again: one header and one event.
        QCOMPARE(page->model()->rowCount(), 2);
    }

    void dateChipsSetBoundsThatCanBeChangedButNotRemoved()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Frühling"), {QStringLiteral("2025-04-01T10:00:00")});
        addEventAt(db, anna, QStringLiteral("Herbst"), {QStringLiteral("2025-10-01T10:00:00")});
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);
        TimelineFilterCard* card = page->filterCard();
        QCOMPARE(card->fromChip()->text(), QStringLiteral("Von Datum"));

        // Queued before the click, because the dialog opens and is answered while click() is still
        // running; the filter can therefore be checked right after it.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            auto* calendar = dialog.findChild<QCalendarWidget*>();
            // Today is 2026-03-07: days up to a year ahead, none before 2000.
            QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
            QCOMPARE(calendar->maximumDate(), QDate(2027, 3, 7));
            // Without a bound the calendar starts at today.
            QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 7));
            calendar->setSelectedDate(QDate(2025, 6, 1));
            dialog.confirmButton()->click();
        });
        card->fromChip()->click();
        QCOMPARE(page->filter().fromDate, std::optional<QDate>(QDate(2025, 6, 1)));
        QCOMPARE(card->fromChip()->text(), QStringLiteral("2025-06-01"));
        // The bound leaves out April and keeps October.
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Herbst"}));

        // Cancelling keeps the bound.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // Opened again, the calendar starts at the bound that is set and no longer at today.
            QCOMPARE(dialog.findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 6, 1));
            dialog.reject();
        });
        card->fromChip()->click();
        QCOMPARE(page->filter().fromDate, std::optional<QDate>(QDate(2025, 6, 1)));
    }

    void personChoicesFollowTheEvents()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString bert = addPerson(db, QStringLiteral("Bert"));
        const QString gone = addEventAt(db, anna, QStringLiteral("Anna"), {QStringLiteral("2025-05-05T10:00:00")});
        addEventAt(db, bert, QStringLiteral("Bert"), {QStringLiteral("2025-04-04T10:00:00")});
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);
        TimelinePersonModel* persons = page->filterCard()->personModel();
        QAbstractItemModelTester tester(persons, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Row 0 stands for all persons; Anna and Bert follow, each with at least one event.
        QCOMPARE(persons->rowCount(), 3);
        QCOMPARE(persons->index(0).data().toString(), QStringLiteral("Alle Personen"));
        QCOMPARE(persons->index(1).data().toString(), QStringLiteral("Anna"));

        // Stands for a choice made by the user: Qt sends activated() only for those, not when the
        // code sets the current index.
        emit page->filterCard()->personBox()->activated(1);
        QCOMPARE(page->filter().personId, std::optional<QString>(anna));
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Anna"}));

        // Without events Anna is no choice, and no filter, any more.
        db.deleteEvent(gone);
        // Reloads at once instead of waiting for the page to notice the change in the store.
        page->reload();
        // A filter for a person who can no longer be chosen would leave the page empty with no
        // visible reason, so the reload drops it and the box goes back to row 0.
        QCOMPARE(page->filter().personId, std::nullopt);
        QCOMPARE(persons->rowCount(), 2);
        QCOMPARE(page->filterCard()->personBox()->currentIndex(), 0);
        QCOMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Bert"}));
    }

    // Goes through the life of one card by mouse: edit, delete but cancel, open the event page,
    // delete for good. Each step relies on the state the one before it left.
    void cardButtonsEditDeleteAndOpen()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString id = addEventAt(db, anna, QStringLiteral("Erstes Date"), {QStringLiteral("2025-05-05T10:00:00"), 4,
                                                                               QStringLiteral("Schön"), std::nullopt, {}});
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        TimelineView* view = page->view();
        // Worked out anew for each click, since the row's place and height may change when the
        // page reloads. Row 1 is the event below its year header.
        const auto cardRect = [&] { return view->visualRect(page->model()->index(1)); };

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("EditEventDialog"));
            auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("EventTitle"));
            QCOMPARE(title->text(), QStringLiteral("Erstes Date"));
            // The blanks around the title must not reach the store.
            title->setText(QStringLiteral("  Zweites Date "));
            dialog.confirmButton()->click();
        });
        clickAt(view, view->timelineDelegate()->editRect(cardRect()).center());
        // The database changes first and the page follows with its reload, so the two are waited
        // for separately.
        QTRY_COMPARE(db.events().first().title, QStringLiteral("Zweites Date"));
        QTRY_COMPARE(rowTexts(*page->model()), (QStringList{"[2025]", "Zweites Date"}));

        // Delete asks first; "Abbrechen" keeps the event, "Löschen" removes it.
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.reject(); });
        clickAt(view, view->timelineDelegate()->deleteRect(cardRect()).center());
        // Waits until the dialog has really been shown and dismissed. Without this, the check that
        // the event is still there could pass before the question was even asked.
        QTRY_VERIFY(!DialogHooks::instance().hasPendingAnswers());
        QCOMPARE(db.events().size(), 1);

        // A click elsewhere on the card opens the event page.
        clickAt(view, cardRect().center());
        QTRY_COMPARE(shell->topPageCount(), 1);
        auto* detail = qobject_cast<TimelineDetailPage*>(shell->currentPage());
        QVERIFY(detail);
        QCOMPARE(detail->row().id, id);
        // Asks the shell to close the page, as its own back button would; `detail` must not be
        // used after this.
        emit detail->closeRequested();
        QTRY_COMPARE(shell->topPageCount(), 0);

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Ereignis löschen?"));
            // The button is found by its object name, and only this click confirms the deletion.
            dialog.findChild<QPushButton*>(QStringLiteral("ConfirmDelete"))->click();
        });
        clickAt(view, view->timelineDelegate()->deleteRect(cardRect()).center());
        QTRY_VERIFY(db.events().isEmpty());
        // With its last event gone, the page changes from the list to the notice.
        QTRY_VERIFY(page->empty()->isVisible());
    }

    // Shows the journal of oddJournal() on the real page: rows with broken dates, ratings and
    // types must be laid out like the others and reach the event page.
    void oddRowsShowWithoutFailing()
    {
        TestStore store;
        AppDatabase& db = store.store();
        oddJournal(store);
        auto shell = timelineShell(db);
        TimelinePage* page = timelineOf(*shell);
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Every card, from the first to the last, is laid out within its row.
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            const QModelIndex index = page->model()->index(row);
            if (index.data(TimelineModel::IsYearRole).toBool())
                continue;
            // Brings the card into view first, so that it is laid out at its real height and its
            // rectangle can be compared with the layout.
            page->view()->scrollTo(index);
            const TimelineDelegate::CardLayout layout =
                page->view()->timelineDelegate()->cardLayout(index, page->view()->visualRect(index), page->view()->font());
            QTRY_COMPARE(page->view()->visualRect(index).height(), layout.height);
        }
        const int odd = rowOfTitle(*page->model(), QStringLiteral("Kein Datum"));
        QVERIFY(odd >= 0);
        // The year of a header is the first four characters of the stored date, so "gestern" gives
        // "gest". The row directly above must be that header, which makes this the first event of
        // its group.
        QCOMPARE(rowTexts(*page->model()).at(odd - 1), QStringLiteral("[gest]"));
        const Event* row = page->model()->event(odd);
        QVERIFY(row);
        // The stored 9 lies outside 1 to 5 and is read as no rating.
        QCOMPARE(row->rating, std::nullopt);
        QCOMPARE(row->typeName, std::nullopt);

        // The event page leaves the date empty and names the missing type "Ereignis".
        TimelineDetailPage detail(*row);
        detail.reload();
        QStringList chips;
        for (const TimelineChip* chip : detail.findChildren<TimelineChip*>())
            chips.append(chip->text());
        // The chip for the date is still there, but with an empty text.
        QVERIFY(chips.contains(QString()));
        QVERIFY(chips.contains(QStringLiteral("Ereignis")));
    }

    // Builds the page straight from an Event made by hand; neither a store nor a shell is needed.
    void eventPageShowsEverything()
    {
        Event row;
        row.title = QStringLiteral("Konzert");
        row.personName = QStringLiteral("Bert");
        row.contactEnded = true;
        row.happenedAt = QStringLiteral("2024-12-31T22:00:00.000");
        row.typeName = QStringLiteral("Date");
        row.rating = 3;
        row.description = QStringLiteral("  Laut und schön. ");
        row.tagNames = QStringLiteral("Regen, Wind, Kino");
        TimelineDetailPage page(row);
        page.reload();
        QStringList chips;
        for (const TimelineChip* chip : page.findChildren<TimelineChip*>())
            chips.append(chip->text());
        // The list is compared as a whole, so the order counts too: person with the sign for an
        // ended contact, date without its time, type, rating, then one chip for each part of the
        // tag text.
        QCOMPARE(chips, (QStringList{"\u26D4 Bert", "2024-12-31", "Date", "3 / 5", "Regen", "Wind", "Kino"}));
        QStringList labels;
        for (const QLabel* label : page.findChildren<QLabel*>())
            labels.append(label->text());
        // The blanks around the stored description are gone.
        QVERIFY(labels.contains(QStringLiteral("Laut und schön.")));
        QVERIFY(labels.contains(QStringLiteral("Beschreibung")));
        QVERIFY(labels.contains(QStringLiteral("Tags")));
    }
};

// Runs the private slots as tests. The .moc file has to be included after the class, because
// Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TimelinePageTest)
#include "timeline_page_test.moc"
