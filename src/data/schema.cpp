/*
 * Creates the tables and indexes of the SQLite database and brings older files up to the current
 * layout. A new database goes through _create, which makes the base tables and then calls the same
 * helpers that _upgrade runs one by one, so both routes share one definition of the later tables.
 * Nothing here opens a transaction or records the version reached. A failing statement leaves as
 * an exception and stops the steps after it.
 */
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"

namespace lorvane {

namespace {

void run(const QSqlDatabase& db, const char* statement)
{
    sql::exec(db, QString::fromUtf8(statement));
}

// Shared by _create and upgrade step 2. IF NOT EXISTS passes over a table that is already there
// without comparing its columns, so a column added to this text later reaches existing files only
// through an upgrade step of its own.
void createCustomFields(const QSqlDatabase& db)
{
    run(db, R"(CREATE TABLE IF NOT EXISTS custom_fields (
        id TEXT PRIMARY KEY,
        scope TEXT NOT NULL,
        name TEXT NOT NULL,
        field_type TEXT NOT NULL,
        options_json TEXT,
        position INTEGER NOT NULL,
        active INTEGER NOT NULL DEFAULT 1))");
    // Holds one value per field and entity. Deleting a field removes its values, but entity_id has
    // no foreign key, so the database does not follow the deletion of an entity. Cascades act only
    // on connections where SQLite's foreign key enforcement is switched on.
    run(db, R"(CREATE TABLE IF NOT EXISTS custom_field_values (
        id TEXT PRIMARY KEY,
        field_id TEXT NOT NULL REFERENCES custom_fields(id) ON DELETE CASCADE,
        entity_id TEXT NOT NULL,
        value TEXT,
        UNIQUE (field_id, entity_id)))");
}

void createSavedFilters(const QSqlDatabase& db)
{
    run(db, R"(CREATE TABLE IF NOT EXISTS saved_filters (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        config_json TEXT NOT NULL,
        created_at TEXT NOT NULL))");
}

// The pair is the primary key, so the same tag cannot be linked twice to one event or entry.
// Deleting either side removes the link and leaves the other side alone.
void createEntityTags(const QSqlDatabase& db)
{
    run(db, R"(CREATE TABLE IF NOT EXISTS event_tags (
        event_id TEXT NOT NULL REFERENCES events(id) ON DELETE CASCADE,
        tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
        PRIMARY KEY (event_id, tag_id)))");
    run(db, R"(CREATE TABLE IF NOT EXISTS lorvane_tags (
        lorvane_id TEXT NOT NULL REFERENCES lorvane_entries(id) ON DELETE CASCADE,
        tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
        PRIMARY KEY (lorvane_id, tag_id)))");
}

void createInterviews(const QSqlDatabase& db)
{
    run(db, R"(CREATE TABLE IF NOT EXISTS interview_questions (
        id TEXT PRIMARY KEY,
        category TEXT NOT NULL,
        question TEXT NOT NULL,
        position INTEGER NOT NULL,
        active INTEGER NOT NULL DEFAULT 1))");
    // One answer per person and question, so a changed answer has to update or replace the row.
    // The CHECK refuses 0 and 6 but lets NULL through, which is how an answer without a rating is
    // stored.
    run(db, R"(CREATE TABLE IF NOT EXISTS interview_answers (
        id TEXT PRIMARY KEY,
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        question_id TEXT NOT NULL REFERENCES interview_questions(id) ON DELETE CASCADE,
        answer TEXT NOT NULL,
        rating INTEGER CHECK (rating BETWEEN 1 AND 5),
        updated_at TEXT NOT NULL,
        UNIQUE (person_id, question_id)))");
}

void createRewards(const QSqlDatabase& db)
{
    run(db, R"(CREATE TABLE IF NOT EXISTS activity_log (
        id TEXT PRIMARY KEY,
        action TEXT NOT NULL,
        points INTEGER NOT NULL,
        created_at TEXT NOT NULL))");
    // With item_id as the key an item can be recorded as bought only once; a second plain INSERT
    // fails.
    run(db, R"(CREATE TABLE IF NOT EXISTS store_purchases (
        item_id TEXT PRIMARY KEY,
        purchased_at TEXT NOT NULL))");
}

void createRankingHistory(const QSqlDatabase& db)
{
    // Each person has at most one rank per snapshot_date, so a second snapshot with the same date
    // text must replace or skip the rows already there.
    run(db, R"(CREATE TABLE IF NOT EXISTS ranking_snapshots (
        snapshot_date TEXT NOT NULL,
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        rank INTEGER NOT NULL,
        score REAL NOT NULL,
        PRIMARY KEY (snapshot_date, person_id)))");
    run(db, "CREATE INDEX IF NOT EXISTS ranking_snapshots_date_idx ON ranking_snapshots(snapshot_date)");
}

