/*
 * Fills the database with starting content: default lists and settings, the interview questions
 * and, separately, a set of invented demo entries. The demo step renames the default lists by
 * position and rates its persons by category position, so it needs the default seeding to have run
 * first. Each step works in one transaction, so an exception leaves none of its changes behind.
 * Repeating a step adds no duplicates, because it checks for existing rows or relies on unique
 * keys.
 */
#include "data/app_database.h"

#include "data/interview/interview_catalog.h"
#include "data/sql.h"

namespace lorvane {

namespace {

// The index in this list becomes the stored position, which the demo renames and demo ratings use
// to find a category. Position 0, "Attraktivität", turns into "Chemie" in the demo. Reordering or
// resizing this list means adapting demoRatingCategoryNames and DemoPerson::ratings as well.
const QStringList ratingCategoryNames = {
    "Attraktivität", "Sympathie", "Humor", "Kommunikation", "Chemie", "Zuverlässigkeit", "Gesamteindruck",
};
const QStringList statusNames = {"Kennenlernen", "Kontakt", "Dating", "Ehemalig", "Abgeschlossen"};
const QStringList eventTypeNames = {"Kennenlernen", "Date", "Treffen", "Nachricht", "Besonderes Ereignis"};
const QString lorvaneCategoryName = QStringLiteral("Dating-Ziele");

// Demo renames by position.
const QStringList demoStatusNames = {
    "Privater Kontakt", "Unverbindlich", "Wiedersehen geplant", "Pausiert", "Abgeschlossen",
};
const QStringList demoEventTypeNames = {
    "Privates Treffen", "Übernachtung", "Nachricht", "Grenzen besprochen", "Nachbesprechung",
};
const QStringList demoRatingCategoryNames = {
    "Chemie", "Kommunikation", "Respekt & Consent", "Diskretion", "Kompatibilität", "Verlässlichkeit", "Gesamteindruck",
};
const QString demoLorvaneCategoryName = QStringLiteral("Private Wünsche & Erfahrungen");
const QStringList demoTagNames = {
    "diskret", "gute Kommunikation", "Grenzen geklärt", "Wiedersehen", "safer Rahmen", "No-Go",
};

struct DemoField {
    const char* name;
    const char* type;
};
const DemoField demoCustomFields[] = {
    {"Präferenzen", "Text"},
    {"Grenzen", "Text"},
    {"Schutz besprochen", "Ja/Nein"},
    {"Wiedersehen gewünscht", "Ja/Nein"},
    {"Privater Treffpunkt", "Text"},
};

// The ratings are matched to the categories by position, one for each of the seven defaults. A
// shorter initialiser would compile and fill the rest with 0, which would then be stored as real
// ratings.
struct DemoPerson {
    const char* name;
    const char* location;
    int favorite;
    double ratings[7];
};
// Read against demoRatingCategoryNames, the first person gets 8 for "Chemie", 10 for "Respekt &
// Consent" and 9 for "Gesamteindruck".
const DemoPerson demoPersons[] = {
    {"Lena Morgenroth", "Privater Rahmen", 1, {8, 9, 10, 9, 8, 8, 9}},
    {"Sophie Brandauer", "Bar", 0, {7, 8, 9, 8, 8, 7, 8}},
    {"Clara Winterstein", "Konzert", 0, {9, 8, 8, 9, 8, 9, 8}},
};
const QString demoNote = QStringLiteral(
    "Vollständig erfundener, erwachsener Demo-Eintrag. Respekt, Einvernehmen und Diskretion stehen immer zuerst.");
const QString demoEventTitle = QStringLiteral("Privates Treffen");
const QString demoEventDescription = QStringLiteral(
    "Erfundener Demo-Eintrag: klare Kommunikation, gegenseitiges Einverständnis und diskreter Rahmen.");
const QString demoGoalTitle = QStringLiteral("Eine klare private Wunschliste führen");
const QString demoGoalDescription =
    QStringLiteral("Erfundene Vorlage für erwachsene, respektvolle und einvernehmliche Begegnungen.");

// Positions count from 0. A position without a row changes nothing, and rows beyond the end of the
// list keep their names. The table name is inserted as text because SQL cannot bind identifiers,
// so it must be a fixed name from this program.
void renameByPosition(const QSqlDatabase& db, const QString& table, const QStringList& names)
{
    QSqlQuery query = sql::prepare(db, QStringLiteral("UPDATE %1 SET name = ? WHERE position = ?").arg(table));
    for (int position = 0; position < names.size(); ++position) {
        query.bindValue(0, names.at(position));
        query.bindValue(1, position);
        sql::run(query);
    }
}

} // namespace

void AppDatabase::_seed(const QSqlDatabase& db)
{
    // Rating categories serve as the sign that seeding is done. They are committed together with
    // everything below, so an interrupted run leaves the table empty and the next call starts
    // over.
    if (sql::count(db, QStringLiteral("SELECT COUNT(*) FROM rating_categories")) > 0)
        return;

    const QString now = nowText();
    // Declared before the queries, so that on an exception they are destroyed first and the
    // rollback runs with none of them still open.
    sql::Transaction transaction(db);

    // The columns not listed take their schema defaults: range 0 to 10, weight 1 and active.
    QSqlQuery category = sql::prepare(db, QStringLiteral("INSERT INTO rating_categories (id, name, position) VALUES (?, ?, ?)"));
    for (int position = 0; position < ratingCategoryNames.size(); ++position) {
        category.bindValue(0, newId());
        category.bindValue(1, ratingCategoryNames.at(position));
        category.bindValue(2, position);
        sql::run(category);
    }

    // A journal whose rating categories were all deleted is seeded again: its other lists and
    // settings are kept as they are rather than duplicated.
    const auto seedListWhenEmpty = [&](const QString& table, const QStringList& names) {
        if (sql::count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) > 0)
            return;
        QSqlQuery insert = sql::prepare(db, QStringLiteral("INSERT INTO %1 (id, name, position) VALUES (?, ?, ?)").arg(table));
        for (int position = 0; position < names.size(); ++position) {
            insert.bindValue(0, newId());
            insert.bindValue(1, names.at(position));
            insert.bindValue(2, position);
            sql::run(insert);
        }
    };
    seedListWhenEmpty(QStringLiteral("statuses"), statusNames);
    seedListWhenEmpty(QStringLiteral("event_types"), eventTypeNames);
    seedListWhenEmpty(QStringLiteral("lorvane_categories"), {lorvaneCategoryName});

