/*
 * Fills a journal with rows and picture files, and captures the state of a store in a form that
 * can be compared. A test calls fillJournal(), takes a Snapshot before the action it examines and
 * passes it to verifyUnchanged(), which takes a second one and compares the two. The order
 * matters: a snapshot taken after the action would have nothing to prove. messageOf() covers
 * actions that are expected to fail, turning the error into its text.
 */
#pragma once

// A small, complete journal and what the backup and restore tests compare before and after.
#include "data/app_database.h"
#include "data/errors.h"
#include "support/test_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <functional>

namespace lorvane::test {

// journalRows() reads exactly these tables in this order, so a change in a table not named here
// goes unnoticed. One example is ranking_snapshots, which fillJournal() fills but this list leaves
// out.
inline const QStringList backupTables = {
    "settings", "statuses", "tags", "persons", "person_tags", "rating_categories", "ratings",
    "event_types", "events", "lorvane_categories", "lorvane_entries", "achievements",
    "custom_fields", "custom_field_values", "saved_filters", "event_tags", "lorvane_tags",
    "interview_questions", "interview_answers", "activity_log", "store_purchases",
    "personal_insiders", "negative_events",
};

// A failed check returns from this function only, so the caller carries on although the test is
// already marked as failed.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every row of every backup table, in storage order, as text.
inline QStringList journalRows(AppDatabase& store)
{
    QStringList rows;
    for (const QString& table : backupTables) {
        for (const Row& row : store.table(table)) {
            QStringList cells;
            for (qsizetype index = 0; index < row.size(); ++index) {
                const QVariant value = row.values().at(index);
                // The type name is part of the text, so a number 1 and a text "1" differ. NULL
                // carries no type, which sets it apart from an empty string and from the text
                // "NULL".
                cells.append(row.columns().at(index) + QLatin1Char('=')
                             + (value.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString()));
            }
            rows.append(table + QLatin1Char(' ') + cells.join(u'|'));
        }
    }
    return rows;
}

// Every file below a folder: relative path -> bytes.
inline QMap<QString, QByteArray> folderFiles(const QString& folder)
{
    // A folder that does not exist gives an empty map, the same as a folder without files.
    QMap<QString, QByteArray> files;
    QDirIterator iterator(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
        const QString path = iterator.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

// A small but complete journal: pictures (one in a subfolder), a trashed person, real values,
// a PIN, and rows in the newer tables.
inline void fillJournal(TestStore& store)
{
    AppDatabase& db = store.store();
    const QString media = store.storagePath(QStringLiteral("media"));
    // The length is given explicitly: two bytes, a space and four letters make 7.
    writeFile(media + QStringLiteral("/p1.jpg"), QByteArray("\xff\xd8 anna", 7));
    writeFile(media + QStringLiteral("/sub/p2.png"), QByteArray(70000, 'b'));
    // The status id is taken from the first status by position, so no id is fixed here; without
    // any status the statement would insert no person. The picture is stored as a full path with
    // the platform's separators. The persons come first because the later rows refer to them.
    test::execSql(db, QStringLiteral(
        "INSERT INTO persons (id, alias, name, profile_image, location, status_id, favorite, created_at, updated_at) "
        "SELECT 'p1', '_anonymous_p1', 'Anna', ?, 'Berlin', id, 1, '2026-01-01T10:00:00.000', '2026-01-02T10:00:00.000' "
        "FROM statuses ORDER BY position LIMIT 1"), {QDir::toNativeSeparators(QDir(media).filePath(QStringLiteral("p1.jpg")))});
    test::execSql(db, QStringLiteral(
        "INSERT INTO persons (id, alias, name, created_at, updated_at, deleted_at) "
        "VALUES ('p2', '_anonymous_p2', 'Bea', 't', 't', '2026-02-01T00:00:00.000')"));
    // One rating per category. Dividing by 2.0 instead of 2 keeps the half: position 1 gives 4.0 +
    // 0.5 = 4.5. The ids are built from the position, so positions have to be distinct.
    test::execSql(db, QStringLiteral(
        "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) "
        "SELECT 'r' || position, 'p1', id, 4.0 + position / 2.0, 't', 't' FROM rating_categories"));
    test::execSql(db, QStringLiteral(
        "INSERT INTO events (id, person_id, type_id, happened_at, title, rating, created_at) "
        "SELECT 'e1', 'p1', id, '2026-01-05T20:00:00.000', 'Kino', 5, 't' FROM event_types ORDER BY position LIMIT 1"));
    test::execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'witzig')"));
    // Both link tables refer to t1, so the tag has to be inserted before them.
    test::execSql(db, QStringLiteral("INSERT INTO event_tags (event_id, tag_id) VALUES ('e1', 't1')"));
    test::execSql(db, QStringLiteral("INSERT INTO person_tags (person_id, tag_id) VALUES ('p1', 't1')"));
    test::execSql(db, QStringLiteral(
        "INSERT INTO interview_answers (id, person_id, question_id, answer, rating, updated_at) "
        "VALUES ('a1', 'p1', 'interview_01', 'Ja', 4, 't')"));
    test::execSql(db, QStringLiteral(
        "INSERT INTO negative_events (id, person_id, title, content, created_at, updated_at) VALUES ('n1', 'p1', 'x', 'y', 't', 't')"));
    test::execSql(db, QStringLiteral(
        "INSERT INTO personal_insiders (id, person_id, title, content, created_at, updated_at) VALUES ('i1', 'p1', 'x', 'y', 't', 't')"));
    test::execSql(db, QStringLiteral(
        "INSERT INTO ranking_snapshots (snapshot_date, person_id, rank, score) VALUES ('2026-01-01', 'p1', 1, 4.5)"));
    // Both values are ordinary settings rows, so the comparison of the settings table covers them.
    db.setSetting(QStringLiteral("pin_salt"), QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA=="));
    db.setSetting(QStringLiteral("pin_hash"), QStringLiteral("aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g="));
}

// The state of a store at one moment. Pictures are held with their content, backups only by name,
// so a changed backup under the same name would not be noticed.
struct Snapshot {
    QStringList rows;
    QMap<QString, QByteArray> pictures;
    QStringList backups;
    QStringList storage;

    static Snapshot of(TestStore& store)
    {
        // The values are assigned by position and must follow the order of the fields. The last
        // two have the same type, so swapping them would still compile.
        return {journalRows(store.store()), folderFiles(store.storagePath(QStringLiteral("media"))),
                QDir(store.storagePath(QStringLiteral("backups"))).entryList(QDir::Files),
                QDir(store.storagePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)};
    }
};

// Rows, pictures and storage folder as they were; the backups folder too, apart from the safety
// backup a restore writes once the archive passed the verification.
inline void verifyUnchanged(TestStore& store, const Snapshot& before, int safetyBackups = 0)
{
    const Snapshot after = Snapshot::of(store);
    QCOMPARE(after.rows, before.rows);
    QCOMPARE(after.pictures, before.pictures);
    // With two backups before and safetyBackups at 1 there must be three now. As the old names are
    // then looked up one by one, the extra file can only be a new one.
    QCOMPARE(after.backups.size(), before.backups.size() + safetyBackups);
    for (const QString& backup : before.backups)
        QVERIFY(after.backups.contains(backup));
    QCOMPARE(after.storage, before.storage);  // no scratch files left behind
}

// Returns an empty text when the action goes through, so comparing with a real message also proves
// that it failed. Exceptions other than LorvaneError pass through to the caller.
inline QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LorvaneError& failure) {
        return failure.message();
    }
    return QString();
}

} // namespace lorvane::test
