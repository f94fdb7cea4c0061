/*
 * Checks what opening a store puts into its reference tables and its demo data, and what a second
 * run of that seeding does to rows changed in between. Tests build their own TestStore, alter rows
 * through plain SQL, make the seeding run again, and then compare counts and names. For the normal
 * database the trigger is restart(); for the demo database it is leaving and re-entering demo
 * mode. After a restart the store is asked for its database again, while the demo tests keep one
 * reference across the mode switches.
 */
#include "data/interview/interview_catalog.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::scalarSql;

namespace {

// The table name goes into the SQL text because a table name cannot be a bound parameter, so pass
// fixed names only. The count includes rows that carry a deleted_at mark.
int countOf(AppDatabase& store, const char* table)
{
    return scalarSql(store, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toInt();
}

// The index in the returned list stands for the rank by position, which lets callers check a
// single place such as .at(2).
QStringList namesByPosition(AppDatabase& store, const char* table)
{
    QStringList names;
    for (const Row& row : sql::rows(store.db(), QStringLiteral("SELECT name FROM %1 ORDER BY position").arg(QString::fromUtf8(table))))
        names.append(row.value(u"name").toString());
    return names;
}

} // namespace

// Qt Test runs the private slots one after another. None relies on another, since the stores are
// local to them.
class SeedTest : public QObject {
    Q_OBJECT

private slots:
    void newDatabaseGetsReferenceDataOnce()
    {
        TestStore store;
        AppDatabase& db = store.store();
        QCOMPARE(namesByPosition(db, "rating_categories"),
                 (QStringList{"Attraktivität", "Sympathie", "Humor", "Kommunikation", "Chemie", "Zuverlässigkeit", "Gesamteindruck"}));
        QCOMPARE(namesByPosition(db, "statuses"), (QStringList{"Kennenlernen", "Kontakt", "Dating", "Ehemalig", "Abgeschlossen"}));
        QCOMPARE(namesByPosition(db, "event_types"), (QStringList{"Kennenlernen", "Date", "Treffen", "Nachricht", "Besonderes Ereignis"}));
        QCOMPARE(namesByPosition(db, "lorvane_categories"), QStringList{"Dating-Ziele"});
        QCOMPARE(countOf(db, "interview_questions"), 50);
        // Comparing with a filled optional makes a missing key fail, where a plain string could
        // not tell missing from empty.
        QCOMPARE(db.setting(QStringLiteral("onboarding_complete")), std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(db.setting(QStringLiteral("theme_mode")), std::optional<QString>(QStringLiteral("dark")));
        // A match down to the millisecond is possible only if the test store supplies a fixed
        // time.
        QCOMPARE(db.setting(QStringLiteral("created_at")), std::optional<QString>(QStringLiteral("2026-03-07T21:15:04.123")));
        // SQLite writes a REAL as 1.0 and an INTEGER as 1 when joining text, so this one string
        // checks the stored number types together with the values.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT weight || '/' || min_value || '/' || max_value || '/' || active FROM rating_categories LIMIT 1")).toString(),
                 QStringLiteral("1.0/0.0/10.0/1"));

        store.restart();
        // Each pass restarts once more, so the later tables are compared after the seeding has
        // already run several times over the same data.
        for (const char* table : {"rating_categories", "statuses", "event_types", "lorvane_categories", "interview_questions", "settings"}) {
            const int before = countOf(store.store(), table);
            store.restart();
            QCOMPARE(countOf(store.store(), table), before);
        }
    }

    void interviewCatalogueIsCompletedButNotReset()
    {
        TestStore store;
        AppDatabase& db = store.store();
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT question FROM interview_questions WHERE id = 'interview_50'")).toString(),
                 QStringLiteral("Ein Satz für dein Gedächtnis: Wie würdest du diesen Abend zusammenfassen?"));
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT category || '/' || position FROM interview_questions WHERE id = 'interview_11'")).toString(),
                 QStringLiteral("Küssen & Nähe/10"));
        // Two kinds of change are set up: question 07 is missing and must return, question 08 is
        // edited and must stay as it is.
        test::execSql(db, QStringLiteral("DELETE FROM interview_questions WHERE id = 'interview_07'"));
        test::execSql(db, QStringLiteral("UPDATE interview_questions SET active = 0, question = 'mine' WHERE id = 'interview_08'"));

