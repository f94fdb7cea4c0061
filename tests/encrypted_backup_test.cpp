// Encrypted backups: the envelope around the archive, the recovery code, and restoring with it.
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/startup_gate.h"
#include "app/startup_screen.h"
#include "data/backup/backup_archive.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/recovery_code.h"
#include "screens/backup/backup_file_dialogs.h"
#include "screens/backup/backup_page.h"
#include "screens/widgets/check_box.h"
#include "screens/widgets/settings_row.h"
#include "screens/widgets/toggle_switch.h"
#include "support/backup_fixture.h"
#include "support/test_store.h"
#include "support/zip_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lorvane;
using namespace lorvane::test;
using namespace std::chrono_literals;

namespace {

// Being fixed, this 32-byte key gives the same recovery code in each run and can be compared with
// whatever key a restore brings back.
const QByteArray fixedKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The fixed seed gives the same bytes in each run. Random bytes do not compress, so a picture made
// of them keeps its size inside the archive, which the tests that need several segments depend on.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The content of an encrypted file, read through the envelope as libzip would.
QByteArray decrypted(const QString& path, const QByteArray& key)
{
    const std::unique_ptr<archive::ArchiveSource> source = envelope::openArchive(path, key);
    // The array may start uninitialised because the loop ends only when every byte is filled.
    // read() may give less than asked for, so the offset moves by what it returned. With 64 KiB
    // segments, the seventh piece runs from 59838 to 69811 and so crosses the first boundary at
    // 65536.
    QByteArray plain(source->size(), Qt::Uninitialized);
    // Odd pieces, so reads cross segment boundaries.
    for (qint64 offset = 0; offset < plain.size();)
        offset += source->read(offset, plain.data() + offset, std::min<qint64>(9973, plain.size() - offset));
    return plain;
}

// The rows of a journal as a restore puts them into another one: pictures in that one's folder.
QStringList rowsAsRestoredInto(TestStore& from, TestStore& into)
{
    // The rows are read at the time of the call, so the origin must still hold what it held when
    // the backup was written.
    QStringList rows = journalRows(from.store());
    // Picture paths are stored with the system's separators.
    const QString fromMedia = from.storagePath(QStringLiteral("media"));
    const QString intoMedia = into.storagePath(QStringLiteral("media"));
    rows.replaceInStrings(QDir::toNativeSeparators(fromMedia), QDir::toNativeSeparators(intoMedia));
    return rows;
}

// A journal with backups switched to encrypted, as after the switch and the recovery code.
void encrypt(TestStore& store, const QByteArray& key = fixedKey)
{
    store->enableBackupEncryption(key);
}

QString codeWithTypo(QString code)
{
    // Groups are four characters and a hyphen, so index 10 is the first character of the third
    // group and not a hyphen. A 7 becomes 8 and anything else becomes 7: the character really
    // changes and stays one the code may contain.
    code[10] = code.at(10) == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
    return code;
}

} // namespace

class EncryptedBackupTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, so archives outlive the test that wrote them and names should
    // differ between tests. The rows of changedOrCutFilesAreRefused() share one name and export it
    // afresh each time.
    QTemporaryDir m_scratch;

    // The backup of a small, complete journal with encrypted backups.
    QString encryptedBackupOf(TestStore& origin, const QString& name)
    {
        // The origin stays filled afterwards, so callers can compare a restored journal with it.
        fillJournal(origin);
        encrypt(origin);
        return origin->exportBackup(false, m_scratch.filePath(name + QStringLiteral(".lorvanebackup")));
    }

