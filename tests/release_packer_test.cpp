/*
 * Packs small made-up program folders with packRelease and checks the result: entry names,
 * contents, permissions, the embedded manifest and the detached signature. The helpers write the
 * input folder and read the archive back directly through libzip, so the packer is judged without
 * its own code. Further tests break one condition at a time and expect ReleaseError with no output
 * files, or check that a signing key cannot be replaced. The last test serves a packed archive
 * from UpdateFixture and lets AppUpdater download and verify it.
 */
#include "core/app_updater.h"
#include "core/update_archive.h"
#include "core/update_signature.h"
#include "core/update_state.h"
#include "release_packer/release_packer.h"
#include "support/test_store.h"
#include "support/update_fixture.h"
#include "update_server/tls_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <zip.h>

using namespace lorvane;
using namespace lorvane::tools;

namespace {

// Creates missing parent folders first, because QFile::open does not. A failed open marks the
// running test as failed but returns only from this helper, so the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A built program folder as the build leaves it, plus the user's data beside it.
void makeProgramFolder(const QString& folder, const QByteArray& manifest)
{
    writeFile(QDir(folder).filePath(QStringLiteral("lorvane")), "journal");
    writeFile(QDir(folder).filePath(QStringLiteral("lorvane_updater")), "installer");
    // Owner 7, group 0 and others 5 make 0705, which a common umask would not produce by chance.
    // Finding it in the archive shows that the bits were read from this file.
    QFile::setPermissions(QDir(folder).filePath(QStringLiteral("lorvane")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    writeFile(QDir(folder).filePath(QStringLiteral("lib/libQt6Core.so.6")), "library");
    // An empty manifest leaves the file out altogether, which is how the "no manifest" refusal is
    // set up.
    if (!manifest.isEmpty())
        writeFile(updateManifestPath(folder), manifest);
    // Neither of these may reach a release; the exact entry list in packsAndSignsAProgramFolder
    // fails if one does.
    writeFile(QDir(folder).filePath(QStringLiteral("portable_data/lorvane.sqlite")), "private journal");
    writeFile(QDir(folder).filePath(QStringLiteral("portable_data/updates/download.zip")), "old download");
}

// The version reappears in the expected name lorvane-1.2.3.zip and the schema 14 in the manifest
// and install checks, so change them together.
const QByteArray goodManifest = "{\n  \"appVersion\": \"1.2.3\",\n  \"databaseSchemaVersion\": 14\n}\n";

struct ZipEntry {
    QByteArray content;
    quint32 mode = 0;
};

// Keyed and sorted by entry name, so comparisons do not depend on the order in the archive;
// entries of the same name would collapse into one. An archive that cannot be opened gives an
// empty map.
QMap<QString, ZipEntry> readZip(const QString& path)
{
    QMap<QString, ZipEntry> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the local headers with the central directory and refuse
    // an inconsistent archive.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        ZipEntry entry;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes);
        // The Unix mode sits in the upper 16 bits of the external attributes: 0100705 means a
        // regular file (0100000) with permissions 0705.
        entry.mode = attributes >> 16;
        // Folder entries and empty files have size 0 and keep an empty content.
        if (stat.size > 0) {
            entry.content.resize(static_cast<qsizetype>(stat.size));
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, entry.content.data(), stat.size);
            zip_fclose(file);
        }
        entries.insert(QString::fromUtf8(stat.name), entry);
    }
    zip_discard(archive);
    return entries;
}

} // namespace

class ReleasePackerTest : public QObject {
    Q_OBJECT

private slots:
    void packsAndSignsAProgramFolder_data()
    {
        QTest::addColumn<bool>("relativePaths");

        QTest::newRow("absolute paths") << false;
        // As in the documented release command: release_packer pack build/bin dist key.pem
        QTest::newRow("paths relative to the working folder") << true;
    }