        store.restart();
        // Ids count from 1 and the catalogue from 0, so interview_07 is entry 6, just as
        // interview_11 above has position 10.
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT question FROM interview_questions WHERE id = 'interview_07'")).toString(),
                 interviewQuestionCatalog().at(6).question);
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT question || active FROM interview_questions WHERE id = 'interview_08'")).toString(),
                 QStringLiteral("mine0"));
    }

    void deletedRatingCategoriesAreSeededAgainWithoutDuplicates()
    {
        TestStore store;
        AppDatabase& db = store.store();
        db.setSetting(QStringLiteral("theme_mode"), QStringLiteral("light"));
        // Only this table is emptied. The tables that still have rows must keep their 5 entries,
        // and the changed theme must not fall back to dark.
        test::execSql(db, QStringLiteral("DELETE FROM rating_categories"));

        store.restart();
        QCOMPARE(countOf(store.store(), "rating_categories"), 7);
        QCOMPARE(countOf(store.store(), "statuses"), 5);
        QCOMPARE(countOf(store.store(), "event_types"), 5);
        QCOMPARE(store->setting(QStringLiteral("theme_mode")), std::optional<QString>(QStringLiteral("light")));
    }

    void demoDatabaseGetsDemoData()
    {
        TestStore store;
        store->useDemoMode(true);
        AppDatabase& db = store.store();
        QCOMPARE(namesByPosition(db, "statuses"),
                 (QStringList{"Privater Kontakt", "Unverbindlich", "Wiedersehen geplant", "Pausiert", "Abgeschlossen"}));
        QCOMPARE(namesByPosition(db, "rating_categories").at(2), QStringLiteral("Respekt & Consent"));
        QCOMPARE(namesByPosition(db, "lorvane_categories"), QStringList{"Private Wünsche & Erfahrungen"});
        QCOMPARE(countOf(db, "tags"), 6);
        QCOMPARE(countOf(db, "custom_fields"), 5);
        QCOMPARE(countOf(db, "persons"), 3);
        QCOMPARE(countOf(db, "ratings"), 21);
        QCOMPARE(countOf(db, "events"), 3);
        QCOMPARE(countOf(db, "lorvane_entries"), 1);
        QCOMPARE(countOf(db, "activity_log"), 0); // the demo database never gets a start bonus
        // The alias is '_anonymous_' followed by the person's own id. A count of 1 means exactly
        // one of the three persons has this alias, the favourite mark and the location together.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM persons WHERE alias = '_anonymous_' || id AND favorite = 1 AND location = 'Privater Rahmen'")).toInt(), 1);
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT status || progress FROM lorvane_entries")).toString(), QStringLiteral("aktiv45"));

        // Renames come back, tags are not duplicated, persons only when none are left.
        test::execSql(db, QStringLiteral("UPDATE statuses SET name = 'mine' WHERE position = 1"));
        // Leaving and entering demo mode runs the demo seeding again on the existing demo data.
        // Position 1 is the second status, as positions start at 0.
        store->useDemoMode(false);
        store->useDemoMode(true);
        QCOMPARE(namesByPosition(db, "statuses").at(1), QStringLiteral("Unverbindlich"));
        QCOMPARE(countOf(db, "tags"), 6);
        QCOMPARE(countOf(db, "persons"), 3);

        test::execSql(db, QStringLiteral("DELETE FROM persons"));
        store->useDemoMode(false);
        store->useDemoMode(true);
        QCOMPARE(countOf(db, "persons"), 3);
        QCOMPARE(countOf(db, "ratings"), 21);
        QCOMPARE(countOf(db, "events"), 3);
        // Ratings and events are back at their first counts, but the earlier entry outlives its
        // deleted persons and the new ones bring another, hence 1 + 1 = 2.
        QCOMPARE(countOf(db, "lorvane_entries"), 2);
    }

    // The first status as stored, not the one an index happens to list first.
    void demoPersonsGetTheFirstStoredStatus()
    {
        TestStore store;
        store->useDemoMode(true);
        AppDatabase& db = store.store();
        // With no persons left, the next switch into demo mode has to create them and choose a
        // status for them.
        test::execSql(db, QStringLiteral("DELETE FROM persons"));
        // Ids that sort against the stored order: the first status has the largest id.
        test::execSql(db, QStringLiteral("UPDATE statuses SET id = CASE WHEN rowid = (SELECT min(rowid) FROM statuses)"
                                         " THEN 'zz-first' ELSE 'aa-' || rowid END"));
        // If the rowids are 1 and 2, the ids are now 'zz-first' and 'aa-2', so a lookup in id
        // order would pick 'aa-2'.
        store->useDemoMode(false);
        store->useDemoMode(true);
        QCOMPARE(countOf(db, "persons"), 3);
        // DISTINCT folds equal ids into one, so a single 'zz-first' means no person received
        // another status.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT group_concat(DISTINCT status_id) FROM persons")).toString(), QStringLiteral("zz-first"));
    }

    void demoPersonsInTheTrashStillCount()
    {
        TestStore store;
        store->useDemoMode(true);
        // Any value that is not null marks the row, so 'x' is enough. The rows stay in the table,
        // and a total of 3 instead of 6 shows that no new persons were added.
        test::execSql(store.store(), QStringLiteral("UPDATE persons SET deleted_at = 'x'"));
        store->useDemoMode(false);
        store->useDemoMode(true);
        QCOMPARE(countOf(store.store(), "persons"), 3);
    }
};

// A core application without a GUI is enough here, because nothing in these tests creates a
// widget.
QTEST_GUILESS_MAIN(SeedTest)
#include "seed_test.moc"
