// The whole in-app update across processes: a journal (journal_stand_in, built from the
// update service) checks the local HTTPS update directory, downloads and verifies a signed
// release packed from the built program folder, hands over to a copy of the real
// lorvane_updater and ends; the installer waits for it, replaces the program files, records
// the installation and starts the journal again, which then finds itself up to date.
#include "core/platform.h"
#include "core/update_state.h"
#include "release_packer/release_packer.h"
#include "support/test_store.h"
#include "update_server/update_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace lorvane;

namespace {

// Goes into the program folder the journal starts from; newVersion goes into the release. The
// expected messages further down spell 1.1.0 out, so a changed number has to be changed there too.
const QString oldVersion = QStringLiteral("1.0.0");
const QString newVersion = QStringLiteral("1.1.0");
// Both program folders are copied from one build, so without this file they would differ in little
// but the manifest. Its content shows that the installer replaced files inside the asset tree as
// well.
const QString markerPath = QStringLiteral("data/lorvane_assets/assets/build_marker.txt");
const QString personId = QStringLiteral("6f1c2a4e-8d3b-4c5a-9e7f-0a1b2c3d4e5f");

// Both runs together take a few seconds, the installer's progress window alone three.
constexpr int processTimeoutMs = 30'000;

// A missing file reads as empty bytes instead of stopping the test. reportOf() then ends up with
// an empty object, and diagnostics() can ask for a log that was not written.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, because QFile::open does not. Truncate makes a second write to
// the same path, as for the copied manifest, replace the former content completely.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Relative path -> SHA-256 of every file below folder, leaving out the subfolder `skip`.
QMap<QString, QString> treeDigests(const QString& folder, const QString& skip = {})
{
    QMap<QString, QString> tree;
    // Hidden and system files are listed too, so a leftover with a leading dot changes the result.
    // Folders themselves are not entries: an empty one makes no difference to a comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // next() moves the iterator on and returns the new path; filePath() below then refers to
        // that same file.
        const QString relative = QDir(folder).relativeFilePath(it.next());
        // The slash keeps the prefix test to whole folder names: with skip "updates",
        // updates/download.zip is left out, while updates_old/a.txt would stay in.
        if (skip.isEmpty() || !(relative == skip || relative.startsWith(skip + QLatin1Char('/'))))
            tree.insert(relative, sha256Hex(readFile(it.filePath())));
    }
    return tree;
}

} // namespace

// Fixture for the two runs. init() builds a fresh root with server, keys, installed program and
// release before each test function, so neither test sees what the other left behind. A test then
// packs an archive, calls runJournal() and judges the outcome by report files and folder contents,
// since the installer and the restarted journal are not children it can ask.
class UpdateEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void installsSignedUpdate();
    void refusesArchiveSignedWithAnotherKey();

private:
    // Works from init() on, when m_root exists. Whatever is built through it lies below the
    // temporary root and is deleted together with it.
    QString path(const QString& relative) const { return QDir(m_root->path()).filePath(relative); }
    // The path holds a space and a letter beyond ASCII, as a user's folder on Windows may.
    QString programFolder() const { return path(QStringLiteral("Lorvane für Jörg")); }
    // The user's data lies inside the very folder the installer replaces. That is why the
    // comparisons below take the program and portable_data separately.
    QString dataFolder() const { return QDir(programFolder()).filePath(QStringLiteral("portable_data")); }
    // Holds the downloaded archive and the installer's copy. Both appear during an update, so this
    // folder is left out when the user's data is compared.
    QString updatesFolder() const { return QDir(dataFolder()).filePath(QStringLiteral("updates")); }
    QString releaseFolder() const { return path(QStringLiteral("release ") + newVersion); }
    QString serverRoot() const { return path(QStringLiteral("www")); }
    QString temporaryFolder() const { return path(QStringLiteral("tmp")); }
    QString reportsFolder() const { return path(QStringLiteral("reports")); }
    QString logPath() const { return path(QStringLiteral("processes.log")); }
    QString keyPath() const { return path(QStringLiteral("release_key.pem")); }
    // The name under which the packed release is expected in the server's folder, here
    // lorvane-1.1.0.zip.
    QString archivePath() const { return QDir(serverRoot()).filePath(QStringLiteral("lorvane-%1.zip").arg(newVersion)); }

    void assembleProgram(const QString& folder, const QString& version);
    void addUserData();
    // Starts the journal in the program folder and waits until it has ended.
    void runJournal(QProcess& journal, qint64& processId);
    QList<QJsonObject> reports() const;
    QJsonObject reportOf(qint64 pid) const;
    QStringList installerCopies() const;
    QString diagnostics() const;

    // Set once in initTestCase() and used as a source to copy from and compare with; the tests
    // change their own copies.
    QString m_builtProgram;
    std::unique_ptr<QTemporaryDir> m_root;
    // Declared after m_root, so on destruction the server goes before the folder it serves.
    std::unique_ptr<tools::UpdateServer> m_server;
    // Belongs to the private key at keyPath() and is the one the journal is told to trust, in the
    // refusal test too.
    QByteArray m_publicKey;
    QByteArray m_picture;
};

