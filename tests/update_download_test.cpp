/*
 * Tests how a found update is downloaded, checked and handed to the installer, and how the journal
 * database is copied to the desktop. Most tests set up an UpdateFixture as server and program
 * folder plus a TestStore as journal, publish and sign an archive, and pass an UpdateCheck to
 * AppUpdater::downloadAndInstall(). A Recorder is attached before start(), the event loop runs
 * until the installation is ready or has failed, and confirm() or decline() then decides the
 * outcome. The checks compare the recorded signals with what is left behind: files in the updates
 * folder, installer copies, the quit count and the desktop folder.
 */
#include "core/app_updater.h"
#include "core/platform.h"
#include "core/update_format.h"
#include "data/errors.h"
#include "release_packer/release_packer.h"
#include "support/test_store.h"
#include "support/update_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::UpdateFixture;

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The version in the name matters: the rollback test expects the manifest of this archive to say
// 1.0.0, and handOver() installs 0.9.14 so that 1.0.0 counts as newer.
const QString archiveName = QStringLiteral("lorvane-1.0.0.zip");
// Shared by every signature failure, whether the signature is absent, unreadable, made for other
// bytes or by another key, or the build has no public key. The user sees the same text in each
// case.
const QString signatureMissing = QStringLiteral("Für dieses Update fehlt eine gültige Signatur.");

// Everything an installation reported, in order.
struct Recorder {
    QList<UpdateDownloadProgress> reports;
    QStringList failures;
    int ready = 0;
    int cancelled = 0;

    // Connect before start(), or early reports are lost. The lambdas capture this and have no
    // context object, so the recorder must stay at its address and the installation must not emit
    // after the recorder is gone.
    explicit Recorder(UpdateInstallation& installation)
    {
        QObject::connect(&installation, &UpdateInstallation::progress, [this](const UpdateDownloadProgress& report) {
            reports.append(report);
        });
        QObject::connect(&installation, &UpdateInstallation::failed, [this](const QString& error) { failures.append(error); });
        QObject::connect(&installation, &UpdateInstallation::readyToInstall, [this] { ++ready; });
        QObject::connect(&installation, &UpdateInstallation::cancelled, [this] { ++cancelled; });
    }

    // True on success or failure alike, so a failing run ends the wait at once instead of using up
    // the timeout. Cancellation does not count, because it only follows a decision made after this
    // point.
    bool settled() const { return ready > 0 || !failures.isEmpty(); }
};

// Builds a check by hand, without asking the server. Token and size are not filled in; a test that
// needs them sets them itself.
UpdateCheck checkFor(UpdateFixture& fixture, const QString& name)
{
    UpdateCheck check;
    check.available = true;
    check.downloadUri = fixture.archiveUrl(name);
    return check;
}

// A file that cannot be opened gives an empty array, so a comparison with the published bytes
// fails rather than passing unnoticed.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A setting as a database file holds it on its own, without its write-ahead log.
QString settingInCopy(const QString& file, const QString& key)
{
    // Stays null if the file does not open, the query fails or the key has no row, so a caller
    // comparing with a real value sees a mismatch.
    QString value;
    {
        // The connection and its query live in this inner block because Qt requires all objects
        // using a connection to be gone before removeDatabase() is called. Removing it also frees
        // the fixed connection name for the next call.
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("desktop-copy"));
        copy.setDatabaseName(file);
        if (copy.open()) {
            QSqlQuery query(copy);
            query.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
            query.addBindValue(key);
            if (query.exec() && query.next())
                value = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desktop-copy"));
    return value;
}

} // namespace

