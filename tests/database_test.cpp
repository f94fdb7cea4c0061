/*
 * Exercises the journal database through its public calls, from creating a new folder to demo mode
 * and timestamp text. Each test that needs a journal builds its own TestStore, whose storage
 * folder and program folder are separate places, so old data can be laid down in one and looked
 * for in the other. The arrow operator reaches the database, while storagePath() and
 * programFolder() give paths for preparing and checking files directly. Files have to be in place
 * before the first call that opens the journal or asks for its storage root.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    // QFile creates a missing file but not its folders. WriteOnly also cuts an existing file to
    // nothing first, which the tests use to replace content.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file and an empty one both read as an empty array, so comparing with non-empty content
// also proves that the file is there.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void newFolderIsCreatedAndSeeded()
    {
        TestStore store;
        // Building the store must not create its folder yet; db() does that on first use.
        QVERIFY(!QFileInfo::exists(store.storagePath()));
        store->db();
        QVERIFY(QFileInfo(store.storagePath(QStringLiteral("lorvane.sqlite"))).isFile());
        // The version is written out here, so a schema change that raises it has to raise this
        // number too.
        QCOMPARE(store->databaseSchemaVersion(), 13);
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM rating_categories")).toInt(), 7);
        // SQLite keeps foreign_keys per connection, not in the file, so opening has to switch it
        // on each time. The WAL mode checked next is stored in the file.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    void legacyDatabaseIsCopiedAndLeftInPlace()
    {
        TestStore store;
        const QString legacy = QDir(store.programFolder()).filePath(QStringLiteral("data"));
        // These contents are markers, not SQLite data: storageRoot() has to copy files without
        // opening them, and db() is not called in this test.
        writeFile(legacy + QStringLiteral("/lorvane.sqlite"), "db");
        writeFile(legacy + QStringLiteral("/lorvane.sqlite-wal"), "wal");
        writeFile(legacy + QStringLiteral("/backups/sub/a.lorvanebackup"), "backup");

        store->storageRoot();
        QCOMPARE(readFile(store.storagePath(QStringLiteral("lorvane.sqlite"))), QByteArray("db"));
        QCOMPARE(readFile(store.storagePath(QStringLiteral("lorvane.sqlite-wal"))), QByteArray("wal"));
        QVERIFY(!QFileInfo::exists(store.storagePath(QStringLiteral("lorvane.sqlite-shm"))));
        QCOMPARE(readFile(store.storagePath(QStringLiteral("backups/sub/a.lorvanebackup"))), QByteArray("backup"));
        QVERIFY(QFileInfo::exists(legacy + QStringLiteral("/lorvane.sqlite")));

        // Existing files are never overwritten; a deleted one is copied again on the next call.
        writeFile(store.storagePath(QStringLiteral("lorvane.sqlite-wal")), "newer");
        // Only the main file goes while the changed -wal stays, which shows that each file is
        // judged by itself: the missing one is copied, the present one is kept.
        QFile::remove(store.storagePath(QStringLiteral("lorvane.sqlite")));
        store->storageRoot();
        QCOMPARE(readFile(store.storagePath(QStringLiteral("lorvane.sqlite-wal"))), QByteArray("newer"));
        QCOMPARE(readFile(store.storagePath(QStringLiteral("lorvane.sqlite"))), QByteArray("db"));
    }

    void existingMediaFolderIsNotMerged()
    {
        TestStore store;
        const QString legacy = QDir(store.programFolder()).filePath(QStringLiteral("data"));
        writeFile(legacy + QStringLiteral("/media/old.jpg"), "old");
        // Unlike the database files, the media folder counts as a whole: once it exists in the
        // storage folder, no old picture is added to it.
        writeFile(store.storagePath(QStringLiteral("media/new.jpg")), "new");
        store->storageRoot();
        QVERIFY(!QFileInfo::exists(store.storagePath(QStringLiteral("media/old.jpg"))));
        QVERIFY(QFileInfo::exists(store.storagePath(QStringLiteral("media/new.jpg"))));
    }

    void legacyDatabaseIsOpenedWhenPortableHasNone()
    {
        TestStore first;
        first->setSetting(QStringLiteral("marker"), QStringLiteral("legacy"));
        // In WAL mode the new setting may still sit in the -wal file. The checkpoint moves it into
        // the main file, the one file read and carried over below.
        sql::exec(first->db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QByteArray legacyBytes = readFile(first.storagePath(QStringLiteral("lorvane.sqlite")));

        TestStore second;
        writeFile(QDir(second.programFolder()).filePath(QStringLiteral("data/lorvane.sqlite")), legacyBytes);
        // setting() is the first call on this store, so it has to bring over the old file before
        // it opens the database.
        QCOMPARE(second->setting(QStringLiteral("marker")), std::optional<QString>(QStringLiteral("legacy")));
    }

    void fileThatIsNotADatabaseFailsAndCanBeRetried()
    {
        TestStore store;
        // The content must not be empty: SQLite takes a file of zero length for a new database and
        // would open it without an error.
        writeFile(store.storagePath(QStringLiteral("lorvane.sqlite")), QByteArray(4096, 'x'));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store->db());
        QVERIFY(!store->isOpen());
        QCOMPARE(readFile(store.storagePath(QStringLiteral("lorvane.sqlite"))), QByteArray(4096, 'x'));

        QFile::remove(store.storagePath(QStringLiteral("lorvane.sqlite")));
        store->db();
        QVERIFY(store->isOpen());
    }

    void settingsReplaceAndDelete()
    {
        TestStore store;
        store->db();
        // The spy starts after db(), so revisions announced while opening are not counted.
        QSignalSpy spy(&store.store(), &AppDatabase::revisionChanged);
        store->setSetting(QStringLiteral("k"), QStringLiteral("one"));
        store->setSetting(QStringLiteral("k"), QStringLiteral("two"));
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM settings WHERE key = 'k'")).toInt(), 1);
        QCOMPARE(store->setting(QStringLiteral("k")), std::optional<QString>(QStringLiteral("two")));

        store->deleteSetting(QStringLiteral("missing"));
        // Two writes and one delete make three signals: deleting a key that does not exist still
        // counts as a change, while the reads in between add none.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(store->revision(), spy.last().at(0).toInt());
        QCOMPARE(store->setting(QStringLiteral("missing")), std::nullopt);

        // Only the case differs between the two values, so a stored "TRUE" reads as off.
        store->setSetting(QStringLiteral("flag"), QStringLiteral("TRUE"));
        QVERIFY(!store->settingIsOn(QStringLiteral("flag")));
        store->setSetting(QStringLiteral("flag"), QStringLiteral("true"));
        QVERIFY(store->settingIsOn(QStringLiteral("flag")));
    }

    void demoModeSwitchesFilesOnce()
    {
        TestStore store;
        store->setSetting(QStringLiteral("marker"), QStringLiteral("journal"));
        const int before = store->revision();
        store->useDemoMode(true);
        // Asking for the mode already in use does nothing: two calls raise the revision by one,
        // not by two.
        store->useDemoMode(true);
        QCOMPARE(store->revision(), before + 1);
        QVERIFY(QFileInfo(store.storagePath(QStringLiteral("lorvane_demo.sqlite"))).isFile());
        QCOMPARE(store->setting(QStringLiteral("marker")), std::nullopt);
        // The demo file brings three persons of its own, while the journal has none, so the counts
        // show which file is open.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons")).toInt(), 3);

        store->useDemoMode(false);
        QCOMPARE(store->setting(QStringLiteral("marker")), std::optional<QString>(QStringLiteral("journal")));
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons")).toInt(), 0);

        // Demo mode is never stored: a restart opens the journal.
        store->useDemoMode(true);
        store.restart();
        QVERIFY(!store->demoMode());
        QCOMPARE(store->setting(QStringLiteral("marker")), std::optional<QString>(QStringLiteral("journal")));
    }

    void genericTableAndUpdateAcceptOnlySchemaNames()
    {
        TestStore store;
        const Rows statuses = store->table(QStringLiteral("statuses"));
        QCOMPARE(statuses.size(), 5);
        QCOMPARE(statuses.first().columns(), (QStringList{"id", "name", "color", "position"}));

        const QString id = statuses.first().value(u"id").toString();
        store->update(QStringLiteral("statuses"), id, {{QStringLiteral("name"), QStringLiteral("Neu")}, {QStringLiteral("color"), QVariant()}});
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT name FROM statuses WHERE id = ?"), {id}).toString(), QStringLiteral("Neu"));

        // sqlite_master exists in every SQLite database, so refusing it shows that names are
        // checked against the schema's own list and not by whether the query would work.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->table(QStringLiteral("sqlite_master")));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->table(QStringLiteral("statuses; DROP TABLE persons")));
        const int revision = store->revision();
        // One valid column stands beside the bad one. The call must fail as a whole, before
        // anything is written: the name stays "Neu" and the revision does not move.
        QVERIFY_THROWS_EXCEPTION(ArgumentError,
            store->update(QStringLiteral("statuses"), id, {{QStringLiteral("name"), QStringLiteral("x")}, {QStringLiteral("name = 'y' --"), 1}}));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->update(QStringLiteral("settings"), QStringLiteral("k"), {{QStringLiteral("value"), 1}}));
        QCOMPARE(store->revision(), revision);
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT name FROM statuses WHERE id = ?"), {id}).toString(), QStringLiteral("Neu"));
    }

    void timestampsCarryMicrosecondsOnlyWhenNotZero()
    {
        // QTime ends at milliseconds, so microseconds are passed separately and padded to three
        // digits: 123 ms and 7 µs give .123007, while 0 µs leaves .123.
        const QDateTime local(QDate(2025, 3, 7), QTime(21, 15, 4, 123), Qt::LocalTime);
        QCOMPARE(localTimestamp(timePointFromLocal(local)), QStringLiteral("2025-03-07T21:15:04.123"));
        QCOMPARE(localTimestamp(timePointFromLocal(local, 456)), QStringLiteral("2025-03-07T21:15:04.123456"));
        QCOMPARE(localTimestamp(timePointFromLocal(local, 7)), QStringLiteral("2025-03-07T21:15:04.123007"));
        const QDateTime whole(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
        QCOMPARE(localTimestamp(timePointFromLocal(whole)), QStringLiteral("2025-01-02T03:04:05.000"));
        QCOMPARE(datePart(QStringLiteral("2025-01-02T03:04:05.000")), QStringLiteral("2025-01-02"));
        // Text without a time part comes back unchanged.
        QCOMPARE(datePart(QStringLiteral("2025")), QStringLiteral("2025"));
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