void UpdateEndToEndTest::initTestCase()
{
    m_builtProgram = qEnvironmentVariable("LORVANE_PROGRAM_DIR");
    // isExecutable() is also false for a file that does not exist, so a wrong folder and a missing
    // installer both end here with the message.
    QVERIFY2(QFileInfo(QDir(m_builtProgram).filePath(platform::updaterExecutableName())).isExecutable(),
             "LORVANE_PROGRAM_DIR must name the built program folder with lorvane_updater");
    // assembleProgram() edits the built manifest rather than writing a new one, so the built
    // folder must already have a readable version.
    QVERIFY(installedVersion(m_builtProgram).has_value());
}

void UpdateEndToEndTest::init()
{
    // Replacing the pointer destroys the former QTemporaryDir, which removes the previous test's
    // folder from disk.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    for (const QString& folder : {serverRoot(), temporaryFolder(), reportsFolder()})
        QVERIFY(QDir().mkpath(folder));
    m_publicKey = tools::generateSigningKey(keyPath());
    m_server = std::make_unique<tools::UpdateServer>(serverRoot());
    QVERIFY(m_server->listen());
    // The journal is another process and cannot be handed the certificate object, so it gets a PEM
    // file whose path runJournal() passes on.
    writeFile(path(QStringLiteral("server.pem")), m_server->certificate().toPem());

    assembleProgram(programFolder(), oldVersion);
    assembleProgram(releaseFolder(), newVersion);
    addUserData();
}

// A program folder from the built one: the installer and the assets as built, the journal
// stand-in as `lorvane`, the manifest naming `version`, and a marker that tells the builds apart.
void UpdateEndToEndTest::assembleProgram(const QString& folder, const QString& version)
{
    QDirIterator it(m_builtProgram, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(m_builtProgram).relativeFilePath(it.next());
        if (relative.startsWith(QStringLiteral("portable_data/")) || relative == platform::journalExecutableName())
            continue;
        const QString target = QDir(folder).filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY2(QFile::copy(it.filePath(), target), qPrintable(relative));
    }
    QVERIFY(QFile::copy(QStringLiteral(LORVANE_JOURNAL_STAND_IN), QDir(folder).filePath(platform::journalExecutableName())));

    // Changing the parsed manifest keeps its other entries as built. A missing or broken file
    // gives an empty object, which the check for the schema version catches before anything is
    // written back.
    QJsonObject manifest = QJsonDocument::fromJson(readFile(updateManifestPath(folder))).object();
    QVERIFY(manifest.contains(QStringLiteral("databaseSchemaVersion")));
    manifest.insert(QStringLiteral("appVersion"), version);
    writeFile(updateManifestPath(folder), QJsonDocument(manifest).toJson());
    writeFile(QDir(folder).filePath(markerPath), "Lorvane " + version.toUtf8() + " test build\n");
}

// The user's journal with one person and her picture.
void UpdateEndToEndTest::addUserData()
{
    // 4 + 4096 + 2 = 4102 bytes. The test compares them and does not decode them as a picture.
    m_picture = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(4096, '\x5A') + QByteArray("\xFF\xD9", 2);
    const QString picture = QDir(dataFolder()).filePath(QStringLiteral("media/%1.jpg").arg(personId));
    writeFile(picture, m_picture);
    // The store is local to this function, so it is gone before the test digests the data folder
    // and the journal starts.
    test::TestStore store(programFolder());
    // The row keeps the full path of the picture. The update leaves the program folder where it
    // is, so installsSignedUpdate() can read this path back from the database and open the file
    // through it.
    test::execSql(store.store(),
                  QStringLiteral("INSERT INTO persons (id, alias, name, profile_image, created_at, updated_at) "
                                 "VALUES (?, 'Mara', 'Mara', ?, ?, ?)"),
                  {personId, picture, store->nowText(), store->nowText()});
}