void createPersonalInsiders(const QSqlDatabase& db)
{
    run(db, R"(CREATE TABLE IF NOT EXISTS personal_insiders (
        id TEXT PRIMARY KEY,
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        title TEXT NOT NULL,
        content TEXT NOT NULL,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL))");
    // The column order lets SQLite return one person's rows newest first straight from the index,
    // without a sort.
    run(db, "CREATE INDEX IF NOT EXISTS personal_insiders_person_idx ON personal_insiders(person_id, updated_at DESC)");
}

// Adds a column that may already be there: an interrupted earlier upgrade can have added
// persons.contact_ended, and the interview tables made by step 8 already carry the rating.
void addColumnUnlessPresent(const QSqlDatabase& db, const char* statement)
{
    // SQLite has no IF NOT EXISTS for ADD COLUMN, so the statement is simply tried and the one
    // harmless failure is recognised by its message.
    try {
        run(db, statement);
    } catch (const DatabaseError& error) {
        // SQLite reports "duplicate column name: ..." here. Other errors, such as a missing table,
        // are passed on so that the upgrade stops.
        if (!error.message().toLower().contains(QStringLiteral("duplicate column")))
            throw;
    }
}

void createNegativeEvents(const QSqlDatabase& db)
{
    // New databases get this column here too, as the persons table in _create does not list it.
    // The default is required: SQLite refuses to add a NOT NULL column without one, and existing
    // persons then read as 0.
    addColumnUnlessPresent(db, "ALTER TABLE persons ADD COLUMN contact_ended INTEGER NOT NULL DEFAULT 0");
    run(db, R"(CREATE TABLE IF NOT EXISTS negative_events (
        id TEXT PRIMARY KEY,
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        title TEXT NOT NULL,
        content TEXT NOT NULL,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL))");
    run(db, "CREATE INDEX IF NOT EXISTS negative_events_person_idx ON negative_events(person_id, updated_at DESC)");
}

} // namespace

// Names the tables in the order _create makes them, with each table after those it references.
// Inserting in this order and deleting in reverse therefore satisfies the foreign keys. A new
// table belongs both here and in the create code, at a place that keeps that order.
const QStringList& AppDatabase::tableNames()
{
    static const QStringList names = {
        "settings", "statuses", "tags", "persons", "person_tags", "rating_categories", "ratings",
        "event_types", "events", "lorvane_categories", "lorvane_entries", "achievements",
        "custom_fields", "custom_field_values", "saved_filters", "event_tags", "lorvane_tags",
        "interview_questions", "interview_answers", "activity_log", "store_purchases",
        "ranking_snapshots", "personal_insiders", "negative_events",
    };
    return names;
}

