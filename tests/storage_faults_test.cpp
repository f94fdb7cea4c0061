// The store when files fail it: a full disk while exporting, a journal that cannot be opened,
// and a restore cut short between moving the pictures and committing the rows.
#include "data/errors.h"
#include "support/test_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#endif

using namespace lorvane;
using lorvane::test::TestStore;

namespace {

// Creates the parent folders first, so tests can write into media or backups before these exist. A
// failed check returns from this function only; the test is marked as failed, but its caller
// carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A file that cannot be opened gives the same empty result as an empty one. Comparing with real
// content thus also proves that the file exists, while an empty expectation accepts a missing
// file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, relative path -> content.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included, so leftovers with a leading dot show up. Folders are not listed
    // themselves, so an empty one leaves no trace in the map.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

QStringList personNames(AppDatabase& store)
{
    QStringList names;
    for (const Person& person : store.persons())
        names.append(person.name.value_or(QString()));
    return names;
}

// A journal file whose header still says SQLite but whose pages after the first are garbage.
QByteArray damagedJournal()
{
    TestStore store;
    // The file has to grow beyond one page, or the loop below would have nothing to damage.
    for (int n = 0; n < 50; ++n)
        store->savePerson({{QStringLiteral("name"), QStringLiteral("Person %1").arg(n)}});
    const QString file = store->databaseFilePath();
    store.restart();  // closing checkpoints the write-ahead log into the file
    QByteArray bytes = readFile(file);
    // 4096 bytes is SQLite's default page size. Damage starts after the first page, which holds
    // the file header.
    const int pageSize = 4096;
    // The bytes vary with the offset but are the same on every run: 4096 * 31 has the low byte
    // 0x00 and gives 0xA5, 4097 * 31 has 0x1F and gives 0xBA.
    for (qsizetype offset = pageSize; offset < bytes.size(); ++offset)
        bytes[offset] = char(0xA5 ^ (offset * 31));
    return bytes;
}

// A journal file that opens as SQLite, but one table's first page is garbage.
QByteArray journalWithDamagedTable()
{
    TestStore store;
    for (int n = 0; n < 50; ++n)
        store->savePerson({{QStringLiteral("name"), QStringLiteral("Person %1").arg(n)}});
    const QString file = store->databaseFilePath();
    // Closed before the damage is done, so the rows are in the file itself and no open connection
    // writes over the damaged page.
    store.restart();
    test::damageTable(file, QStringLiteral("persons"));
    return readFile(file);
}

#ifdef Q_OS_UNIX
// While it lives, no file of this process may grow beyond `bytes`: writes past it fail as on a
// full disk (EFBIG, with SIGXFSZ ignored).
class FileSizeLimit {
public:
    // Lowers only the soft limit and passes the hard one on unchanged, since a process without
    // privileges may raise its soft limit again only up to the hard one. The limit covers the
    // whole process, including files SQLite writes.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process. It is ignored before the limit drops, so an
        // oversized write returns an error instead.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit is lifted before the signal handler returns, so no
    // write can meet the limit with the default handler in place.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};
#endif

} // namespace

class StorageFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void exportOnAFullDiskLeavesThePreviousFile();
    void unopenableJournalIsReplacedByABackupAndKept_data();
    void unopenableJournalIsReplacedByABackupAndKept();
    void failedReplacementPutsEverythingBack();
    void interruptedPictureSwapIsSettledAtOpening_data();
    void interruptedPictureSwapIsSettledAtOpening();
};

