/*
 * Checks how a database file gets its tables: created new, upgraded from older versions, or left
 * alone when an upgrade fails. Old files are built by hand from the statement lists below and
 * written by writeDatabase() with their version in user_version. This has to happen before the
 * first access through a TestStore, because that access opens the file and runs the upgrade. The
 * results are read from SQLite's own catalogue and compared with fixed numbers or with a newly
 * created store. The last tests check what the foreign keys do on deletion.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;

namespace {

// The schema as older builds left it, written by hand: version 1 had the twelve base tables,
// without persons.profile_image and events.rating.
const QStringList version1Schema = {
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE statuses (id TEXT PRIMARY KEY, name TEXT NOT NULL, color TEXT, position INTEGER NOT NULL)",
    "CREATE TABLE tags (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, color TEXT, description TEXT)",
    "CREATE TABLE persons (id TEXT PRIMARY KEY, alias TEXT NOT NULL DEFAULT '', name TEXT, met_at TEXT, location TEXT,"
    " status_id TEXT REFERENCES statuses(id), favorite INTEGER NOT NULL DEFAULT 0, notes TEXT,"
    " created_at TEXT NOT NULL, updated_at TEXT NOT NULL, deleted_at TEXT)",
    "CREATE INDEX persons_alias_idx ON persons(alias)",
    "CREATE TABLE person_tags (person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,"
    " tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE, PRIMARY KEY (person_id, tag_id))",
    "CREATE TABLE rating_categories (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT,"
    " min_value REAL NOT NULL DEFAULT 0, max_value REAL NOT NULL DEFAULT 10, weight REAL NOT NULL DEFAULT 1,"
    " active INTEGER NOT NULL DEFAULT 1, position INTEGER NOT NULL)",
    "CREATE TABLE ratings (id TEXT PRIMARY KEY, person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,"
    " category_id TEXT NOT NULL REFERENCES rating_categories(id) ON DELETE CASCADE, value REAL NOT NULL, note TEXT,"
    " created_at TEXT NOT NULL, updated_at TEXT NOT NULL, UNIQUE (person_id, category_id))",
    "CREATE TABLE event_types (id TEXT PRIMARY KEY, name TEXT NOT NULL, position INTEGER NOT NULL)",
    "CREATE TABLE events (id TEXT PRIMARY KEY, person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,"
    " type_id TEXT REFERENCES event_types(id), happened_at TEXT NOT NULL, title TEXT NOT NULL, description TEXT,"
    " created_at TEXT NOT NULL)",
    "CREATE INDEX events_happened_idx ON events(happened_at)",
    "CREATE TABLE lorvane_categories (id TEXT PRIMARY KEY, name TEXT NOT NULL, position INTEGER NOT NULL)",
    "CREATE TABLE lorvane_entries (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT,"
    " category_id TEXT REFERENCES lorvane_categories(id), status TEXT NOT NULL, priority INTEGER NOT NULL DEFAULT 2,"
    " progress INTEGER NOT NULL DEFAULT 0, person_id TEXT REFERENCES persons(id) ON DELETE SET NULL,"
    " created_at TEXT NOT NULL, completed_at TEXT, notes TEXT)",
    "CREATE TABLE achievements (id TEXT PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL,"
    " threshold INTEGER NOT NULL, metric TEXT NOT NULL)",
};

// What versions 2 to 6 added on top of version 1.
const QStringList version6Additions = {
    "CREATE TABLE custom_fields (id TEXT PRIMARY KEY, scope TEXT NOT NULL, name TEXT NOT NULL, field_type TEXT NOT NULL,"
    " options_json TEXT, position INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 1)",
    "CREATE TABLE custom_field_values (id TEXT PRIMARY KEY, field_id TEXT NOT NULL REFERENCES custom_fields(id)"
    " ON DELETE CASCADE, entity_id TEXT NOT NULL, value TEXT, UNIQUE (field_id, entity_id))",
    "CREATE TABLE saved_filters (id TEXT PRIMARY KEY, name TEXT NOT NULL, config_json TEXT NOT NULL, created_at TEXT NOT NULL)",
    "CREATE TABLE event_tags (event_id TEXT NOT NULL REFERENCES events(id) ON DELETE CASCADE,"
    " tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE, PRIMARY KEY (event_id, tag_id))",
    "CREATE TABLE lorvane_tags (lorvane_id TEXT NOT NULL REFERENCES lorvane_entries(id) ON DELETE CASCADE,"
    " tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE, PRIMARY KEY (lorvane_id, tag_id))",
    "ALTER TABLE persons ADD COLUMN profile_image TEXT",
    "ALTER TABLE events ADD COLUMN rating INTEGER",
};

// What versions 7 to 12 added on top of version 6.
const QStringList version12Additions = {
    "CREATE TABLE interview_questions (id TEXT PRIMARY KEY, category TEXT NOT NULL, question TEXT NOT NULL,"
    " position INTEGER NOT NULL, active INTEGER NOT NULL DEFAULT 1)",
    "CREATE TABLE interview_answers (id TEXT PRIMARY KEY, person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,"
    " question_id TEXT NOT NULL REFERENCES interview_questions(id) ON DELETE CASCADE, answer TEXT NOT NULL,"
    " updated_at TEXT NOT NULL, UNIQUE (person_id, question_id))",
    "CREATE TABLE activity_log (id TEXT PRIMARY KEY, action TEXT NOT NULL, points INTEGER NOT NULL, created_at TEXT NOT NULL)",
    "CREATE TABLE store_purchases (item_id TEXT PRIMARY KEY, purchased_at TEXT NOT NULL)",
    "ALTER TABLE interview_answers ADD COLUMN rating INTEGER CHECK (rating BETWEEN 1 AND 5)",
    "CREATE TABLE ranking_snapshots (snapshot_date TEXT NOT NULL, person_id TEXT NOT NULL REFERENCES persons(id)"
    " ON DELETE CASCADE, rank INTEGER NOT NULL, score REAL NOT NULL, PRIMARY KEY (snapshot_date, person_id))",
    "CREATE INDEX ranking_snapshots_date_idx ON ranking_snapshots(snapshot_date)",
    "CREATE TABLE personal_insiders (id TEXT PRIMARY KEY, person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,"
    " title TEXT NOT NULL, content TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE INDEX personal_insiders_person_idx ON personal_insiders(person_id, updated_at DESC)",
};

// Stacks the additions on the base schema. Only 1, 6 and 12 give a true picture of their version:
// 8, for instance, would return the tables of version 6. Add a list and a condition here before
// testing another one.
QStringList schemaAtVersion(int version)
{
    QStringList statements = version1Schema;
    if (version >= 6)
        statements += version6Additions;
    if (version >= 12)
        statements += version12Additions;
    return statements;
}

// Writes a database file with the given statements and stored version before the store opens it.
void writeDatabase(const QString& file, const QStringList& statements, int userVersion)
{
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Qt keeps connections in a list by name, and adding a name twice replaces the earlier
    // connection. Using the path keeps the names of different files apart.
    const QString name = QStringLiteral("fixture-") + file;
    {
        // The handle lives in its own block, so that it is gone when removeDatabase() runs. Qt
        // warns about a connection still in use as long as a handle to it exists.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        QVERIFY(database.open());
        for (const QString& statement : statements)
            sql::exec(database, statement);
        sql::exec(database, QStringLiteral("PRAGMA user_version = %1").arg(userVersion));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Takes id, alias and name. The two dates are fixed, as no test here looks at them.
const QString personInsert = QStringLiteral(
    "INSERT INTO persons (id, alias, name, created_at, updated_at) VALUES (?, ?, ?, '2020-01-01T00:00:00.000', '2020-01-01T00:00:00.000')");

QStringList columnsOf(AppDatabase& store, const QString& table)
{
    QStringList columns;
    for (const Row& row : sql::rows(store.db(), QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        columns.append(row.value(u"name").toString());
    return columns;
}

// Leaves out the indexes SQLite makes by itself for primary keys and unique columns. Sorting by
// name makes the result independent of the order of creation.
QStringList namedIndexes(AppDatabase& store)
{
    QStringList names;
    for (const Row& row : sql::rows(store.db(), QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_autoindex%' ORDER BY name")))
        names.append(row.value(u"name").toString());
    return names;
}

// The schema's 24 tables and the two per-person aggregates the journal keeps.
int tableCount(AppDatabase& store)
{
    // Version 1 has 12 tables, versions 2 to 6 add 5, versions 7 to 12 add 6 and version 13 adds
    // negative_events, which makes 24; the two aggregates bring it to 26. SQLite's internal tables
    // would be counted as well, for example sqlite_sequence once a column uses AUTOINCREMENT.
    return test::scalarSql(store, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")).toInt();
}

// Really runs the statement, so an accepted one changes the data for the lines that follow. False
// stands for any DatabaseError, a typing mistake as much as a broken constraint, so a refusal
// means more next to a similar statement that is accepted.
bool accepts(AppDatabase& store, const QString& statement, const QVariantList& params = {})
{
    try {
        sql::exec(store.db(), statement, params);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    void newDatabaseHasTheWholeSchema()
    {
        TestStore store;
        QCOMPARE(store->databaseSchemaVersion(), 13);
        QCOMPARE(tableCount(store.store()), 26);
        QCOMPARE(namedIndexes(store.store()), (QStringList{"events_happened_idx", "events_person_rating_idx", "negative_events_person_idx",
                                                           "personal_insiders_person_idx", "persons_alias_idx",
                                                           "ranking_snapshots_date_idx", "ratings_person_value_idx"}));
        QCOMPARE(columnsOf(store.store(), QStringLiteral("persons")).last(), QStringLiteral("contact_ended"));
        // Compares the list in the code with the file: a name without a table gives no columns and
        // is reported by the message.
        for (const QString& table : AppDatabase::tableNames())
            QVERIFY2(!columnsOf(store.store(), table).isEmpty(), qPrintable(table));

        // A new database checks event and answer ratings.
        test::execSql(store.store(), personInsert, {QStringLiteral("p"), QStringLiteral("Anna"), QStringLiteral("Anna")});
        // This insert and the next differ in the rating alone, 6 against 5, so the refusal comes
        // from the range check. The refused row leaves the id free for the second one.
        QVERIFY(!accepts(store.store(), QStringLiteral(
            "INSERT INTO events (id, person_id, happened_at, title, rating, created_at) VALUES ('e', 'p', 'x', 't', 6, 'x')")));
        QVERIFY(accepts(store.store(), QStringLiteral(
            "INSERT INTO events (id, person_id, happened_at, title, rating, created_at) VALUES ('e', 'p', 'x', 't', 5, 'x')")));
    }

    void upgradesFromOlderVersions_data()
    {
        // One row for each version that schemaAtVersion() can build faithfully.
        QTest::addColumn<int>("version");
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 6") << 6;
        QTest::newRow("version 12") << 12;
    }

    void upgradesFromOlderVersions()
    {
        QFETCH(int, version);
        // A newly created database serves as the model, so the comparison follows the current
        // schema without a second list to maintain.
        TestStore reference;
        const QStringList newPersonColumns = columnsOf(reference.store(), QStringLiteral("persons"));

        TestStore store;
        // Written before the store is used for the first time. The next line opens the file and
        // upgrades it.
        writeDatabase(store.storagePath(QStringLiteral("lorvane.sqlite")), schemaAtVersion(version), version);
        QCOMPARE(store->databaseSchemaVersion(), 13);
        QCOMPARE(tableCount(store.store()), 26);
        // The old lists lack some of these indexes, such as events_person_rating_idx, so the
        // upgrade has to add them too.
        QCOMPARE(namedIndexes(store.store()), namedIndexes(reference.store()));
        QCOMPARE(columnsOf(store.store(), QStringLiteral("persons")).size(), newPersonColumns.size());
        QCOMPARE(columnsOf(store.store(), QStringLiteral("persons")).last(), QStringLiteral("contact_ended"));
        for (const QString& table : AppDatabase::tableNames()) {
            QStringList upgraded = columnsOf(store.store(), table);
            QStringList created = columnsOf(reference.store(), table);
            // ALTER TABLE puts a new column at the end, while a new table can have it anywhere.
            // Both lists are sorted, so that the set of columns counts and not their position.
            upgraded.sort();
            created.sort();
            QCOMPARE(upgraded, created);
        }

        // Step 6 added the event rating without the range check a new database has.
        test::execSql(store.store(), personInsert, {QStringLiteral("p"), QStringLiteral("Anna"), QStringLiteral("Anna")});
        // Rating 9 is accepted here although a new database stops at 5. SQLite cannot add a check
        // to an existing column without rebuilding the table, so upgraded files keep this
        // difference.
        QVERIFY(accepts(store.store(), QStringLiteral(
            "INSERT INTO events (id, person_id, happened_at, title, rating, created_at) VALUES ('e', 'p', 'x', 't', 9, 'x')")));
        // Seeding ran on the upgraded file.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM interview_questions")).toInt(), 50);
    }

    // Opening a version 6 file copies the alias into the name where the name is missing or blank
    // and the alias is a real one. The five persons cover both conditions.
    void aliasStepFillsOnlyRealAliases()
    {
        TestStore store;
        const QString file = store.storagePath(QStringLiteral("lorvane.sqlite"));
        QStringList statements = schemaAtVersion(6);
        const auto person = [&](const char* id, const char* alias, const char* name) {
            // A null pointer becomes SQL NULL, which differs from the empty text given for person
            // b. The values are put between quotes as they are, so they must not contain an
            // apostrophe.
            QString value = name == nullptr ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(QString::fromUtf8(name));
            statements.append(QStringLiteral("INSERT INTO persons (id, alias, name, created_at, updated_at)"
                                             " VALUES ('%1', '%2', %3, 'x', 'x')").arg(QString::fromUtf8(id), QString::fromUtf8(alias), value));
        };
        // a has a generated alias and d a blank one, so neither may become a name. b and c have an
        // empty and a blank name to be filled, and e has a name that must win over the alias.
        person("a", "_anonymous_a", nullptr);
        person("b", "Lu", "");
        person("c", "Kim", "   ");
        person("d", "   ", nullptr);
        person("e", "Max", "Moritz");
        writeDatabase(file, statements, 6);

        // The first call opens the store and thereby runs the upgrade; the later ones just read.
        const auto nameOf = [&](const char* id) {
            return test::scalarSql(store.store(), QStringLiteral("SELECT name FROM persons WHERE id = ?"), {QString::fromUtf8(id)});
        };
        QVERIFY(nameOf("a").isNull());
        QCOMPARE(nameOf("b").toString(), QStringLiteral("Lu"));
        QCOMPARE(nameOf("c").toString(), QStringLiteral("Kim"));
        // The name stays NULL and does not turn into the blanks of the alias.
        QVERIFY(nameOf("d").isNull());
        QCOMPARE(nameOf("e").toString(), QStringLiteral("Moritz"));
    }

    void versionAboveCurrentIsOpenedUnchanged()
    {
        TestStore first;
        first->setSetting(QStringLiteral("marker"), QStringLiteral("kept"));
        // Marks the file as coming from a later version. The number is stored in the file itself
        // and so survives the restart.
        test::execSql(first.store(), QStringLiteral("PRAGMA user_version = 20"));
        first.restart();
        QCOMPARE(first->setting(QStringLiteral("marker")), std::optional<QString>(QStringLiteral("kept")));
        // The store still reports 13 after opening a file marked 20, and the table count below
        // shows that nothing was added or dropped.
        QCOMPARE(first->databaseSchemaVersion(), 13);
        QCOMPARE(tableCount(first.store()), 26);
    }

    void existingContactEndedColumnStillUpgrades()
    {
        TestStore store;
        QStringList statements = schemaAtVersion(12);
        // The column of version 13 is already there while the file still says 12. SQLite refuses
        // to add a column twice, so the step has to look before it adds.
        statements.append(QStringLiteral("ALTER TABLE persons ADD COLUMN contact_ended INTEGER NOT NULL DEFAULT 0"));
        writeDatabase(store.storagePath(QStringLiteral("lorvane.sqlite")), statements, 12);
        QCOMPARE(store->databaseSchemaVersion(), 13);
        QCOMPARE(tableCount(store.store()), 26);
    }

    void failingUpgradeKeepsTheOldVersion()
    {
        TestStore store;
        QStringList statements = schemaAtVersion(12);
        // A table in the way of step 13's index makes the upgrade fail as a whole.
        statements.append(QStringLiteral("CREATE TABLE negative_events (id TEXT PRIMARY KEY)"));
        writeDatabase(store.storagePath(QStringLiteral("lorvane.sqlite")), statements, 12);
        // Opening happens on first access, so this is the call that runs into the obstacle.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store->db());

        // A connection of its own reads the file as the failed upgrade left it, without starting
        // the upgrade again.
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        check.setDatabaseName(store.storagePath(QStringLiteral("lorvane.sqlite")));
        QVERIFY(check.open());
        QCOMPARE(sql::scalar(check, QStringLiteral("PRAGMA user_version")).toInt(), 12);
        // The column belongs to the same step as the table in the way. Its absence shows that the
        // step was rolled back as a whole and not left half done under the old version number.
        QCOMPARE(sql::count(check, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('persons') WHERE name = 'contact_ended'")), 0);
        check.close();
        // Drops the last handle, which has to happen before the connection is removed from Qt's
        // list.
        check = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    void deletingAPersonCascades()
    {
        TestStore store;
        // SQLite enforces foreign keys per connection and only when told to, so this test also
        // depends on the store switching them on.
        AppDatabase& db = store.store();
        test::execSql(db, personInsert, {QStringLiteral("p"), QStringLiteral("Anna"), QStringLiteral("Anna")});
        const QString category = test::scalarSql(db, QStringLiteral("SELECT id FROM rating_categories LIMIT 1")).toString();
        // Parents come before the rows that refer to them, because the keys are checked on each
        // insert. The interview answer relies on the seeded question interview_01.
        const QStringList setup = {
            "INSERT INTO tags (id, name) VALUES ('t', 'tag')",
            "INSERT INTO person_tags VALUES ('p', 't')",
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES ('r', 'p', '" + category + "', 5, 'x', 'x')",
            "INSERT INTO events (id, person_id, happened_at, title, created_at) VALUES ('e', 'p', 'x', 't', 'x')",
            "INSERT INTO event_tags VALUES ('e', 't')",
            "INSERT INTO interview_answers (id, person_id, question_id, answer, updated_at) VALUES ('a', 'p', 'interview_01', 'x', 'x')",
            "INSERT INTO ranking_snapshots VALUES ('2026-01-01', 'p', 1, 5)",
            "INSERT INTO personal_insiders VALUES ('i', 'p', 't', 'c', 'x', 'x')",
            "INSERT INTO negative_events VALUES ('n', 'p', 't', 'c', 'x', 'x')",
            "INSERT INTO lorvane_entries (id, title, status, person_id, created_at) VALUES ('g', 'goal', 'aktiv', 'p', 'x')",
            "INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES ('f', 'person', 'F', 'Text', 0)",
            "INSERT INTO custom_field_values VALUES ('v', 'f', 'p', 'value')",
        };
        for (const QString& statement : setup)
            test::execSql(db, statement);

        test::execSql(db, QStringLiteral("DELETE FROM persons WHERE id = 'p'"));
        // Most of these rows refer to the person directly. event_tags does not: it goes with the
        // event, so the deletion has to pass through two levels.
        for (const char* table : {"person_tags", "ratings", "events", "event_tags", "interview_answers",
                                  "ranking_snapshots", "personal_insiders", "negative_events"})
            QVERIFY2(test::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toInt() == 0, table);
        // The entry itself survives and loses just its link, as its key is declared with SET NULL.
        QVERIFY(test::scalarSql(db, QStringLiteral("SELECT person_id FROM lorvane_entries WHERE id = 'g'")).isNull());
        // The value stays, because entity_id is a plain text column without a foreign key. Code
        // that deletes a person for good has to remove such values itself.
        QCOMPARE(test::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM custom_field_values")).toInt(), 1);
    }

    // These three references have no ON DELETE rule, so SQLite refuses to delete a list entry as
    // long as a row uses it.
    void referencedListEntriesCannotBeDeleted()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString status = test::scalarSql(db, QStringLiteral("SELECT id FROM statuses LIMIT 1")).toString();
        const QString type = test::scalarSql(db, QStringLiteral("SELECT id FROM event_types LIMIT 1")).toString();
        const QString category = test::scalarSql(db, QStringLiteral("SELECT id FROM lorvane_categories LIMIT 1")).toString();
        // Each of the three rows uses one seeded list entry, so every refusal below has exactly
        // one cause.
        test::execSql(db, QStringLiteral("INSERT INTO persons (id, status_id, created_at, updated_at) VALUES ('p', ?, 'x', 'x')"), {status});
        test::execSql(db, QStringLiteral("INSERT INTO events (id, person_id, type_id, happened_at, title, created_at) VALUES ('e', 'p', ?, 'x', 't', 'x')"), {type});
        test::execSql(db, QStringLiteral("INSERT INTO lorvane_entries (id, title, status, category_id, created_at) VALUES ('g', 't', 'aktiv', ?, 'x')"), {category});

        QVERIFY(!accepts(db, QStringLiteral("DELETE FROM statuses WHERE id = ?"), {status}));
        QVERIFY(!accepts(db, QStringLiteral("DELETE FROM event_types WHERE id = ?"), {type}));
        QVERIFY(!accepts(db, QStringLiteral("DELETE FROM lorvane_categories WHERE id = ?"), {category}));
        // The counterpart: statuses that no person uses can go, so the refusal above is due to the
        // reference and not to the table.
        QVERIFY(accepts(db, QStringLiteral("DELETE FROM statuses WHERE id <> ?"), {status}));
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "schema_test.moc"
