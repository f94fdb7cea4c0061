// What a user sees when the journal's files fail: a start-up error screen that names the file and
// offers a backup instead (never touching the file), and avatars whose picture is gone.
#include "app/dialogs.h"
#include "app/lorvane_app.h"
#include "app/notices.h"
#include "app/startup_gate.h"
#include "app/startup_screen.h"
#include "screens/people/avatar_picture.h"
#include "screens/people/people_list_model.h"
#include "support/test_store.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;
using namespace std::chrono_literals;

namespace {

// Creates the parent folders and replaces a file that is already there. A failing QVERIFY leaves
// just this helper: the failure is recorded, but the caller goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every entry below a folder with its content ("<folder>" for folders).
QMap<QString, QByteArray> entriesBelow(const QString& folder)
{
    // Keys are paths relative to the folder, so two snapshots can be compared with ==. Hidden
    // entries count too, which makes an extra file left by a failed start show up.
    QMap<QString, QByteArray> entries;
    QDirIterator iterator(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
        const QString path = iterator.next();
        QFile file(path);
        entries.insert(QDir(folder).relativeFilePath(path),
                       iterator.fileInfo().isDir() ? QByteArray("<folder>") : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()));
    }
    return entries;
}

// Returns empty text when there is no such label, so the comparison in the test fails with a
// message instead of crashing. The screen itself must not be null.
QString labelText(QWidget* screen, const char* name)
{
    auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// How the journal's storage is broken before the program starts.
enum class Breakage { StorageIsAFile, NotSQLite, DamagedTable, FolderInTheWay };

// Everything that needs a working journal, such as the setting and the persons, goes through the
// store first. The files are changed last.
void breakJournal(TestStore& store, Breakage breakage)
{
    store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
    store.restart();
    QDir storage(store.storagePath());
    switch (breakage) {
    case Breakage::StorageIsAFile:
        // With a plain file in the folder's place, the storage folder can no longer be created.
        QVERIFY(storage.removeRecursively());
        writeFile(store.storagePath(), "a file where the storage folder belongs");
        break;
    case Breakage::NotSQLite:
        QVERIFY(QFile::remove(store.storagePath(QStringLiteral("lorvane.sqlite"))));
        writeFile(store.storagePath(QStringLiteral("lorvane.sqlite")), QByteArray("PK\x03\x04 not a journal"));
        // The picture has no part in the failure. The restore test looks for it later, to see that
        // media is put aside together with the database.
        writeFile(store.storagePath(QStringLiteral("media/mine.jpg")), "my picture");
        break;
    case Breakage::DamagedTable:
        // Fills the persons table before it is damaged, then restarts the store so that the damage
        // comes after these writes.
        for (int n = 0; n < 50; ++n)
            store->savePerson({{QStringLiteral("name"), QStringLiteral("Person %1").arg(n)}});
        store.restart();
        test::damageTable(store.storagePath(QStringLiteral("lorvane.sqlite")), QStringLiteral("persons"));
        break;
    case Breakage::FolderInTheWay:
        QVERIFY(QFile::remove(store.storagePath(QStringLiteral("lorvane.sqlite"))));
        // The subfolder keeps the folder in the way from being empty, and it is part of the
        // snapshot that has to stay unchanged.
        QVERIFY(QDir().mkpath(store.storagePath(QStringLiteral("lorvane.sqlite/inside"))));
        break;
    }
}

} // namespace

// Needed for the Breakage column in the test table. It has to follow the enum and stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Breakage)

class FileFaultsUiTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests and prepares two archives: a real one holding a single person,
    // and a text file that merely has an archive's ending.
    void initTestCase()
    {
        DialogHooks::instance().setCloseUnanswered(true);
        TestStore source;
        source->savePerson({{QStringLiteral("name"), QStringLiteral("From the backup")}});
        m_archive = source->exportBackup(false, QDir(m_folder.path()).filePath(QStringLiteral("good.lorvanebackup")));
        m_brokenArchive = QDir(m_folder.path()).filePath(QStringLiteral("broken.lorvanebackup"));
        writeFile(m_brokenArchive, "no archive");
    }

    void errorScreenNamesTheFileAndTouchesNothing_data();
    void errorScreenNamesTheFileAndTouchesNothing();
    void restoreOffersABackupInsteadOfTheFile();
    void missingOrUnreadablePicturesFallBackToTheInitial_data();
    void missingOrUnreadablePicturesFallBackToTheInitial();

