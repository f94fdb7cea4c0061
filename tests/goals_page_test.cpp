/*
 * Drives the goals page the way a user does, with clicks and keys on a real shell, and checks the
 * outcome both in the database and on the page. Rows are often written by raw SQL, which the shell
 * does not notice by itself, so a test announces them and waits for the reload before it looks at
 * the page. Dialogs are handled by callbacks that have to be queued before the click that opens
 * them. One test leaves the page aside and starts the shell itself, to check the one-time
 * conversion of old progress values. The Italian texts are checked by table and once on the page.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "screens/goals/goal_card_delegate.h"
#include "screens/goals/goal_list_model.h"
#include "screens/goals/goal_person_selector.h"
#include "screens/goals/lorvane_page.h"
#include "screens/widgets/toggle_chip.h"
#include "screens/widgets/toggle_switch.h"
#include "support/test_store.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::execSql;
using lorvane::test::scalarSql;

namespace {

// Writes straight to the table, so names can be stored that are null or blank. A page that is
// already showing learns of the row through Journal::settle().
void addPerson(AppDatabase& store, const QString& id, const QVariant& name, int contactEnded = 0)
{
    execSql(store, QStringLiteral("INSERT INTO persons (id, name, contact_ended, created_at, updated_at) VALUES (?, ?, ?, ?, ?)"),
            {id, name, contactEnded, QStringLiteral("2026-01-01T10:00:00.000"), QStringLiteral("2026-01-01T10:00:00.000")});
}

// Every goal gets priority 3 and the same creation time. A test that depends on the order of two
// goals has to change created_at itself.
void addGoal(AppDatabase& store, const QString& id, const QString& title, const QString& status = QStringLiteral("Idee"), int progress = 0)
{
    execSql(store, QStringLiteral("INSERT INTO lorvane_entries (id, title, status, priority, progress, created_at) VALUES (?, ?, ?, 3, ?, ?)"),
            {id, title, status, progress, QStringLiteral("2026-02-01T08:00:00.000")});
}

// A column name cannot be bound as a parameter, so it is put into the statement text and has to
// come from a literal in the test. The goal id is bound.
QVariant column(AppDatabase& store, const QString& goalId, const QString& name)
{
    return scalarSql(store, QStringLiteral("SELECT %1 FROM lorvane_entries WHERE id = ?").arg(name), {goalId});
}

// Lists all rows of the model, so a heading such as "Ziel erreicht" appears between the goal
// titles.
QStringList rowTexts(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString());
    return texts;
}

// Finds a button by the text it shows, so the label has to be in the language that is set. Returns
// null when no button has it.
QPushButton* buttonLabelled(AppDialog& dialog, const QString& label)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// A shell with the program's destinations, showing the Lorvane page.
class Journal {
public:
    // The onboarding setting is stored before the shell is built. The first load is given up to 20
    // seconds, so the tests start with a page that has its data.
    Journal()
    {
        m_store.store().setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        m_shell = std::make_unique<AppShell>(m_store.store(), AppShell::Callbacks{});
        m_shell->show();
        m_shell->showDestination(AppShell::lorvaneIndex);
        QTest::qWaitFor([this] { return !m_shell->isLoading(); }, 20000);
    }

    AppDatabase& store() { return m_store.store(); }
    AppShell& shell() { return *m_shell; }
    // The cast is unchecked and relies on lorvaneIndex being the destination of the goals page.
    LorvanePage& page() { return *static_cast<LorvanePage*>(m_shell->destinationPage(AppShell::lorvaneIndex)); }
    // Lets the shell's coalesced reload run.
    // Announces what a test wrote behind the store's back and waits for the visible page to reload.
    void settle()
    {
        // The reload count is read before the change is announced. Read afterwards, it could
        // already include the reload, and the wait would then be for one that does not come. The
        // second wait covers the loading that follows.
        Page* visible = m_shell->currentPage();
        const int reloads = visible->reloadCount();
        m_store.store().notifyChanged();
        QTRY_VERIFY(visible->reloadCount() > reloads);
        QTRY_VERIFY(!m_shell->isLoading());
    }

    // Searches by goal id because headings take up rows too. Returns -1 for a goal that is not
    // listed, which clickCard() does not check, so the goal must be on the page.
    int rowOf(const QString& goalId)
    {
        for (int row = 0; row < page().model()->rowCount(); ++row) {
            if (page().model()->index(row, 0).data(LorvaneListModel::GoalIdRole).toString() == goalId)
                return row;
        }
        return -1;
    }
    // The position is worked out from the row's rectangle, and the click goes to the list's
    // viewport, since the delegate supplies the area of the delete button. Scrolling comes first
    // because it moves that rectangle. A click meant to edit lands 80 to the right of and 24 below
    // the row's top left corner.
    void clickCard(const QString& goalId, bool onDelete)
    {
        QListView* list = page().list();
        const QModelIndex index = page().model()->index(rowOf(goalId), 0);
        list->scrollTo(index);
        const QRect row = list->visualRect(index);
        const QPoint at = onDelete ? GoalCardDelegate::deleteButtonRect(row).center() : QPoint(row.left() + 80, row.top() + 24);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private:
    // Declared before the shell, so it is destroyed after it. The shell works on this store until
    // its own end.
    TestStore m_store;
    std::unique_ptr<AppShell> m_shell;
};

} // namespace

class GoalsPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // QTest calls this after each test. Answers still waiting are checked before they are cleared,
    // which turns a dialog that did not open into a failure. The language is shared by the whole
    // process, and one test switches it to Italian.
    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    // The first two rows both expect the stored title "Mehr lesen", once typed with blanks around
    // it and once without. The third has a title of blanks, which closes the dialog but stores
    // nothing.
    void newGoalThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withCategories");
        QTest::addColumn<bool>("stored");
        QTest::newRow("title, priority, second category and a tag") << QStringLiteral("  Mehr lesen  ") << true << true;
        QTest::newRow("no categories: empty drop-down, no category") << QStringLiteral("Mehr lesen") << false << true;
        QTest::newRow("blank title closes without saving") << QStringLiteral("   ") << true << false;
    }

    void newGoalThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withCategories);
        QFETCH(bool, stored);
        Journal journal;
        AppDatabase& store = journal.store();
        // Empties the table first, so the drop-down holds the test's own categories or none.
        execSql(store, QStringLiteral("DELETE FROM lorvane_categories"));
        if (withCategories) {
            // "Zuerst" has the higher position and comes later by name and by id. It can be first
            // in the drop-down just because it was inserted first.
            execSql(store, QStringLiteral("INSERT INTO lorvane_categories (id, name, position) VALUES ('c-z', 'Zuerst', 1), ('c-a', 'Danach', 0)"));
        }
        execSql(store, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Abend'), ('t2', 'Berge')"));
        journal.settle();
        QVERIFY(journal.page().list()->isHidden());
        // Watches the model until the test ends and reports broken row signals or indexes as test
        // failures.
        QAbstractItemModelTester tester(journal.page().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The number of log entries before the dialog. A stored goal has to add exactly one, a
        // blank title none.
        const int ledger = scalarSql(store, QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt();

        // Queued before the button is clicked below; the callback then runs while the dialog is
        // open. A failing check leaves just the callback, so the dialog's result is checked again
        // in the store.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("NewGoalDialog"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Neues Lorvane-Ziel"));
            auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("GoalTitle"));
            QCOMPARE(dialog.focusWidget(), title);
            // A new goal cannot be marked as reached; the switch belongs to the edit dialog.
            QVERIFY(!dialog.findChild<ToggleSwitch*>());
            auto* priority = dialog.findChild<QComboBox*>(QStringLiteral("GoalPriority"));
            QCOMPARE(priority->currentText(), QStringLiteral("Normal · Blau"));
            auto* category = dialog.findChild<QComboBox*>(QStringLiteral("GoalCategory"));
            QCOMPARE(category->count(), withCategories ? 2 : 0);
            if (withCategories) {
                // Storage order, preset to the first.
                QCOMPARE(category->currentText(), QStringLiteral("Zuerst"));
                category->setCurrentIndex(1);
            }
            // The fourth entry, index 3, is stored as priority 4, as checked below.
            priority->setCurrentIndex(3);
            QCOMPARE(dialog.findChild<LorvanePersonSelector*>()->shownText(), QStringLiteral("Keine Person verknüpft"));
            QTest::keyClicks(title, typed);
            QTest::keyClicks(dialog.findChild<QPlainTextEdit*>(QStringLiteral("GoalDescription")), QStringLiteral(" Jeden Abend "));
            QTest::mouseClick(dialog.findChild<ToggleChip*>(QStringLiteral("tag:t2")), Qt::LeftButton);
            // Return in the title field confirms the dialog, so no button has to be clicked.
            QTest::keyClick(title, Qt::Key_Return);
        });
        QTest::mouseClick(journal.page().addButton(), Qt::LeftButton);

        const QList<LorvaneGoal> goals = store.lorvane();
        QCOMPARE(goals.size(), stored ? 1 : 0);
        QCOMPARE(scalarSql(store, QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt(), ledger + (stored ? 1 : 0));
        if (!stored)
            return;
        const LorvaneGoal& goal = goals.first();
        QCOMPARE(goal.title, QStringLiteral("Mehr lesen"));
        QCOMPARE(goal.description, std::optional<QString>(QStringLiteral("Jeden Abend")));
        QCOMPARE(goal.status, QStringLiteral("Idee"));
        QCOMPARE(goal.priority, 4);
        // Index 1 of the drop-down was "Danach", whose id is c-a. An empty drop-down has to give
        // null and not an empty id.
        QCOMPARE(goal.categoryId, withCategories ? std::optional<QString>(QStringLiteral("c-a")) : std::nullopt);
        QCOMPARE(goal.personId, std::nullopt);
        QCOMPARE(goal.tagIds, QStringList{QStringLiteral("t2")});

        // The store was read directly so far. The page shows the goal once it has reloaded.
        journal.settle();
        QVERIFY(journal.page().list()->isVisible());
        const QModelIndex card = journal.page().model()->index(0, 0);
        QCOMPARE(card.data().toString(), QStringLiteral("Mehr lesen"));
        // Status, category and tags are joined with " · ". Without a category that part is left
        // out together with its separator.
        QCOMPARE(card.data(LorvaneListModel::StatusLineRole).toString(),
                 withCategories ? QStringLiteral("◷ Dieses Lorvane-Ziel ist noch in Arbeit · Danach · Berge")
                                : QStringLiteral("◷ Dieses Lorvane-Ziel ist noch in Arbeit · Berge"));
    }

    // Marks a goal as reached, takes that back and finally tries to save a blank title, each time
    // through the edit dialog.
    void editToReachedAndBack()
    {
        Journal journal;
        AppDatabase& store = journal.store();
        addGoal(store, QStringLiteral("g-new"), QStringLiteral("Neues Ziel"));
        addGoal(store, QStringLiteral("g-old"), QStringLiteral("Altes Ziel"));
        // Both goals were written with the same creation time. Moving this one to 2025 makes
        // "Neues Ziel" the newer one and fixes the order of the rows.
        execSql(store, QStringLiteral("UPDATE lorvane_entries SET created_at = '2025-01-01T08:00:00.000' WHERE id = 'g-old'"));
        execSql(store, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Abend')"));
        execSql(store, QStringLiteral("INSERT INTO lorvane_tags (lorvane_id, tag_id) VALUES ('g-new', 't1')"));
        journal.settle();
        QAbstractItemModelTester tester(journal.page().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowTexts(journal.page().model()), (QStringList{QStringLiteral("Neues Ziel"), QStringLiteral("Altes Ziel")}));

        // Runs one round of the edit dialog on g-new: checks what it shows, flips the switch if
        // the wanted state differs, retypes the title and saves.
        const auto edit = [&](bool expectedOn, bool switchTo, const QString& title) {
            bool seen = false;
            DialogHooks::instance().answerNext([&](AppDialog& dialog) {
                seen = true;
                QCOMPARE(dialog.objectName(), QStringLiteral("EditGoalDialog"));
                QCOMPARE(dialog.width(), 560);
                // The same title is expected at each opening, so an edit that renamed the goal
                // would break the next call.
                QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("GoalTitle"))->text(), QStringLiteral("Neues Ziel"));
                QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("GoalPriority"))->currentData().toInt(), 3);
                QVERIFY(dialog.findChild<ToggleChip*>(QStringLiteral("tag:t1"))->isChecked());
                auto* reached = dialog.findChild<ToggleSwitch*>(QStringLiteral("GoalReached"));
                QCOMPARE(reached->isChecked(), expectedOn);
                if (switchTo != expectedOn)
                    QTest::mouseClick(reached, Qt::LeftButton);
                auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("GoalTitle"));
                // Selects the old title so that typing replaces it instead of adding to it.
                field->selectAll();
                QTest::keyClicks(field, title);
                QTest::mouseClick(buttonLabelled(dialog, QStringLiteral("Speichern")), Qt::LeftButton);
            });
            journal.clickCard(QStringLiteral("g-new"), false);
            // The dialog may open after the click has returned. The wait also keeps this call's
            // local variables alive until the callback that refers to them has run.
            QTRY_VERIFY(seen);
            journal.settle();
        };

        edit(false, true, QStringLiteral("Neues Ziel"));
        // Switching on sets three columns together: the status, a progress of 100, and the
        // completion time from the store's own clock.
        QCOMPARE(column(store, QStringLiteral("g-new"), QStringLiteral("status")).toString(), QStringLiteral("erreicht"));
        QCOMPARE(column(store, QStringLiteral("g-new"), QStringLiteral("progress")).toInt(), 100);
        QCOMPARE(column(store, QStringLiteral("g-new"), QStringLiteral("completed_at")).toString(), store.nowText());
        // The reached goal moves below a heading of its own, so two goals give three rows and the
        // older one now leads.
        QCOMPARE(rowTexts(journal.page().model()),
                 (QStringList{QStringLiteral("Altes Ziel"), QStringLiteral("Ziel erreicht"), QStringLiteral("Neues Ziel")}));

        edit(true, false, QStringLiteral("Neues Ziel"));
        // Taking it back gives "aktiv" and not the "Idee" the goal began with. Progress returns to
        // 0 and the completion time to null.
        QCOMPARE(column(store, QStringLiteral("g-new"), QStringLiteral("status")).toString(), QStringLiteral("aktiv"));
        QCOMPARE(column(store, QStringLiteral("g-new"), QStringLiteral("progress")).toInt(), 0);
        QVERIFY(column(store, QStringLiteral("g-new"), QStringLiteral("completed_at")).isNull());
        QCOMPARE(rowTexts(journal.page().model()), (QStringList{QStringLiteral("Neues Ziel"), QStringLiteral("Altes Ziel")}));
        // The link to t1 was there before both saves and must be neither lost nor doubled.
        QCOMPARE(scalarSql(store, QStringLiteral("SELECT COUNT(*) FROM lorvane_tags WHERE lorvane_id = 'g-new'")).toInt(), 1);

        // A blank title saves nothing.
        edit(false, true, QStringLiteral("  "));
        // The switch was flipped in this round too, so an unchanged status shows that the blank
        // title stops the whole save and not just the new title.
        QCOMPARE(column(store, QStringLiteral("g-new"), QStringLiteral("status")).toString(), QStringLiteral("aktiv"));
    }

    // Deletes the goal while its edit dialog is open, so the save finds no row. The store's
    // message has to reach the user as a notice on the shell.
    void failingEditShowsTheStoreMessage()
    {
        Journal journal;
        addGoal(journal.store(), QStringLiteral("g1"), QStringLiteral("Verschwindet"));
        journal.settle();
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            // Meanwhile the goal is gone (deleted elsewhere).
            execSql(journal.store(), QStringLiteral("DELETE FROM lorvane_entries WHERE id = 'g1'"));
            dialog.confirmButton()->click();
        });
        journal.clickCard(QStringLiteral("g1"), false);
        QTRY_COMPARE(NoticeOverlay::of(&journal.shell())->text(), QStringLiteral("Dieses Lorvane-Ziel wurde nicht gefunden."));
    }

    // "Abbrechen" and "Löschen" are button labels, while "Enter" stands for the key and is treated
    // apart in the test.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Abbrechen") << QStringLiteral("Abbrechen") << false;
        QTest::newRow("Enter does not delete") << QStringLiteral("Enter") << false;
        QTest::newRow("Löschen") << QStringLiteral("Löschen") << true;
    }

    void deleteAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        Journal journal;
        addGoal(journal.store(), QStringLiteral("g1"), QStringLiteral("Tanzen lernen"));
        journal.settle();
        bool seen = false;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            seen = true;
            QCOMPARE(dialog.objectName(), QStringLiteral("DeleteGoalDialog"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Lorvane-Ziel löschen?"));
            // There is no confirm button here, unlike in the other goal dialogs, so deleting takes
            // a click on the button labelled "Löschen".
            QVERIFY(!dialog.confirmButton());
            QStringList texts;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                texts.append(label->text());
            QVERIFY(texts.contains(QStringLiteral("„Tanzen lernen“ wird dauerhaft entfernt.")));
            if (answer == QStringLiteral("Enter")) {
                // Return is pressed on the dialog itself, and the goal must still be stored
                // afterwards. The test then rejects the dialog so that it closes.
                QTest::keyClick(&dialog, Qt::Key_Return);
                QVERIFY(journal.store().lorvane().size() == 1);
                dialog.reject();
            } else {
                QTest::mouseClick(buttonLabelled(dialog, answer), Qt::LeftButton);
            }
        });
        journal.clickCard(QStringLiteral("g1"), true);
        QTRY_VERIFY(seen);
        journal.settle();
        QCOMPARE(journal.store().lorvane().isEmpty(), deleted);
        // With its single goal gone the page hides the list; after a refusal the list stays.
        QCOMPARE(journal.page().list()->isHidden(), deleted);
    }

    // Runs through one goal dialog that opens the person search three times: to pick Mia, to close
    // it without a choice, and to pick Noah. Unlinking comes in between.
    void personSelectorSearch()
    {
        Journal journal;
        AppDatabase& store = journal.store();
        store.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
        addPerson(store, QStringLiteral("p-mia"), QStringLiteral("Mia"));
        // One name is null and the next is all blanks. Both have to appear as "Ohne Namen".
        addPerson(store, QStringLiteral("p-null"), QVariant());
        addPerson(store, QStringLiteral("p-blank"), QStringLiteral("  "));
        addPerson(store, QStringLiteral("p-noah"), QStringLiteral("Noah"), 1);
        journal.settle();

        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* selector = dialog.findChild<LorvanePersonSelector*>();
            QVERIFY(selector->unlinkButton()->isHidden());
            // This answer is queued from inside the outer callback, because the search opens from
            // the goal dialog while that one is still being handled. Each later search gets its
            // answer just before its own click.
            DialogHooks::instance().answerNext([&](AppDialog& search) {
                QCOMPARE(search.objectName(), QStringLiteral("PersonSearch"));
                QCOMPARE(search.size(), QSize(480, 420));
                auto* field = search.findChild<QLineEdit*>(QStringLiteral("PersonSearchField"));
                QCOMPARE(search.focusWidget(), field);
                QCOMPARE(field->placeholderText(), QStringLiteral("Namen eingeben …"));
                auto* list = search.findChild<QListView*>(QStringLiteral("PersonSearchResults"));
                QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
                QCOMPARE(list->model()->rowCount(), 4);
                // Noah was stored with contact_ended set to 1, which shows as the sign before his
                // name. He can still be found and linked.
                QVERIFY(rowTexts(list->model()).contains(QStringLiteral("⛔ Noah")));

                // The blanks around the text and its case do not matter, and the search matches
                // the placeholder that is shown, since neither of these persons has such a name
                // stored.
                QTest::keyClicks(field, QStringLiteral(" OHNE "));
                QCOMPARE(rowTexts(list->model()), (QStringList{QStringLiteral("Ohne Namen"), QStringLiteral("Ohne Namen")}));
                // keyClicks() adds to what is in the field, so it is cleared before each new
                // search text.
                field->clear();
                QTest::keyClicks(field, QStringLiteral("xyz"));
                QVERIFY(list->isHidden());
                QVERIFY(search.findChild<QLabel*>(QStringLiteral("PersonSearchEmpty"))->isVisible());
                field->clear();
                QTest::keyClicks(field, QStringLiteral("mi"));
                QCOMPARE(rowTexts(list->model()), QStringList{QStringLiteral("Mia")});
                // A click on a result both chooses the person and closes the search, so the
                // selector can be checked as soon as the click that opened it returns.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
            });
            QTest::mouseClick(selector->searchButton(), Qt::LeftButton);
            QCOMPARE(selector->shownText(), QStringLiteral("Mia"));
            QVERIFY(!selector->unlinkButton()->isHidden());

            // Closing the search keeps the person; removing the link clears it.
            DialogHooks::instance().answerNext([](AppDialog& search) { search.reject(); });
            // A click on the selector itself opens the search just as its button does.
            QTest::mouseClick(selector, Qt::LeftButton);
            QCOMPARE(selector->selectedPersonId(), std::optional<QString>(QStringLiteral("p-mia")));
            QTest::mouseClick(selector->unlinkButton(), Qt::LeftButton);
            QCOMPARE(selector->shownText(), QStringLiteral("Keine Person verknüpft"));
            QCOMPARE(selector->selectedPersonId(), std::nullopt);

            DialogHooks::instance().answerNext([](AppDialog& search) {
                auto* list = search.findChild<QListView*>(QStringLiteral("PersonSearchResults"));
                // Looks for Noah by text in the unfiltered list, so the test does not depend on
                // the order of the persons.
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    if (list->model()->index(row, 0).data().toString() == QStringLiteral("⛔ Noah"))
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
                }
            });
            QTest::mouseClick(selector->searchButton(), Qt::LeftButton);
            QCOMPARE(selector->shownText(), QStringLiteral("⛔ Noah"));
            // A goal with a blank title is not stored, so one is typed before confirming.
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("GoalTitle")), QStringLiteral("Mit Noah reden"));
            dialog.confirmButton()->click();
        });
        QTest::mouseClick(journal.page().addButton(), Qt::LeftButton);
        QCOMPARE(store.lorvane().first().personId, std::optional<QString>(QStringLiteral("p-noah")));
    }

    // The columns give the state of the half-done goal afterwards. Ticked means reached with 100,
    // unticked means open with the progress reset to 0, and a closed window leaves the 50 and sets
    // no marker, so the question stays open.
    void conversionStartTask_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("halfStatus");
        QTest::addColumn<int>("halfProgress");
        QTest::addColumn<bool>("marker");
        QTest::newRow("ticked") << QStringLiteral("tick") << QStringLiteral("erreicht") << 100 << true;
        QTest::newRow("left unticked") << QStringLiteral("apply") << QStringLiteral("aktiv") << 0 << true;
        QTest::newRow("window closed") << QStringLiteral("close") << QStringLiteral("aktiv") << 50 << false;
    }

    // Uses a bare TestStore instead of Journal, since that class starts a shell at once and here
    // the goals must be in place before the first start.
    void conversionStartTask()
    {
        QFETCH(QString, answer);
        QFETCH(QString, halfStatus);
        QFETCH(int, halfProgress);
        QFETCH(bool, marker);
        TestStore store;
        store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        addGoal(store.store(), QStringLiteral("g100"), QStringLiteral("Voll"), QStringLiteral("aktiv"), 100);
        addGoal(store.store(), QStringLiteral("g50"), QStringLiteral("Halb"), QStringLiteral("aktiv"), 50);
        addGoal(store.store(), QStringLiteral("g0"), QStringLiteral("Leer"), QStringLiteral("Idee"), 0);

        // Each call stands for one program start with a shell of its own. The spy is connected
        // before postStart(), and the tasks have to finish once and report true, also when the
        // window was just closed.
        const auto start = [&] {
            AppShell shell(store.store(), {});
            shell.show();
            QSignalSpy finished(&shell, &AppShell::startTasksFinished);
            shell.postStart();
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(finished.first().first().toBool(), true);
        };

        bool seen = false;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            seen = true;
            QCOMPARE(dialog.objectName(), QStringLiteral("LegacyGoalConversion"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Lorvane-Fortschritt umstellen"));
            // The goal at 100 % is reached without asking; only the one in between is offered.
            QCOMPARE(column(store.store(), QStringLiteral("g100"), QStringLiteral("status")).toString(), QStringLiteral("erreicht"));
            const QList<QCheckBox*> rows = dialog.findChildren<QCheckBox*>();
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first()->objectName(), QStringLiteral("convert:g50"));
            QVERIFY(!rows.first()->isChecked());
            QStringList texts;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                texts.append(label->text());
            QVERIFY(texts.contains(QStringLiteral("Bisheriger Fortschritt: 50 %")));
            QCOMPARE(dialog.findChildren<QPushButton*>().size(), 1);
            // Escape must not close this dialog. Its one button and closing the window are the
            // ways out that the rows try.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            if (answer == QStringLiteral("close")) {
                dialog.close();
                return;
            }
            if (answer == QStringLiteral("tick"))
                QTest::mouseClick(rows.first(), Qt::LeftButton);
            QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        });
        start();
        QVERIFY(seen);
        QCOMPARE(column(store.store(), QStringLiteral("g50"), QStringLiteral("status")).toString(), halfStatus);
        QCOMPARE(column(store.store(), QStringLiteral("g50"), QStringLiteral("progress")).toInt(), halfProgress);
        // The goal at 0 was not offered, and it keeps its status and progress whatever the answer
        // was.
        QCOMPARE(column(store.store(), QStringLiteral("g0"), QStringLiteral("status")).toString(), QStringLiteral("Idee"));
        QCOMPARE(column(store.store(), QStringLiteral("g0"), QStringLiteral("progress")).toInt(), 0);
        QCOMPARE(store->lorvaneProgressMigrationDone(), marker);

        // The next start asks again only while the marker is unset.
        if (!marker)
            DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.confirmButton()->click(); });
        // With the marker set no answer is queued. Without it one is, and cleanup() would report
        // it if the dialog did not appear again. Either way the marker is set after this start.
        start();
        QVERIFY(store->lorvaneProgressMigrationDone());
    }

    // The German text is the key for the translation, so dashes, ellipses and signs have to match
    // it character for character. It also names the row.
    void italianForms_data()
    {
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("italian");
        const QList<std::pair<const char*, const char*>> forms = {
            {"Niedrig · Grün", "Bassa · Verde"},
            {"Normal · Blau", "Normale · Blu"},
            {"Hoch · Orange", "Alta · Arancione"},
            {"Dringend · Rot", "Urgente · Rosso"},
            {"Persönliche Ziele – klar, privat und ohne Druck.", "Obiettivi personali, chiari, privati e senza pressione."},
            {"Ziel erstellen", "Crea obiettivo"},
            {"Kategorien", "Categorie"},
            {"Dein Lorvane ist bereit für das erste Ziel.", "Il tuo Lorvane è pronto per il primo obiettivo."},
            {"Ziel erreicht", "Obiettivo raggiunto"},
            {"Ziel löschen", "Elimina obiettivo"},
            {"Neues Lorvane-Ziel", "Nuovo obiettivo Lorvane"},
            {"Titel *", "Titolo *"},
            {"Titel", "Titolo"},
            {"Beschreibung", "Descrizione"},
            {"Priorität", "Priorità"},
            {"Kategorie", "Categoria"},
            {"Abbrechen", "Annulla"},
            {"Erstellen", "Crea"},
            {"Lorvane-Ziel bearbeiten", "Modifica obiettivo Lorvane"},
            {"Ziel als erledigt markieren", "Segna obiettivo come completato"},
            {"Speichern", "Salva"},
            {"Lorvane-Ziel löschen?", "Eliminare obiettivo Lorvane?"},
            {"Löschen", "Elimina"},
            {"Verknüpfte Person", "Persona collegata"},
            {"Keine Person verknüpft", "Nessuna persona collegata"},
            {"Verknüpfung entfernen", "Rimuovi collegamento"},
            {"Person suchen", "Cerca persona"},
            {"Namen eingeben …", "Inserisci un nome …"},
            {"Keine passende Person gefunden.", "Nessuna persona corrispondente trovata."},
            {"Ohne Status", "Senza stato"},
            {"Ohne Namen", "Senza nome"},
            {"Lorvane-Fortschritt umstellen", "Aggiorna lo stato del Lorvane"},
            {"Übernehmen", "Applica"},
        };
        for (const auto& [german, italian] : forms)
            QTest::newRow(german) << QString::fromUtf8(german) << QString::fromUtf8(italian);
    }

    void italianForms()
    {
        QFETCH(QString, german);
        QFETCH(QString, italian);
        // The language is passed in, so this check does not touch the language set for the
        // program.
        QCOMPARE(localizedText(german, QStringLiteral("it")), italian);
    }

    // Switches the language while the page is showing. The visible buttons and the subtitle have
    // to change on the same page object, without a new shell.
    void pageFollowsTheLanguageAndOpensCategories()
    {
        Journal journal;
        journal.settle();
        AppLanguage::instance().setCode(QStringLiteral("it"));
        journal.settle();
        QCOMPARE(journal.page().addButton()->text(), QStringLiteral("Crea obiettivo"));
        QCOMPARE(journal.page().categoriesButton()->text(), QStringLiteral("Categorie"));
        QCOMPARE(journal.page().findChild<QLabel*>(QStringLiteral("PageSubtitle"))->text(),
                 QStringLiteral("Obiettivi personali, chiari, privati e senza pressione."));

        // "Kategorien" opens the goal categories' list on top of the shell.
        QTest::mouseClick(journal.page().categoriesButton(), Qt::LeftButton);
        QCOMPARE(journal.shell().topPageCount(), 1);
        // title() is compared with the German text although Italian is set, so it returns the
        // untranslated form.
        QCOMPARE(journal.shell().currentPage()->title(), QStringLiteral("Lorvane-Kategorien"));
    }
};

// The tests show real windows and send mouse and key events, so they need the full application
// object.
QTEST_MAIN(GoalsPageTest)
#include "goals_page_test.moc"