// The checks expand to a plain return, so the function must return void and hands the process id
// out by reference. It returns when the first journal has ended; the installer may still be at
// work then, and the caller has to wait for the second report.
void UpdateEndToEndTest::runJournal(QProcess& journal, qint64& processId)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt then draws without a display. The installer inherits the setting, so its progress window
    // needs no screen either.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LORVANE_UPDATER_ANSWERS"), QStringLiteral("yes,start"));
    // On Unix temporary files follow this variable. They land where the test can look for leftover
    // lorvane-update-* entries at the end.
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder());
    // Together with the two home variables below, this points lookups of the user's folders at the
    // test root instead of the account running the test.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root->path());
    environment.insert(QStringLiteral("HOME"), m_root->path());
    environment.insert(QStringLiteral("USERPROFILE"), m_root->path());
    environment.insert(QStringLiteral("LORVANE_STAND_IN_BASE_URL"), m_server->baseUrl().toString());
    // An environment value is text, so the raw key bytes travel as Base64.
    environment.insert(QStringLiteral("LORVANE_STAND_IN_PUBLIC_KEY"), QString::fromLatin1(m_publicKey.toBase64()));
    environment.insert(QStringLiteral("LORVANE_STAND_IN_CERTIFICATE"), path(QStringLiteral("server.pem")));
    environment.insert(QStringLiteral("LORVANE_STAND_IN_REPORTS"), reportsFolder());
    // Belongs with the versionAtEnd check in installsSignedUpdate(): while the journal takes a
    // second to close, an installer that did not wait would have time to touch the program.
    environment.insert(QStringLiteral("LORVANE_STAND_IN_SHUTDOWN_MS"), QStringLiteral("1000"));
    journal.setProcessEnvironment(environment);
    // Deliberately not the program folder: a path looked up relative to the working directory
    // would miss the program files and show up as a failure.
    journal.setWorkingDirectory(m_root->path());
    // The installer and the restarted journal inherit these, and outlive this QProcess.
    journal.setStandardOutputFile(logPath(), QIODevice::Append);
    journal.setStandardErrorFile(logPath(), QIODevice::Append);
    journal.start(QDir(programFolder()).filePath(platform::journalExecutableName()), {});
    QVERIFY2(journal.waitForStarted(), qPrintable(journal.errorString()));
    // Has to be read while the process runs, as QProcess reports 0 after it has ended. The report
    // file is found by this number.
    processId = journal.processId();
    // The event loop keeps running while waiting: the update server lives in this process.
    QTRY_VERIFY2_WITH_TIMEOUT(journal.state() == QProcess::NotRunning, qPrintable(diagnostics()), processTimeoutMs);
    // A crash also leads to NotRunning, and an exit code means something only after a normal exit.
    // The callers compare the code afterwards: 0 for a handover, 1 for a refusal.
    QCOMPARE(journal.exitStatus(), QProcess::NormalExit);
}

// Reads the folder afresh on each call, which lets a test poll it until the restarted journal's
// report turns up. One object comes from each run-*.json file, so the size tells how many runs
// have reported.
QList<QJsonObject> UpdateEndToEndTest::reports() const
{
    QList<QJsonObject> list;
    for (const QFileInfo& file : QDir(reportsFolder()).entryInfoList({QStringLiteral("run-*.json")}, QDir::Files))
        list.append(QJsonDocument::fromJson(readFile(file.filePath())).object());
    return list;
}

// Process 4711 reports in run-4711.json. Without such a file the object is empty, and the
// comparisons on its values fail instead of crashing.
QJsonObject UpdateEndToEndTest::reportOf(qint64 pid) const
{
    return QJsonDocument::fromJson(readFile(QDir(reportsFolder()).filePath(QStringLiteral("run-%1.json").arg(pid)))).object();
}

// The pattern is wider than the expected name, so a wrongly named copy is still counted and then
// fails the stricter check. A folder that does not exist gives an empty list.
QStringList UpdateEndToEndTest::installerCopies() const
{
    return QDir(updatesFolder()).entryList({QStringLiteral("updater_*")}, QDir::Files);
}

// Collects what the separate processes left behind, as their failures are not visible in this one:
// shared output, reports so far and the error log, if it has content.
QString UpdateEndToEndTest::diagnostics() const
{
    QString text = QStringLiteral("\nprocess output:\n") + QString::fromUtf8(readFile(logPath()));
    for (const QJsonObject& report : reports())
        text += QStringLiteral("\nreport: ") + QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
    const QByteArray errorLog = readFile(QDir(dataFolder()).filePath(QStringLiteral("update_error.log")));
    if (!errorLog.isEmpty())
        text += QStringLiteral("\nupdate_error.log: ") + QString::fromUtf8(errorLog);
    return text;
}