private:
    // Holds both archives for as long as the test object lives and deletes them with it, so the
    // paths below stay valid for every test.
    QTemporaryDir m_folder;
    QString m_archive;
    QString m_brokenArchive;
};

// The path in the reason is not the same for all rows: when the storage folder cannot be created,
// the reason names the folder and not the database inside it.
void FileFaultsUiTest::errorScreenNamesTheFileAndTouchesNothing_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("reasonNames");  // relative to the program folder
    QTest::addColumn<QString>("reason");       // how the reason starts, in the language of the screen
    const QString damaged = QStringLiteral("Die Datenbankdatei ist beschädigt oder keine Datenbank: ");
    QTest::newRow("storage folder not writable")
        << Breakage::StorageIsAFile << QStringLiteral("portable_data") << QStringLiteral("Der Ordner konnte nicht angelegt werden: ");
    QTest::newRow("not SQLite") << Breakage::NotSQLite << QStringLiteral("portable_data/lorvane.sqlite") << damaged;
    QTest::newRow("one table damaged") << Breakage::DamagedTable << QStringLiteral("portable_data/lorvane.sqlite") << damaged;
    QTest::newRow("folder in the way") << Breakage::FolderInTheWay << QStringLiteral("portable_data/lorvane.sqlite")
                                       << QStringLiteral("Die Datenbankdatei konnte nicht geöffnet werden: ");
}

// The screen names the file and why; neither trying again nor a cancelled or failed restore
// changes a byte of the program folder.
void FileFaultsUiTest::errorScreenNamesTheFileAndTouchesNothing()
{
    QFETCH(Breakage, breakage);
    QFETCH(QString, reasonNames);
    QFETCH(QString, reason);
    TestStore store;
    breakJournal(store, breakage);
    // Taken after the journal is broken, because the broken state is what has to be preserved.
    const QMap<QString, QByteArray> before = entriesBelow(store.programFolder());

    StartupGate gate(store.store(), 0ms);
    // One answer per opened chooser, in order: first cancelled, then the file that is no archive.
    // takeFirst() needs an entry, so the list has to match the number of restore clicks.
    QList<std::optional<QString>> answers = {std::nullopt, m_brokenArchive};
    gate.setBackupChooser([&answers](QWidget*) { return answers.takeFirst(); });
    // Connected before show(), so the first failure cannot be missed.
    QSignalSpy failed(&gate, &StartupGate::failed);
    gate.show();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(gate.errorScreen()->isVisible());
    // The label shows the database file in every case, even where the reason names the folder.
    QCOMPARE(labelText(gate.errorScreen(), "ErrorDatabaseFile"),
             QDir::toNativeSeparators(store.storagePath(QStringLiteral("lorvane.sqlite"))));
    const QString shown = labelText(gate.errorScreen(), "ErrorReason");
    QVERIFY2(shown.startsWith(reason), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(QDir(store.programFolder()).filePath(reasonNames))), qPrintable(shown));

    // Looks the button up at each click instead of keeping a pointer across attempts. A failing
    // QVERIFY leaves just the lambda.
    const auto click = [&](const char* button) {
        auto* target = gate.errorScreen()->findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY(target && target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
    };
    // Nothing was repaired, so trying again has to fail again: the count goes from 1 to 2.
    click("RetryButton");
    QTRY_COMPARE(failed.count(), 2);
    click("RestoreButton");  // cancelled
    // One answer left means the chooser was asked and cancelled. Events are then processed once
    // more, so that a failure reported late would still be counted before the check for 2.
    QTRY_VERIFY(answers.size() == 1);
    QCoreApplication::processEvents();
    QCOMPARE(failed.count(), 2);
    click("RestoreButton");  // an archive that is none
    QTRY_COMPARE(failed.count(), 3);
    // The signal's first argument is the message, and the label has to show this new reason in
    // place of the old one.
    QVERIFY2(failed.last().first().toString().startsWith(QStringLiteral("Restore fehlgeschlagen: ")), qPrintable(failed.last().first().toString()));
    QCOMPARE(labelText(gate.errorScreen(), "ErrorReason"), failed.last().first().toString());

    // Covers the retry, the cancelled restore and the failed one together, comparing names and
    // contents of the whole program folder.
    QCOMPARE(entriesBelow(store.programFolder()), before);
    QVERIFY(!gate.isReady());
    QVERIFY(!store->isOpen());
}