    // The key is the primary key, so IGNORE keeps any setting already stored. Seeding again
    // neither resets a chosen theme nor moves created_at.
    QSqlQuery settingRow = sql::prepare(db, QStringLiteral("INSERT OR IGNORE INTO settings (key, value) VALUES (?, ?)"));
    const std::pair<QString, QString> settings[] = {
        {QStringLiteral("onboarding_complete"), QStringLiteral("false")},
        {QStringLiteral("theme_mode"), QStringLiteral("dark")},
        {QStringLiteral("created_at"), now},
    };
    for (const auto& [key, value] : settings) {
        settingRow.bindValue(0, key);
        settingRow.bindValue(1, value);
        sql::run(settingRow);
    }
    transaction.commit();
}

// Ids come from the place in the catalog, and a question whose id is already stored is left
// untouched, including its wording and active flag. New questions must therefore be appended: one
// inserted at the front would take id number 1, be ignored in existing journals, and push the last
// old question in again under a new id.
void AppDatabase::_seedInterviewQuestions(const QSqlDatabase& db)
{
    sql::Transaction transaction(db);
    QSqlQuery insert = sql::prepare(db, QStringLiteral(
        "INSERT OR IGNORE INTO interview_questions (id, category, question, position) VALUES (?, ?, ?, ?)"));
    const QList<InterviewQuestionSeed>& catalog = interviewQuestionCatalog();
    for (int index = 0; index < catalog.size(); ++index) {
        // Ids count from 1 but positions from 0, so the first question has number 1 and position
        // 0.
        insert.bindValue(0, interviewQuestionId(index + 1));
        insert.bindValue(1, catalog.at(index).category);
        insert.bindValue(2, catalog.at(index).question);
        insert.bindValue(3, index);
        sql::run(insert);
    }
    transaction.commit();
}