void StorageFaultsTest::exportOnAFullDiskLeavesThePreviousFile()
{
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit");
#else
    TestStore store;
    store->savePerson({{QStringLiteral("name"), QStringLiteral("Anna")}});
    // Pictures do not compress: the archive outgrows the limit whatever the method.
    QByteArray picture(400000, Qt::Uninitialized);
    // The fixed seed gives the same picture on every run, and 400000 / 4 = 100000 numbers of 32
    // bits fill it exactly.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    writeFile(store.storagePath(QStringLiteral("media/a.jpg")), picture);
    const QString target = store.storagePath(QStringLiteral("backups/mine.lorvanebackup"));
    writeFile(target, "the previous backup");
    // Prepared outside the limit, which would also hit files the store writes itself. The same job
    // is used for the failing and for the successful export.
    const BackupExport job = store->backupExport(false, target);

    {
        // 65536 bytes, far below the 400000 of the picture. The object lives only in this block,
        // so the checks after it run without a limit.
        const FileSizeLimit limit(64 * 1024);
        try {
            AppDatabase::writeBackup(job);
            QFAIL("the export reported success on a full disk");
        } catch (const FileSystemError& error) {
            // Names the file and the system's reason.
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(target)), qPrintable(error.message()));
            QVERIFY2(error.message().contains(qt_error_string(EFBIG)), qPrintable(error.message()));
        }
    }
    // A failed export must leave the old backup untouched byte for byte. The listing, hidden files
    // included, then shows that no partial archive stays beside it.
    QCOMPARE(readFile(target), QByteArray("the previous backup"));
    QCOMPARE(QDir(store.storagePath(QStringLiteral("backups"))).entryList(QDir::Files | QDir::Hidden), QStringList{"mine.lorvanebackup"});

    // With room again the same export goes through.
    QCOMPARE(AppDatabase::writeBackup(job), target);
    QCOMPARE(store->inspectBackup(target).mediaCount, 1);
#endif
}

void StorageFaultsTest::unopenableJournalIsReplacedByABackupAndKept_data()
{
    QTest::addColumn<QByteArray>("journal");  // empty: a folder stands where the file belongs
    QTest::newRow("not SQLite") << QByteArray("PK\x03\x04 a spreadsheet saved under the wrong name");
    QTest::newRow("garbage after the first page") << damagedJournal();
    QTest::newRow("one table damaged") << journalWithDamagedTable();
    QTest::newRow("folder in the way") << QByteArray();
}

// Takes a backup from one store, puts an unusable journal into another and restores the backup
// there. What stood in the way must survive under a new name next to the restored journal.
void StorageFaultsTest::unopenableJournalIsReplacedByABackupAndKept()
{
    QFETCH(QByteArray, journal);
    TestStore source;
    source->savePerson({{QStringLiteral("name"), QStringLiteral("From the backup")}});
    const QString archive = source->exportBackup(false, QDir(source.programFolder()).filePath(QStringLiteral("b.lorvanebackup")));

    TestStore store;
    const QString file = store.storagePath(QStringLiteral("lorvane.sqlite"));
    // The inner folder keeps the blocking one from being empty, so it cannot simply be removed
    // like an empty directory and its content has to be kept.
    if (journal.isEmpty())
        QVERIFY(QDir().mkpath(QDir(file).filePath(QStringLiteral("inside"))));
    else
        writeFile(file, journal);
    writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
    // Closes the store, so that the next opening meets the files just put in place.
    store.restart();
    QVERIFY_THROWS_EXCEPTION(LorvaneError, store->db());
    QVERIFY(!store->isOpen());

    // Returns where the old journal went: the same folder, with a name that starts with the old
    // one. A folder stays a folder, and a file keeps its exact bytes.
    const QString kept = store->restoreAsNewJournal(archive);
    QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(file).absolutePath());
    QVERIFY2(QFileInfo(kept).fileName().startsWith(QStringLiteral("lorvane.sqlite.damaged-")), qPrintable(kept));
    if (journal.isEmpty())
        QVERIFY(QFileInfo(kept).isDir());
    else
        QCOMPARE(readFile(kept), journal);
    QCOMPARE(personNames(store.store()), QStringList{"From the backup"});
    // The journal's pictures stay beside the restored ones.
    const QStringList media = QDir(store.storagePath()).entryList({QStringLiteral("media.damaged-*")}, QDir::Dirs);
    QCOMPARE(media.size(), 1);
    QCOMPARE(readFile(store.storagePath(media.first() + QStringLiteral("/mine.jpg"))), QByteArray("my picture"));

    // Opening once more shows that the restored rows reached the disk and not just the open
    // connection.
    store.restart();
    QCOMPARE(personNames(store.store()), QStringList{"From the backup"});
}