// Checks in two phases. The first report and the updates folder are judged once the first journal
// has ended; the program folder, the state file and the user data only after a second report shows
// that the installer is done.
void UpdateEndToEndTest::installsSignedUpdate()
{
    const QString archive = tools::packRelease(releaseFolder(), serverRoot(), keyPath());
    QCOMPARE(archive, archivePath());
    const QByteArray archiveBytes = readFile(archive);
    // Taken before the first run, so it holds neither an updates folder nor a state file. Both are
    // left out again in the later comparison.
    const QMap<QString, QString> userData = treeDigests(dataFolder());

    QProcess journal;
    qint64 journalId = 0;
    runJournal(journal, journalId);
    QVERIFY2(journal.exitCode() == 0, qPrintable(diagnostics()));

    // The journal found 1.1.0, downloaded it with progress, confirmed and handed over.
    const QJsonObject before = reportOf(journalId);
    // Comparing the whole object also fails on an additional or missing entry, not just on a wrong
    // value.
    QCOMPARE(before.value(QStringLiteral("check")).toObject(),
             (QJsonObject{{QStringLiteral("available"), true},
                          {QStringLiteral("message"), QStringLiteral("Neue Version 1.1.0 ist verfügbar.")},
                          {QStringLiteral("version"), newVersion}}));
    QCOMPARE(before.value(QStringLiteral("stage")).toString(), QStringLiteral("handedOver"));
    QCOMPARE(before.value(QStringLiteral("progressMessages")).toArray(),
             (QJsonArray{QStringLiteral("Update wird heruntergeladen …"),
                         QStringLiteral("Download abgeschlossen. Installation wird vorbereitet …"),
                         QStringLiteral("Der Updater übernimmt jetzt das Entpacken und den Neustart …")}));
    // A single report could be the final one; two or more show that progress was told along the
    // way.
    QVERIFY(before.value(QStringLiteral("downloadReports")).toInt() >= 2);
    QVERIFY(before.value(QStringLiteral("progressMonotonic")).toBool());
    QCOMPARE(before.value(QStringLiteral("downloadedBytes")).toInteger(), qint64(archiveBytes.size()));
    QCOMPARE(before.value(QStringLiteral("totalBytes")).toInteger(), qint64(archiveBytes.size()));
    QCOMPARE(readFile(QDir(updatesFolder()).filePath(QStringLiteral("download.zip"))), archiveBytes);
    // The installer that ran is a copy of the real one, named after the time in microseconds.
    const QStringList copies = installerCopies();
    QCOMPARE(copies.size(), 1);
    // Microseconds since 1970 have 16 digits from September 2001, when they passed 10^15, until
    // the year 2286.
    QVERIFY2(QRegularExpression(QStringLiteral("^updater_\\d{16}$")).match(copies.first()).hasMatch(), qPrintable(copies.first()));
    QCOMPARE(readFile(QDir(updatesFolder()).filePath(copies.first())),
             readFile(QDir(m_builtProgram).filePath(platform::updaterExecutableName())));
    // While the journal took its time to close, the installer left the program alone.
    QCOMPARE(before.value(QStringLiteral("versionAtEnd")).toString(), oldVersion);

    // The installer restarts the journal only after it has installed and recorded the update.
    QTRY_VERIFY2_WITH_TIMEOUT(reports().size() == 2, qPrintable(diagnostics()), processTimeoutMs);

    // The program folder holds 1.1.0.
    QCOMPARE(installedVersion(programFolder()).value_or(QString()), newVersion);
    QCOMPARE(readFile(QDir(programFolder()).filePath(markerPath)), readFile(QDir(releaseFolder()).filePath(markerPath)));
    // Equality works both ways: a file missing from the update fails, and so does an old or
    // temporary file that stayed in the program folder.
    QCOMPARE(treeDigests(programFolder(), QStringLiteral("portable_data")), treeDigests(releaseFolder()));
    // The digests cover content only, so an execute permission lost while unpacking would slip
    // past them.
    QVERIFY(QFileInfo(QDir(programFolder()).filePath(platform::journalExecutableName())).isExecutable());

    // update_state.json names the archive's publication time (its Last-Modified, whole seconds)
    // and its content token.
    const QString statePath = updateStatePath(programFolder());
    const QDateTime published = QFileInfo(archive).lastModified().toUTC();
    // The milliseconds are fixed text in the pattern: an archive changed at 18:04:11.734 is
    // expected as 18:04:11.000Z.
    const QString at = published.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000Z'"));
    const QString token = QStringLiteral("content:") + sha256Hex(archiveBytes);
    // Compares raw bytes, so key order, the two-space indentation and the missing final line break
    // are part of the expected format.
    QCOMPARE(readFile(statePath), "{\n  \"lastInstalledAt\": \"" + at.toLatin1() + "\",\n  \"lastInstalledToken\": \""
                                      + token.toLatin1() + "\"\n}");
    QCOMPARE(readUpdateState(programFolder()).lastInstalledToken.value_or(QString()), token);
    QVERIFY(!QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("update_error.log"))));
    QCOMPARE(QDir(temporaryFolder()).entryList({QStringLiteral("lorvane-update-*")}, QDir::AllEntries), QStringList());

    // The user's data stayed as it was.
    QMap<QString, QString> dataAfter = treeDigests(dataFolder(), QStringLiteral("updates"));
    // The update adds this file, and its content is checked above. Anything else that is new or
    // changed beside it makes the comparison fail.
    dataAfter.remove(QStringLiteral("update_state.json"));
    QCOMPARE(dataAfter, userData);
    // Opened after the digests were compared, so nothing the store may write while opening can
    // count as a change made by the update.
    test::TestStore store(programFolder());
    const QString picture = test::scalarSql(store.store(), QStringLiteral("SELECT profile_image FROM persons WHERE id = ?"),
                                            {personId}).toString();
    QCOMPARE(readFile(picture), m_picture);

    // The restarted journal runs from the updated folder and finds itself current.
    QJsonObject after;
    // The installer started the second journal, so its process id is not known here; it is the
    // report that does not carry the first one's id.
    for (const QJsonObject& report : reports()) {
        if (report.value(QStringLiteral("pid")).toInteger() != journalId)
            after = report;
    }
    // Canonical paths make the comparison hold where the temporary folder is reached through a
    // symbolic link.
    QCOMPARE(QFileInfo(after.value(QStringLiteral("programFolder")).toString()).canonicalFilePath(),
             QFileInfo(programFolder()).canonicalFilePath());
    QCOMPARE(after.value(QStringLiteral("check")).toObject(),
             (QJsonObject{{QStringLiteral("available"), false},
                          {QStringLiteral("message"), QStringLiteral("Du verwendest bereits die aktuelle Version (1.1.0).")},
                          {QStringLiteral("version"), newVersion}}));
    QCOMPARE(after.value(QStringLiteral("stage")).toString(), QStringLiteral("current"));
    // The report has to carry the exit code, because this process holds no QProcess for the
    // restarted journal.
    QCOMPARE(after.value(QStringLiteral("exitCode")).toInt(), 0);
}

