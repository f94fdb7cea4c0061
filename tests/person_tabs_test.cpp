/*
 * Drives the person tabs for timeline events, negative events and personal insiders through real
 * widgets on a test store. A test fills the store, opens a shell on it, shows one tab in its own
 * window and compares the list's lines with the expected texts. Dialogs are answered by a callback
 * queued in the shared DialogHooks before the click that opens them, so the order is queue, click,
 * then check. Checks on the dialog itself run inside that callback, while the checks after the
 * click look at the list or the store.
 */
#include "app/notices.h"
#include "screens/widgets/entry_list.h"
#include "screens/people/negative_events_tab.h"
#include "screens/people/person_timeline_tab.h"
#include "screens/people/personal_insiders_tab.h"
#include "support/timeline_ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The values are the action indexes handed to the entry delegate, so their order has to match the
// buttons of a line: 0 opens the edit dialog, 1 the delete question.
enum Action { Edit, Delete };

// Reads the lines behind the view in their order, so a comparison with the result checks the
// sorting as well as the content.
QStringList titles(const EntryListView* list)
{
    QStringList shown;
    for (const EntryLine& line : list->entries()->lines())
        shown.append(line.title);
    return shown;
}

// Clicks an action button of a line, as the user does.
void clickAction(EntryListView* list, int row, int action)
{
    // The rectangle comes from the view's current layout. The tests that click therefore wait for
    // the window to be exposed first.
    const QRect line = list->visualRect(list->model()->index(row, 0));
    clickAt(list, list->entryDelegate()->actionRect(line, action).center());
}

// Replaces both texts, whatever the fields held before. The fields are found by object name, so
// renaming one in the dialog breaks the lookup here.
void fillNote(AppDialog& dialog, const QString& title, const QString& content)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("NoteTitle"))->setText(title);
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("NoteContent"))->setPlainText(content);
}

// A tab in a plain window of its own, as the person detail page hosts it.
template <typename Tab>
std::unique_ptr<Tab> shownTab(AppShell& shell, const QString& personId)
{
    // The tab has no parent and belongs to the caller. Declared after the store and the shell, it
    // is destroyed before both, which matters because it was built on a reference to the shell.
    auto tab = std::make_unique<Tab>(shell, personId);
    tab->resize(900, 700);
    tab->show();
    // Loads the lines explicitly. A test that changes the store behind the tab's back has to call
    // reload() again before it looks at the list.
    tab->reload();
    return tab;
}

} // namespace

