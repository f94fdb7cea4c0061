// The backup archive as other builds read it, automatic backups and their count.
#include "data/errors.h"
#include "support/test_store.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <zip.h>

using namespace lorvane;
using lorvane::test::Json;
using lorvane::test::TestStore;
using lorvane::test::ZipEntry;

namespace {

// The order counts: the layout test compares this list with the keys of the data object one by
// one. A table added to the backup has to be added here at the same position.
const QStringList backupTables = {
    "settings", "statuses", "tags", "persons", "person_tags", "rating_categories", "ratings",
    "event_types", "events", "lorvane_categories", "lorvane_entries", "achievements",
    "custom_fields", "custom_field_values", "saved_filters", "event_tags", "lorvane_tags",
    "interview_questions", "interview_answers", "activity_log", "store_purchases",
    "personal_insiders", "negative_events",
};

// Makes parent folders on demand and replaces old content. A QVERIFY that fails in here leaves
// only this function, not the test that called it.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, so a comparison with expected content simply fails.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the archive, because the places of backup.json and manifest.json are checked
// as well.
QStringList names(const QList<ZipEntry>& entries)
{
    QStringList result;
    for (const ZipEntry& entry : entries)
        result.append(entry.name);
    return result;
}

// The keys come in the order the parsed object holds them, which lets the tests check column order
// and not just presence.
QStringList keys(const Json& object)
{
    QStringList result;
    for (const auto& item : object.items())
        result.append(QString::fromStdString(item.key()));
    return result;
}

// Hidden files are listed too, so a temporary file with a leading dot cannot go unnoticed.
// Subfolders are left out, and a folder that does not exist gives an empty list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// ReadWrite is used because setFileTime() needs an open file and WriteOnly would empty it. Call
// this after writeFile(), since writing sets the time anew.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

// Exports from a TestStore and reads the archives back with readZip(), so layout, order and bytes
// are checked without the restore. Each test has its own store, whose fixed time makes file names
// and createdAt predictable.
class BackupTest : public QObject {
    Q_OBJECT

private slots:
    void emptyJournalArchiveHasTheFixedLayout()
    {
        TestStore store;
        const QString written = store->exportBackup();

        const qint64 millis = test::defaultTestTime().toMSecsSinceEpoch();
        QCOMPARE(written, store.storagePath(QStringLiteral("backups/lorvane_%1.lorvanebackup").arg(millis)));
        // The archive must be the only file here, hidden ones included, so no temporary file was
        // left.
        QCOMPARE(filesIn(store.storagePath(QStringLiteral("backups"))), QStringList{QFileInfo(written).fileName()});

        const QList<ZipEntry> entries = test::readZip(written);
        QCOMPARE(names(entries), (QStringList{"backup.json", "manifest.json"}));
        // 0644 is the Unix file mode. Zip keeps it in the upper 16 bits of the external
        // attributes, hence the shift, and it has this meaning only if the entry names Unix as its
        // system.
        for (const ZipEntry& entry : entries) {
            QCOMPARE(entry.method, ZIP_CM_DEFLATE);
            QCOMPARE(entry.system, quint8(ZIP_OPSYS_UNIX));
            QCOMPARE(entry.attributes, 0644u << 16);
        }

        const QByteArray dataBytes = entries.at(0).bytes;
        const Json data = Json::parse(dataBytes.toStdString());
        QCOMPARE(QByteArray::fromStdString(data.dump()), dataBytes);  // compact, key order kept
        QCOMPARE(keys(data), (QStringList{"backupVersion", "createdAt", "schemaVersion", "data"}));
        QCOMPARE(data["backupVersion"].get<int>(), 2);
        // The time carries milliseconds but no time zone.
        QCOMPARE(data["createdAt"].get<std::string>(), std::string("2026-03-07T21:15:04.123"));
        QCOMPARE(data["schemaVersion"].get<int>(), 13);
        QCOMPARE(keys(data["data"]), backupTables);
        for (const QString& table : backupTables)
            QVERIFY2(data["data"][table.toStdString()].is_array(), qPrintable(table));
        // Only tables that start without rows are listed. Others are filled when a journal is
        // created, such as interview_questions with its 50 rows.
        for (const char* table : {"persons", "events", "ratings", "negative_events", "personal_insiders", "achievements"})
            QVERIFY2(data["data"][table].empty(), table);
        QCOMPARE(int(data["data"]["interview_questions"].size()), 50);

        const Json manifest = Json::parse(entries.at(1).bytes.toStdString());
        QCOMPARE(QByteArray::fromStdString(manifest.dump()), entries.at(1).bytes);
        QCOMPARE(keys(manifest), (QStringList{"checksum", "algorithm", "media"}));
        // Taken over the unpacked bytes of backup.json exactly as stored, so even different
        // spacing would break it.
        QCOMPARE(QString::fromStdString(manifest["checksum"].get<std::string>()), test::sha256Hex(dataBytes));
        QCOMPARE(manifest["algorithm"].get<std::string>(), std::string("SHA-256"));
        // Without pictures the list is still written, as an empty array.
        QVERIFY(manifest["media"].is_array() && manifest["media"].empty());
    }

