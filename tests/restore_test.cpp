// Verifying and restoring backup archives.
#include "data/errors.h"
#include "support/backup_fixture.h"
#include "support/test_store.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace lorvane;
using lorvane::test::Json;
using lorvane::test::TestStore;
using lorvane::test::ZipEntry;
using namespace lorvane::test;

namespace {

using Edit = std::function<void(Json& data, Json& manifest, QList<ZipEntry>& others)>;

} // namespace

// initTestCase exports one archive from a filled journal, and the tests derive damaged, older or
// unusual variants from it through edited(). Each test restores into a TestStore of its own, so
// the tests do not depend on each other's order.
class RestoreTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so the archives of different tests share this folder and
    // need names that do not clash.
    QTemporaryDir m_scratch;
    QString m_archive;  // made once from fillJournal()

    // Writes a changed copy of m_archive and returns its path; the same name gives the same path.
    // With keepChecksum false the edited data still passes the checksum test, so the check behind
    // it is reached. With true the old checksum stays, and the edit itself is what gets noticed.
    QString edited(const QString& name, const Edit& edit, bool keepChecksum = false)
    {
        const QString path = m_scratch.filePath(name + QStringLiteral(".lorvanebackup"));
        test::rewriteBackup(m_archive, path, edit, keepChecksum);
        return path;
    }

