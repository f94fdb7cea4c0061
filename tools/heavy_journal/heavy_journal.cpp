/*
 * Fills a new SQLite journal with invented persons, ratings, events, goals, answers and notes, and
 * with picture files on request. The old database is deleted first, then AppDatabase opens a new
 * one, the ids it was seeded with are read, and the inserts run as prepared statements inside one
 * transaction. Tags and persons come first because later rows draw from their id lists. Nearly all
 * choices come from one seeded generator, so the order of draws is part of the result: an added or
 * dropped draw changes every random value after it. Row ids come from QUuid instead and leave that
 * sequence alone.
 */
#include "heavy_journal/heavy_journal.h"

#include "data/app_database.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <random>

namespace lorvane {

namespace {

// Keys are the 36-character form without braces. The same text also names the picture files, as
// "<person id>.jpg".
QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Collects the first column of the result in the order the statement gives. No rows means an empty
// list, which callers must check before handing it to pick.
QStringList idsOf(const QSqlDatabase& db, const QString& statement)
{
    QStringList ids;
    QSqlQuery query = sql::exec(db, statement);
    while (query.next())
        ids.append(query.value(0).toString());
    return ids;
}

const QStringList firstNames = {"Anna", "Lena", "Marie", "Sophie", "Clara", "Mia", "Emma", "Laura", "Julia", "Sarah",
                                "Lea", "Nina", "Elif", "Zoe", "Ida", "Paula", "Greta", "Luisa", "Jana", "Mila"};
const QStringList lastNames = {"Berger", "Vogel", "Krause", "Hahn", "Roth", "Lorenz", "Winter", "Sommer", "Brandt",
                               "Kaiser", "Peters", "Franke", "Ludwig", "Otto", "Graf", "Busch", "Engel", "Horn"};
const QStringList locations = {"Bar", "Konzert", "Café", "Park", "Club", "Museum", "Kino", "Strand"};

} // namespace

void writeHeavyJournal(const QString& programFolder, const HeavyJournalSize& size)
{
    const QString storage = QDir(programFolder).filePath(QStringLiteral("portable_data"));
    // SQLite keeps its write-ahead log and shared memory beside the database. They have to go
    // together with it, or the new database would open next to the log of the old one. This must
    // happen before AppDatabase opens the file.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(QDir(storage).filePath(QStringLiteral("lorvane.sqlite") + QString::fromUtf8(suffix)));
    // Old pictures are named after person ids that the new journal will not contain.
    QDir(QDir(storage).filePath(QStringLiteral("media"))).removeRecursively();

    // Opening the store creates the tables and the seeded rows. The id queries below depend on
    // that.
    AppDatabase store(programFolder);
    const QSqlDatabase db = store.db();
    // The standard fixes the output of mt19937 but not that of its distributions, so the helpers
    // below use plain modulo to get the same values with any standard library.
    std::mt19937 random(20261215);
    // Compares a draw of 0 to 99 with percent: chance(30) holds for 0 to 29, chance(0) never and
    // chance(100) always. A number is used up in each case.
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // The list must not be empty, since the modulo would divide by zero. Callers with a list that
    // may be empty test it first.
    const auto pick = [&](const QStringList& list) { return list.at(static_cast<qsizetype>(random() % list.size())); };
    // Both years are included: for 2019 and 2026 the draw is taken modulo 8, giving 2019 + 0 to
    // 2019 + 7. Days end at 28 so that each one exists in every month, February too.
    const auto timestamp = [&](int firstYear, int lastYear) {
        const int year = firstYear + static_cast<int>(random() % (lastYear - firstYear + 1));
        // Padding keeps the width fixed, as in 2021-03-07T09:05:02.040, so comparing the texts
        // also compares the times, and the first ten characters are the date.
        return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
            .arg(year)
            .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + random() % 28, 2, 10, QLatin1Char('0'))
            .arg(random() % 24, 2, 10, QLatin1Char('0'))
            .arg(random() % 60, 2, 10, QLatin1Char('0'))
            .arg(random() % 60, 2, 10, QLatin1Char('0'))
            .arg(random() % 1000, 3, 10, QLatin1Char('0'));
    };

    const QStringList statuses = idsOf(db, QStringLiteral("SELECT id FROM statuses ORDER BY position"));
    const QStringList types = idsOf(db, QStringLiteral("SELECT id FROM event_types ORDER BY position"));
    const QStringList categories = idsOf(db, QStringLiteral("SELECT id FROM rating_categories ORDER BY position"));
    const QStringList goalCategories = idsOf(db, QStringLiteral("SELECT id FROM lorvane_categories"));
    const QStringList questions = idsOf(db, QStringLiteral("SELECT id FROM interview_questions ORDER BY position"));