    void rowsKeepColumnOrderAndValueTypes()
    {
        TestStore store;
        // Plain SQL sets the exact values, among them quotes, a backslash, a line break and
        // characters beyond ASCII, which must survive the JSON escaping. Columns not named here,
        // such as met_at, still have to appear as keys.
        test::execSql(store.store(), QStringLiteral(
            "INSERT INTO persons (id, alias, name, location, favorite, notes, created_at, updated_at) "
            "VALUES ('p1', '_anonymous_p1', 'Anna \"Ä\" \\ ☃', NULL, 1, 'line\nbreak', 't1', 't2')"));
        // The category id is taken from the rows the journal already has, so the rating refers to
        // an existing category.
        test::execSql(store.store(), QStringLiteral(
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) "
            "SELECT 'r1', 'p1', id, 4.0, 't', 't' FROM rating_categories ORDER BY position LIMIT 1"));
        test::execSql(store.store(), QStringLiteral("UPDATE rating_categories SET weight = 2.5 WHERE position = 0"));

        const QByteArray dataBytes = test::readZip(store->exportBackup()).at(0).bytes;
        // Looks at the raw bytes because the written form matters: a real number that happens to
        // be whole keeps its decimal, 4.0 and not 4.
        QVERIFY(dataBytes.contains("\"value\":4.0,"));
        QVERIFY(dataBytes.contains("\"weight\":2.5,"));
        QVERIFY(dataBytes.contains("\"min_value\":0.0,"));
        const Json data = Json::parse(dataBytes.toStdString());
        const Json& person = data["data"]["persons"][0];
        QCOMPARE(keys(person), (QStringList{"id", "alias", "name", "profile_image", "met_at", "location", "status_id",
                                            "favorite", "notes", "created_at", "updated_at", "deleted_at", "contact_ended"}));
        QCOMPARE(QString::fromStdString(person["name"].get<std::string>()), QStringLiteral("Anna \"Ä\" \\ ☃"));
        // A NULL column is written as null and not dropped, and favorite stays the integer 1
        // instead of becoming true.
        QVERIFY(person["location"].is_null());
        QVERIFY(person["favorite"].is_number_integer());
        QCOMPARE(person["notes"].get<std::string>(), std::string("line\nbreak"));
        QVERIFY(data["data"]["ratings"][0]["value"].is_number_float());
    }