// Starts from a file that is not SQLite, picks the good archive on the error screen and expects
// the gate to become ready in the same run, with the old files put aside.
void FileFaultsUiTest::restoreOffersABackupInsteadOfTheFile()
{
    TestStore store;
    breakJournal(store, Breakage::NotSQLite);
    StartupGate gate(store.store(), 0ms);
    gate.setBackupChooser([this](QWidget*) { return std::optional<QString>(m_archive); });
    QSignalSpy failed(&gate, &StartupGate::failed);
    QSignalSpy ready(&gate, &StartupGate::ready);
    gate.show();
    // The error screen and its restore button are needed, so the first start has to have failed
    // before the click.
    QTRY_COMPARE(failed.count(), 1);

    QTest::mouseClick(gate.errorScreen()->findChild<QPushButton*>(QStringLiteral("RestoreButton")), Qt::LeftButton);
    QTRY_COMPARE(ready.count(), 1);
    // The archive holds one person, so a count of 1 with that name shows that the data comes from
    // the backup.
    QCOMPARE(store->persons().size(), 1);
    QCOMPARE(store->persons().first().name.value_or(QString()), QStringLiteral("From the backup"));
    QTRY_COMPARE(NoticeOverlay::of(gate.lorvaneApp())->text(),
                 QStringLiteral("Backup wurde erfolgreich wiederhergestellt. Die alte Datenbankdatei liegt daneben."));

    // The file that would not open and the pictures of that journal are kept beside.
    const QDir storage(store.storagePath());
    // The name goes on after "damaged-", so it is matched by pattern. Exactly one match is
    // expected, and its bytes must be those breakJournal() wrote.
    const QStringList kept = storage.entryList({QStringLiteral("lorvane.sqlite.damaged-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile keptFile(storage.filePath(kept.first()));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), QByteArray("PK\x03\x04 not a journal"));
    const QStringList media = storage.entryList({QStringLiteral("media.damaged-*")}, QDir::Dirs);
    QCOMPARE(media.size(), 1);
    QVERIFY(QFileInfo::exists(storage.filePath(media.first() + QStringLiteral("/mine.jpg"))));
}

void FileFaultsUiTest::missingOrUnreadablePicturesFallBackToTheInitial_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<bool>("shows");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        // The inner block ends the buffer's life before the rows below read the bytes it wrote.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QTest::newRow("readable") << png << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("plain text saved as .png") << false;
    // Half of the bytes still begin with the PNG signature, so the file looks like a picture until
    // its data is decoded. Such a file must not show in part.
    QTest::newRow("cut short") << png.left(png.size() / 2) << false;
}

void FileFaultsUiTest::missingOrUnreadablePicturesFallBackToTheInitial()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, shows);
    TestStore store;
    const QString picture = store.storagePath(QStringLiteral("media/p.png"));
    // For the "missing" row nothing is written, yet the person below still stores the path.
    if (!content.isEmpty())
        writeFile(picture, content);
    const QString id = store->savePerson({{QStringLiteral("name"), QStringLiteral("lena")}, {QStringLiteral("profile_image"), picture}});

    PeopleListModel model;
    model.setRows({*store->personById(id)}, false);
    const QModelIndex index = model.index(0, 0);
    // The initial is there in every row, also when the picture can be read: "lena" gives "L".
    QCOMPARE(index.data(PeopleListModel::AvatarTextRole).toString(), QStringLiteral("L"));
    QCOMPARE(!avatarPicture(index.data(PeopleListModel::PicturePathRole).toString(), 48, 1.0).isNull(), shows);

    // A picture deleted after it was shown once is not shown from memory.
    if (shows) {
        // Just the readable row gets here. Its picture was loaded a moment ago, so a result kept
        // in memory without a look at the disk would show up now.
        QVERIFY(QFile::remove(picture));
        QVERIFY(avatarPicture(picture, 48, 1.0).isNull());
    }
}

// Widgets and pictures are used, so the main has to create a full application object.
QTEST_MAIN(FileFaultsUiTest)
#include "file_faults_ui_test.moc"