// The renames, tags and custom fields also apply to a journal that already has persons; only the
// invented persons, their ratings and events, and the sample goal are held back there.
void AppDatabase::_seedDemo(const QSqlDatabase& db)
{
    // Counts every row, including persons with deleted_at set.
    const bool hadPersons = sql::count(db, QStringLiteral("SELECT COUNT(*) FROM persons")) > 0;

    sql::Transaction transaction(db);
    renameByPosition(db, QStringLiteral("statuses"), demoStatusNames);
    renameByPosition(db, QStringLiteral("event_types"), demoEventTypeNames);
    renameByPosition(db, QStringLiteral("rating_categories"), demoRatingCategoryNames);
    renameByPosition(db, QStringLiteral("lorvane_categories"), {demoLorvaneCategoryName});

    // Tag names are unique, so a tag that already exists keeps its id and with it its links.
    QSqlQuery tag = sql::prepare(db, QStringLiteral("INSERT OR IGNORE INTO tags (id, name) VALUES (?, ?)"));
    for (const QString& name : demoTagNames) {
        tag.bindValue(0, newId());
        tag.bindValue(1, name);
        sql::run(tag);
    }

    // A single existing field, whatever its scope, keeps the whole demo set out.
    if (sql::count(db, QStringLiteral("SELECT COUNT(*) FROM custom_fields")) == 0) {
        QSqlQuery field = sql::prepare(db, QStringLiteral(
            "INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES (?, 'person', ?, ?, 0)"));
        for (const DemoField& demo : demoCustomFields) {
            field.bindValue(0, newId());
            field.bindValue(1, QString::fromUtf8(demo.name));
            field.bindValue(2, QString::fromUtf8(demo.type));
            sql::run(field);
        }
    }

    if (!hadPersons) {
        // Takes the status inserted first. Without any status this is an invalid QVariant, which
        // the person insert below turns into NULL.
        const QVariant statusId = sql::scalar(db, QStringLiteral("SELECT id FROM statuses ORDER BY rowid LIMIT 1"));
        QStringList categoryIds;
        // The order by position makes an index into categoryIds match the same index in
        // DemoPerson::ratings.
        QSqlQuery categories = sql::exec(db, QStringLiteral("SELECT id FROM rating_categories ORDER BY position"));
        while (categories.next())
            categoryIds.append(categories.value(0).toString());
        const QString now = nowText();

        QSqlQuery person = sql::prepare(db, QStringLiteral(
            "INSERT INTO persons (id, alias, name, location, favorite, status_id, notes, created_at, updated_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery rating = sql::prepare(db, QStringLiteral(
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)"));
        QSqlQuery event = sql::prepare(db, QStringLiteral(
            "INSERT INTO events (id, person_id, happened_at, title, description, created_at) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const DemoPerson& demo : demoPersons) {
            const QString personId = newId();
            person.bindValue(0, personId);
            // The alias column cannot be NULL, so the person gets a generated one. Adding the id
            // makes it distinct, and the prefix is the one upgrade step 7 refuses to copy into a
            // name.
            person.bindValue(1, QStringLiteral("_anonymous_") + personId);
            person.bindValue(2, QString::fromUtf8(demo.name));
            person.bindValue(3, QString::fromUtf8(demo.location));
            person.bindValue(4, demo.favorite);
            person.bindValue(5, statusId.isValid() ? statusId : QVariant(QMetaType(QMetaType::QString)));
            person.bindValue(6, demoNote);
            person.bindValue(7, now);
            person.bindValue(8, now);
            // The person goes in first because the ratings and the event below refer to its id.
            sql::run(person);

            // Limits the loop to the shorter side: with 4 categories only 4 ratings are written,
            // and with 9 the last two stay unrated instead of reading past the array.
            const qsizetype rated = std::min<qsizetype>(categoryIds.size(), std::size(demo.ratings));
            for (qsizetype position = 0; position < rated; ++position) {
                rating.bindValue(0, newId());
                rating.bindValue(1, personId);
                rating.bindValue(2, categoryIds.at(position));
                rating.bindValue(3, demo.ratings[position]);
                rating.bindValue(4, now);
                rating.bindValue(5, now);
                sql::run(rating);
            }

            event.bindValue(0, newId());
            event.bindValue(1, personId);
            event.bindValue(2, now);
            event.bindValue(3, demoEventTitle);
            event.bindValue(4, demoEventDescription);
            event.bindValue(5, now);
            sql::run(event);
        }

        // Linked to no person or category, and priority falls back to the schema default of 2.
        sql::exec(db, QStringLiteral(
            "INSERT INTO lorvane_entries (id, title, description, status, progress, created_at) VALUES (?, ?, ?, 'aktiv', 45, ?)"),
            {newId(), demoGoalTitle, demoGoalDescription, now});
    }
    transaction.commit();
}

} // namespace lorvane