private slots:
    void initTestCase()
    {
        DialogHooks::instance().setCloseUnanswered(true);
        // If this fails in initTestCase(), Qt Test skips all the tests instead of letting each
        // fail for want of a folder.
        QVERIFY(m_scratch.isValid());
    }

    void cleanup()
    {
        // Asked before clear(), which would drop the very answers this looks for.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        BackupFileHooks::instance().clear();
    }

    void recoveryCodeReadsBackAndCatchesTypos_data()
    {
        const QString code = recovery::codeOf(fixedKey);
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("problem");
        // The enum values travel as int, so the data column needs no type of its own.
        const auto none = int(recovery::Reading::Problem::None);
        const auto typo = int(recovery::Reading::Problem::Typo);
        const auto incomplete = int(recovery::Reading::Problem::Incomplete);
        QString swapped = code;
        // These are the first two characters of the second group, just after the hyphen at index
        // 4. The row needs them to differ, so check that if fixedKey ever changes.
        std::swap(swapped[5], swapped[6]);
        QTest::newRow("as shown") << code << none;
        QTest::newRow("small letters, blanks") << code.toLower().replace(u'-', u' ') << none;
        // The 1 becomes a small l, so this also covers a look-alike in the other case.
        QTest::newRow("O, I and L for 0 and 1") << QString(code).replace(u'0', u'O').replace(u'1', u'l') << none;
        QTest::newRow("one character changed") << codeWithTypo(code) << typo;
        QTest::newRow("neighbours swapped") << swapped << typo;
        // I, L, O and U are missing from the 32 characters of a code. The first three are read as
        // the digits they resemble, but U resembles none and counts as a typo.
        QTest::newRow("U is no code character") << QString(code).replace(0, 1, u'U') << typo;
        // Cuts the last hyphen and four characters: of 69 characters 64 remain, which is 13 whole
        // groups.
        QTest::newRow("a group missing") << code.left(code.size() - 5) << incomplete;
        QTest::newRow("empty") << QString() << incomplete;
    }

    void recoveryCodeReadsBackAndCatchesTypos()
    {
        QFETCH(QString, typed);
        QFETCH(int, problem);
        const QString code = recovery::codeOf(fixedKey);
        // 14 groups of four characters with 13 hyphens between them: 14 * 5 - 1 = 69.
        QCOMPARE(code.size(), recovery::groupCount * 5 - 1);
        // With 32 possible characters each one carries 5 bits, so 56 of them hold 280. The key
        // takes 256, which leaves 24 to notice typos with.
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-HJKMNP-TV-Z]{4}-){13}[0-9A-HJKMNP-TV-Z]{4}$")).match(code).hasMatch());
        const recovery::Reading reading = recovery::read(typed);
        QCOMPARE(int(reading.problem), problem);
        // A key comes back only with a clean reading; a code with a problem must not yield a
        // partly right one.
        QCOMPARE(reading.key, problem == int(recovery::Reading::Problem::None) ? std::optional(fixedKey) : std::nullopt);
    }

    // libzip goes back to finish every local header; the envelope keeps those segments open, in
    // any segment size, and reading gives back exactly the bytes a plain archive has.
    void sealedArchiveHoldsThePlainBytes_data()
    {
        QTest::addColumn<qint64>("segmentSize");
        // The fixed part of a ZIP local header alone is 30 bytes, so here even the shortest header
        // spans more than one segment.
        QTest::newRow("16 bytes") << qint64(16);
        QTest::newRow("1000 bytes") << qint64(1000);
        QTest::newRow("64 KiB") << envelope::defaultSegmentSize;
    }

    void sealedArchiveHoldsThePlainBytes()
    {
        QFETCH(qint64, segmentSize);
        QTemporaryDir dir;
        const QString big = dir.filePath(QStringLiteral("big.bin"));
        const QString small = dir.filePath(QStringLiteral("small.txt"));
        // Three segments of 64 KiB are 196608 bytes, so this file needs a fourth one even at the
        // largest size tested.
        writeFile(big, randomBytes(200'000));
        writeFile(small, QByteArray(3000, 'x'));
        // Both archives get the same entries and the same arguments, so the sealing sink is the
        // one difference. Anything else that varied between the two calls would break the byte
        // comparison below.
        const auto write = [&](const QString& target, bool sealed) {
            std::unique_ptr<archive::ArchiveSink> sink = archive::fileSink(target);
            if (sealed)
                sink = envelope::sealingSink(std::move(sink), fixedKey, segmentSize);
            archive::ZipWriter zip(std::move(sink), target, 6, 1'700'000'000);
            zip.addFile(QStringLiteral("small.txt"), small, 3000);
            // The long name stretches the local header to at least 30 + 6 + 300 = 336 bytes. With
            // 16-byte segments that is 21 segments to be kept open until the header is finished.
            zip.addFile(QStringLiteral("media/") + QString(300, u'n'), big, 200'000);
            zip.addLater(QStringLiteral("last.json"), [] { return QByteArray("{}"); });
            zip.close();
        };
        const QString plain = dir.filePath(QStringLiteral("plain.zip"));
        const QString sealed = dir.filePath(QStringLiteral("sealed.zip"));
        write(plain, false);
        write(sealed, true);

        QVERIFY(!readAll(sealed).contains(QByteArray(3000, 'x').left(64)));
        QCOMPARE(decrypted(sealed, fixedKey), readAll(plain));
        archive::ZipReader reader(envelope::openArchive(sealed, fixedKey), std::numeric_limits<qint64>::max(), {});
        QCOMPARE(reader.entries().size(), 3);
        // What this readAll() returns is the SHA-256 of the entry in hex, not its bytes.
        QCOMPARE(reader.readAll(*reader.find(QStringLiteral("small.txt"))), sha256Hex(QByteArray(3000, 'x')));
    }

    void encryptedExportIsThePlainExportSealed()
    {
        TestStore store;
        fillJournal(store);
        encrypt(store);
        const QString written = store->exportBackup();
        // These eight bytes open every encrypted file; the version follows at offset 8.
        QVERIFY(readAll(written).startsWith("LVBKENC\x1a"));

        // The same job without the key: what the plain export writes at that moment.
        BackupExport plainJob = store->backupExport(false, m_scratch.filePath(QStringLiteral("plain.lorvanebackup")));
        // The job carries its own copy of the key, so resetting it there turns this one export
        // plain and leaves the journal's setting alone.
        QCOMPARE(plainJob.encryptionKey, std::optional(fixedKey));
        plainJob.encryptionKey.reset();
        const QString plain = AppDatabase::writeBackup(plainJob);
        // Holds only while nothing in the journal changes between the two exports, as both must
        // contain the same bytes.
        QCOMPARE(decrypted(written, fixedKey), readAll(plain));

        // Neither form carries the key; the switch travels like any setting.
        const Json data = Json::parse(readZip(plain).at(0).bytes.toStdString());
        // The first entry of the archive is the JSON with the journal's rows, and its settings are
        // searched by key.
        QStringList keys;
        for (const Json& row : data["data"]["settings"])
            keys.append(QString::fromStdString(row["key"].get<std::string>()));
        QVERIFY(keys.contains(QStringLiteral("encrypted_backups")));
        QVERIFY(!keys.contains(QStringLiteral("backup_key")));
        QVERIFY(!readAll(written).contains(fixedKey));
    }

    // Nothing the encrypted export puts on disk, not even for a moment, holds the journal in the
    // clear: every file it makes is sealed from its first bytes on. (A picture of several segments
    // keeps the export running while the sealed archive grows.)
    void encryptedExportWritesNothingPlain()
    {
        TestStore store;
        fillJournal(store);
        writeFile(store.storagePath(QStringLiteral("media/noise.bin")), randomBytes(3 * envelope::defaultSegmentSize));
        encrypt(store);
        // The target lies outside the storage folder, so both places are watched: the one the
        // export reads from and the one it writes to.
        QTemporaryDir elsewhere;
        const auto filesBeside = [&] {
            QStringList files;
            for (const QString& folder : {store.storagePath(), elsewhere.path()}) {
                // Hidden files are included, so a temporary file with a leading dot does not go
                // unnoticed.
                QDirIterator iterator(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                while (iterator.hasNext()) {
                    const QString path = iterator.next();
                    // The journal's own files, with their -wal and -shm companions, are plain by
                    // nature and may come and go during the export.
                    if (!iterator.fileName().startsWith(QStringLiteral("lorvane.sqlite")))
                        files.append(path);
                }
            }
            return files;
        };
        const QStringList before = filesBeside();
        int looks = 0;
        const BackupExport job = store->backupExport(false, elsewhere.filePath(QStringLiteral("sealed.lorvanebackup")));
        // writeBackup() is static and works from the job alone; its progress calls are the moments
        // at which the folders can be inspected.
        AppDatabase::writeBackup(job, [&](qint64, qint64) {
            ++looks;
            // The sealed archive may stay an unnamed file until it is complete (Linux), or be
            // kept from every other reader until then (Windows): then it is checked once complete.
            for (const QString& path : filesBeside()) {
                QFile file(path);
                if (!before.contains(path) && file.open(QIODevice::ReadOnly))
                    QVERIFY2(file.readAll().startsWith("LVBKENC\x1a"), qPrintable(path));
            }
        });
        // Without a single progress call the checks above would not have run, and the test would
        // pass for nothing.
        QVERIFY(looks > 0);
        // The new folder was empty and is scanned last, so the finished archive must be the one
        // added path, at the end of the list.
        QCOMPARE(filesBeside(), before + QStringList{job.target});
    }

    void encryptedRoundTripRestoresEverything()
    {
        TestStore store;
        fillJournal(store);
        encrypt(store);
        const Snapshot before = Snapshot::of(store);
        const QString archive = store->exportBackup(false, m_scratch.filePath(QStringLiteral("round.lorvanebackup")));

        // Damages the journal in both directions: rows are missing and a picture is extra. The
        // restore has to bring the events back and also remove new.jpg.
        execSql(store.store(), QStringLiteral("DELETE FROM events"));
        writeFile(store.storagePath(QStringLiteral("media/new.jpg")), "new");
        // No code is needed here, because the journal still holds the key the backup was sealed
        // with.
        const BackupInfo info = store->inspectBackup(archive);
        QVERIFY(info.encrypted);
        QCOMPARE(info.mediaCount, 2);
        store->restoreBackup(archive);

        QCOMPARE(journalRows(store.store()), before.rows);
        QCOMPARE(folderFiles(store.storagePath(QStringLiteral("media"))), before.pictures);
        QCOMPARE(store->backupKey(), std::optional(fixedKey));
        // The safety backup of the state before is sealed with the same key.
        const QStringList backups = QDir(store.storagePath(QStringLiteral("backups"))).entryList(QDir::Files);
        // The archive restored from lies in m_scratch, so the one file here can only be the safety
        // backup.
        QCOMPARE(backups.size(), 1);
        QCOMPARE(envelope::keyFit(store.storagePath(QStringLiteral("backups/")) + backups.first(), fixedKey), envelope::KeyFit::Fits);
    }

    void aJournalWithoutTheKeyNeedsTheRecoveryCode()
    {
        TestStore origin;
        const QString archive = encryptedBackupOf(origin, QStringLiteral("moved"));
        const QString code = recovery::codeOf(fixedKey);

        TestStore target;
        // Gives the target something of its own to lose, so a refused restore that touched the
        // media folder would show.
        writeFile(target.storagePath(QStringLiteral("media/mine.jpg")), "mine");
        const Snapshot before = Snapshot::of(target);
        QCOMPARE(messageOf([&] { target->inspectBackup(archive); }),
                 QStringLiteral("Dieses Backup ist verschlüsselt. Zum Öffnen wird sein Wiederherstellungscode gebraucht."));
        // Another journal's code is a valid code, but not this backup's.
        RestoreSource source = target->restoreSource(archive);
        // Passing the key through its code shows that the text itself is fine: the refusal must
        // come from the backup, not from reading the code.
        source.backupKey = recovery::read(recovery::codeOf(QByteArray(32, 'k'))).key;
        QCOMPARE(envelope::keyFit(archive, source.backupKey), envelope::KeyFit::Mismatch);
        QCOMPARE(messageOf([&] { AppDatabase::prepareRestore(source); }),
                 QStringLiteral("Dieses Backup wurde mit einem anderen Schlüssel verschlüsselt. Zum Öffnen wird sein Wiederherstellungscode gebraucht."));
        verifyUnchanged(target, before);

        source.backupKey = recovery::read(code).key;
        // A restore has two steps: prepareRestore() is static and opens the archive from the
        // source alone, and applyRestore() then changes the journal. This is why a wrong key fails
        // before the journal is touched.
        PreparedRestore prepared = AppDatabase::prepareRestore(source);
        target->applyRestore(prepared);
        QCOMPARE(journalRows(target.store()), rowsAsRestoredInto(origin, target));
        // The journal now holds the key that opened the backup, and writes encrypted backups
        // its origin opens without a code.
        QCOMPARE(target->backupKey(), std::optional(fixedKey));
        QVERIFY(target->backupEncryptionOn());
        const QString back = target->exportBackup(false, m_scratch.filePath(QStringLiteral("back.lorvanebackup")));
        // The way back works without a code because both journals now share one key.
        QVERIFY(origin->inspectBackup(back).encrypted);
    }

    void restoreKeepsTheJournalsOwnEncryption()
    {
        TestStore other;
        fillJournal(other);
        // Written before encrypt(), so this archive is plain; the one below comes after it and is
        // sealed with the other key.
        const QString plain = other->exportBackup(false, m_scratch.filePath(QStringLiteral("plain-other.lorvanebackup")));
        const QByteArray otherKey(32, 'o');
        encrypt(other, otherKey);
        const QString sealed = other->exportBackup(false, m_scratch.filePath(QStringLiteral("sealed-other.lorvanebackup")));

        TestStore store;
        encrypt(store);
        // The plain backup comes from a journal without encryption, yet the restore must not
        // switch it off here.
        store->restoreBackup(plain);
        QVERIFY(store->backupEncryptionOn());
        QCOMPARE(store->backupKey(), std::optional(fixedKey));

        // Switching off keeps the stored key, so the journal still has one of its own when the
        // sealed backup arrives.
        store->disableBackupEncryption();
        RestoreSource source = store->restoreSource(sealed);
        source.backupKey = otherKey;
        PreparedRestore prepared = AppDatabase::prepareRestore(source);
        store->applyRestore(prepared);
        QVERIFY(!store->backupEncryptionOn());
        // The other key only opened the archive. A journal that has a key keeps it, while one
        // without takes over the backup's, as in aJournalWithoutTheKeyNeedsTheRecoveryCode().
        QCOMPARE(store->backupKey(), std::optional(fixedKey));
    }

    // Every change or cut anywhere in the file is refused before anything changes.
    void changedOrCutFilesAreRefused_data()
    {
        QTest::addColumn<qint64>("position");  // byte to flip; negative: counted from the end
        QTest::addColumn<qint64>("keep");      // or: bytes to keep; -1 for none
        // True asks for the exact message about damaged data. False accepts any refusal, as for a
        // changed magic, version, salt or key check and for a file cut to nothing.
        QTest::addColumn<bool>("damagedMessage");
        const qint64 header = envelope::headerLength;
        // On disk a full segment is its data followed by its tag, so the next one starts this many
        // bytes later.
        const qint64 segment = envelope::defaultSegmentSize + envelope::tagLength;
        QTest::newRow("magic") << qint64(0) << qint64(-1) << false;
        QTest::newRow("version") << qint64(8) << qint64(-1) << false;
        QTest::newRow("segment size") << qint64(12) << qint64(-1) << true;
        QTest::newRow("salt") << qint64(20) << qint64(-1) << false;
        QTest::newRow("base nonce") << qint64(32) << qint64(-1) << true;
        QTest::newRow("key check") << qint64(40) << qint64(-1) << false;
        QTest::newRow("first segment") << header << qint64(-1) << true;
        // The last byte of the first segment, which belongs to its tag and not to its data.
        QTest::newRow("first tag") << header + segment - 1 << qint64(-1) << true;
        QTest::newRow("second segment") << header + segment + 500 << qint64(-1) << true;
        QTest::newRow("last byte") << qint64(-1) << qint64(-1) << true;
        QTest::newRow("cut to nothing") << qint64(-1) << qint64(0) << false;
        QTest::newRow("cut in the header") << qint64(-1) << header - 1 << true;
        QTest::newRow("header only") << qint64(-1) << header << true;
        QTest::newRow("cut in a segment") << qint64(-1) << header + 1000 << true;
        // Both segments left are whole, with intact tags, so the missing rest has to be noticed by
        // other means than a damaged segment.
        QTest::newRow("whole segments only") << qint64(-1) << header + 2 * segment << true;
        // Since -1 already means "no cut", the count from the end is shifted by one: -2 keeps size
        // - 2 + 1, all but the last byte.
        QTest::newRow("one byte short") << qint64(-1) << qint64(-2) << true;
    }

    void changedOrCutFilesAreRefused()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, keep);
        QFETCH(bool, damagedMessage);
        TestStore store;
        fillJournal(store);
        // Three segments and more: a picture that does not shrink.
        writeFile(store.storagePath(QStringLiteral("media/noise.bin")), randomBytes(3 * envelope::defaultSegmentSize));
        encrypt(store);
        const QString archive = store->exportBackup(false, m_scratch.filePath(QStringLiteral("tampered.lorvanebackup")));
        QByteArray bytes = readAll(archive);
        // The rows count on this length: byte 500 of the second segment must exist, and keeping
        // two segments must really cut something off.
        QVERIFY(bytes.size() > envelope::headerLength + 3 * (envelope::defaultSegmentSize + envelope::tagLength));
        // Does one of two things: with keep at -1 it flips a single bit of one byte, where
        // position -1 is the last byte; otherwise it shortens the file and ignores position.
        if (keep == -1)
            bytes[position < 0 ? bytes.size() + position : position] ^= 0x20;
        else
            bytes.truncate(keep < 0 ? bytes.size() + keep + 1 : keep);
        writeFile(archive, bytes);

        // Taken after the archive was changed and before the first attempt, so it covers both
        // inspecting and restoring.
        const Snapshot before = Snapshot::of(store);
        const QString message = messageOf([&] { store->inspectBackup(archive); });
        QVERIFY(!message.isEmpty());
        if (damagedMessage)
            QCOMPARE(message, QStringLiteral("Das Backup ist beschädigt: Die verschlüsselten Daten wurden verändert oder sind unvollständig."));
        QVERIFY(!messageOf([&] { store->restoreBackup(archive); }).isEmpty());
        verifyUnchanged(store, before);
    }

    void reorderedSegmentsAreRefused()
    {
        TestStore store;
        writeFile(store.storagePath(QStringLiteral("media/noise.bin")), randomBytes(3 * envelope::defaultSegmentSize));
        encrypt(store);
        const QString archive = store->exportBackup(false, m_scratch.filePath(QStringLiteral("reordered.lorvanebackup")));
        QByteArray bytes = readAll(archive);
        const qint64 segment = envelope::defaultSegmentSize + envelope::tagLength;
        // Set aside before the next line overwrites it. Both segments are full ones of equal
        // length, so the file keeps its size and each segment its own tag; only their order is
        // wrong.
        const QByteArray first = bytes.mid(envelope::headerLength, segment);
        bytes.replace(envelope::headerLength, segment, bytes.mid(envelope::headerLength + segment, segment));
        bytes.replace(envelope::headerLength + segment, segment, first);
        writeFile(archive, bytes);
        QCOMPARE(messageOf([&] { store->inspectBackup(archive); }),
                 QStringLiteral("Das Backup ist beschädigt: Die verschlüsselten Daten wurden verändert oder sind unvollständig."));
    }

    // ---- The Backup & data page ----

    void switchingOnShowsTheRecoveryCodeOnce()
    {
        TestStore store;
        BackupPage page(store.store());
        page.show();
        page.reload();
        ToggleSwitch* toggle = page.encryptionRow()->toggleSwitch();
        QVERIFY(!toggle->isChecked());

        // Cancelled: nothing is stored.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("RecoveryCodeDialog"));
            dialog.reject();
        });
        // The click goes to the row, not to the switch inside it. It opens the dialog, so the
        // answer has to be queued before.
        QTest::mouseClick(page.encryptionRow(), Qt::LeftButton);
        QVERIFY(!toggle->isChecked());
        // The key is stored only when the dialog is confirmed, so cancelling cannot leave behind a
        // key whose code nobody has kept.
        QVERIFY(!store->backupKey());
        QVERIFY(!store->backupEncryptionOn());

        QString shownCode;
        DialogHooks::instance().answerNext([&shownCode](AppDialog& dialog) {
            // The label breaks the code over lines; with blanks in place of the breaks it reads
            // like a typed code.
            shownCode = dialog.findChild<QLabel*>(QStringLiteral("RecoveryCode"))->text().replace(u'\n', u' ');
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CopyRecoveryCode")), Qt::LeftButton);
            // Copying alone is not enough: the button stays disabled until the box saying the code
            // was kept is ticked.
            QVERIFY(!dialog.confirmButton()->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_Return);  // not before the code is confirmed as kept
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(dialog.findChild<CheckBox*>(QStringLiteral("RecoveryCodeKept")), Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QTest::mouseClick(page.encryptionRow(), Qt::LeftButton);
        QVERIFY(toggle->isChecked());
        QVERIFY(store->backupEncryptionOn());
        const std::optional<QByteArray> key = store->backupKey();
        QVERIFY(key);
        const QString code = QApplication::clipboard()->text();
        // The code on the clipboard, the one on screen and the stored key must all agree, or the
        // user would keep a code that opens nothing.
        QCOMPARE(recovery::read(code).key, key);
        QCOMPARE(recovery::read(shownCode).key, key);

        // Off and on again: the same key, no code shown again.
        QTest::mouseClick(page.encryptionRow(), Qt::LeftButton);
        QVERIFY(!store->backupEncryptionOn());
        QTest::mouseClick(page.encryptionRow(), Qt::LeftButton);
        QVERIFY(store->backupEncryptionOn());
        // Switching off leaves the key stored, so backups written before and after the pause open
        // with the same code.
        QCOMPARE(store->backupKey(), key);
    }

    void restoreOnTheBackupPageAsksForTheCode()
    {
        TestStore source;
        const QString archive = encryptedBackupOf(source, QStringLiteral("page"));
        const QString code = recovery::codeOf(fixedKey);

        TestStore store;
        BackupPage page(store.store());
        page.show();
        // Stands in for the file chooser. Dialog answers are used in the order they are queued:
        // first the code entry, then the confirmation.
        BackupFileHooks::instance().answerNext(archive);
        QStringList errors;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("RecoveryCodeEntry"));
            auto* field = dialog.findChild<QLineEdit*>();
            // Types a code, presses Enter and collects the error labels then visible, so each
            // failed attempt adds its message to the list.
            const auto attempt = [&](const QString& typed) {
                field->setText(typed);
                QTest::keyClick(field, Qt::Key_Return);
                for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                    if (label->property("error").toBool() && label->isVisible())
                        errors.append(label->text());
                }
            };
            // Twenty characters are four groups with their hyphens, out of 14.
            attempt(code.left(20));
            attempt(codeWithTypo(code));
            // A correct code for another key, so only trying it on the backup can show that it
            // does not fit.
            attempt(recovery::codeOf(QByteArray(32, 'k')));
            QVERIFY(dialog.isVisible());
            // The right code, in small letters, closes the dialog. No error label is visible after
            // that, so the list ends with three messages.
            attempt(code.toLower());
        });
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("RestoreConfirmation"));
            dialog.finish(true);
        });
        page.restore();
        QCOMPARE(errors, (QStringList{QStringLiteral("Der Code ist unvollständig: Er hat 14 Gruppen aus je vier Zeichen."),
                                      QStringLiteral("Der Code enthält einen Tippfehler. Prüfe die Zeichen noch einmal."),
                                      QStringLiteral("Dieser Wiederherstellungscode passt nicht zu diesem Backup.")}));
        QCOMPARE(NoticeOverlay::of(&page)->text(), QStringLiteral("Backup wurde erfolgreich wiederhergestellt."));
        QCOMPARE(journalRows(store.store()), rowsAsRestoredInto(source, store));

        // Cancelling the code changes nothing.
        store->disableBackupEncryption();
        // The restore has given the journal the backup's key, and switching encryption off does
        // not remove it. With the key left in place, the next restore would open the archive
        // without asking.
        execSql(store.store(), QStringLiteral("DELETE FROM settings WHERE key = 'backup_key'"));
        const Snapshot withoutKey = Snapshot::of(store);
        BackupFileHooks::instance().answerNext(archive);
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.reject(); });
        page.restore();
        verifyUnchanged(store, withoutKey);
    }

    // A journal that does not open has no key to lend: restoring at start asks for the code.
    void restoreAtStartAsksForTheCode()
    {
        TestStore origin;
        const QString archive = encryptedBackupOf(origin, QStringLiteral("start"));

        TestStore store;
        // Written before the gate exists, so its first attempt to open the journal fails and leads
        // to the error screen.
        writeFile(store.storagePath(QStringLiteral("lorvane.sqlite")), "not a journal");
        StartupGate gate(store.store(), 0ms);
        gate.setBackupChooser([&archive](QWidget*) { return std::optional<QString>(archive); });
        // Both spies are set up before show(), so no signal sent from then on is missed.
        QSignalSpy failed(&gate, &StartupGate::failed);
        QSignalSpy ready(&gate, &StartupGate::ready);
        gate.show();
        QTRY_COMPARE(failed.count(), 1);

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("RecoveryCodeEntry"));
            dialog.findChild<QLineEdit*>()->setText(recovery::codeOf(fixedKey));
            dialog.confirmButton()->click();
        });
        QTest::mouseClick(gate.errorScreen()->findChild<QPushButton*>(QStringLiteral("RestoreButton")), Qt::LeftButton);
        // ready comes once the restored journal is open, so the checks below can read it directly.
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(journalRows(store.store()), rowsAsRestoredInto(origin, store));
        QCOMPARE(store->backupKey(), std::optional(fixedKey));
    }
};

// The dialogs, pages and clipboard used here need the QApplication this macro creates.
QTEST_MAIN(EncryptedBackupTest)
#include "encrypted_backup_test.moc"
