/*
 * Checks how AppDatabase adds, edits, deletes, lists and converts goals, by calling it on a fresh
 * TestStore and reading the result back. Small SQL helpers plant persons, tags and old-style goals
 * directly, so a test can start from rows that the goal calls under test did not write. Results
 * are then read through the goal list or through counting queries on the tables. Expected
 * timestamps come from the store's local time, which the tests take to be 2026-03-07T21:15:04.123
 * until setLocalTime moves it, so the clock has to be set before the write that should carry the
 * new time.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QTest>
#include <functional>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::execSql;
using lorvane::test::scalarSql;

namespace {

// updatedAt fills created_at and updated_at, and deleted_at as well when trashed is set. The name
// is a QVariant so that a missing name (NULL) can be told apart from a blank one; personSearch
// needs both.
void addPerson(AppDatabase& store, const QString& id, const QVariant& name, const QString& updatedAt = QStringLiteral("2026-01-01T10:00:00.000"),
               bool trashed = false)
{
    execSql(store, QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at, deleted_at) VALUES (?, ?, ?, ?, ?)"),
            {id, name, updatedAt, updatedAt, trashed ? QVariant(updatedAt) : QVariant()});
}

void addTag(AppDatabase& store, const QString& id, const QString& name)
{
    execSql(store, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {id, name});
}

// Writes the row directly, so status and progress can be combined freely, such as aktiv with 50 or
// Idee with -5. The title is built from the id: "half" becomes "Ziel half". Without completedAt an
// invalid QVariant is bound as the completion.
void addLegacyGoal(AppDatabase& store, const QString& id, const QString& status, int progress, const QVariant& completedAt = {})
{
    execSql(store, QStringLiteral("INSERT INTO lorvane_entries (id, title, status, progress, created_at, completed_at) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, QStringLiteral("Ziel ") + id, status, progress, QStringLiteral("2024-05-01T08:00:00.000"), completedAt});
}

// rowid order picks the category inserted first, which
// newGoalIsAnIdeaWithTrimmedTextsAndSortedTags expects to be "Dating-Ziele".
QString firstCategoryId(AppDatabase& store)
{
    return scalarSql(store, QStringLiteral("SELECT id FROM lorvane_categories ORDER BY rowid LIMIT 1")).toString();
}

// Looks the goal up in the full list, so it also proves that the goal is listed. A missing id ends
// the whole test run through qFatal: QCOMPARE and QVERIFY return without a value and cannot be
// used in a function that returns a goal.
LorvaneGoal goalById(AppDatabase& store, const QString& id)
{
    for (const LorvaneGoal& goal : store.lorvane()) {
        if (goal.id == id)
            return goal;
    }
    qFatal("goal %s not listed", qPrintable(id));
}

// Counts entries of all actions, so a test interested in one operation has to clear the table
// after its setup.
int ledgerEntries(AppDatabase& store)
{
    return scalarSql(store, QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt();
}

// Keeps order and duplicates, so comparing the result also checks the sorting.
QStringList labels(const QList<LorvanePersonChoice>& persons)
{
    QStringList result;
    for (const LorvanePersonChoice& person : persons)
        result.append(person.label);
    return result;
}

// Leaves category, person, description and priority at the defaults of LorvaneGoalDraft. Passing
// such a draft to editLorvane therefore clears a category and person set earlier.
LorvaneGoalDraft draft(const QString& title, const QStringList& tagIds = {})
{
    LorvaneGoalDraft goal;
    goal.title = title;
    goal.tagIds = tagIds;
    return goal;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row. Since the TestStore is a local variable, every
// row starts with its own store.
class GoalsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void newGoalIsAnIdeaWithTrimmedTextsAndSortedTags()
    {
        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        addTag(db, QStringLiteral("t-b"), QStringLiteral("Berge"));
        addTag(db, QStringLiteral("t-a"), QStringLiteral("Abend"));

        // The tags are given out of order and with t-b twice; the goal has to come back with t-a
        // and t-b once each, and with the names in the same order.
        LorvaneGoalDraft input = draft(QStringLiteral("  Wandern gehen "), {"t-b", "t-a", "t-b"});
        input.description = QStringLiteral("  im Herbst ");
        input.categoryId = firstCategoryId(db);
        input.personId = QStringLiteral("p1");
        input.priority = 4;
        const std::optional<QString> id = db.addLorvane(input);
        // Must come before the dereference below: addLorvane returns an empty optional when it
        // stores nothing, and QVERIFY leaves the test in that case.
        QVERIFY(id);

        const LorvaneGoal goal = goalById(db, *id);
        QCOMPARE(goal.title, QStringLiteral("Wandern gehen"));
        QCOMPARE(goal.description, std::optional<QString>(QStringLiteral("im Herbst")));
        QCOMPARE(goal.status, QStringLiteral("Idee"));
        QCOMPARE(goal.priority, 4);
        QCOMPARE(goal.progress, 0);
        QCOMPARE(goal.createdAt, QStringLiteral("2026-03-07T21:15:04.123"));
        QCOMPARE(goal.completedAt, std::nullopt);
        QCOMPARE(goal.categoryName, std::optional<QString>(QStringLiteral("Dating-Ziele")));
        QCOMPARE(goal.personName, std::optional<QString>(QStringLiteral("Mia")));
        QCOMPARE(goal.tagIds, QStringList({"t-a", "t-b"}));
        QCOMPARE(goal.tagNames, QStringLiteral("Abend, Berge"));
        QCOMPARE(lorvaneStatusText(goal), QStringLiteral("◷ Dieses Lorvane-Ziel ist noch in Arbeit"));

        // Nothing typed as description is stored as an empty text, not as a missing one.
        const std::optional<QString> bare = db.addLorvane(draft(QStringLiteral("Kurz")));
        QCOMPARE(goalById(db, *bare).description, std::optional<QString>(QStringLiteral("")));
        // A null QString compares equal to an empty one, so this accepts either form of "no tags".
        QCOMPARE(goalById(db, *bare).tagNames, QString());
    }

    void refusedOrBlankAddsStoreNothing()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // The result is dropped. The call stands before the snapshot so that whatever the first
        // access does cannot count as a revision change below.
        db.db();
        const int revision = db.revision();

        // Three spaces trim to nothing, which is reported by an empty optional and not by an
        // exception.
        QCOMPARE(db.addLorvane(draft(QStringLiteral("   "))), std::nullopt);
        // An unknown tag is refused by the database; the goal and its reward go with it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.addLorvane(draft(QStringLiteral("Ziel"), {"no-such-tag"})));

        QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM lorvane_entries")).toInt(), 0);
        QCOMPARE(ledgerEntries(db), 0);
        // Neither the blank title nor the rolled-back insert may raise the revision.
        QCOMPARE(db.revision(), revision);
    }

    void editFollowsTheSwitch_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("progress");
        // The values streamed into a row must have exactly the column's type, so "no completion"
        // is written as std::optional<QString>() and not as std::nullopt.
        QTest::addColumn<std::optional<QString>>("completedAt");

        // Even with the switch off, saving moves the goal from Idee to aktiv; progress is tied to
        // the switch and is either 0 or 100.
        QTest::newRow("off turns an idea into an active goal") << false << "aktiv" << 0 << std::optional<QString>();
        QTest::newRow("on reaches the goal") << true << "erreicht" << 100 << std::optional<QString>("2026-03-08T09:00:00.000");
    }

    void editFollowsTheSwitch()
    {
        QFETCH(bool, reached);
        QFETCH(QString, status);
        QFETCH(int, progress);
        QFETCH(std::optional<QString>, completedAt);

        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        addTag(db, QStringLiteral("t1"), QStringLiteral("Eins"));
        addTag(db, QStringLiteral("t2"), QStringLiteral("Zwei"));
        LorvaneGoalDraft input = draft(QStringLiteral("Alt"), {"t1"});
        input.categoryId = firstCategoryId(db);
        input.personId = QStringLiteral("p1");
        const QString id = *db.addLorvane(input);

        // Moves the clock between add and edit, so a completion of 8 March 09:00 can be told from
        // the creation time of 7 March, which must survive the edit.
        store.setLocalTime(QDateTime(QDate(2026, 3, 8), QTime(9, 0), Qt::LocalTime));
        // Names neither category nor person and swaps t1 for t2. An edit replaces the stored
        // values as a whole and does not merge, so the two links must read back as nullopt and t1
        // must be gone.
        LorvaneGoalDraft edit = draft(QStringLiteral(" Neu "), {"t2"});
        edit.description = QStringLiteral(" Text ");
        edit.priority = 1;
        db.editLorvane(id, edit, reached);

        const LorvaneGoal goal = goalById(db, id);
        QCOMPARE(goal.status, status);
        QCOMPARE(goal.progress, progress);
        QCOMPARE(goal.completedAt, completedAt);
        QCOMPARE(goal.isReached(), reached);
        QCOMPARE(goal.title, QStringLiteral("Neu"));
        QCOMPARE(goal.description, std::optional<QString>(QStringLiteral("Text")));
        QCOMPARE(goal.priority, 1);
        QCOMPARE(goal.categoryId, std::nullopt);
        QCOMPARE(goal.personId, std::nullopt);
        QCOMPARE(goal.tagIds, QStringList({"t2"}));
        QCOMPARE(goal.createdAt, QStringLiteral("2026-03-07T21:15:04.123"));
    }

    void savingAReachedGoalAgainMovesItsCompletion()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString id = *db.addLorvane(draft(QStringLiteral("Ziel")));
        db.editLorvane(id, draft(QStringLiteral("Ziel")), true);
        // The first save stamped 2026-03-07T21:15:04.123. Saving with the switch still on
        // overwrites that stamp with the current time instead of keeping the first completion.
        store.setLocalTime(QDateTime(QDate(2026, 4, 1), QTime(12, 30), Qt::LocalTime));
        db.editLorvane(id, draft(QStringLiteral("Ziel")), true);
        QCOMPARE(goalById(db, id).completedAt, std::optional<QString>(QStringLiteral("2026-04-01T12:30:00.000")));
        QCOMPARE(lorvaneStatusText(goalById(db, id)), QStringLiteral("✓ Dieses Lorvane-Ziel wurde erfolgreich erreicht"));
    }

    void blankOrVanishedEditsChangeNothing()
    {
        TestStore store;
        AppDatabase& db = store.store();
        addTag(db, QStringLiteral("t1"), QStringLiteral("Eins"));
        const QString id = *db.addLorvane(draft(QStringLiteral("Ziel"), {"t1"}));
        // Taken after the setup, because adding the goal raises the revision itself.
        const int revision = db.revision();

        // A blank title is ignored silently, while an unknown id throws StateError. The switch is
        // on here, so the status still being Idee afterwards shows that nothing of the edit was
        // applied.
        db.editLorvane(id, draft(QStringLiteral("  ")), true);
        QVERIFY_THROWS_EXCEPTION(StateError, db.editLorvane(QStringLiteral("gone"), draft(QStringLiteral("Neu")), true));
        // A refused tag rolls the column update back too.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.editLorvane(id, draft(QStringLiteral("Neu"), {"no-such-tag"}), true));

        const LorvaneGoal goal = goalById(db, id);
        QCOMPARE(goal.title, QStringLiteral("Ziel"));
        QCOMPARE(goal.status, QStringLiteral("Idee"));
        QCOMPARE(goal.tagIds, QStringList({"t1"}));
        QCOMPARE(db.revision(), revision);
    }

    void listsNewestFirstInOpenAndReachedSections()
    {
        TestStore store;
        AppDatabase& db = store.store();
        QStringList ids;
        // Gives the goals distinct creation times, one day apart, so that ids.at(0) is the oldest
        // and ids.at(3) the newest.
        for (int day = 1; day <= 4; ++day) {
            store.setLocalTime(QDateTime(QDate(2026, 1, day), QTime(8, 0), Qt::LocalTime));
            ids.append(*db.addLorvane(draft(QStringLiteral("Ziel %1").arg(day))));
        }
        // Both edits run with the clock still on 4 January, so the two completion times are equal
        // and cannot decide the order. Goal 3 comes before goal 1 in the reached section because
        // it was created later.
        db.editLorvane(ids.at(0), draft(QStringLiteral("Ziel 1")), true);
        db.editLorvane(ids.at(2), draft(QStringLiteral("Ziel 3")), true);

        const LorvaneSections sections = lorvaneSections(db.lorvane());
        const auto idsOf = [](const QList<LorvaneGoal>& goals) {
            QStringList result;
            for (const LorvaneGoal& goal : goals)
                result.append(goal.id);
            return result;
        };
        QCOMPARE(idsOf(sections.open), QStringList({ids.at(3), ids.at(1)}));
        QCOMPARE(idsOf(sections.reached), QStringList({ids.at(2), ids.at(0)}));
    }

    void purgedPersonLeavesItsGoalsWithoutPerson()
    {
        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        addPerson(db, QStringLiteral("p2"), QStringLiteral("Lea"));
        LorvaneGoalDraft linked = draft(QStringLiteral("Mit Mia"));
        linked.personId = QStringLiteral("p1");
        const QString id = *db.addLorvane(linked);
        // The draft is reused for a second goal linked to Lea, which lorvaneForPerson must leave
        // out for p1.
        linked.personId = QStringLiteral("p2");
        db.addLorvane(linked);

        const QList<LorvaneGoal> forMia = db.lorvaneForPerson(QStringLiteral("p1"));
        QCOMPARE(forMia.size(), 1);
        QCOMPARE(forMia.first().id, id);
        // The list for one person leaves personName empty even though Mia still exists at this
        // point; only the link is used to select the goals.
        QCOMPARE(forMia.first().personName, std::nullopt);

        // Removes the row itself instead of setting deleted_at. The goal has to survive and lose
        // its link.
        execSql(db, QStringLiteral("DELETE FROM persons WHERE id = 'p1'"));
        const LorvaneGoal goal = goalById(db, id);
        QCOMPARE(goal.personId, std::nullopt);
        QCOMPARE(goal.personName, std::nullopt);
        QVERIFY(db.lorvaneForPerson(QStringLiteral("p1")).isEmpty());
    }

    void goalWithoutCategoriesHasNone()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // With the category table emptied, adding a goal must still succeed.
        execSql(db, QStringLiteral("DELETE FROM lorvane_categories"));
        const QString id = *db.addLorvane(draft(QStringLiteral("Ziel")));
        QCOMPARE(goalById(db, id).categoryId, std::nullopt);
        QCOMPARE(goalById(db, id).categoryName, std::nullopt);
    }

    void personSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");

        // Two spaces trim to an empty search, which matches all persons not in the trash: p4, p3,
        // p2, p1 by falling update time. "Ohne Namen" appears twice, for the NULL name of p2 and
        // the blank name of p3.
        QTest::newRow("empty finds everybody, newest update first") << "  " << QStringList({"Élodie", "Ohne Namen", "Ohne Namen", "Anna Berger"});
        // The search runs over the displayed label, so the placeholder text itself can be found.
        QTest::newRow("ohne finds the unnamed") << "ohne" << QStringList({"Ohne Namen", "Ohne Namen"});
        QTest::newRow("trimmed and case-blind") << " ANNA " << QStringList({"Anna Berger"});
        // Needs case folding beyond ASCII, which SQLite's built-in LIKE does not do.
        QTest::newRow("beyond ASCII") << "ÉLO" << QStringList({"Élodie"});
        QTest::newRow("no match") << "xyz" << QStringList();
    }

    void personSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);

        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral(" Anna Berger "), QStringLiteral("2026-01-01T00:00:00.000"));
        addPerson(db, QStringLiteral("p2"), QVariant(), QStringLiteral("2026-01-02T00:00:00.000"));
        addPerson(db, QStringLiteral("p3"), QStringLiteral("   "), QStringLiteral("2026-01-03T00:00:00.000"));
        addPerson(db, QStringLiteral("p4"), QStringLiteral("Élodie"), QStringLiteral("2026-01-04T00:00:00.000"));
        // Has the newest update and a name matching "anna", so it would show up in two of the rows
        // if trashed persons were not filtered out.
        addPerson(db, QStringLiteral("p5"), QStringLiteral("Anna im Papierkorb"), QStringLiteral("2026-01-05T00:00:00.000"), true);

        QCOMPARE(labels(searchLorvanePersons(db.lorvanePersonChoices(), typed)), found);
    }

    void personChoicesCarryStatusAndContactEnd()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString status = scalarSql(db, QStringLiteral("SELECT id FROM statuses ORDER BY position LIMIT 1")).toString();
        const QString statusName = scalarSql(db, QStringLiteral("SELECT name FROM statuses WHERE id = ?"), {status}).toString();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        // Has no WHERE clause and so changes every person; p1 is the only one here, which is also
        // why first() is enough below.
        execSql(db, QStringLiteral("UPDATE persons SET status_id = ?, contact_ended = 1"), {status});

        QCOMPARE(db.lorvanePersonChoices().first().statusName, std::optional<QString>(statusName));
        // The row already says contact_ended = 1, but the choice reports it only once
        // negative_events_enabled is "true". The same store is asked again after the setting
        // changes, so the value must not be cached.
        QCOMPARE(db.lorvanePersonChoices().first().contactEnded, false);
        db.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
        QCOMPARE(db.lorvanePersonChoices().first().contactEnded, true);
    }

    void legacyProgressConversion_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("confirmed as reached") << true;
        QTest::newRow("left unticked") << false;
    }

    void legacyProgressConversion()
    {
        QFETCH(bool, ticked);

        TestStore store;
        AppDatabase& db = store.store();
        // One goal per case: "full" can be converted without asking, "half" needs a decision,
        // "none" has nothing to convert, "below" has a negative progress, and "done" is already
        // reached with its own completion time.
        addLegacyGoal(db, QStringLiteral("full"), QStringLiteral("aktiv"), 100);
        addLegacyGoal(db, QStringLiteral("half"), QStringLiteral("aktiv"), 50);
        addLegacyGoal(db, QStringLiteral("none"), QStringLiteral("Idee"), 0);
        addLegacyGoal(db, QStringLiteral("below"), QStringLiteral("Idee"), -5);
        addLegacyGoal(db, QStringLiteral("done"), QStringLiteral("erreicht"), 100, QStringLiteral("2025-01-01T00:00:00.000"));
        QVERIFY(!db.lorvaneProgressMigrationDone());

        // More than a read: the call converts the clear cases itself and returns the goals the
        // user has to decide on, here just the one at 50. The migration does not count as done
        // while that decision is open.
        const QList<LegacyLorvaneGoal> offered = db.legacyLorvaneProgress();
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().id, QStringLiteral("half"));
        QCOMPARE(offered.first().title, QStringLiteral("Ziel half"));
        QCOMPARE(offered.first().progress, 50);
        QVERIFY(!db.lorvaneProgressMigrationDone());

        const LorvaneGoal full = goalById(db, QStringLiteral("full"));
        QCOMPARE(full.status, QStringLiteral("erreicht"));
        // The completion is stamped with the time of the conversion, not with the goal's creation
        // time in 2024.
        QCOMPARE(full.completedAt, std::optional<QString>(QStringLiteral("2026-03-07T21:15:04.123")));
        QCOMPARE(goalById(db, QStringLiteral("done")).completedAt, std::optional<QString>(QStringLiteral("2025-01-01T00:00:00.000")));
        QCOMPARE(goalById(db, QStringLiteral("none")).status, QStringLiteral("Idee"));
        QCOMPARE(goalById(db, QStringLiteral("below")).progress, 0);

        // The set holds the ids confirmed as reached. "half" goes from 50 to 100 with a completion
        // time when ticked; left out, it stays aktiv and drops to 0. Either way the migration is
        // finished and nothing is offered again.
        db.migrateLegacyLorvaneProgress(ticked ? QSet<QString>{QStringLiteral("half")} : QSet<QString>{});
        const LorvaneGoal half = goalById(db, QStringLiteral("half"));
        QCOMPARE(half.status, ticked ? QStringLiteral("erreicht") : QStringLiteral("aktiv"));
        QCOMPARE(half.progress, ticked ? 100 : 0);
        QCOMPARE(half.completedAt, ticked ? std::optional<QString>(QStringLiteral("2026-03-07T21:15:04.123")) : std::nullopt);
        QVERIFY(db.lorvaneProgressMigrationDone());
        QVERIFY(db.legacyLorvaneProgress().isEmpty());
    }

    void rewardsAndRevisionPerWrite_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("action");  // empty: no ledger entry
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("revisions");

        // The last two columns are the points of the single ledger entry and the rise of the
        // revision. A write raises the revision once, however many tables it touches: adding a
        // goal with a tag and a reward still counts as 1.
        QTest::newRow("add") << "add" << "lorvane_added" << 12 << 1;
        QTest::newRow("edit") << "edit" << "" << 0 << 1;
        QTest::newRow("delete") << "delete" << "lorvane_changed" << 6 << 1;
        QTest::newRow("delete of a missing goal") << "delete missing" << "" << 0 << 0;
        QTest::newRow("generic update") << "update" << "" << 0 << 1;
        QTest::newRow("automatic conversion") << "legacy" << "" << 0 << 1;
        QTest::newRow("confirmed conversion") << "migrate" << "" << 0 << 1;
    }

    void rewardsAndRevisionPerWrite()
    {
        QFETCH(QString, operation);
        QFETCH(QString, action);
        QFETCH(int, points);
        QFETCH(int, revisions);

        TestStore store;
        AppDatabase& db = store.store();
        addTag(db, QStringLiteral("t1"), QStringLiteral("Eins"));
        const QString id = *db.addLorvane(draft(QStringLiteral("Ziel"), {"t1"}));
        // Gives the "legacy" operation something to write, as a goal at 100 that is not yet
        // erreicht gets converted.
        addLegacyGoal(db, QStringLiteral("old"), QStringLiteral("aktiv"), 100);
        // The setup's own add has already written a reward, which would otherwise be counted with
        // the operation under test.
        execSql(db, QStringLiteral("DELETE FROM activity_log"));
        const int revision = db.revision();

        // The keys must match the operation column exactly. The lambdas capture by reference,
        // which holds because they run while db and id are still in scope.
        const QHash<QString, std::function<void()>> operations = {
            {"add", [&] { db.addLorvane(draft(QStringLiteral("Neu"), {"t1"})); }},
            {"edit", [&] { db.editLorvane(id, draft(QStringLiteral("Neu")), true); }},
            {"delete", [&] { db.deleteLorvane(id); }},
            {"delete missing", [&] { db.deleteLorvane(QStringLiteral("gone")); }},
            {"update", [&] { db.update(QStringLiteral("lorvane_entries"), id, {{QStringLiteral("title"), QStringLiteral("X")}}); }},
            {"legacy", [&] { db.legacyLorvaneProgress(); }},
            {"migrate", [&] { db.migrateLegacyLorvaneProgress({}); }},
        };
        // A key not in the table yields an empty std::function, and calling that throws
        // std::bad_function_call.
        operations.value(operation)();

        const Rows ledger = sql::rows(db.db(), QStringLiteral("SELECT action, points FROM activity_log"));
        // Leaves the test if the expected entry is missing, so first() below is never called on an
        // empty list.
        QCOMPARE(ledger.size(), action.isEmpty() ? 0 : 1);
        if (!action.isEmpty()) {
            QCOMPARE(ledger.first().value(u"action").toString(), action);
            QCOMPARE(ledger.first().value(u"points").toInt(), points);
        }
        QCOMPARE(db.revision() - revision, revisions);
        // The deleted goal was the only one with a tag, so no link rows may remain.
        if (operation == QStringLiteral("delete"))
            QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM lorvane_tags")).toInt(), 0);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included after the
// class because a Q_OBJECT class defined in a .cpp file has no header for it to be built from.
QTEST_GUILESS_MAIN(GoalsStoreTest)
#include "goals_store_test.moc"