    void packsAndSignsAProgramFolder()
    {
        QFETCH(bool, relativePaths);

        QTemporaryDir work;
        makeProgramFolder(work.filePath(QStringLiteral("bin")), goodManifest);
        const QString workingFolder = QDir::currentPath();
        // Declared after work, so it runs before the temporary folder is deleted: a process's
        // current folder cannot be removed on every platform. It also covers the early return of a
        // failed QVERIFY.
        const auto restoreWorkingFolder = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
        QVERIFY(QDir::setCurrent(work.path()));
        const auto path = [&](const QString& name) { return relativePaths ? name : work.filePath(name); };
        const QString key = path(QStringLiteral("release.pem"));
        const QByteArray publicKey = generateSigningKey(key);
        QCOMPARE(publicKeyOf(key), publicKey);

        const QString archive = packRelease(path(QStringLiteral("bin")), path(QStringLiteral("out")), key);
        QCOMPARE(QFileInfo(archive).fileName(), QStringLiteral("lorvane-1.2.3.zip"));

        const QMap<QString, ZipEntry> entries = readZip(archive);
        // The whole list is compared, so an extra entry fails as much as a lacking one. Folders
        // have entries of their own ending in a slash, and portable_data is absent.
        QCOMPARE(entries.keys(), (QStringList{
                                     "data/", "data/lorvane_assets/", "data/lorvane_assets/assets/",
                                     "data/lorvane_assets/assets/update_manifest.json", "lib/", "lib/libQt6Core.so.6",
                                     "lorvane", "lorvane_updater",
                                 }));
        QCOMPARE(entries.value("lorvane").content, QByteArray("journal"));
#ifndef Q_OS_WIN
        // Windows has no such permissions to carry.
        QCOMPARE(entries.value("lorvane").mode & 0777, 0705u);
#endif
        // Masks out the file type bits; 0100000 is a regular file. Unlike the permissions, this is
        // expected on Windows too.
        QCOMPARE(entries.value("lorvane").mode & 0170000, 0100000u);
        QCOMPARE(archivedUpdateManifest(archive).databaseSchemaVersion, std::optional<int>(14));

        QFile signatureFile(archive + QStringLiteral(".sig"));
        QVERIFY(signatureFile.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> signature = decodeSignatureFile(signatureFile.readAll());
        QVERIFY(signature.has_value());
        QVERIFY(verifyFileSignature(archive, *signature, publicKey));

        // One changed byte and the signature no longer holds.
        QFile tampered(archive);
        QVERIFY(tampered.open(QIODevice::ReadWrite));
        tampered.seek(tampered.size() / 2);
        // peek leaves the position alone, so the write replaces this same byte. Flipping the
        // lowest bit guarantees a different value, such as 0x41 becoming 0x40, while the size
        // stays the same.
        const char byte = tampered.peek(1).at(0);
        tampered.write(QByteArray(1, static_cast<char>(byte ^ 1)));
        // Closing flushes the changed byte to disk before the file is verified again.
        tampered.close();
        QVERIFY(!verifyFileSignature(archive, *signature, publicKey));
    }

    // Each row spoils one condition and keeps the others valid, so the refusal can be put down to
    // that condition.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("keyKind");
        QTest::addColumn<bool>("outputInside");

        QTest::newRow("no manifest") << QByteArray() << true << "ed25519" << false;
        QTest::newRow("manifest without schema") << QByteArray("{\"appVersion\":\"1.2.3\"}") << true << "ed25519" << false;
        QTest::newRow("no journal executable") << goodManifest << false << "ed25519" << false;
        QTest::newRow("output inside the program") << goodManifest << true << "ed25519" << true;
        QTest::newRow("key is not Ed25519") << goodManifest << true << "rsa" << false;
        QTest::newRow("key file missing") << goodManifest << true << "missing" << false;
    }

    void refusals()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(bool, executable);
        QFETCH(QString, keyKind);
        QFETCH(bool, outputInside);

        QTemporaryDir work;
        const QString program = work.filePath(QStringLiteral("bin"));
        makeProgramFolder(program, manifest);
        if (!executable)
            QFile::remove(QDir(program).filePath(QStringLiteral("lorvane")));
        const QString key = work.filePath(QStringLiteral("release.pem"));
        // The kind "missing" matches neither branch, so no key file is written.
        if (keyKind == QStringLiteral("ed25519"))
            generateSigningKey(key);
        else if (keyKind == QStringLiteral("rsa"))
            writeFile(key, makeSelfSignedIdentity().key.toPem());
        const QString output = outputInside ? QDir(program).filePath(QStringLiteral("out")) : work.filePath(QStringLiteral("out"));

        QVERIFY_THROWS_EXCEPTION(ReleaseError, packRelease(program, output, key));
        // Neither an archive nor a signature may be left behind. A folder that was not created
        // also lists as empty, so the packer is free to refuse before making it.
        QCOMPARE(QDir(output).entryList(QDir::Files), QStringList());
    }

    void keysAreNeverOverwritten()
    {
        QTemporaryDir work;
        const QString key = work.filePath(QStringLiteral("release.pem"));
        const QByteArray first = generateSigningKey(key);
        // A raw Ed25519 public key is 32 bytes long.
        QCOMPARE(first.size(), 32);
        QVERIFY_THROWS_EXCEPTION(ReleaseError, generateSigningKey(key));
        QCOMPARE(publicKeyOf(key), first);
#ifndef Q_OS_WIN
        // The private key must not be readable by group or others; Windows does not express access
        // through these bits.
        QCOMPARE(QFileInfo(key).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
#endif
    }

    // A release made by the packer is accepted by the journal's download and verification.
    void packedReleaseInstalls()
    {
        test::UpdateFixture fixture;
        test::TestStore store(fixture.programFolder());
        QTemporaryDir work;
        const QString program = work.filePath(QStringLiteral("bin"));
        makeProgramFolder(program, goodManifest);
        // Packing straight into the server's root with the fixture's key lets the updater fetch
        // the release and check its signature like a published one.
        const QString archive = packRelease(program, fixture.serverRoot(), fixture.privateKeyPath());

        UpdateCheck check;
        check.downloadUri = fixture.archiveUrl(QFileInfo(archive).fileName());
        AppUpdater updater(store.store(), fixture.config());
        std::unique_ptr<UpdateInstallation> installation(updater.downloadAndInstall(check, nullptr));
        QStringList failures;
        // Connected before start(), so that an early failure is not missed.
        connect(installation.get(), &UpdateInstallation::failed, this, [&](const QString& error) { failures.append(error); });
        installation->start();
        // Runs the event loop until either outcome arrives, so a failure ends the wait at once
        // instead of using up the 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(installation->installInfo().has_value() || !failures.isEmpty(), 30'000);
        // Comparing with an empty list prints the error text when the update failed. Past this
        // line the wait can only have ended through installInfo, so reading it below is valid.
        QCOMPARE(failures, QStringList());
        QCOMPARE(installation->installInfo()->updateSchemaVersion, std::optional<int>(14));
        QVERIFY(installation->installInfo()->schemaGrows());
    }
};

QTEST_GUILESS_MAIN(ReleasePackerTest)
#include "release_packer_test.moc"