// Qt Test runs the private slots as tests: initTestCase() once at the start, cleanup() after every
// test and data row, and a slot ending in _data supplies the rows for the slot of the same name
// without the suffix.
class UpdateDownloadTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    QString desktopFolder() const { return QDir(m_home.path()).filePath(QStringLiteral("Desktop")); }

    QStringList desktopFiles() const { return QDir(desktopFolder()).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        // The desktop copy goes to the profile's Desktop folder: keep it out of the real home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // Unix takes the home folder from HOME and Windows from USERPROFILE, so both point to the
        // temporary folder before the first test runs.
        qputenv("USERPROFILE", QFile::encodeName(m_home.path()));
    }

    void cleanup()
    {
        // Leaves no desktop files for the next row, since several tests compare the complete file
        // list of this folder.
        QDir(desktopFolder()).removeRecursively();
    }

    // The found update is downloaded, verified, confirmed and handed to a copy of the
    // installer with the seven arguments; then the journal ends.
    void handOver_data()
    {
        // An empty language means the setting is never written, and the installer must then
        // receive "de". The second column chooses between a real check and a handmade one carrying
        // an ETag token.
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("etagToken");

        QTest::newRow("found by a check, language not set") << QString() << false;
        QTest::newRow("Italian, ETag token, no publication time") << "it" << true;
    }

    void handOver()
    {
        QFETCH(QString, language);
        QFETCH(bool, etagToken);

        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        if (!language.isEmpty())
            store->setSetting(QStringLiteral("app_language"), language);
        fixture.installStandInInstaller();
        fixture.writeInstalledManifest(QStringLiteral("0.9.14"));
        // The second argument is the schema version written into the archive's manifest, as
        // schemaChange() shows by passing its own value there.
        fixture.publishProgram(archiveName, 13);
        fixture.sign(archiveName);
        const QDateTime published(QDate(2025, 3, 1), QTime(18, 4, 11), Qt::UTC);
        // A fixed time makes the publication argument predictable: 18:04:11 UTC on 1 March 2025
        // must arrive as 2025-03-01T18:04:11.000Z.
        fixture.server().setLastModified(tools::UpdateServer::LastModified::Fixed, published);

        AppUpdater updater(store.store(), fixture.config());
        UpdateCheck check;
        if (etagToken) {
            check = checkFor(fixture, archiveName);
            // This check carries no publication time, so the installer is expected to get the
            // store's current time instead.
            check.token = QStringLiteral("etag:W/\"5f2a-19c\"");
        } else {
            check = test::waitForResult(updater.check());
            QVERIFY2(check.available, qPrintable(check.message));
        }

        // The null parent leaves ownership with the unique_ptr, so no other QObject deletes the
        // installation.
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(check, nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        QCOMPARE(recorder.failures, QStringList());
        // Nothing is handed over before the user confirms.
        QVERIFY(fixture.installerCopies().isEmpty());

        // The argument says whether a desktop copy of the journal is wanted before a schema
        // change; schemaChange() covers both values.
        installation->confirm(false);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.quitCount(), 1, 30'000);
        QCOMPARE(recorder.failures, QStringList());
        QCOMPARE(installation->stage(), UpdateInstallation::Stage::HandedOver);
        QCOMPARE(recorder.reports.last().message, QStringLiteral("Der Updater übernimmt jetzt das Entpacken und den Neustart …"));
        // The hand-over report starts again at zero received bytes instead of repeating the
        // archive size.
        QCOMPARE(recorder.reports.last().receivedBytes, 0);

        // The copy is named after the raw tick count of the store's clock. The comparison relies
        // on that clock giving the same instant here as it did during the hand-over.
        const QString copy = QDir(fixture.updatesFolder())
                                 .filePath(QStringLiteral("updater_%1").arg(store->now().time_since_epoch().count())
                                           + platform::executableSuffix());
        QCOMPARE(fixture.installerCopies(), QStringList{copy});
        // The installer copy is a process of its own, so its arguments may turn up only after the
        // quit request and have to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.standInArguments(copy).isEmpty(), 30'000);

        const QString downloaded = QDir(fixture.updatesFolder()).filePath(QStringLiteral("download.zip"));
        // Without an ETag the token is "content:" followed by the SHA-256 of the archive in hex,
        // so it can be recomputed here from the published bytes.
        const QString contentToken = QStringLiteral("content:")
            + QString::fromLatin1(QCryptographicHash::hash(fixture.publishedBytes(archiveName), QCryptographicHash::Sha256).toHex());
        // The order is the installer's command line: process to wait for, archive, program folder,
        // data folder, token, publication time, language. The paths use native separators.
        const QStringList expected = {
            QString::number(QCoreApplication::applicationPid()),
            native(downloaded),
            native(fixture.programFolder()),
            native(fixture.dataFolder()),
            etagToken ? *check.token : contentToken,
            etagToken ? utcTimestamp(store->now()) : QStringLiteral("2025-03-01T18:04:11.000Z"),
            language.isEmpty() ? QStringLiteral("de") : language,
        };
        QCOMPARE(fixture.standInArguments(copy), expected);
        QCOMPARE(fileBytes(downloaded), fixture.publishedBytes(archiveName));
    }

    void progress_data()
    {
        QTest::addColumn<bool>("contentLength");
        QTest::addColumn<std::optional<qint64>>("checkSize");
        QTest::addColumn<bool>("totalKnown");

        QTest::newRow("size from the server") << true << std::optional<qint64>() << true;
        QTest::newRow("no size: indeterminate") << false << std::optional<qint64>() << false;
        // The -1 only marks that the check should carry a size. progress() replaces it with the
        // real one, which is not known until the archive has been published.
        QTest::newRow("size from the check") << false << std::optional<qint64>(-1) << true;
    }

    void progress()
    {
        QFETCH(bool, contentLength);
        QFETCH(std::optional<qint64>, checkSize);
        QFETCH(bool, totalKnown);

        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        // The archive is made large so that the download passes through several steps; more than
        // three reports are required below.
        fixture.publishProgram(archiveName, 13, 3 * 1024 * 1024);
        fixture.sign(archiveName);
        fixture.server().setContentLength(contentLength);
        const qint64 size = fixture.publishedBytes(archiveName).size();
        UpdateCheck check = checkFor(fixture, archiveName);
        if (checkSize)
            check.size = size;

        AppUpdater updater(store.store(), fixture.config());
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(check, nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        QCOMPARE(recorder.failures, QStringList());

        const std::optional<qint64> total = totalKnown ? std::optional<qint64>(size) : std::nullopt;
        const QList<UpdateDownloadProgress> reports = recorder.reports;
        QVERIFY(reports.size() > 3);
        // Starting at -1 lets the first report, with 0 bytes, pass the strict comparison. After
        // that each report must have grown, so a repeated byte count fails.
        qint64 previous = -1;
        // Stops before the last report, which has a different message and repeats the final byte
        // count. With five reports, indexes 0 to 3 are checked here.
        for (qsizetype i = 0; i + 1 < reports.size(); ++i) {
            QCOMPARE(reports[i].message, QStringLiteral("Update wird heruntergeladen …"));
            QCOMPARE(reports[i].totalBytes, total);
            QVERIFY(reports[i].receivedBytes > previous);
            previous = reports[i].receivedBytes;
        }
        QCOMPARE(reports.first().receivedBytes, 0);
        QCOMPARE(reports[reports.size() - 2].receivedBytes, size);
        QCOMPARE(reports.last().message, QStringLiteral("Download abgeschlossen. Installation wird vorbereitet …"));
        QCOMPARE(reports.last().receivedBytes, size);
        // The closing report takes its total from the check, not from the server's header. In the
        // first row the total is known while downloading, yet it is empty here because the check
        // had no size.
        QCOMPARE(reports.last().totalBytes, check.size);
    }

    void failures_data()
    {
        // The message column is a prefix, because a network error may add its own text after the
        // colon. downloadKept is true where the archive arrived in full and a later step failed,
        // and false where it is incomplete or was never fetched.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("downloadKept");

        QTest::newRow("HTML page with 200") << "html" << "Der Update-Server hat keine gültige ZIP-Datei geliefert." << true;
        QTest::newRow("archive refused") << "404" << "Der Download wurde mit 404 abgelehnt." << false;
        QTest::newRow("truncated download") << "truncated" << "Der Download ist fehlgeschlagen: " << false;
        QTest::newRow("signature missing") << "no signature" << signatureMissing << true;
        QTest::newRow("signature of another key") << "other key" << signatureMissing << true;
        QTest::newRow("signature of another archive") << "other archive" << signatureMissing << true;
        QTest::newRow("signature file garbage") << "garbage signature" << signatureMissing << true;
        QTest::newRow("no public key in the build") << "no key" << signatureMissing << false;
        QTest::newRow("no download link") << "no link" << "Der Download-Link für das Update fehlt." << false;
        QTest::newRow("plain http link") << "http link" << "Der Download-Link für das Update fehlt." << false;
        QTest::newRow("server unreachable") << "unreachable" << "Der Update-Server ist gerade nicht erreichbar." << false;
        QTest::newRow("download stalls") << "download stalls" << "Der Update-Server antwortet zu langsam." << false;
        QTest::newRow("signature stalls") << "signature stalls" << "Der Update-Server antwortet zu langsam." << true;
    }

    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, downloadKept);

        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        fixture.installStandInInstaller();
        fixture.publishProgram(archiveName, 13, 200'000);
        fixture.sign(archiveName);
        // The faults below change this copy or the check, so both must be complete before the
        // updater and the installation are created from them.
        UpdaterConfig config = fixture.config();
        UpdateCheck check = checkFor(fixture, archiveName);
        const QString signature = archiveName + QStringLiteral(".sig");

        if (fault == QStringLiteral("html")) {
            // The signature on the server still belongs to the real archive, yet the expected
            // message is about the ZIP file, so that problem must be reported ahead of the
            // signature mismatch.
            fixture.server().setBody(archiveName, "<!DOCTYPE html><html><body>Wartung</body></html>");
        } else if (fault == QStringLiteral("404")) {
            fixture.server().setStatus(archiveName, 404);
        } else if (fault == QStringLiteral("truncated")) {
            fixture.server().setTruncateAfter(archiveName, 100'000);
        } else if (fault == QStringLiteral("no signature")) {
            QVERIFY(QFile::remove(QDir(fixture.serverRoot()).filePath(signature)));
        } else if (fault == QStringLiteral("other key")) {
            // The new signature is well formed but comes from a key that does not belong to the
            // configured public key. The key folder may vanish after this branch, as the key is
            // needed only for signing.
            const QTemporaryDir keys;
            const QString otherKey = QDir(keys.path()).filePath(QStringLiteral("other_key.pem"));
            tools::generateSigningKey(otherKey);
            fixture.sign(archiveName, otherKey);
        } else if (fault == QStringLiteral("other archive")) {
            fixture.publishProgram(QStringLiteral("other.zip"), 13);
            fixture.sign(QStringLiteral("other.zip"));
            // This signature does match the public key, but it was made for the bytes of
            // other.zip, so it must not vouch for this archive.
            fixture.server().setBody(signature, fixture.publishedBytes(QStringLiteral("other.zip.sig")), "text/plain");
        } else if (fault == QStringLiteral("garbage signature")) {
            fixture.server().setBody(signature, "not a signature\n", "text/plain");
        } else if (fault == QStringLiteral("no key")) {
            config.publicKey.clear();
        } else if (fault == QStringLiteral("no link")) {
            check.downloadUri.reset();
        } else if (fault == QStringLiteral("http link")) {
            check.downloadUri->setScheme(QStringLiteral("http"));
        } else if (fault == QStringLiteral("unreachable")) {
            check.downloadUri->setPort(test::closedPort());
        } else if (fault.endsWith(QStringLiteral(" stalls"))) {
            const bool download = fault.startsWith(QStringLiteral("download"));
            // A stalled download stops after 100,000 bytes and leaves nothing behind. A stalled
            // signature sends no byte at all, but by then the archive is complete and stays.
            fixture.server().setStallAfter(download ? archiveName : signature, download ? 100'000 : 0);
            // One second keeps the stall well inside the 30 seconds the test waits, so the
            // updater's own timeout is what ends it.
            config.inactivityTimeout = std::chrono::seconds(1);
        }

        AppUpdater updater(store.store(), config);
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(check, nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        QCOMPARE(recorder.failures.size(), 1);
        QVERIFY2(recorder.failures.first().startsWith(message), qPrintable(recorder.failures.first()));
        QCOMPARE(recorder.ready, 0);
        QCOMPARE(installation->stage(), UpdateInstallation::Stage::Failed);

        // Nothing was handed over, the journal keeps running, no half-written archive.
        QVERIFY(fixture.installerCopies().isEmpty());
        QCOMPARE(fixture.quitCount(), 0);
        QCOMPARE(QFileInfo::exists(installation->downloadPath()), downloadKept);
        // Hidden files are counted too, so a leftover temporary file fails the test even when the
        // final archive name does not exist.
        QCOMPARE(QDir(fixture.updatesFolder()).entryList(QDir::Files | QDir::Hidden).size(), downloadKept ? 1 : 0);
        // Without a key no signature could ever be checked, so the installation must fail before
        // it sends any request.
        if (fault == QStringLiteral("no key"))
            QVERIFY(fixture.server().requests().isEmpty());
    }

    // A signed build is installed only as what it was offered as, and only over an older one.
    void rollbackIsRefused_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offeredAs");
        QTest::addColumn<QString>("message");

        // The file name promises 9.9.9 but the manifest inside says 1.0.0. The second row has no
        // version in its name, so the installed version, 1.2.0, is what the manifest is compared
        // with.
        QTest::newRow("signed 1.0.0 served as 9.9.9")
            << "1.0.0" << "lorvane-9.9.9.zip"
            << "Das Update enthält Version 1.0.0 statt der angebotenen Version 9.9.9. Es wird nicht installiert.";
        QTest::newRow("signed 1.0.0 found by its date over 1.2.0")
            << "1.2.0" << "lorvane.zip"
            << "Das Update enthält Version 1.0.0 und ist nicht neuer als die installierte Version 1.2.0. Es wird nicht installiert.";
    }

    void rollbackIsRefused()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offeredAs);
        QFETCH(QString, message);

        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        fixture.installStandInInstaller();
        fixture.writeInstalledManifest(installed);
        // An executable dated 30 days back makes the freshly published archive look newer, which
        // is how the name without a version gets offered at all.
        fixture.setExecutableTime(QDateTime::currentDateTimeUtc().addDays(-30));
        // The old build and its genuine signature, published again under another name.
        fixture.publishProgram(archiveName, 13);
        fixture.sign(archiveName);
        const QDir root(fixture.serverRoot());
        // The empty suffix copies the archive, the second its signature, so the pair stays valid
        // under the new name. The original is removed afterwards so that the check can only find
        // the renamed one.
        for (const QString& suffix : {QString(), QStringLiteral(".sig")})
            QVERIFY(QFile::copy(root.filePath(archiveName + suffix), root.filePath(offeredAs + suffix)));
        QVERIFY(QFile::remove(root.filePath(archiveName)));

        AppUpdater updater(store.store(), fixture.config());
        const UpdateCheck check = test::waitForResult(updater.check());
        // The check does offer the archive; the refusal has to come from the installation, once it
        // can read the manifest.
        QVERIFY2(check.available, qPrintable(check.message));
        QCOMPARE(check.downloadUri, fixture.archiveUrl(offeredAs));

        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(check, nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        QCOMPARE(recorder.failures, QStringList{message});
        QCOMPARE(recorder.ready, 0);
        // Confirming after a failure must have no effect: the stage stays Failed and no installer
        // copy appears.
        installation->confirm(false);
        QCOMPARE(installation->stage(), UpdateInstallation::Stage::Failed);
        QVERIFY(fixture.installerCopies().isEmpty());
        QCOMPARE(fixture.quitCount(), 0);
    }

    void decliningKeepsTheDownload()
    {
        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        fixture.installStandInInstaller();
        fixture.publishProgram(archiveName, 13);
        fixture.sign(archiveName);

        AppUpdater updater(store.store(), fixture.config());
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(checkFor(fixture, archiveName), nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        installation->decline();
        // Checked without waiting, so decline() has to emit cancelled before it returns.
        QCOMPARE(recorder.cancelled, 1);
        QCOMPARE(recorder.failures, QStringList());
        QCOMPARE(installation->stage(), UpdateInstallation::Stage::Cancelled);
        // A late confirmation changes nothing.
        installation->confirm(true);
        QCOMPARE(fileBytes(installation->downloadPath()), fixture.publishedBytes(archiveName));
        QVERIFY(fixture.installerCopies().isEmpty());
        QCOMPARE(fixture.quitCount(), 0);
    }

    void missingInstaller()
    {
        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        fixture.publishProgram(archiveName, 13);
        fixture.sign(archiveName);

        AppUpdater updater(store.store(), fixture.config());
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(checkFor(fixture, archiveName), nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        installation->confirm(false);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.failures.size(), 1, 30'000);
        QCOMPARE(recorder.failures.first(),
                 QStringLiteral("Das separate Update-Programm fehlt. Bitte installiere die aktuelle App-Version einmal manuell."));
        QVERIFY(fixture.installerCopies().isEmpty());
        QCOMPARE(fixture.quitCount(), 0);
    }

    // The desktop copy holds every committed write: while a reader keeps an older state of the
    // journal open, the log cannot be folded into the file, and no copy is made.
    void desktopCopyWaitsForReaders()
    {
        TestStore store;
        store->setSetting(QStringLiteral("probe"), QStringLiteral("before the reader"));
        const QString journal = store->databaseFilePath();
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            reader.setDatabaseName(journal);
            QVERIFY(reader.open());
            QSqlQuery snapshot(reader);
            // A plain BEGIN in SQLite takes no snapshot yet; the first read does. That is why a
            // row is fetched before the setting is changed.
            QVERIFY(snapshot.exec(QStringLiteral("BEGIN")));
            QVERIFY(snapshot.exec(QStringLiteral("SELECT COUNT(*) FROM settings")) && snapshot.next());
            // This write goes to the log while the reader still holds the older state, so a copy
            // of the database file alone would miss it.
            store->setSetting(QStringLiteral("probe"), QStringLiteral("after the reader"));

            QVERIFY_THROWS_EXCEPTION(StateError, store->copyDatabaseToDesktop());
            QCOMPARE(desktopFiles(), QStringList());
            // The read statement has to be finished before the transaction can end cleanly and
            // release the snapshot.
            snapshot.finish();
            QVERIFY(snapshot.exec(QStringLiteral("COMMIT")));
            reader.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));

        // The same call succeeds once the reader is gone, and the copy must contain the later of
        // the two values.
        const QString copy = store->copyDatabaseToDesktop();
        QCOMPARE(desktopFiles(), QStringList{QFileInfo(copy).fileName()});
        QCOMPARE(settingInCopy(copy, QStringLiteral("probe")), QStringLiteral("after the reader"));
    }

    // What the archive's manifest says about the schema, and the desktop copy before a
    // schema change.
    void schemaChange_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<std::optional<int>>("update");
        QTest::addColumn<bool>("desktopCopy");
        QTest::addColumn<bool>("copyMade");

        // A copy is made only if the archive's schema is higher and the user wants one: 6 against
        // 7 qualifies, 7 against 7 does not. A manifest without a schema version counts as no
        // growth.
        QTest::newRow("7 vs 7") << 7 << std::optional<int>(7) << true << false;
        QTest::newRow("6 vs 7, copy wanted") << 6 << std::optional<int>(7) << true << true;
        QTest::newRow("6 vs 7, copy not wanted") << 6 << std::optional<int>(7) << false << false;
        QTest::newRow("no schema in the manifest") << 13 << std::optional<int>() << true << false;
    }

    void schemaChange()
    {
        QFETCH(int, current);
        QFETCH(std::optional<int>, update);
        QFETCH(bool, desktopCopy);
        QFETCH(bool, copyMade);

        UpdateFixture fixture;
        TestStore store(fixture.programFolder());
        store->setSetting(QStringLiteral("skipped_update_id"), QStringLiteral("written before the copy"));
        // Changes only the version number SQLite keeps in the file, not the tables, so a row can
        // pose as any schema version.
        test::execSql(store.store(), QStringLiteral("PRAGMA user_version = %1").arg(current));
        fixture.installStandInInstaller();
        fixture.publishProgram(archiveName, update);
        fixture.sign(archiveName);
        UpdaterConfig config = fixture.config();
        QStringList desktopAtQuit;
        // Records the desktop at the moment of quitting, which proves the copy came first. It
        // replaces the fixture's own callback, so the test waits for the stage instead of the quit
        // count.
        config.quit = [&] { desktopAtQuit = desktopFiles(); };

        AppUpdater updater(store.store(), config);
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(checkFor(fixture, archiveName), nullptr));
        Recorder recorder(*installation);
        installation->start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.settled(), 30'000);
        QCOMPARE(recorder.failures, QStringList());
        QCOMPARE(installation->installInfo()->currentSchemaVersion, current);
        QCOMPARE(installation->installInfo()->updateSchemaVersion, update);
        QCOMPARE(installation->installInfo()->schemaGrows(), update && *update > current);

        installation->confirm(desktopCopy);
        QTRY_COMPARE_WITH_TIMEOUT(installation->stage(), UpdateInstallation::Stage::HandedOver, 30'000);
        if (!copyMade) {
            QCOMPARE(desktopAtQuit, QStringList());
            return;
        }
        QString stamp = store->nowText();
        // Windows does not allow colons in file names. A time such as 18:04:11.000Z becomes
        // 18-04-11-000Z, leaving the dot before "sqlite" as the only one in the name.
        stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
        const QString copyName = QStringLiteral("Lorvane_vor_Update_%1.sqlite").arg(stamp);
        // Made before the installer was started and the journal ended.
        QCOMPARE(desktopAtQuit, QStringList{copyName});

        // The copy alone holds every committed change.
        QCOMPARE(settingInCopy(QDir(desktopFolder()).filePath(copyName), QStringLiteral("skipped_update_id")),
                 QStringLiteral("written before the copy"));
    }
};

// Creates an application object without a GUI, so the event loop that network and timers need runs
// without a display. The moc file is included because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(UpdateDownloadTest)
#include "update_download_test.moc"