    void picturesAreStoredUnderMediaWithTheirChecksums()
    {
        TestStore store;
        // The length of 26 takes in the closing zero byte after the 25 bytes of the literal, so a
        // picture containing a zero byte is covered.
        const QByteArray jpeg("\xff\xd8\xff\xe0 not really a picture", 26);
        // 300004 bytes with an ending of their own, so a picture cut off early would be noticed.
        const QByteArray png = QByteArray(300000, 'x') + "tail";
        writeFile(store.storagePath(QStringLiteral("media/3f2a.jpg")), jpeg);
        writeFile(store.storagePath(QStringLiteral("media/sub/x.png")), png);

        const QList<ZipEntry> entries = test::readZip(store->exportBackup());
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.first().name, QStringLiteral("backup.json"));
        QCOMPARE(entries.last().name, QStringLiteral("manifest.json"));
        // Collected by name because the test leaves the order of the two pictures open. The loop
        // over the manifest then takes the order from the entries.
        QHash<QString, QByteArray> pictures;
        for (const ZipEntry& entry : entries.mid(1, 2)) {
            QCOMPARE(entry.method, ZIP_CM_DEFLATE);
            QCOMPARE(entry.attributes, 0644u << 16);
            pictures.insert(entry.name, entry.bytes);
        }
        QCOMPARE(pictures.value(QStringLiteral("media/3f2a.jpg")), jpeg);
        QCOMPARE(pictures.value(QStringLiteral("media/sub/x.png")), png);