// Qt Test runs the private slots as test functions, apart from initTestCase(), which it calls once
// at the start, and cleanup(), which it calls after each test function.
class PersonTabsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        // An answer still queued means its dialog never opened. Without this check such a test
        // could pass, because the comparisons inside the callback would simply not have run.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    // Anna has one event with all details and one with just a date, and Bert has one that must not
    // show up in her tab.
    void timelineTabListsThePersonsEvents()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString bert = addPerson(db, QStringLiteral("Bert"));
        const QString type = db.eventTypes().first().id;
        // Inserted by hand so that the tag has the known id t1, which the event below refers to.
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Kino')"));
        addEventAt(db, anna, QStringLiteral("Älter"), {QStringLiteral("2024-02-02T10:00:00"), 3, QStringLiteral("Mit Text"), type, {"t1"}});
        addEventAt(db, anna, QStringLiteral("Neuer"), {QStringLiteral("2025-02-02T10:00:00")});
        addEventAt(db, bert, QStringLiteral("Fremd"));
        auto shell = shownShell(db);
        auto tab = shownTab<PersonTimelineTab>(*shell, anna);
        // Stays alive to the end of the test, so the model is also watched while the dialog adds a
        // line. In this mode a broken model rule counts as a test failure.
        QAbstractItemModelTester tester(tab->list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(tab->title(), QStringLiteral("Ereignisse"));
        QCOMPARE(titles(tab->list()), (QStringList{"Neuer", "Älter"}));
        const QList<EntryLine>& lines = tab->list()->entries()->lines();
        // Without a type the line says "Ereignis", and missing rating, tags and text leave no
        // empty separators behind.
        QCOMPARE(lines.at(0).subtitle, QStringLiteral("Ereignis \u00B7 2025-02-02"));
        // A rating of 3 becomes three filled and two hollow stars, and the description follows on
        // a line of its own.
        QCOMPARE(lines.at(1).subtitle,
                 QStringLiteral("Kennenlernen \u00B7 2024-02-02 \u00B7 \u2605\u2605\u2605\u2606\u2606 \u00B7 Kino\nMit Text"));

        // Adding goes through the new-event dialog; the tab shows the result at once.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("EventTitle"))->setText(QStringLiteral("Heute"));
            dialog.confirmButton()->click();
        });
        // The click returns after the dialog has been answered and closed, which is why the answer
        // is queued first and the list can be compared without waiting.
        tab->addButton()->click();
        QCOMPARE(titles(tab->list()), (QStringList{"Heute", "Neuer", "Älter"}));
    }

    // The tab writes the description as the timeline's cards do, and a line grows to what it shows.
    void timelineTabShowsDescriptionsLikeTheCards()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        // The longest text shown whole: 160 characters appear unchanged, while the event with 161
        // shows the first 160 followed by a blank and an ellipsis.
        const QString exact(160, QLatin1Char('a'));
        // The dates fall by one day from event to event, so with the newest first the rows 0 to 4
        // have the order of insertion.
        addEventAt(db, anna, QStringLiteral("Zeilen"), {QStringLiteral("2025-06-06T10:00:00"), std::nullopt, QStringLiteral("eins\nzwei")});
        addEventAt(db, anna, QStringLiteral("Genau"), {QStringLiteral("2025-06-05T10:00:00"), std::nullopt, exact});
        addEventAt(db, anna, QStringLiteral("Länger"), {QStringLiteral("2025-06-04T10:00:00"), std::nullopt, exact + QLatin1Char('b')});
        addEventAt(db, anna, QStringLiteral("Fünf"), {QStringLiteral("2025-06-03T10:00:00"), std::nullopt, QStringLiteral("1\n2\n3\n4\n5")});
        addEventAt(db, anna, QStringLiteral("Sechs"), {QStringLiteral("2025-06-02T10:00:00"), std::nullopt, QStringLiteral("1\n2\n3\n4\n5\n6")});
        auto shell = shownShell(db);
        auto tab = shownTab<PersonTimelineTab>(*shell, anna);
        const QList<EntryLine>& lines = tab->list()->entries()->lines();
        // The placeholder takes the last digit of the day: arg(6) gives 2025-06-06 for row 0,
        // arg(4) gives 2025-06-04 for row 2.
        const QString meta = QStringLiteral("Ereignis \u00B7 2025-06-0%1\n");
        QCOMPARE(lines.at(0).subtitle, meta.arg(6) + QStringLiteral("eins\nzwei"));
        QCOMPARE(lines.at(1).subtitle, meta.arg(5) + exact);
        QCOMPARE(lines.at(2).subtitle, meta.arg(4) + exact + QStringLiteral(" \u2026"));

        // Every line of a description is shown: one more line makes the entry taller.
        const auto height = [&tab](int row) { return tab->list()->visualRect(tab->list()->model()->index(row, 0)).height(); };
        // Row 3 has five lines of text and row 4 has six. Comparing the two heights avoids fixed
        // pixel numbers, which would depend on the font.
        QVERIFY2(height(4) > height(3), qPrintable(QStringLiteral("%1 vs %2").arg(height(4)).arg(height(3))));
    }

    // Takes one event through both action buttons, first renaming it and then deleting it, until
    // the tab has nothing left to list.
    void timelineTabEditsAndDeletesFromItsButtons()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Erstes"));
        auto shell = shownShell(db);
        auto tab = shownTab<PersonTimelineTab>(*shell, anna);
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));

        // A failed comparison in here leaves just the callback, not the test function. The failure
        // is still recorded, but the lines after the click run on.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Ereignis bearbeiten"));
            dialog.findChild<QLineEdit*>(QStringLiteral("EventTitle"))->setText(QStringLiteral("Umbenannt"));
            dialog.confirmButton()->click();
        });
        clickAction(tab->list(), 0, Edit);
        // Retries while events are processed, as the test does not count on the edit being
        // finished when clickAction() returns.
        QTRY_COMPARE(titles(tab->list()), QStringList{"Umbenannt"});

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Ereignis löschen?"));
            QStringList texts;
            // The warning label is not looked up by name. All label texts are collected instead,
            // and one of them has to equal the sentence in full.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                texts.append(label->text());
            QVERIFY(texts.contains(QStringLiteral("Der Timeline-Eintrag wird dauerhaft entfernt und nicht mehr auf dem Dashboard gezählt.")));
            dialog.findChild<QPushButton*>(QStringLiteral("ConfirmDelete"))->click();
        });
        clickAction(tab->list(), 0, Delete);
        QTRY_VERIFY(db.events().isEmpty());
        // Once the last line is gone the list is hidden and the Empty widget takes its place, so
        // both sides of the change are checked.
        QTRY_VERIFY(!tab->list()->isVisible());
        QVERIFY(tab->findChild<Empty*>()->isVisible());
    }

    // The switch governs what is shown, not what is stored: the same entry is back after switching
    // off and on, without being saved again.
    void negativeEventsFollowTheirSwitch()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        enableNegativeEvents(db, true);
        db.saveNegativeEvent(std::nullopt, anna, QStringLiteral("Abgesagt"), QStringLiteral("Kurzfristig"));
        auto shell = shownShell(db);
        auto tab = shownTab<NegativeEventsTab>(*shell, anna);
        QAbstractItemModelTester tester(tab->list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(titles(tab->list()), QStringList{"Abgesagt"});
        QCOMPARE(tab->list()->entries()->lines().first().subtitle, QStringLiteral("Kurzfristig"));

        // Switched off: the tab shows nothing; nothing stored is lost.
        enableNegativeEvents(db, false);
        // The tab is reloaded by hand after each change of the setting, so the test says nothing
        // about the tab noticing the switch by itself.
        tab->reload();
        QVERIFY(!tab->list()->isVisible());
        QVERIFY(tab->findChild<Empty*>()->isVisible());
        enableNegativeEvents(db, true);
        tab->reload();
        QCOMPARE(titles(tab->list()), QStringList{"Abgesagt"});
    }

    void negativeEventDialogWaitsSilentlyForBothTexts()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        enableNegativeEvents(db, true);
        auto shell = shownShell(db);
        auto tab = shownTab<NegativeEventsTab>(*shell, anna);

        // The tab is captured by reference. That holds because the callback runs during the click
        // below, while the tab is still alive.
        DialogHooks::instance().answerNext([&tab](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Negatives Ereignis hinzufügen"));
            // Three blanks count as no content, so confirming must neither close the dialog nor
            // bring up a notice. The insider dialog does show a notice in that case.
            fillNote(dialog, QStringLiteral("Titel"), QStringLiteral("   "));
            dialog.confirmButton()->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(NoticeOverlay::of(tab.get())->text(), QString());
            // The same dialog is filled again and confirmed. The blanks around both texts are
            // trimmed on saving, so " Titel " is stored as "Titel".
            fillNote(dialog, QStringLiteral(" Titel "), QStringLiteral(" Was war los "));
            dialog.confirmButton()->click();
        });
        tab->addButton()->click();
        const QList<NegativeEvent> saved = db.negativeEventsForPerson(anna);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().title, QStringLiteral("Titel"));
        QCOMPARE(saved.first().content, QStringLiteral("Was war los"));
        QCOMPARE(titles(tab->list()), QStringList{"Titel"});
    }

    // Covers an insider's whole life in the tab: refused edit, successful edit, adding and
    // deleting, with the most recently changed entry on top.
    void insidersEditKeepsTheIdAndMovesToTheTop()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString first = db.savePersonalInsider(std::nullopt, anna, QStringLiteral("Erstes"), QStringLiteral("eins"));
        // Distinct times make the order certain: "Erstes" is saved at second 0 and "Zweites" at
        // 10. The clock then goes to 20, so the edit lifts "Erstes" above "Zweites".
        store.setLocalTime(defaultTestTime().addSecs(10));
        db.savePersonalInsider(std::nullopt, anna, QStringLiteral("Zweites"), QStringLiteral("zwei"));
        store.setLocalTime(defaultTestTime().addSecs(20));
        auto shell = shownShell(db);
        auto tab = shownTab<PersonalInsidersTab>(*shell, anna);
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        QAbstractItemModelTester tester(tab->list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(titles(tab->list()), (QStringList{"Zweites", "Erstes"}));

        // Blank content: a notice, and the dialog keeps what was typed.
        DialogHooks::instance().answerNext([&tab](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Insider bearbeiten"));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("NoteTitle"))->text(), QStringLiteral("Erstes"));
            fillNote(dialog, QStringLiteral("Erstes, neu"), QStringLiteral(""));
            dialog.confirmButton()->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(NoticeOverlay::of(tab.get())->text(), QStringLiteral("Bitte Überschrift und Inhalt ausfüllen."));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("NoteTitle"))->text(), QStringLiteral("Erstes, neu"));
            fillNote(dialog, QStringLiteral("Erstes, neu"), QStringLiteral("eins und mehr"));
            dialog.confirmButton()->click();
        });
        clickAction(tab->list(), 1, Edit);
        QTRY_COMPARE(titles(tab->list()), (QStringList{"Erstes, neu", "Zweites"}));
        // The id from the first save is still there, so the edit changed the existing entry
        // instead of replacing it with a new one.
        QCOMPARE(db.personalInsidersForPerson(anna).first().id, first);

        // Enter in the content field starts a new line instead of saving.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Persönlichen Insider hinzufügen"));
            fillNote(dialog, QStringLiteral("Drittes"), QStringLiteral("Zeile"));
            auto* content = dialog.findChild<QPlainTextEdit*>(QStringLiteral("NoteContent"));
            content->setFocus();
            // setPlainText() leaves the cursor at the start. Without this move, Return and "zwei"
            // would land before "Zeile" instead of after it.
            content->moveCursor(QTextCursor::End);
            QTest::keyClick(content, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QTest::keyClicks(content, QStringLiteral("zwei"));
            dialog.confirmButton()->click();
        });
        tab->addButton()->click();
        QCOMPARE(db.personalInsidersForPerson(anna).first().content, QStringLiteral("Zeile\nzwei"));

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Insider löschen?"));
            dialog.findChild<QPushButton*>(QStringLiteral("ConfirmDelete"))->click();
        });
        // Row 0 is the entry just added, so "Drittes" goes and the two older ones keep their
        // order.
        clickAction(tab->list(), 0, Delete);
        QTRY_COMPARE(titles(tab->list()), (QStringList{"Erstes, neu", "Zweites"}));
    }

    // Counterpart to negativeEventsFollowTheirSwitch(): the same setting is off, yet the insider
    // stays listed.
    void insidersAreNotSwitchedByNegativeEvents()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        db.savePersonalInsider(std::nullopt, anna, QStringLiteral("Witz"), QStringLiteral("Möwen"));
        enableNegativeEvents(db, false);
        auto shell = shownShell(db);
        auto tab = shownTab<PersonalInsidersTab>(*shell, anna);
        QCOMPARE(titles(tab->list()), QStringList{"Witz"});
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(PersonTabsTest)
#include "person_tabs_test.moc"