// Same course as the other test up to the signature. The archive is sound and newer, and only the
// key it was signed with differs.
void UpdateEndToEndTest::refusesArchiveSignedWithAnotherKey()
{
    const QString otherKey = path(QStringLiteral("other_key.pem"));
    // The returned public key is dropped on purpose: the journal keeps trusting m_publicKey, which
    // does not match this private key.
    tools::generateSigningKey(otherKey);
    tools::packRelease(releaseFolder(), serverRoot(), otherKey);
    const QMap<QString, QString> program = treeDigests(programFolder(), QStringLiteral("portable_data"));

    QProcess journal;
    qint64 journalId = 0;
    runJournal(journal, journalId);
    QVERIFY2(journal.exitCode() == 1, qPrintable(diagnostics()));

    const QJsonObject report = reportOf(journalId);
    // The update is still offered, since the check itself succeeds; the refusal comes in a later
    // stage.
    QCOMPARE(report.value(QStringLiteral("check")).toObject().value(QStringLiteral("message")).toString(),
             QStringLiteral("Neue Version 1.1.0 ist verfügbar."));
    QCOMPARE(report.value(QStringLiteral("stage")).toString(), QStringLiteral("failed"));
    QCOMPARE(report.value(QStringLiteral("failure")).toString(), QStringLiteral("Für dieses Update fehlt eine gültige Signatur."));

    // Nothing was handed over: no installer copy, no state, the program is still 1.0.0.
    QCOMPARE(installerCopies(), QStringList());
    QCOMPARE(reports().size(), 1);
    QVERIFY(!QFileInfo::exists(updateStatePath(programFolder())));
    QCOMPARE(installedVersion(programFolder()).value_or(QString()), oldVersion);
    // The version alone comes from the manifest. The digests also show that no other program file
    // was replaced, added or removed.
    QCOMPARE(treeDigests(programFolder(), QStringLiteral("portable_data")), program);
}

// This process needs an event loop for its server but no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(UpdateEndToEndTest)
#include "update_end_to_end_test.moc"