private slots:
    // Qt Test runs this once before the other tests. The source journal is gone afterwards; only
    // the exported archive is kept.
    void initTestCase()
    {
        TestStore source;
        fillJournal(source);
        m_archive = source->exportBackup(false, m_scratch.filePath(QStringLiteral("source.lorvanebackup")));
    }

    void inspectionTellsWhatTheArchiveHolds()
    {
        TestStore store;
        const BackupInfo info = store->inspectBackup(m_archive);
        QCOMPARE(info.createdAt, std::optional(test::defaultTestTime()));
        QCOMPARE(info.schemaVersion, 13);
        QCOMPARE(info.mediaCount, 2);
        // The data document is the first entry of the archive, which the other tests rely on as
        // well.
        const Json data = Json::parse(test::readZip(m_archive).at(0).bytes.toStdString());
        qint64 rows = 0;
        // The record count is the sum of the lengths of the table arrays, not the number of
        // tables.
        for (const auto& table : data["data"].items())
            rows += qint64(table.value().size());
        QCOMPARE(info.recordCount, rows);

        // Inspection tolerates absent details: no createdAt gives an empty optional and no
        // schemaVersion gives 0. The unknown table "extra" is still counted, so its three elements
        // raise the total to rows + 3.
        const QString bare = edited(QStringLiteral("bare"), [](Json& data, Json&, QList<ZipEntry>&) {
            data.erase("createdAt");
            data.erase("schemaVersion");
            data["data"]["extra"] = Json::array({1, 2, 3});
        });
        const BackupInfo bareInfo = store->inspectBackup(bare);
        QVERIFY(!bareInfo.createdAt);
        QCOMPARE(bareInfo.schemaVersion, 0);
        QCOMPARE(bareInfo.recordCount, rows + 3);
    }

    // Every defect is found before anything changes: no safety backup, same rows, same pictures.
    void defectiveArchivesChangeNothing_data()
    {
        // The messages are compared word for word, so a row also fixes which check answers first
        // when an archive has more than one defect.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("keepChecksum");
        QTest::addColumn<QString>("message");

        // "Anna" becomes "Anne" while the old checksum stays, so the JSON is valid and only the
        // checksum gives the edit away.
        QTest::newRow("one character edited") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"]["persons"][0]["name"] = "Anne";
        }) << true << "Die Backup-Prüfsumme stimmt nicht.";
        QTest::newRow("version 3") << Edit([](Json& data, Json&, QList<ZipEntry>&) { data["backupVersion"] = 3; })
                                   << false << "Diese Backup-Version wird nicht unterstützt.";
        // The text "2" is not converted to the supported number 2.
        QTest::newRow("version as text") << Edit([](Json& data, Json&, QList<ZipEntry>&) { data["backupVersion"] = "2"; })
                                         << false << "Diese Backup-Version wird nicht unterstützt.";
        QTest::newRow("data not an object") << Edit([](Json& data, Json&, QList<ZipEntry>&) { data["data"] = Json::array(); })
                                            << false << "Die Sicherung enthält keine lesbaren Daten.";
        // Version 2 must bring its media list; version 1 may lack it, as olderArchivesAreCompleted
        // shows.
        QTest::newRow("version 2 without media list") << Edit([](Json&, Json& manifest, QList<ZipEntry>&) {
            manifest.erase("media");
        }) << false << "Die Medienprüfung fehlt im Backup.";
        // Which tables must be present depends on the schema: negative_events is required at 13
        // but may be absent at 12, whereas persons is required at 12 too.
        QTest::newRow("schema 13 without negative_events") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"].erase("negative_events");
        }) << false << "Die Tabelle „negative_events“ fehlt im Backup.";
        QTest::newRow("schema 12 without persons") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["schemaVersion"] = 12;
            data["data"].erase("persons");
        }) << false << "Die Tabelle „persons“ fehlt im Backup.";
        // The row also gets a column this journal does not know. The expected message shows that
        // the schema is judged before the columns, so the user is told to update rather than that
        // the archive is damaged.
        QTest::newRow("schema of a newer build") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["schemaVersion"] = 14;
            data["data"]["persons"][0]["first_kiss_at"] = "Bar";
        }) << false << "Dieses Backup stammt aus einer neueren Version von Lorvane. Aktualisiere Lorvane, um es wiederherzustellen.";
        // A table of the wrong JSON type is reported like a missing one.
        QTest::newRow("table not an array") << Edit([](Json& data, Json&, QList<ZipEntry>&) { data["data"]["tags"] = Json::object(); })
                                            << false << "Die Tabelle „tags“ fehlt im Backup.";
        // One byte is overwritten and the size stays the same, so the size alone could not reveal
        // the damage.
        QTest::newRow("damaged picture") << Edit([](Json&, Json&, QList<ZipEntry>& others) {
            others[0].bytes[3] = 'X';
        }) << false << "Eine Mediendatei im Backup ist beschädigt.";
        // The manifest still lists the removed picture, so the list must be checked against the
        // entries and not just the other way round.
        QTest::newRow("listed picture missing") << Edit([](Json&, Json&, QList<ZipEntry>& others) { others.removeFirst(); })
                                                << false << "Eine Mediendatei im Backup ist beschädigt.";
        QTest::newRow("media element without checksum") << Edit([](Json&, Json& manifest, QList<ZipEntry>&) {
            manifest["media"][0].erase("checksum");
        }) << false << "Eine Mediendatei im Backup ist beschädigt.";
        // Covers parent steps, an absolute path behind the prefix, a drive letter, backslashes as
        // separators and a reserved Windows device name. They are refused on every platform, so an
        // archive is not accepted on one system and rejected on another.
        for (const char* name : {"media/../../escaped.txt", "media//etc/passwd", "media/sub/../../x", "media/C:/x.jpg",
                                 "media/..\\..\\x.jpg", "media/con.jpg"}) {
            // name is captured by value because the edit runs long after the loop has ended; the
            // string literal it points to stays valid.
            QTest::addRow("picture named %s", name) << Edit([name](Json&, Json&, QList<ZipEntry>& others) {
                others.append({QString::fromUtf8(name), "evil"});
            }) << false << "Das Backup ist beschädigt: Ein Bildname zeigt aus dem Medienordner heraus.";
        }
        // Column names cannot be bound as SQL parameters, so a name the table does not have must
        // be refused before it can become part of a statement.
        QTest::newRow("SQL in a column name") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"]["persons"][0]["name\" TEXT); DROP TABLE persons; --"] = "x";
        }) << false << "Das Backup ist beschädigt: Die Tabelle „persons“ enthält eine unbekannte Spalte.";
        QTest::newRow("row not an object") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"]["tags"].push_back("t2");
        }) << false << "Das Backup ist beschädigt: Die Tabelle „tags“ enthält einen ungültigen Datensatz.";
        // A column takes a single value; an array or object has no place in it.
        QTest::newRow("nested value in a row") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"]["tags"][0]["name"] = Json::array({"a"});
        }) << false << "Das Backup ist beschädigt: Die Tabelle „tags“ enthält einen ungültigen Datensatz.";
        QTest::newRow("deep nesting") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            // Starting from an empty array and wrapping it 200 times gives 201 nested arrays. They
            // sit under "padding", beside the tables, so the depth limit applies to the whole
            // document.
            Json deep = Json::array();
            for (int level = 0; level < 200; ++level)
                deep = Json::array({deep});
            data["padding"] = deep;
        }) << false << "Das Backup ist beschädigt: backup.json ist zu tief verschachtelt oder enthält zu große Werte.";
        // An array has no member that could hold a fresh checksum, so the old one is not replaced
        // here.
        QTest::newRow("manifest not an object") << Edit([](Json&, Json& manifest, QList<ZipEntry>&) { manifest = Json::array(); })
                                                << true << "Das Backup ist beschädigt: manifest.json ist kein gültiges JSON-Objekt.";
        // 320 MB of zeros pack into a few hundred kilobytes.
        QTest::newRow("zip bomb") << Edit([](Json&, Json& manifest, QList<ZipEntry>& others) {
            ZipEntry bomb;
            bomb.name = QStringLiteral("media/bomb.jpg");
            bomb.zeroBytes = 320LL * 1024 * 1024;
            others.append(bomb);
            // Listed with its true size of 335,544,320 bytes, so the entry does not stand out as
            // unlisted. The expected message is about the unpacked amount, not the wrong checksum,
            // so the limit is applied before the content is compared.
            manifest["media"].push_back({{"path", "media/bomb.jpg"}, {"size", bomb.zeroBytes}, {"checksum", std::string(64, '0')}});
        }) << false << "Das Backup ist beschädigt: Es würde zu mehr Daten entpacken, als eine Sicherung dieser Größe enthalten kann.";
    }
    void defectiveArchivesChangeNothing()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, keepChecksum);
        QFETCH(QString, message);
        // Turns the row's tag into a file name inside m_scratch. "picture named
        // media/../../escaped.txt" becomes "picture_named_media....escaped.txt", without slashes
        // that would lead to another folder.
        const QString archive = edited(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('/')), edit, keepChecksum);

        TestStore store;
        // A picture and a person of its own give the store something to lose; an empty journal
        // would look unchanged even if it had been cleared.
        writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
        test::execSql(store.store(), QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at) VALUES ('mine', 'Mine', 't', 't')"));
        const Snapshot before = Snapshot::of(store);

        // Inspecting and restoring must refuse with the same message, so the user learns of the
        // defect before choosing to restore.
        QCOMPARE(messageOf([&] { store->inspectBackup(archive); }), message);
        QCOMPARE(messageOf([&] { store->restoreBackup(archive); }), message);
        verifyUnchanged(store, before);
        QVERIFY(!QFileInfo::exists(m_scratch.filePath(QStringLiteral("escaped.txt"))));
    }

    void unreadableFilesAreRejected()
    {
        TestStore store;
        // A file that is no zip is a FileSystemError, whereas a readable zip without the data
        // document gets the message about the backup format.
        const QString notZip = m_scratch.filePath(QStringLiteral("plain.lorvanebackup"));
        writeFile(notZip, "just text, not an archive");
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->inspectBackup(notZip));

        const QString withoutData = m_scratch.filePath(QStringLiteral("nodata.lorvanebackup"));
        test::writeZip(withoutData, {{QStringLiteral("manifest.json"), "{}"}});
        QCOMPARE(messageOf([&] { store->inspectBackup(withoutData); }), QStringLiteral("Ungültiges Backupformat."));
    }

    void olderArchivesAreCompleted()
    {
        // Version 1 carries no picture checksums; schema 12 may lack the six newer tables.
        const QString archive = edited(QStringLiteral("version1"), [](Json& data, Json& manifest, QList<ZipEntry>& others) {
            data["backupVersion"] = 1;
            data["schemaVersion"] = 12;
            for (const char* table : {"interview_questions", "interview_answers", "activity_log", "store_purchases",
                                      "personal_insiders", "negative_events"})
                data["data"].erase(table);
            manifest.erase("media");
            // The extra bytes would count as damage in version 2. Without a checksum to compare,
            // the picture is taken as it is, and the end of the test finds them in the restored
            // file.
            for (ZipEntry& entry : others) {
                if (entry.name == QLatin1String("media/p1.jpg"))
                    entry.bytes.append("unverified");
            }
            // Other writers add folder entries; they are no pictures.
            others.prepend({QStringLiteral("media/sub/"), {}});
        });
        TestStore store;
        // The folder entry added above is not counted, so the number stays at the two real
        // pictures.
        QCOMPARE(store->inspectBackup(archive).mediaCount, 2);
        store->restoreBackup(archive);
        for (const char* table : {"interview_answers", "activity_log", "store_purchases", "personal_insiders", "negative_events"})
            QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
        // The sixth erased table is not left empty: the journal ends up with 50 questions although
        // the archive carried none.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM interview_questions")).toInt(), 50);
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT name FROM persons WHERE id = 'p1'")).toString(), QStringLiteral("Anna"));
        QVERIFY(folderFiles(store.storagePath(QStringLiteral("media"))).value(QStringLiteral("p1.jpg")).endsWith("unverified"));
    }

    void restoreOnAFreshJournalGivesBackEveryRowAndPicture()
    {
        TestStore source;
        fillJournal(source);
        const QString archive = source->exportBackup();

        TestStore target;
        // A picture the archive does not contain, to show when the old folder gives way to the new
        // one.
        writeFile(target.storagePath(QStringLiteral("media/old.jpg")), "old picture");
        target->db();
        QSignalSpy changed(&target.store(), &AppDatabase::revisionChanged);

        // The two halves as the window runs them: checks in a worker, the transaction here.
        const RestoreSource restoreSource = target->restoreSource(archive);
        // The worker gets its own copy of restoreSource and calls a static function, so it does
        // not use the target's database connection, which Qt ties to the thread that opened it.
        QFuture<PreparedRestore> preparing = QtConcurrent::run([restoreSource] { return AppDatabase::prepareRestore(restoreSource); });
        preparing.waitForFinished();
        PreparedRestore prepared = preparing.result();
        QCOMPARE(prepared.info.mediaCount, 2);
        // Preparing has not touched the live media folder yet; the exchange belongs to
        // applyRestore.
        QVERIFY(folderFiles(target.storagePath(QStringLiteral("media"))).contains(QStringLiteral("old.jpg")));
        target->applyRestore(prepared);
        // One signal for the whole restore, so views reload once and not for every table.
        QCOMPARE(changed.count(), 1);

        // Equal folders also mean that old.jpg is gone: pictures are replaced, not merged.
        QCOMPARE(folderFiles(target.storagePath(QStringLiteral("media"))), folderFiles(source.storagePath(QStringLiteral("media"))));
        // The rows differ legitimately in the media folder's path, so the source's path is
        // exchanged for the target's before comparing.
        QStringList expected = journalRows(source.store());
        // Picture paths are stored as the system writes them.
        expected.replaceInStrings(QDir::toNativeSeparators(source.storagePath(QStringLiteral("media"))),
                                  QDir::toNativeSeparators(target.storagePath(QStringLiteral("media"))));
        QCOMPARE(journalRows(target.store()), expected);
        // The picture now lives in this journal's media folder.
        QCOMPARE(test::scalarSql(target.store(), QStringLiteral("SELECT profile_image FROM persons WHERE id = 'p1'")).toString(),
                 QDir::toNativeSeparators(target.storagePath(QStringLiteral("media/p1.jpg"))));
        // The restored ratings are scored as the archive's journal scored them.
        const std::optional<double> score = source->persons({}, PersonOrder::Ranking).first().score;
        // Two missing scores would compare equal and prove nothing, so a real score is required
        // first.
        QVERIFY(score.has_value());
        QCOMPARE(target->persons({}, PersonOrder::Ranking).first().score, score);
        // A PIN hash can only be matched with the salt it was made with, so both have to come
        // across.
        QCOMPARE(target->setting(QStringLiteral("pin_hash")), source->setting(QStringLiteral("pin_hash")));
        QCOMPARE(target->setting(QStringLiteral("pin_salt")), source->setting(QStringLiteral("pin_salt")));
        // Snapshots belong to the replaced persons and go with them.
        QCOMPARE(test::scalarSql(target.store(), QStringLiteral("SELECT COUNT(*) FROM ranking_snapshots")).toInt(), 0);
        // The exact listing shows that no staging files or folders remain. The -shm and -wal files
        // belong to SQLite's write-ahead log while the database is open.
        QCOMPARE(QDir(target.storagePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"lorvane.sqlite", "lorvane.sqlite-shm", "lorvane.sqlite-wal", "media"}));

        // Exported again, the data is the same, down to the order of rows.
        const auto dataOf = [](const QString& path) {
            Json data = Json::parse(test::readZip(path).at(0).bytes.toStdString());
            // The stored path depends on the store's folder, so only the presence of a picture is
            // compared. Rows stay in arrays, whose order dump() keeps, so a changed row order
            // would fail.
            for (Json& person : data["data"]["persons"])
                person["profile_image"] = person["profile_image"].is_string() ? "set" : "none";
            return QByteArray::fromStdString(data["data"].dump());
        };
        QCOMPARE(dataOf(target->exportBackup()), dataOf(archive));
    }

    void profileImagesPointIntoThisMediaFolder()
    {
        const QString archive = edited(QStringLiteral("pictures"), [](Json& data, Json&, QList<ZipEntry>&) {
            Json& persons = data["data"]["persons"];
            // Only the file name of a stored path counts, whichever system wrote it: this one is
            // reduced to p1.jpg, which the archive holds. The next is reduced to gone.jpg, which
            // it does not, so p2 ends up with NULL.
            persons[0]["profile_image"] = "C:\\Users\\old\\portable_data\\media\\p1.jpg";
            persons[1]["profile_image"] = "/home/old/media/gone.jpg";
            // Copying a complete person keeps the required columns filled; only the id and the
            // picture differ.
            Json third = persons[1];
            third["id"] = "p3";
            // A value that is not text cannot be a path and is stored unchanged.
            third["profile_image"] = 5;
            persons.push_back(third);
            Json fourth = persons[1];
            fourth["id"] = "p4";
            fourth["profile_image"] = "p2.png";  // in a subfolder of the archive, not at the top
            persons.push_back(fourth);
        });
        TestStore store;
        store->restoreBackup(archive);
        const auto picture = [&](const char* id) {
            return test::scalarSql(store.store(), QStringLiteral("SELECT profile_image FROM persons WHERE id = ?"), {QString::fromLatin1(id)});
        };
        QCOMPARE(picture("p1").toString(), QDir::toNativeSeparators(store.storagePath(QStringLiteral("media/p1.jpg"))));
        QVERIFY(picture("p2").isNull());
        QCOMPARE(picture("p3").toLongLong(), 5);
        // The name alone is not enough: p2.png lies in a subfolder, so no picture is found
        // directly in the media folder and the column becomes NULL.
        QVERIFY(picture("p4").isNull());
    }

    void safetyBackupHoldsThePreviousState()
    {
        TestStore store;
        test::execSql(store.store(), QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at) VALUES ('mine', 'Mine', 't', 't')"));
        store->restoreBackup(m_archive);

        // The safety backup is named after the store's clock in milliseconds. Test time is fixed,
        // so the name can be worked out here.
        const QString millis = QString::number(test::defaultTestTime().toMSecsSinceEpoch());
        const QString safety = store.storagePath(QStringLiteral("backups/lorvane_%1.lorvanebackup").arg(millis));
        QVERIFY(QFileInfo(safety).isFile());
        QVERIFY(test::readZip(safety).at(0).bytes.contains("\"name\":\"Mine\""));
        // A restore replaces the journal: the person survives only in the safety backup.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons WHERE id = 'mine'")).toInt(), 0);
    }

    // Rows the journal would refuse are found in the staging copy: nothing changes, and the
    // safety backup written before stays.
    void rowsBreakingConstraintsChangeNothing_data()
    {
        // These archives are well formed and carry a matching checksum, so the early checks let
        // them through and the defect shows only when SQLite enforces the table's rules.
        QTest::addColumn<Edit>("edit");
        QTest::newRow("reference to a missing person") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            // The copy gets a new id, so that the unknown person is its only fault and not a
            // duplicate key as well.
            Json orphan = data["data"]["events"][0];
            orphan["id"] = "e2";
            orphan["person_id"] = "nobody";
            data["data"]["events"].push_back(orphan);
        });
        QTest::newRow("duplicate id") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            // The same row twice, so the second insert meets an id that is already taken.
            data["data"]["tags"].push_back(data["data"]["tags"][0]);
        });
        QTest::newRow("missing required column") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"]["events"][0].erase("title");
        });
        QTest::newRow("rating out of range") << Edit([](Json& data, Json&, QList<ZipEntry>&) {
            data["data"]["events"][0]["rating"] = 9;
        });
    }
    void rowsBreakingConstraintsChangeNothing()
    {
        QFETCH(Edit, edit);
        const QString archive = edited(QStringLiteral("constraint"), edit);
        TestStore store;
        writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
        // Created before the snapshot, so the backup file is the only thing the failed restore may
        // add.
        QVERIFY(QDir().mkpath(store.storagePath(QStringLiteral("backups"))));
        test::execSql(store.store(), QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at) VALUES ('mine', 'Mine', 't', 't')"));
        const Snapshot before = Snapshot::of(store);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store->restoreBackup(archive));
        // The last argument allows for one new safety backup; the rows and pictures must match the
        // snapshot.
        verifyUnchanged(store, before, 1);
        const QStringList backups = Snapshot::of(store).backups;
        QCOMPARE(backups.size(), 1);
        // The backup must hold the state before the restore, recognisable by the person inserted
        // above.
        QVERIFY(test::readZip(store.storagePath(QStringLiteral("backups/") + backups.first())).at(0).bytes.contains("\"name\":\"Mine\""));
    }

    // A failure inside the transaction leaves data and pictures as they were; the safety backup
    // has been written.
    void failureInsideTheTransactionKeepsEverything()
    {
        TestStore store;
        writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
        test::execSql(store.store(), QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at) VALUES ('mine', 'Mine', 't', 't')"));
        // The trigger exists only in this live journal, so the valid archive passes the earlier
        // checks and fails once events are inserted. ABORT undoes just the failing statement; rows
        // already replaced come back only if the whole transaction is rolled back.
        test::execSql(store.store(), QStringLiteral(
            "CREATE TRIGGER refuse_events BEFORE INSERT ON events BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const Snapshot before = Snapshot::of(store);
        QSignalSpy changed(&store.store(), &AppDatabase::revisionChanged);

        QVERIFY_THROWS_EXCEPTION(DatabaseError, store->restoreBackup(m_archive));
        const Snapshot after = Snapshot::of(store);
        QCOMPARE(after.rows, before.rows);
        QCOMPARE(after.pictures, before.pictures);
        QCOMPARE(after.backups.size(), 1);
        // Nothing changed, so no view may be told to reload.
        QCOMPARE(changed.count(), 0);
        // SQLite keeps this setting per connection. If it stayed off after a failed restore, later
        // writes could break references unnoticed.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        // Reads the rows again after a restart, so the old state must hold beyond the running
        // session.
        store.restart();
        QCOMPARE(journalRows(store.store()), before.rows);
    }

    // Pictures are written into a fresh folder first: one that cannot be written keeps the old
    // pictures and the old data.
    void failureWhileWritingPicturesKeepsEverything()
    {
        // Each name is acceptable by itself, so the name check passes, but "clash" cannot be a
        // file and a folder at once. Writing the second picture therefore fails on any file
        // system.
        const QString archive = edited(QStringLiteral("clash"), [](Json&, Json&, QList<ZipEntry>& others) {
            others.append({QStringLiteral("media/clash"), "a file"});
            others.append({QStringLiteral("media/clash/inside.jpg"), "needs clash to be a folder"});
        });
        TestStore store;
        writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
        QVERIFY(QDir().mkpath(store.storagePath(QStringLiteral("backups"))));
        const Snapshot before = Snapshot::of(store);
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->restoreBackup(archive));
        // The safety backup is written before the pictures, so it is there even though the restore
        // stopped at them.
        verifyUnchanged(store, before, 1);
    }

    void progressIsReportedWhileReading()
    {
        TestStore store;
        QList<std::pair<qint64, qint64>> reports;
        AppDatabase::checkBackup(store->restoreSource(m_archive), [&](qint64 done, qint64 total) { reports.append({done, total}); });
        // last() requires a non-empty list, so this check has to come first.
        QVERIFY(!reports.isEmpty());
        QVERIFY(reports.last().second > 70000);
        // The final report must reach the total, or a progress display would stop short of its
        // end.
        QCOMPARE(reports.last().first, reports.last().second);
    }
};

QTEST_GUILESS_MAIN(RestoreTest)
#include "restore_test.moc"