    // Without a surrounding transaction SQLite would commit each insert by itself, more than two
    // hundred thousand times at the default size.
    sql::Transaction transaction(db);
    QSqlQuery ledger = sql::prepare(db, QStringLiteral(
        "INSERT INTO activity_log (id, action, points, created_at) VALUES (?, ?, ?, ?)"));
    // Books one ledger row for a row just inserted, with that row's own time, so the ledger
    // spreads over the same years as the data. The statement is shared by all callers, and each
    // call overwrites all four values.
    const auto reward = [&](const char* action, int points, const QString& at) {
        ledger.bindValue(0, uuid());
        ledger.bindValue(1, QString::fromUtf8(action));
        ledger.bindValue(2, points);
        ledger.bindValue(3, at);
        sql::run(ledger);
    };

    // Kept for the person, event and goal links below. With size.tags at 0 the list stays empty
    // and those links are skipped.
    QStringList tags;
    QSqlQuery tag = sql::prepare(db, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"));
    for (int i = 0; i < size.tags; ++i) {
        tags.append(uuid());
        tag.bindValue(0, tags.last());
        tag.bindValue(1, QStringLiteral("Tag %1").arg(i + 1));
        sql::run(tag);
    }

    QStringList persons;
    QSqlQuery person = sql::prepare(db, QStringLiteral(
        "INSERT INTO persons (id, alias, name, met_at, location, status_id, favorite, notes, created_at, updated_at, deleted_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The draws for one person can hit the same tag twice. OR IGNORE lets a repeated pair pass
    // where a unique key would otherwise raise an error, so a person may end up with fewer tags
    // than were drawn.
    QSqlQuery personTag = sql::prepare(db, QStringLiteral("INSERT OR IGNORE INTO person_tags (person_id, tag_id) VALUES (?, ?)"));
    for (int i = 0; i < size.persons; ++i) {
        const QString id = uuid();
        const QString created = timestamp(2019, 2026);
        // The position in this list matters later: trashed and interviewed persons are taken from
        // the front, rated ones from the back, and ended contacts at a fixed step.
        persons.append(id);
        person.bindValue(0, id);
        // Contains the id, so aliases stay distinct even though names repeat or are left out.
        person.bindValue(1, QStringLiteral("_anonymous_") + id);
        // Persons 0, 50, 100 and so on get no name, which makes 200 of 10000. No name is drawn for
        // them.
        person.bindValue(2, i % 50 == 0 ? QString() : pick(firstNames) + QLatin1Char(' ') + pick(lastNames));
        // Cuts the date out of the timestamp: 2021-03-07T09:05:02.040 becomes 2021-03-07.
        person.bindValue(3, chance(60) ? QVariant(created.left(10)) : QVariant());
        person.bindValue(4, chance(50) ? QVariant(pick(locations)) : QVariant());
        person.bindValue(5, statuses.isEmpty() ? QVariant() : QVariant(pick(statuses)));
        person.bindValue(6, chance(10) ? 1 : 0);
        person.bindValue(7, chance(40) ? QVariant(QStringLiteral("Notizen zu Person %1").arg(i + 1)) : QVariant());
        person.bindValue(8, created);
        person.bindValue(9, created);
        // Marks the first trashedPersons as deleted. They stay in the list, so events, goals and
        // notes can still point to them. Only these persons draw a deletion time, so another
        // trashedPersons value also shifts the draws that follow.
        person.bindValue(10, i < size.trashedPersons ? QVariant(timestamp(2026, 2026)) : QVariant());
        sql::run(person);
        reward("person_added", 25, created);
        if (!tags.isEmpty() && chance(30)) {
            // The count is drawn once, in the loop's first part, and lies between 1 and 3.
            for (int t = 0, count = 1 + static_cast<int>(random() % 3); t < count; ++t) {
                personTag.bindValue(0, id);
                personTag.bindValue(1, pick(tags));
                sql::run(personTag);
            }
        }
    }

    QSqlQuery rating = sql::prepare(db, QStringLiteral(
        "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)"));
    // Walks from the end of the list, away from the trashed persons at its front. With the
    // defaults, i runs from 0 to 7999 and reaches persons 9999 down to 2000. The minimum keeps the
    // index valid when there are fewer persons than ratings asked for.
    for (int i = 0; i < std::min<int>(size.ratedPersons, persons.size()); ++i) {
        // One time for all categories, as if the person had been rated in a single sitting.
        const QString at = timestamp(2020, 2026);
        for (const QString& category : categories) {
            rating.bindValue(0, uuid());
            rating.bindValue(1, persons.at(persons.size() - 1 - i));
            rating.bindValue(2, category);
            // Gives 0.0 to 10.0 in steps of a half: a draw of 13 becomes 6.5, the largest draw of
            // 20 becomes 10.0.
            rating.bindValue(3, static_cast<double>(random() % 21) / 2.0);
            rating.bindValue(4, at);
            rating.bindValue(5, at);
            sql::run(rating);
            reward("rating_saved", 8, at);
        }
    }

    QSqlQuery event = sql::prepare(db, QStringLiteral(
        "INSERT INTO events (id, person_id, type_id, happened_at, title, description, rating, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery eventTag = sql::prepare(db, QStringLiteral("INSERT OR IGNORE INTO event_tags (event_id, tag_id) VALUES (?, ?)"));
    // The test for persons protects pick. Without any person no events are written, whatever
    // size.events says.
    for (int i = 0; i < size.events && !persons.isEmpty(); ++i) {
        const QString id = uuid();
        const QString happened = timestamp(2019, 2026);
        event.bindValue(0, id);
        event.bindValue(1, pick(persons));
        // An empty type list ends the test early, before chance draws a number and before pick
        // could divide by zero.
        event.bindValue(2, types.isEmpty() || chance(10) ? QVariant() : QVariant(pick(types)));
        event.bindValue(3, happened);
        event.bindValue(4, QStringLiteral("Treffen %1").arg(i + 1));
        event.bindValue(5, chance(70) ? QVariant(QStringLiteral("Beschreibung des Treffens %1 mit ein paar Sätzen.").arg(i + 1)) : QVariant());
        // Stars from 1 to 5 for about ratedEventPercent of the events, otherwise NULL. At 20
        // percent that is roughly 20000 of 100000.
        event.bindValue(6, chance(size.ratedEventPercent) ? QVariant(1 + static_cast<int>(random() % 5)) : QVariant());
        event.bindValue(7, happened);
        sql::run(event);
        reward("timeline_added", 10, happened);
        if (!tags.isEmpty() && chance(size.taggedEventPercent)) {
            for (int t = 0, count = 1 + static_cast<int>(random() % 3); t < count; ++t) {
                eventTag.bindValue(0, id);
                eventTag.bindValue(1, pick(tags));
                sql::run(eventTag);
            }
        }
    }

    QSqlQuery goal = sql::prepare(db, QStringLiteral(
        "INSERT INTO lorvane_entries (id, title, description, category_id, status, priority, progress, person_id, created_at, completed_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery goalTag = sql::prepare(db, QStringLiteral("INSERT OR IGNORE INTO lorvane_tags (lorvane_id, tag_id) VALUES (?, ?)"));
    // Goal tags draw from their own sequence so the rest of the journal stays as it was.
    std::mt19937 goalTagRandom(20261216);
    const QStringList goalStatuses = {"Idee", "aktiv", "erreicht"};
    for (int i = 0; i < size.goals; ++i) {
        // Drawn once and kept, because progress and completion time must agree with it: "erreicht"
        // gets 100 and a completion time equal to the creation time, the other two get 0 and NULL.
        const QString status = pick(goalStatuses);
        const QString created = timestamp(2020, 2026);
        const QString goalId = uuid();
        goal.bindValue(0, goalId);
        goal.bindValue(1, QStringLiteral("Ziel %1").arg(i + 1));
        goal.bindValue(2, chance(50) ? QVariant(QStringLiteral("Beschreibung von Ziel %1").arg(i + 1)) : QVariant());
        goal.bindValue(3, goalCategories.isEmpty() || chance(20) ? QVariant() : QVariant(pick(goalCategories)));
        goal.bindValue(4, status);
        goal.bindValue(5, 1 + static_cast<int>(random() % 3));
        goal.bindValue(6, status == QStringLiteral("erreicht") ? 100 : 0);
        goal.bindValue(7, !persons.isEmpty() && chance(50) ? QVariant(pick(persons)) : QVariant());
        goal.bindValue(8, created);
        goal.bindValue(9, status == QStringLiteral("erreicht") ? QVariant(created) : QVariant());
        sql::run(goal);
        reward("lorvane_added", 12, created);
        // Spelled out by hand because chance and pick both draw from the main generator. Changing
        // taggedGoalPercent therefore leaves all other random values as they are.
        if (!tags.isEmpty() && static_cast<int>(goalTagRandom() % 100) < size.taggedGoalPercent) {
            for (int t = 0, count = 1 + static_cast<int>(goalTagRandom() % 3); t < count; ++t) {
                goalTag.bindValue(0, goalId);
                goalTag.bindValue(1, tags.at(static_cast<qsizetype>(goalTagRandom() % tags.size())));
                sql::run(goalTag);
            }
        }
    }

    QSqlQuery answer = sql::prepare(db, QStringLiteral(
        "INSERT INTO interview_answers (id, person_id, question_id, answer, rating, updated_at) VALUES (?, ?, ?, ?, ?, ?)"));
    // Starts at the front of the list, so the trashed persons are among those interviewed.
    for (int i = 0; i < std::min<int>(size.interviewedPersons, persons.size()); ++i) {
        const QString at = timestamp(2021, 2026);
        for (const QString& question : questions) {
            answer.bindValue(0, uuid());
            answer.bindValue(1, persons.at(i));
            answer.bindValue(2, question);
            answer.bindValue(3, chance(80) ? QStringLiteral("Antwort auf %1").arg(question) : QStringLiteral(""));
            answer.bindValue(4, chance(70) ? QVariant(1 + static_cast<int>(random() % 5)) : QVariant());
            answer.bindValue(5, at);
            sql::run(answer);
            reward("interview_saved", 5, at);
        }
    }

    QSqlQuery contactEnded = sql::prepare(db, QStringLiteral("UPDATE persons SET contact_ended = 1 WHERE id = ?"));
    // A step of 20 marks persons 0, 20, 40 and so on, 500 of 10000. The test for a positive step
    // turns the marking off at 0 and also keeps the loop from standing still. Nothing is drawn
    // here.
    for (int i = 0; size.contactEndedEvery > 0 && i < persons.size(); i += size.contactEndedEvery) {
        contactEnded.bindValue(0, persons.at(i));
        sql::run(contactEnded);
    }
    // Describes one note table. Both tables take the same columns, so a single loop can fill them.
    struct NoteTable {
        const char* table;
        int count;
        const char* action;
    };
    const NoteTable noteTables[] = {{"negative_events", size.negativeEvents, "negative_event_added"},
                                    {"personal_insiders", size.personalInsiders, "insider_added"}};
    for (const auto& [table, count, action] : noteTables) {
        // SQL parameters stand for values, not table names, so the name is put into the text. It
        // comes from the fixed array above.
        QSqlQuery note = sql::prepare(db, QStringLiteral(
            "INSERT INTO %1 (id, person_id, title, content, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(QString::fromUtf8(table)));
        for (int i = 0; i < count && !persons.isEmpty(); ++i) {
            const QString saved = timestamp(2021, 2026);
            note.bindValue(0, uuid());
            note.bindValue(1, pick(persons));
            note.bindValue(2, QStringLiteral("Eintrag %1").arg(i + 1));
            note.bindValue(3, QStringLiteral("Ein paar Sätze zu Eintrag %1.").arg(i + 1));
            note.bindValue(4, saved);
            note.bindValue(5, saved);
            sql::run(note);
            reward(action, 5, saved);
        }
    }
    // OR REPLACE also covers keys that already have a row. With notesEnabled off the notes are
    // still inserted and only these settings are left alone.
    if (size.notesEnabled) {
        for (const char* key : {"negative_events_enabled", "personal_insiders_enabled"})
            sql::exec(db, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, 'true')"), {QString::fromUtf8(key)});
    }

    // Pictures come last because they use up one draw per byte. That way their number and size do
    // not change any other random value in the journal.
    if (size.pictures > 0) {
        const QDir media(QDir(storage).filePath(QStringLiteral("media")));
        // Opening a file for writing does not create its folder.
        QDir().mkpath(media.path());
        QSqlQuery picture = sql::prepare(db, QStringLiteral("UPDATE persons SET profile_image = ? WHERE id = ?"));
        // May start uninitialized, since the loop overwrites every byte before each write.
        QByteArray bytes(size.pictureBytes, Qt::Uninitialized);
        for (int i = 0; i < std::min<int>(size.pictures, persons.size()); ++i) {
            // Random bytes: pictures do not compress, like real JPEG files.
            for (char& byte : bytes)
                byte = static_cast<char>(random() & 0xFF);
            const QString path = media.filePath(QStringLiteral("%1.jpg").arg(persons.at(i)));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw std::runtime_error("writing a picture failed");
            picture.bindValue(0, path);
            picture.bindValue(1, persons.at(i));
            sql::run(picture);
        }
    }
    transaction.commit();
    // Has to follow the commit, as a checkpoint cannot run inside the open write transaction. It
    // moves the log into the main database file and cuts the log to zero length.
    sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

} // namespace lorvane
