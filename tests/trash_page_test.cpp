/*
 * Drives the trash page through a shell window on a test store and checks the outcome both on the
 * page and in the database. Each test soft-deletes whatever persons it needs before it opens the
 * page, then restores or purges through the row actions or the page itself. DialogHooks is one
 * instance shared by the tests: an answer has to be queued before the step that opens the dialog,
 * and cleanup fails a test that leaves one unused.
 */
#include "screens/widgets/entry_list.h"
#include "screens/people/trash_page.h"
#include "support/timeline_ui_fixture.h"

#include <QAbstractItemModelTester>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The values 0 and 1 are handed to actionRect, so their order has to match the order of the
// delegate's row actions.
enum Action { Restore, Purge };

// Joining title and subtitle lets one comparison check the number of rows, their order and both
// texts.
QStringList lines(const EntryListView* list)
{
    QStringList shown;
    for (const EntryLine& line : list->entries()->lines())
        shown.append(line.title + QStringLiteral(" | ") + line.subtitle);
    return shown;
}

// The click position is computed from the row's rectangle and the delegate's layout, so the row
// must exist and be laid out first.
void clickAction(EntryListView* list, int row, int action)
{
    const QRect line = list->visualRect(list->model()->index(row, 0));
    clickAt(list, list->entryDelegate()->actionRect(line, action).center());
}

// Sorted, so that expectations do not depend on the order in which the database returns persons.
QStringList activeNames(AppDatabase& db)
{
    QStringList names;
    for (const Person& person : db.persons())
        names.append(personLabel(person));
    names.sort();
    return names;
}

} // namespace

class TrashPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    void anEmptyTrashSaysSo()
    {
        TestStore store;
        auto shell = shownShell(store.store());
        openTrashPage(*shell);
        QCOMPARE(shell->topPageCount(), 1);
        auto* page = qobject_cast<TrashPage*>(shell->currentPage());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Papierkorb"));
        QVERIFY(!page->list()->isVisible());
        QVERIFY(page->findChild<Empty*>()->isVisible());
    }

    void restoreAtOncePurgeAfterAsking()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString nameless = addPerson(db, std::nullopt);
        addPerson(db, QStringLiteral("Bleibt"));
        addEventAt(db, anna, QStringLiteral("Annas Abend"));
        db.softDeletePerson(anna);
        // Moving the clock on by a day gives the two deletions different dates, 2026-03-07 and
        // 2026-03-08, which makes the expected order unambiguous.
        store.setLocalTime(defaultTestTime().addDays(1));
        db.softDeletePerson(nameless);
        auto shell = shownShell(db);
        openTrashPage(*shell);
        auto* page = qobject_cast<TrashPage*>(shell->currentPage());
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        // Stays attached to the model during the removals below and reports inconsistent signals
        // or indexes as test failures.
        QAbstractItemModelTester tester(page->list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Most recently trashed first; the day of trashing below the name.
        QCOMPARE(lines(page->list()), (QStringList{"Ohne Namen | Gelöscht: 2026-03-08", "Anna | Gelöscht: 2026-03-07"}));

        // Cancelling the purge keeps the person in the trash.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Endgültig löschen?"));
            dialog.reject();
        });
        clickAction(page->list(), 0, Purge);
        // Waits until the dialog has taken its answer; an unchanged trash would otherwise prove
        // nothing.
        QTRY_VERIFY(!DialogHooks::instance().hasPendingAnswers());
        QCOMPARE(db.trash().size(), 2);

        // Enter confirms the purge.
        DialogHooks::instance().answerNext([](AppDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        // Row 0 is still the nameless person, because the cancelled purge left the list as it was.
        clickAction(page->list(), 0, Purge);
        QTRY_COMPARE(lines(page->list()), QStringList{"Anna | Gelöscht: 2026-03-07"});
        QCOMPARE(db.trash().size(), 1);
        QCOMPARE(activeNames(db), QStringList{"Bleibt"});

        // Restoring needs no question and brings the person back with her events.
        clickAction(page->list(), 0, Restore);
        QTRY_VERIFY(db.trash().isEmpty());
        QCOMPARE(activeNames(db), (QStringList{"Anna", "Bleibt"}));
        QCOMPARE(db.events(anna).size(), 1);
        QVERIFY(page->findChild<Empty*>()->isVisible());
    }

    void aPurgedPersonsEventsLeaveTheTimeline()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Annas Abend"));
        db.softDeletePerson(anna);
        QCOMPARE(db.timelineIndex().entries.size(), 1);  // trashed persons stay on the timeline
        auto shell = shownShell(db);
        openTrashPage(*shell);
        auto* page = qobject_cast<TrashPage*>(shell->currentPage());
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.confirmButton()->click(); });
        // Called directly instead of through a click. The checks that follow do not poll, so the
        // purge must be complete when this returns.
        page->purge(anna);
        QVERIFY(db.trash().isEmpty());
        QVERIFY(db.timelineIndex().entries.isEmpty());
        QVERIFY(db.events().isEmpty());
    }
};

QTEST_MAIN(TrashPageTest)
#include "trash_page_test.moc"