// The archive is unreadable, so the restore fails and whatever it moved aside has to return under
// its old name.
void StorageFaultsTest::failedReplacementPutsEverythingBack()
{
    TestStore store;
    const QByteArray journal("not a database at all");
    writeFile(store.storagePath(QStringLiteral("lorvane.sqlite")), journal);
    // SQLite finds the write-ahead log by the name of its database, so the two have to be moved
    // and put back together.
    writeFile(store.storagePath(QStringLiteral("lorvane.sqlite-wal")), "a log");
    writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
    const QString archive = QDir(store.programFolder()).filePath(QStringLiteral("broken.lorvanebackup"));
    writeFile(archive, "no archive");
    store.restart();
    // Taken after the restart, so that closing the store cannot account for a difference.
    const QMap<QString, QByteArray> before = filesBelow(store.storagePath());

    QVERIFY_THROWS_EXCEPTION(LorvaneError, store->restoreAsNewJournal(archive));
    QVERIFY(!store->isOpen());
    QCOMPARE(filesBelow(store.storagePath()), before);
    // The map above knows only files. This listing would also reveal an empty folder left behind.
    QCOMPARE(QDir(store.storagePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"lorvane.sqlite", "lorvane.sqlite-wal", "media"}));
}

void StorageFaultsTest::interruptedPictureSwapIsSettledAtOpening_data()
{
    // Folders as a crash left them: name -> the one picture inside, or "" for an empty folder.
    using Folders = QMap<QString, QString>;
    QTest::addColumn<Folders>("folders");
    // True when the setting with the tag t1, the suffix of the folders, was stored. With it the
    // restored pictures win; without it the old ones come back.
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("picture");  // what media holds afterwards, "" for nothing

    QTest::newRow("rows committed, old pictures not yet removed")
        << Folders{{"media", "restored"}, {"media.old-t1", "mine"}} << true << "restored";
    QTest::newRow("rows not committed, pictures swapped")
        << Folders{{"media", "restored"}, {"media.old-t1", "mine"}} << false << "mine";
    // There is no media folder here: the old pictures were already moved away and the new ones not
    // yet moved in.
    QTest::newRow("rows not committed, restored pictures not yet in place")
        << Folders{{"media.restore-t1", "restored"}, {"media.old-t1", "mine"}} << false << "mine";
    // The empty old folder records that there were no pictures before, so the restored one has to
    // disappear again.
    QTest::newRow("rows not committed, journal had no pictures")
        << Folders{{"media", "restored"}, {"media.old-t1", ""}} << false << "";
    // Without a media.old folder nothing was swapped. media still holds the journal's own picture,
    // and only the prepared folder has to go.
    QTest::newRow("restore prepared, never applied")
        << Folders{{"media", "mine"}, {"media.restore-t1", "restored"}} << false << "mine";
}

void StorageFaultsTest::interruptedPictureSwapIsSettledAtOpening()
{
    using Folders = QMap<QString, QString>;
    QFETCH(Folders, folders);
    QFETCH(bool, committed);
    QFETCH(QString, picture);

    TestStore store;
    if (committed)
        store->setSetting(QStringLiteral("restore_pictures_swap"), QStringLiteral("t1"));
    for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder) {
        QVERIFY(QDir().mkpath(store.storagePath(folder.key())));
        // An empty value leaves the folder empty instead of creating an empty picture.
        if (!folder.value().isEmpty())
            writeFile(store.storagePath(folder.key() + QStringLiteral("/p.jpg")), folder.value().toUtf8());
    }
    // The swap is settled while opening, so folders and setting must be in place before the store
    // is closed here and opened again by db().
    store.restart();
    store->db();

    // For the row that expects no picture, readFile() returns empty bytes because the file is
    // missing.
    QCOMPARE(readFile(store.storagePath(QStringLiteral("media/p.jpg"))), picture.toUtf8());
    // The pattern needs a dot after media, so it matches the leftover folders but not media
    // itself.
    QCOMPARE(QDir(store.storagePath()).entryList({QStringLiteral("media.*")}, QDir::Dirs), QStringList());
    // The setting has done its work and must not influence a later opening.
    QVERIFY(!store->setting(QStringLiteral("restore_pictures_swap")));
}

// Nothing here shows a window, so an application object without GUI support is enough.
QTEST_GUILESS_MAIN(StorageFaultsTest)
#include "storage_faults_test.moc"