        const Json manifest = Json::parse(entries.last().bytes.toStdString());
        QCOMPARE(int(manifest["media"].size()), 2);
        // Entry 0 is backup.json, so manifest item 0 belongs to entry 1 and item 1 to entry 2.
        for (int index = 0; index < 2; ++index) {
            const Json& item = manifest["media"][size_t(index)];
            QCOMPARE(keys(item), (QStringList{"path", "size", "checksum"}));
            const QString path = QString::fromStdString(item["path"].get<std::string>());
            QCOMPARE(path, entries.at(index + 1).name);  // in the order of the entries
            QCOMPARE(item["size"].get<qint64>(), qint64(pictures.value(path).size()));
            QCOMPARE(QString::fromStdString(item["checksum"].get<std::string>()), test::sha256Hex(pictures.value(path)));
        }
    }

    void exportToAChosenPathStillCreatesTheBackupsFolder()
    {
        TestStore store;
        // Neither of the two folders exists yet, so the export has to create both.
        const QString target = QDir(store.programFolder()).filePath(QStringLiteral("elsewhere/deeper/mine.lorvanebackup"));
        QCOMPARE(store->exportBackup(false, target), target);
        QVERIFY(QFileInfo(target).isFile());
        QVERIFY(QFileInfo(store.storagePath(QStringLiteral("backups"))).isDir());
        QVERIFY(filesIn(store.storagePath(QStringLiteral("backups"))).isEmpty());
    }

    // A picture that changes while it is zipped fails the export; the target keeps what it
    // held before and no temporary file stays behind.
    void failedExportLeavesNoPartialArchive()
    {
        TestStore store;
        const QString target = store.storagePath(QStringLiteral("backups/mine.lorvanebackup"));
        writeFile(target, "the previous backup");
        writeFile(store.storagePath(QStringLiteral("media/a.jpg")), QByteArray(100000, 'a'));
        writeFile(store.storagePath(QStringLiteral("media/b.jpg")), QByteArray(100000, 'b'));

        const BackupExport job = store->backupExport(false, target);
        bool grown = false;
        // Acts on the first report that shows progress. Both pictures grow from 100000 to 100004
        // bytes, since the test does not know which one is read last. The flag keeps later reports
        // from appending again.
        const WorkProgress growPictures = [&](qint64 done, qint64) {
            if (done > 0 && !grown) {
                grown = true;
                for (const char* name : {"media/a.jpg", "media/b.jpg"}) {
                    QFile file(store.storagePath(QString::fromLatin1(name)));
                    QVERIFY(file.open(QIODevice::Append));
                    file.write("more");
                }
            }
        };
        QVERIFY_THROWS_EXCEPTION(FileSystemError, AppDatabase::writeBackup(job, growPictures));
        QCOMPARE(readFile(target), QByteArray("the previous backup"));
        QCOMPARE(filesIn(store.storagePath(QStringLiteral("backups"))), QStringList{"mine.lorvanebackup"});
    }

    // The rows go straight into the archive: at no moment of an export does anything but the
    // archive being written lie in the backups folder or beside the target.
    void exportWritesNoPlainCopyOfTheJournal()
    {
        TestStore store;
        store->savePerson({{QStringLiteral("name"), QStringLiteral("Anna")}});
        writeFile(store.storagePath(QStringLiteral("media/a.jpg")), QByteArray(300000, 'a'));
        const QString target = QDir(store.programFolder()).filePath(QStringLiteral("elsewhere/mine.lorvanebackup"));
        const BackupExport job = store->backupExport(false, target);
        QStringList seen;
        // Each report takes a listing of both folders, so files that exist only during the export
        // can be caught as well.
        AppDatabase::writeBackup(job, [&](qint64, qint64) {
            seen += filesIn(store.storagePath(QStringLiteral("backups")));
            seen += filesIn(QFileInfo(target).absolutePath());
        });
        // Compares only the beginning, because the archive may carry an extra ending while it is
        // being written.
        for (const QString& name : std::as_const(seen))
            QVERIFY2(name.startsWith(QStringLiteral("mine.lorvanebackup")), qPrintable(name));
        QVERIFY(test::readZip(target).at(0).bytes.contains("\"name\":\"Anna\""));
    }

    // What exports cut short by a crash left in the backups folder is removed when the journal
    // opens; everything else there stays.
    void leftoversOfInterruptedExportsGoAtStart()
    {
        TestStore store;
        const QDir folder(store.storagePath(QStringLiteral("backups")));
        // Two patterns are covered: backup- with six characters and .json.part, and a backup name
        // followed by a dot and six characters.
        const QStringList leftovers = {"backup-a1B2c3.json.part", "lorvane_1772914504123.lorvanebackup.Ab3dE9",
                                       "auto_1772914504123.lorvanebackup.zZ9yY8"};
        // Near misses of the second pattern: bak has three characters and toolong has seven. The
        // list must stay in name order, because filesIn() returns its result sorted.
        const QStringList kept = {"auto_1772914504123.lorvanebackup", "my own.lorvanebackup", "notes.txt",
                                  "old.lorvanebackup.bak", "x.lorvanebackup.toolong"};
        for (const QString& name : leftovers + kept)
            writeFile(folder.filePath(name), "{\"data\":{\"settings\":[{\"key\":\"pin_hash\"}]}}");
        // The clean-up belongs to opening the journal, so db() is called before the folder is
        // looked at.
        store.restart();
        store->db();
        QCOMPARE(filesIn(folder.path()), kept);
    }

    void exportInAWorkerMatchesTheDirectExport()
    {
        TestStore store;
        test::execSql(store.store(), QStringLiteral(
            "INSERT INTO persons (id, name, created_at, updated_at) VALUES ('p1', 'Anna', 't', 't')"));
        writeFile(store.storagePath(QStringLiteral("media/a.jpg")), "picture");
        // The archive lies outside the media folder, so it is not packed into the second export as
        // a picture.
        const QString direct = store->exportBackup(false, store.storagePath(QStringLiteral("direct.lorvanebackup")));

        const BackupExport job = store->backupExport(false, store.storagePath(QStringLiteral("worker.lorvanebackup")));
        QList<qint64> reported;
        // writeBackup() is static and gets a copy of the job, so the worker is not handed the
        // store. The list is captured by reference and read only after waitForFinished(), so the
        // two threads do not use it at once.
        QFuture<QString> future = QtConcurrent::run([job, &reported] {
            return AppDatabase::writeBackup(job, [&reported](qint64 done, qint64) { reported.append(done); });
        });
        future.waitForFinished();
        const QList<ZipEntry> fromWorker = test::readZip(future.result());
        const QList<ZipEntry> fromDirect = test::readZip(direct);
        QCOMPARE(names(fromWorker), names(fromDirect));
        // Even backup.json with its createdAt must be equal, as both exports see the same fixed
        // time.
        for (qsizetype index = 0; index < fromWorker.size(); ++index)
            QCOMPARE(fromWorker.at(index).bytes, fromDirect.at(index).bytes);
        QVERIFY(!reported.isEmpty());
        // Progress may repeat a value but must not go back.
        QVERIFY(std::is_sorted(reported.cbegin(), reported.cend()));
    }

    void automaticBackupsArePrunedToTheTenNewest()
    {
        TestStore store;
        store->setSetting(QStringLiteral("automatic_backups"), QStringLiteral("true"));
        const QString folder = store.storagePath(QStringLiteral("backups"));
        const QDateTime base = test::defaultTestTime().addDays(-30);
        // Eleven older automatic backups, named so that name order differs from age order.
        for (int index = 0; index < 11; ++index) {
            // Index 0 is the oldest and becomes auto_1000, index 10 is the newest and becomes
            // auto_990, each one minute after the last.
            const QString path = QDir(folder).filePath(QStringLiteral("auto_%1.lorvanebackup").arg(1000 - index));
            writeFile(path, "old");
            setModified(path, base.addSecs(index * 60));
        }
        // This file and auto_notes.txt are older than all the automatic backups and must stay all
        // the same: one lacks the auto_ prefix, the other the backup ending.
        const QString manual = QDir(folder).filePath(QStringLiteral("lorvane_1.lorvanebackup"));
        writeFile(manual, "manual");
        setModified(manual, base.addDays(-1));
        writeFile(QDir(folder).filePath(QStringLiteral("auto_notes.txt")), "not a backup");
        setModified(QDir(folder).filePath(QStringLiteral("auto_notes.txt")), base.addDays(-1));

        const std::optional<QString> written = store->automaticBackup();
        QVERIFY(written);
        QVERIFY(QFileInfo(*written).fileName().startsWith(QStringLiteral("auto_")));

        QStringList expected;
        // Eleven old backups and the new one make twelve, and ten may stay. So indexes 0 and 1,
        // auto_1000 and auto_999, go, and nine old ones remain beside the new one.
        for (int index = 2; index < 11; ++index)
            expected.append(QStringLiteral("auto_%1.lorvanebackup").arg(1000 - index));
        expected << QFileInfo(*written).fileName() << "auto_notes.txt" << "lorvane_1.lorvanebackup";
        expected.sort();
        QCOMPARE(filesIn(folder), expected);
    }

    // The null string stands for a setting that was never stored, which must behave like false.
    void automaticBackupIsOffUnlessSwitchedOn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("missing") << QString();
        QTest::newRow("false") << QStringLiteral("false");
        QTest::newRow("TRUE") << QStringLiteral("TRUE");
    }
    void automaticBackupIsOffUnlessSwitchedOn()
    {
        QFETCH(QString, value);
        TestStore store;
        if (!value.isNull())
            store->setSetting(QStringLiteral("automatic_backups"), value);
        // Both calls return nothing when the setting is off, and neither may create the backups
        // folder on the way.
        QVERIFY(!store->automaticBackupExport());
        QVERIFY(!store->automaticBackup());
        QVERIFY(!QFileInfo::exists(store.storagePath(QStringLiteral("backups"))));
    }

    void backupCountCountsBackupFilesOnly()
    {
        TestStore store;
        // No export has run yet, so there is nothing to count and the result is zero, not an
        // error.
        QCOMPARE(store->_backupCount(), 0);
        // Both exports see the same fixed time, so their names must differ in more than the number
        // for two files to result.
        store->exportBackup();
        store->exportBackup(true);
        const QString folder = store.storagePath(QStringLiteral("backups"));
        writeFile(QDir(folder).filePath(QStringLiteral("my own.lorvanebackup")), "x");
        writeFile(QDir(folder).filePath(QStringLiteral("notes.txt")), "x");
        writeFile(QDir(folder).filePath(QStringLiteral("half.lorvanebackup.part")), "x");
        writeFile(QDir(folder).filePath(QStringLiteral("sub/deep.lorvanebackup")), "x");
        // The two exports and my own.lorvanebackup make 3, so the prefix does not matter. The text
        // file, the name ending in .part and the file in the subfolder are not counted.
        QCOMPARE(store->_backupCount(), 3);
    }
};

// Nothing here shows a widget, so the core application object this macro creates is enough.
QTEST_GUILESS_MAIN(BackupTest)
#include "backup_test.moc"