// Expects an empty database: the base tables are made without IF NOT EXISTS, so an existing one
// raises an error. Columns that upgrade steps 5 and 6 add to older files are already part of these
// definitions.
void AppDatabase::_create(const QSqlDatabase& db)
{
    run(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    run(db, R"(CREATE TABLE statuses (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        color TEXT,
        position INTEGER NOT NULL))");
    run(db, R"(CREATE TABLE tags (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL UNIQUE,
        color TEXT,
        description TEXT))");
    // status_id has no ON DELETE action, so with foreign keys enforced a status that a person
    // still uses cannot be deleted.
    run(db, R"(CREATE TABLE persons (
        id TEXT PRIMARY KEY,
        alias TEXT NOT NULL DEFAULT '',
        name TEXT,
        profile_image TEXT,
        met_at TEXT,
        location TEXT,
        status_id TEXT REFERENCES statuses(id),
        favorite INTEGER NOT NULL DEFAULT 0,
        notes TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        deleted_at TEXT))");
    run(db, "CREATE INDEX persons_alias_idx ON persons(alias)");
    run(db, R"(CREATE TABLE person_tags (
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
        PRIMARY KEY (person_id, tag_id)))");
    // min_value and max_value are plain data; no constraint ties ratings.value to them, so code
    // that writes ratings has to keep to the range.
    run(db, R"(CREATE TABLE rating_categories (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        description TEXT,
        min_value REAL NOT NULL DEFAULT 0,
        max_value REAL NOT NULL DEFAULT 10,
        weight REAL NOT NULL DEFAULT 1,
        active INTEGER NOT NULL DEFAULT 1,
        position INTEGER NOT NULL))");
    run(db, R"(CREATE TABLE ratings (
        id TEXT PRIMARY KEY,
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        category_id TEXT NOT NULL REFERENCES rating_categories(id) ON DELETE CASCADE,
        value REAL NOT NULL,
        note TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL,
        UNIQUE (person_id, category_id)))");
    run(db, R"(CREATE TABLE event_types (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        position INTEGER NOT NULL))");
    run(db, R"(CREATE TABLE events (
        id TEXT PRIMARY KEY,
        person_id TEXT NOT NULL REFERENCES persons(id) ON DELETE CASCADE,
        type_id TEXT REFERENCES event_types(id),
        happened_at TEXT NOT NULL,
        title TEXT NOT NULL,
        description TEXT,
        rating INTEGER CHECK (rating BETWEEN 1 AND 5),
        created_at TEXT NOT NULL))");
    run(db, "CREATE INDEX events_happened_idx ON events(happened_at)");
    run(db, R"(CREATE TABLE lorvane_categories (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        position INTEGER NOT NULL))");
    // An entry outlives its person and merely loses the link, whereas ratings and events are
    // deleted along with the person.
    run(db, R"(CREATE TABLE lorvane_entries (
        id TEXT PRIMARY KEY,
        title TEXT NOT NULL,
        description TEXT,
        category_id TEXT REFERENCES lorvane_categories(id),
        status TEXT NOT NULL,
        priority INTEGER NOT NULL DEFAULT 2,
        progress INTEGER NOT NULL DEFAULT 0,
        person_id TEXT REFERENCES persons(id) ON DELETE SET NULL,
        created_at TEXT NOT NULL,
        completed_at TEXT,
        notes TEXT))");
    run(db, R"(CREATE TABLE achievements (
        id TEXT PRIMARY KEY,
        title TEXT NOT NULL,
        description TEXT NOT NULL,
        threshold INTEGER NOT NULL,
        metric TEXT NOT NULL))");

    // These come last because they build on the tables above; createNegativeEvents even alters
    // persons, which must exist by then.
    createCustomFields(db);
    createSavedFilters(db);
    createEntityTags(db);
    createInterviews(db);
    createRewards(db);
    createRankingHistory(db);
    createPersonalInsiders(db);
    createNegativeEvents(db);
}

// Indexes beyond the schema's own, for lookups by person that every list and analysis makes.
// They carry no data, so other builds and backups are unaffected; made at every open. Each
// also holds the column the per-person aggregates read (event ratings, rating values), so
// scores and counts come from the index alone, in person order, without visiting the rows.
// The narrower person index of earlier builds is covered by the first one.
void AppDatabase::ensureLookupIndexes(const QSqlDatabase& db)
{
    run(db, "CREATE INDEX IF NOT EXISTS events_person_rating_idx ON events(person_id, rating)");
    run(db, "CREATE INDEX IF NOT EXISTS ratings_person_value_idx ON ratings(person_id, category_id, value)");
    run(db, "DROP INDEX IF EXISTS events_person_idx");
}

// Each test stands alone, so a file at version 7 runs steps 8 to 13 in order and one at 13 runs
// none. A new step goes at the end with the next number and must also be reflected in _create.
void AppDatabase::_upgrade(const QSqlDatabase& db, int storedVersion)
{
    if (storedVersion < 2)
        createCustomFields(db);
    if (storedVersion < 3)
        createSavedFilters(db);
    if (storedVersion < 4)
        createEntityTags(db);
    if (storedVersion < 5)
        run(db, "ALTER TABLE persons ADD COLUMN profile_image TEXT");
    // Added without the CHECK that new databases have, so upgraded journals can hold numbers
    // outside 1 to 5; Event reads those as no rating.
    if (storedVersion < 6)
        run(db, "ALTER TABLE events ADD COLUMN rating INTEGER");
    if (storedVersion < 7) {
        // Copies the alias into a blank name: a NULL name with alias "Mia" becomes "Mia".
        // Generated aliases starting with _anonymous_ are left out, so those persons stay without
        // a name.
        run(db, R"(UPDATE persons SET name = alias
            WHERE trim(coalesce(name, '')) = ''
              AND trim(alias) <> ''
              AND alias NOT LIKE '_anonymous_%')");
    }
    if (storedVersion < 8)
        createInterviews(db);
    if (storedVersion < 9)
        createRewards(db);
    // A file from version 8 or 9 gains the column here. One from version 7 has just received it in
    // step 8, and the duplicate error is swallowed.
    if (storedVersion < 10)
        addColumnUnlessPresent(db, "ALTER TABLE interview_answers ADD COLUMN rating INTEGER CHECK (rating BETWEEN 1 AND 5)");
    if (storedVersion < 11)
        createRankingHistory(db);
    if (storedVersion < 12)
        createPersonalInsiders(db);
    if (storedVersion < 13)
        createNegativeEvents(db);
}

} // namespace lorvane
