// The installer's flow over real files, real archives and real processes, with a scripted UI
// and a clock the test moves by hand. On Windows the extraction runs a stand-in for PowerShell
// (Wine has none) that takes the installer's command line apart as PowerShell would.
#ifdef _WIN32
#include "platform_win32.h"
#else
#include "platform_posix.h"
#endif
#include "texts.h"
#include "update_flow.h"
#include "support/updater_archive.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <system_error>

using namespace lorvane::test;
using namespace lorvane::updater;
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
using NativePlatform = Win32Platform;
const QString journalName = QStringLiteral("lorvane.exe");
const QString executableSuffix = QStringLiteral(".exe");
// The state file is written in the system's text mode.
const QByteArray lineBreak = "\r\n";
#else
using NativePlatform = PosixPlatform;
const QString journalName = QStringLiteral("lorvane");
const QString executableSuffix;
const QByteArray lineBreak = "\n";
#endif

// Works on its own copy of the text, which replace() changes in place. With "\n" as the line break
// the text comes out unchanged.
QByteArray withLineBreaks(QByteArray text)
{
    return text.replace("\n", lineBreak);
}

// Goes through UTF-16, which gives the same QString whether the native path holds wide characters
// or bytes.
QString qtPath(const fs::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// Gives the string type that std::filesystem uses on the system: UTF-16 in a wstring on Windows,
// UTF-8 bytes elsewhere. Both the temporary folder and the installer's arguments are built from
// it.
fs::path::string_type nativeString(const QString& text)
{
#ifdef _WIN32
    return text.toStdWString();
#else
    return text.toStdString();
#endif
}

// A process that runs until the test closes its input.
void startWaiting(QProcess& process, const QString& program = QStringLiteral(LORVANE_WAIT_FOR_INPUT))
{
    process.start(program, {});
    // QVERIFY returns from this helper only. A failed start is recorded, but the calling test
    // carries on.
    QVERIFY(process.waitForStarted());
}

struct Status {
    int position;
    QString text;
    // QCOMPARE needs the equality to compare the last status of a failed run as a whole.
    bool operator==(const Status&) const = default;
};

QString languageCode(Language language)
{
    return language == Language::Italian ? QStringLiteral("it") : QStringLiteral("de");
}

// Real processes, extraction and file copies; the windows answer from a script and the clock
// only moves when the flow sleeps (or a test moves it).
class ScriptedPlatform : public NativePlatform {
public:
    explicit ScriptedPlatform(const QString& temporary)
#ifdef _WIN32
        : Win32Platform(GetModuleHandleW(nullptr), QStringLiteral(LORVANE_POWERSHELL_STAND_IN).toStdWString()),
#else
        :
#endif
          m_temporary(nativeString(temporary))
    {
    }

    // The scripted answers: answerInstall is for the question before the installation, answerStart
    // for the one at the end about starting the journal.
    bool answerInstall = true;
    bool answerStart = true;
    // Window calls and restarts in the order the flow made them. Status texts, sleeps and message
    // pumping are kept out, so tests can compare this list exactly.
    QStringList events;
    QList<Status> statuses;
    QList<qint64> sleeps;
    // Milliseconds. The value also ends up in the name of the extraction folder, which lets
    // refusesPlantedExtractionFolder() work the name out beforehand.
    std::uint64_t now = 5'000'000;
    std::uint64_t shownAt = 0;
    std::uint64_t destroyedAt = 0;
    // Runs each time the flow handles pending messages. Tests use it to look at the state between
    // two waits, or to end the journal at a chosen moment.
    std::function<void()> onPump;
    std::function<void(int position)> onStatus;

    void showArgumentError() override { events << QStringLiteral("argument error"); }
    bool confirmInstallation(Language language) override
    {
        events << QStringLiteral("confirm ") + languageCode(language);
        return answerInstall;
    }
    void createProgressWindow(Language language) override
    {
        events << QStringLiteral("progress ") + languageCode(language);
        shownAt = now;
    }
    void setStatus(std::wstring_view text, int position) override
    {
        // The view need not end in a null character, so its length is passed along. The status is
        // stored before the callback runs, so a callback finds it in the list already.
        statuses.append({position, QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()))});
        if (onStatus)
            onStatus(position);
    }
    void handlePendingMessages() override
    {
        if (onPump)
            onPump();
    }
    void destroyProgressWindow() override
    {
        events << QStringLiteral("destroy");
        destroyedAt = now;
    }
    bool showCompletion(Language language) override
    {
        events << QStringLiteral("completion ") + languageCode(language);
        return answerStart;
    }
    // Only notes the restart and leaves the base class out, so these tests start no journal
    // process.
    void startJournal(const fs::path& programFolder) override
    {
        events << QStringLiteral("restart ") + qtPath(programFolder);
    }
    fs::path temporaryFolder(std::error_code& error) override
    {
        error.clear();
        return m_temporary;
    }
    std::uint64_t tickCount() override { return now; }
    // Returns at once and moves the clock by the requested time, so the flow's waits cost the test
    // nothing, while tickCount() shows them as passed.
    void sleep(std::chrono::milliseconds duration) override
    {
        sleeps.append(duration.count());
        now += static_cast<std::uint64_t>(duration.count());
    }

private:
    fs::path m_temporary;
};

// The entries use journalName, which is defined further up in the same file and is therefore
// initialized first. Moving it below these constants would build them from an empty name.
const QMap<QString, QByteArray> oldProgram{
    {journalName, "old program"},
    {QStringLiteral("keep.txt"), "kept from the old version"},
    {QStringLiteral("data/old.txt"), "old data"},
    {QStringLiteral("portable_data/lorvane.sqlite"), "the user's journal"},
};

// Four files but three entries at the top level: the program, data and readme.txt. The progress
// positions in the tests count these three.
const QList<ArchiveEntry> newProgram{
    program(journalName, "new program"),
    file(QStringLiteral("data/old.txt"), "new data"),
    file(QStringLiteral("data/assets/update_manifest.json"), "{\"appVersion\":\"1.2.0\"}"),
    file(QStringLiteral("readme.txt"), "readme"),
};

const QMap<QString, QByteArray> installedProgram{
    {journalName, "new program"},
    {QStringLiteral("keep.txt"), "kept from the old version"},
    {QStringLiteral("data/old.txt"), "new data"},
    {QStringLiteral("data/assets/update_manifest.json"), "{\"appVersion\":\"1.2.0\"}"},
    {QStringLiteral("readme.txt"), "readme"},
    {QStringLiteral("portable_data/lorvane.sqlite"), "the user's journal"},
};

QList<ArchiveEntry> below(const QString& prefix, const QList<ArchiveEntry>& entries)
{
    QList<ArchiveEntry> moved;
    // Each entry is taken by value, so the prefix goes onto a copy and the shared newProgram list
    // keeps its names.
    for (ArchiveEntry entry : entries) {
        entry.name = prefix + entry.name;
        moved.append(entry);
    }
    return moved;
}

QStringList texts(const QList<Status>& statuses)
{
    QStringList list;
    for (const Status& status : statuses)
        list << status.text;
    return list;
}

QList<int> positions(const QList<Status>& statuses)
{
    QList<int> list;
    for (const Status& status : statuses)
        list << status.position;
    return list;
}

} // namespace

class UpdaterFlowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again for each data row, so no row sees what
    // another has installed.
    void init();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void language_data();
    void language();
    void declining();
    void installs_data();
    void installs();
    void stateFile_data();
    void stateFile();
    void journalAlreadyEnded();
    void waitsForJournalToEnd();
    void busyProgramFile();
    void refusesPlantedExtractionFolder();
    void progressStaysThreeSeconds_data();
    void progressStaysThreeSeconds();
    void realProgramInstallsAndRestarts();
    void realProgramRefusesWrongCommandLine();

private:
    QString path(const QString& relative) const { return QDir(m_root->path()).filePath(relative); }
    QString programFolder() const { return path(QStringLiteral("program")); }
    // The data folder lies inside the program folder, so copying the new version over the old one
    // has to go around it.
    QString dataFolder() const { return path(QStringLiteral("program/portable_data")); }
    QString temporaryFolder() const { return path(QStringLiteral("temp")); }
    QString archive() const { return path(QStringLiteral("update.zip")); }
    QStringList commandLine(qint64 processId = 0, const QString& token = QStringLiteral("content:abc"),
                            const QString& at = QStringLiteral("2026-03-07T20:15:04.123Z")) const;
    int run(ScriptedPlatform& platform, const QStringList& arguments);
    QMap<QString, QByteArray> programTree() const;
    QByteArray readFile(const QString& relative) const;

    std::unique_ptr<QTemporaryDir> m_root;
};

void UpdaterFlowTest::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which deletes the files of the
    // last run.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(temporaryFolder()));
    writeTree(programFolder(), oldProgram);
    writeArchive(archive(), newProgram);
}

// The six required arguments in the order the installer reads them: process id, archive, program
// folder, data folder, token and time. Tests append the optional language as the seventh. The
// default process id 0 stands for no journal to wait for.
QStringList UpdaterFlowTest::commandLine(qint64 processId, const QString& token, const QString& at) const
{
    return {QString::number(processId), archive(), programFolder(), dataFolder(), token, at};
}

// Runs the flow inside the test process, so a test can read the scripted platform afterwards. The
// result is the exit code: 0 when installed or declined, 1 when the installation failed, 2 for a
// wrong command line.
int UpdaterFlowTest::run(ScriptedPlatform& platform, const QStringList& arguments)
{
    Arguments native;
    for (const QString& argument : arguments)
        native.push_back(nativeString(argument));
    return runUpdate(native, platform);
}

// The program folder without the two files the installer writes about itself.
QMap<QString, QByteArray> UpdaterFlowTest::programTree() const
{
    QMap<QString, QByteArray> tree = readTree(programFolder());
    // A successful run adds the state file and a failed one the error log. Without them the tree
    // can be compared directly with oldProgram or installedProgram.
    tree.remove(QStringLiteral("portable_data/update_state.json"));
    tree.remove(QStringLiteral("portable_data/update_error.log"));
    return tree;
}

QByteArray UpdaterFlowTest::readFile(const QString& relative) const
{
    QFile in(QDir(programFolder()).filePath(relative));
    // A missing file reads like an empty one, so tests that care about the difference ask
    // QFile::exists() as well.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void UpdaterFlowTest::wrongCommandLine_data()
{
    // How many arguments are passed on, cut from a list of eight: the six required ones, "it" and
    // one too many.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("processId");
    QTest::newRow("none") << 0 << "0";
    QTest::newRow("five") << 5 << "0";
    QTest::newRow("eight") << 8 << "0";
    QTest::newRow("process id not a number") << 6 << "12a";
    QTest::newRow("negative process id") << 6 << "-1";
    // 4294967296 is 2^32, one more than the largest 32-bit number. Cutting it down to 32 bits
    // would give 0, so it must be refused and not wrapped. Seven arguments are a valid count, so
    // the id alone is at fault.
    QTest::newRow("process id beyond 32 bits") << 7 << "4294967296";
}

void UpdaterFlowTest::wrongCommandLine()
{
    QFETCH(int, count);
    QFETCH(QString, processId);
    QStringList arguments = commandLine() + QStringList{QStringLiteral("it"), QStringLiteral("extra")};
    // Replaced before the list is cut; with a count of 0 the id is dropped again.
    arguments[0] = processId;
    ScriptedPlatform platform(temporaryFolder());
    QCOMPARE(run(platform, arguments.mid(0, count)), 2);
    // The error message is the whole conversation: no question, no progress window and no restart.
    QCOMPARE(platform.events, QStringList{QStringLiteral("argument error")});
    QCOMPARE(programTree(), oldProgram);
    QVERIFY(QDir(temporaryFolder()).isEmpty());
}

void UpdaterFlowTest::language_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << QStringList() << "de";
    QTest::newRow("it") << QStringList{QStringLiteral("it")} << "it";
    // Only the exact code "it" selects Italian. Other letter case or a region suffix falls back to
    // German.
    QTest::newRow("IT") << QStringList{QStringLiteral("IT")} << "de";
    QTest::newRow("it-IT") << QStringList{QStringLiteral("it-IT")} << "de";
    QTest::newRow("de") << QStringList{QStringLiteral("de")} << "de";
}

void UpdaterFlowTest::language()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, language);
    ScriptedPlatform platform(temporaryFolder());
    QCOMPARE(run(platform, commandLine() + extra), 0);

    // The progress window has to be gone before the closing question appears, and the journal
    // starts only after that question is answered.
    QCOMPARE(platform.events, (QStringList{"confirm " + language, "progress " + language, "destroy",
                                           "completion " + language, "restart " + programFolder()}));
    const QString copying = language == QLatin1String("it") ? QStringLiteral("I file del programma vengono aggiornati …")
                                                            : QStringLiteral("Programmdateien werden aktualisiert …");
    // The copying text comes four times: once before the first entry and once after each of the
    // three.
    const QStringList expected = language == QLatin1String("it")
        ? QStringList{QStringLiteral("L’app viene chiusa per l’aggiornamento …"),
                      QStringLiteral("I file di aggiornamento vengono estratti …"), copying, copying, copying, copying,
                      QStringLiteral("Aggiornamento in fase di completamento …"),
                      QStringLiteral("File aggiornati correttamente …")}
        : QStringList{QStringLiteral("Die App wird für das Update geschlossen …"),
                      QStringLiteral("Update-Dateien werden entpackt …"), copying, copying, copying, copying,
                      QStringLiteral("Update wird abgeschlossen …"), QStringLiteral("Dateien erfolgreich aktualisiert …")};
    QCOMPARE(texts(platform.statuses), expected);
    // Three entries at the top of the archive: 58 + copied × 30 ÷ 3.
    QCOMPARE(positions(platform.statuses), (QList<int>{10, 35, 58, 68, 78, 88, 92, 100}));
    QCOMPARE(programTree(), installedProgram);
}

void UpdaterFlowTest::declining()
{
    ScriptedPlatform platform(temporaryFolder());
    platform.answerInstall = false;
    // Saying no is not an error: the exit code is 0 and the old version is started again, since
    // the journal was closed for the update.
    QCOMPARE(run(platform, commandLine()), 0);
    QCOMPARE(platform.events, (QStringList{QStringLiteral("confirm de"), "restart " + programFolder()}));
    QVERIFY(platform.statuses.isEmpty());
    QVERIFY(QDir(temporaryFolder()).isEmpty());
    // Uses readTree() and not programTree(), so a state file or an error log left behind would
    // fail the test as well.
    QCOMPARE(readTree(programFolder()), oldProgram);
}

void UpdaterFlowTest::installs_data()
{
    QTest::addColumn<QList<ArchiveEntry>>("entries");
    QTest::addColumn<bool>("answerStart");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("log");
    // The positions reported after each copied entry, between 58 when copying starts and 92 when
    // it is done.
    QTest::addColumn<QList<int>>("copyPositions");

    const QString noProgram = QStringLiteral("The update ZIP does not contain the program.");
    QTest::newRow("program at the top") << newProgram << true << 0 << QString() << QList<int>{68, 78, 88};
    QTest::newRow("journal not started again") << newProgram << false << 0 << QString() << QList<int>{68, 78, 88};
    // The program may sit one folder below the top. That folder then counts as the new version, so
    // notes.txt beside it must not reach the program folder.
    QTest::newRow("program one folder down")
        << (below(QStringLiteral("Lorvane-1.2.0/"), newProgram) + QList{file(QStringLiteral("notes.txt"), "not copied")})
        << true << 0 << QString() << QList<int>{68, 78, 88};
    // portable_data is skipped but still counted, so there are four entries: 58 + 30 ÷ 4 = 65, 58
    // + 60 ÷ 4 = 73 and 58 + 90 ÷ 4 = 80, rounded down. The skipped entry reports no position of
    // its own.
    QTest::newRow("portable_data beside the program")
        << (newProgram + QList{file(QStringLiteral("portable_data/lorvane.sqlite"), "from the archive"),
                               file(QStringLiteral("portable_data/new.txt"), "from the archive")})
        << true << 0 << QString() << QList<int>{65, 73, 80};
    QTest::newRow("no program")
        << QList{file(QStringLiteral("readme.txt"), "readme"), folder(QStringLiteral("data/"))}
        << true << 1 << noProgram << QList<int>();
    // The name is compared exactly, even on Windows, where the file system itself would treat both
    // spellings as the same file.
    QTest::newRow("program name in other letter case")
        << QList{program(QStringLiteral("L") + journalName.mid(1), "new program"), file(QStringLiteral("readme.txt"), "readme")}
        << true << 1 << noProgram << QList<int>();
    // A folder with the program's name does not count as the program.
    QTest::newRow("program name is a folder")
        << QList{file(journalName + QStringLiteral("/readme.txt"), "readme")} << true << 1 << noProgram << QList<int>();
#ifdef _WIN32
    // PowerShell only reports that it failed.
    QTest::newRow("entry climbing out of the extraction folder")
        << (newProgram + QList{file(QStringLiteral("../escaped.txt"), "outside")}) << true << 1
        << QStringLiteral("The update archive could not be extracted.") << QList<int>();
#else
    // The bad entry comes last, after a complete new version. The old program must still be
    // untouched, because copying begins only once the whole archive has been extracted.
    QTest::newRow("entry climbing out of the extraction folder")
        << (newProgram + QList{file(QStringLiteral("../escaped.txt"), "outside")}) << true << 1
        << QStringLiteral("The update archive could not be extracted. The entry \"../escaped.txt\" was refused: \"..\" component.")
        << QList<int>();
    // The link carries the program's own name. It has to fail during extraction, before the search
    // for the program could find it.
    QTest::newRow("symbolic link entry")
        << (QList{link(QStringLiteral("lorvane"), "/bin/sh")}) << true << 1
        << QStringLiteral("The update archive could not be extracted. The entry \"lorvane\" was refused: symbolic link.")
        << QList<int>();
#endif
}

void UpdaterFlowTest::installs()
{
    QFETCH(QList<ArchiveEntry>, entries);
    QFETCH(bool, answerStart);
    QFETCH(int, exitCode);
    QFETCH(QString, log);
    QFETCH(QList<int>, copyPositions);
    // Replaces the archive that init() has written.
    writeArchive(archive(), entries);
    ScriptedPlatform platform(temporaryFolder());
    platform.answerStart = answerStart;

    QCOMPARE(run(platform, commandLine()), exitCode);

    QVERIFY2(QDir(temporaryFolder()).isEmpty(), "the extraction folder is left behind");
    // Asked separately from the content, because readFile() returns the same empty array for a
    // missing log and an empty one.
    QCOMPARE(QFile::exists(QDir(dataFolder()).filePath(QStringLiteral("update_error.log"))), !log.isEmpty());
    QCOMPARE(QString::fromUtf8(readFile(QStringLiteral("portable_data/update_error.log"))), log);
    // The state file marks a finished installation, so a failed run must not leave one; otherwise
    // the journal would take the update as installed.
    QCOMPARE(QFile::exists(QDir(dataFolder()).filePath(QStringLiteral("update_state.json"))), exitCode == 0);
    const QString restart = "restart " + programFolder();
    if (exitCode == 0) {
        QCOMPARE(programTree(), installedProgram);
        QCOMPARE(positions(platform.statuses), (QList<int>{10, 35, 58} + copyPositions + QList<int>{92, 100}));
        // The answer decides only about the restart. Files, positions and exit code are the same
        // for both answers.
        QCOMPARE(platform.events.contains(restart), answerStart);
        QVERIFY(QFileInfo(QDir(programFolder()).filePath(journalName)).isExecutable());
    } else {
        // The failures in these rows come before the first copy, so the old version has to be
        // complete.
        QCOMPARE(programTree(), oldProgram);
        const Status failed{100, QStringLiteral("Update fehlgeschlagen – App wird neu gestartet.")};
        QCOMPARE(platform.statuses.last(), failed);
        // One pause of 1400 ms takes the place of the 25 ms slices that fill up the three seconds
        // after a success.
        QCOMPARE(platform.sleeps, QList<qint64>{1400});
        // The first two events are the question and the progress window. After a failure the
        // journal is started while the window still shows the message, and no closing question is
        // asked.
        QCOMPARE(platform.events.mid(2), (QStringList{restart, QStringLiteral("destroy")}));
    }
}

void UpdaterFlowTest::stateFile_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QByteArray>("bytes");
    const QString digest = QStringLiteral("content:") + QString(64, QLatin1Char('a'));
    // The file is compared byte for byte: two spaces of indentation, lastInstalledAt before
    // lastInstalledToken, and no line break after the closing brace.
    QTest::newRow("content digest")
        << digest << "2026-03-07T20:15:04.123Z"
        << withLineBreaks(QByteArray("{\n  \"lastInstalledAt\": \"2026-03-07T20:15:04.123Z\",\n  \"lastInstalledToken\": \"")
                          + digest.toLatin1() + "\"\n}");
    QTest::newRow("weak ETag with quotes")
        << "etag:W/\"5e-1a2b\"" << "2025-03-01T18:04:11.000Z"
        << withLineBreaks("{\n  \"lastInstalledAt\": \"2025-03-01T18:04:11.000Z\",\n"
                          "  \"lastInstalledToken\": \"etag:W/\\\"5e-1a2b\\\"\"\n}");
    QTest::newRow("backslash and control character")
        << "etag:\"a\\b\tc\x01\"" << "2025-03-01T18:04:11.000123Z"
        << withLineBreaks("{\n  \"lastInstalledAt\": \"2025-03-01T18:04:11.000123Z\",\n"
                          "  \"lastInstalledToken\": \"etag:\\\"a\\\\b\\tc\\u0001\\\"\"\n}");
}

void UpdaterFlowTest::stateFile()
{
    QFETCH(QString, token);
    QFETCH(QString, at);
    QFETCH(QByteArray, bytes);
    // An older state file is already there, with one key only. The new one has to replace it
    // completely.
    writeTree(programFolder(), {{QStringLiteral("portable_data/update_state.json"), "{\"lastInstalledToken\": \"older\"}"}});
    ScriptedPlatform platform(temporaryFolder());
    QCOMPARE(run(platform, commandLine(0, token, at)), 0);

    const QByteArray written = readFile(QStringLiteral("portable_data/update_state.json"));
    QCOMPARE(written, bytes);
    // Reading the file back with Qt's parser shows that the expected bytes are valid JSON and that
    // the escapes give the original token again.
    QJsonParseError error;
    const QJsonObject state = QJsonDocument::fromJson(written, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(state.value(QStringLiteral("lastInstalledToken")).toString(), token);
    QCOMPARE(state.value(QStringLiteral("lastInstalledAt")).toString(), at);
    // Nothing but the journal's database and the state file may be left, so neither an error log
    // nor a helper file from writing passes here.
    QCOMPARE(QDir(dataFolder()).entryList(QDir::Files), (QStringList{QStringLiteral("lorvane.sqlite"), QStringLiteral("update_state.json")}));
}

void UpdaterFlowTest::journalAlreadyEnded()
{
    QProcess ended;
    startWaiting(ended);
    // The id is fetched while the process still runs, because QProcess reports 0 once it has
    // ended.
    const qint64 processId = ended.processId();
    ended.closeWriteChannel();
    QVERIFY(ended.waitForFinished());

    ScriptedPlatform platform(temporaryFolder());
    int slicesWaited = 0;
    platform.onPump = [&] {
        // One status means the flow is still at its first step, closing the journal. Message
        // handling during later steps is not counted.
        if (platform.statuses.size() == 1)
            ++slicesWaited;
    };
    QCOMPARE(run(platform, commandLine(processId)), 0);
    QCOMPARE(slicesWaited, 0);
    QCOMPARE(programTree(), installedProgram);
}

void UpdaterFlowTest::waitsForJournalToEnd()
{
    // The stand-in journal runs until its input closes, which the test does after a few slices.
    QProcess journal;
    startWaiting(journal);

    ScriptedPlatform platform(temporaryFolder());
    int slicesWaited = 0;
    // The checks inside the lambda return from the lambda only. A failure is recorded, but the
    // flow runs on to its end.
    platform.onPump = [&] {
        if (platform.statuses.size() != 1)
            return;
        ++slicesWaited;
        QVERIFY2(QDir(temporaryFolder()).isEmpty(), "files were touched while the journal runs");
        if (slicesWaited == 3)
            journal.closeWriteChannel();
    };
    QCOMPARE(run(platform, commandLine(journal.processId())), 0);
    // Not exactly three: the process needs a moment to end after its input closes, and further
    // slices may pass meanwhile.
    QVERIFY(slicesWaited >= 3);
    QCOMPARE(programTree(), installedProgram);
    QVERIFY(journal.waitForFinished());
}

void UpdaterFlowTest::busyProgramFile()
{
    // A running program cannot be overwritten, not even by root: the copy fails on it.
    const QString name = QStringLiteral("helper") + executableSuffix;
    const QString helper = QDir(programFolder()).filePath(name);
    QVERIFY(QFile::copy(QStringLiteral(LORVANE_WAIT_FOR_INPUT), helper));
    QProcess running;
    // Runs the copy inside the program folder, not the original, so that the file the archive
    // wants to replace is the busy one.
    startWaiting(running, helper);
    writeArchive(archive(), newProgram + QList{program(name, "new helper")});

    ScriptedPlatform platform(temporaryFolder());
    const int exitCode = run(platform, commandLine());
    // The helper is ended before the result is checked, because a failed check leaves the function
    // at once.
    running.closeWriteChannel();
    QVERIFY(running.waitForFinished());

    QCOMPARE(exitCode, 1);
#ifdef _WIN32
    const std::error_code busy(ERROR_SHARING_VIOLATION, std::system_category());
#else
    // The error Linux reports when a running program is opened for writing. Its text comes from
    // the standard library, so it need not be spelled out here.
    const std::error_code busy(ETXTBSY, std::generic_category());
#endif
    // Paths as the installer joins them: with the system's separator.
    const QString log = QDir::fromNativeSeparators(QString::fromUtf8(readFile(QStringLiteral("portable_data/update_error.log"))));
    QVERIFY2(log.startsWith(QStringLiteral("copy: %1: \"").arg(QString::fromStdString(busy.message()))), qPrintable(log));
    // The log names source and target. The source lies in the extraction folder, so only its file
    // name is compared; the target is known in full.
    QVERIFY2(log.endsWith("/" + name + "\", \"" + helper + "\""), qPrintable(log));
    QVERIFY2(QDir(temporaryFolder()).isEmpty(), "the extraction folder is left behind");
    // After a failed copy the journal is still started again, once, and the installation is not
    // recorded as done.
    QCOMPARE(platform.events.count("restart " + programFolder()), 1);
    QVERIFY(!QFile::exists(QDir(dataFolder()).filePath(QStringLiteral("update_state.json"))));
}

void UpdaterFlowTest::refusesPlantedExtractionFolder()
{
    // Someone who guessed the folder's name links it to a place of theirs before the run.
    ScriptedPlatform platform(temporaryFolder());
    // The name is built from the tick count, here lorvane-update-5000000. The clock has not moved
    // by the time the flow creates the folder, so both names agree.
    const QString planted = QDir(temporaryFolder()).filePath("lorvane-update-" + QString::number(platform.now));
    const QString theirs = path(QStringLiteral("theirs"));
    QVERIFY(QDir().mkpath(theirs));
#ifdef _WIN32
    // Making links needs rights a user rarely has there; the folder itself is enough.
    QVERIFY(QDir().mkpath(planted));
#else
    // Creates the link at the planted path, pointing to the other folder. Following it would put
    // the extracted program there.
    QVERIFY(QFile::link(theirs, planted));
#endif

    QCOMPARE(run(platform, commandLine()), 1);
    // Both places have to stay empty: the installer must create the folder itself and give up when
    // the name is taken, not reuse what it finds.
    QVERIFY(QDir(theirs).isEmpty());
    QVERIFY(QDir(planted).isEmpty());
    const QString exists = QString::fromStdString(std::make_error_code(std::errc::file_exists).message());
    QCOMPARE(QDir::fromNativeSeparators(QString::fromUtf8(readFile(QStringLiteral("portable_data/update_error.log")))),
             "create_directory: " + exists + ": \"" + planted + "\"");
    QCOMPARE(programTree(), oldProgram);
}

void UpdaterFlowTest::progressStaysThreeSeconds_data()
{
    // installMs is the time the installation appears to take; waits is the number of 25 ms sleeps
    // that must follow.
    QTest::addColumn<int>("installMs");
    QTest::addColumn<int>("waits");
    QTest::newRow("instant") << 0 << 120;
    // 10 ms are missing, and one slice of 25 ms covers them, so the window closes after 3015 ms.
    // With no time used up, 3000 ÷ 25 gives the 120 slices of the row above.
    QTest::newRow("almost three seconds") << 2990 << 1;
    QTest::newRow("exactly three seconds") << 3000 << 0;
    QTest::newRow("slow") << 8000 << 0;
}

void UpdaterFlowTest::progressStaysThreeSeconds()
{
    QFETCH(int, installMs);
    QFETCH(int, waits);
    ScriptedPlatform platform(temporaryFolder());
    // Position 92 comes after copying and before the remaining time is worked out, so moving the
    // clock here looks like a slow installation.
    platform.onStatus = [&](int position) {
        if (position == 92)
            platform.now += static_cast<std::uint64_t>(installMs);
    };
    QCOMPARE(run(platform, commandLine()), 0);
    QCOMPARE(platform.sleeps, QList<qint64>(waits, 25));
    QVERIFY(platform.destroyedAt - platform.shownAt >= 3000);
    // No other event may come between closing the progress window and the final question.
    QCOMPARE(platform.events.indexOf(QStringLiteral("destroy")) + 1, platform.events.indexOf(QStringLiteral("completion de")));
}

void UpdaterFlowTest::realProgramInstallsAndRestarts()
{
#ifdef _WIN32
    QSKIP("The Windows installer asks through message boxes; updater_win32_test drives the real program");
#else
    // The journal's stand-in tells where and that it was started again.
    writeArchive(archive(), below(QStringLiteral("Lorvane-1.2.0/"),
                                  newProgram.mid(1) + QList{program(QStringLiteral("lorvane"), "#!/bin/sh\npwd > started.txt\n")}));
    // Gives the updater the id of a process that has already ended, so it has nothing to wait for.
    QProcess ended;
    startWaiting(ended);
    const qint64 journalId = ended.processId();
    ended.closeWriteChannel();
    QVERIFY(ended.waitForFinished());

    QProcess updater;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The updater is a program with windows; the offscreen platform lets it run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LORVANE_UPDATER_ANSWERS"), QStringLiteral("yes,start"));
    // Moves the extraction folder into the test's own folder, where the last check can look for
    // leftovers.
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root->path());
    updater.setProcessEnvironment(environment);
    updater.start(QDir(qEnvironmentVariable("LORVANE_PROGRAM_DIR")).filePath(QStringLiteral("lorvane_updater")),
                  commandLine(journalId, QStringLiteral("etag:\"abc\"")) + QStringList{QStringLiteral("it")});
    // The real program runs on the real clock and keeps its progress window for about three
    // seconds, so the limit is far above that.
    QVERIFY(updater.waitForFinished(60000));
    QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updater.exitCode(), 0);

    const QString marker = QDir(programFolder()).filePath(QStringLiteral("started.txt"));
    // The restarted script runs on its own and may finish after the updater has ended, so the test
    // polls for its file. The shell creates the file before pwd writes into it, hence the check of
    // the size.
    QTRY_VERIFY(QFile::exists(marker) && QFileInfo(marker).size() > 0);
    // The script writes its working directory, so this shows that the journal was started in the
    // program folder. trimmed() removes the line break that pwd adds.
    QCOMPARE(readFile(QStringLiteral("started.txt")).trimmed(), QFile::encodeName(programFolder()));
    // Here the quotes in the token have passed through a real command line before being escaped
    // for JSON.
    QCOMPARE(readFile(QStringLiteral("portable_data/update_state.json")),
             QByteArray("{\n  \"lastInstalledAt\": \"2026-03-07T20:15:04.123Z\",\n"
                        "  \"lastInstalledToken\": \"etag:\\\"abc\\\"\"\n}"));
    QCOMPARE(readFile(QStringLiteral("keep.txt")), QByteArray("kept from the old version"));
    QCOMPARE(readFile(QStringLiteral("portable_data/lorvane.sqlite")), QByteArray("the user's journal"));
    // Looks for the extraction folder by name and ignores other entries, as the program's
    // libraries may use TMPDIR too.
    QVERIFY(QDir(temporaryFolder()).entryList({QStringLiteral("lorvane-update-*")}, QDir::AllEntries).isEmpty());
#endif
}

void UpdaterFlowTest::realProgramRefusesWrongCommandLine()
{
#ifdef _WIN32
    QSKIP("The Windows installer asks through message boxes; updater_win32_test drives the real program");
#else
    QProcess updater;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LORVANE_UPDATER_ANSWERS"), QStringLiteral("yes"));
    updater.setProcessEnvironment(environment);
    // Five arguments leave out the time, the last of the required six.
    updater.start(QDir(qEnvironmentVariable("LORVANE_PROGRAM_DIR")).filePath(QStringLiteral("lorvane_updater")),
                  commandLine().mid(0, 5));
    QVERIFY(updater.waitForFinished(60000));
    QCOMPARE(updater.exitCode(), 2);
    // The language would be the seventh argument, so the error message comes in German.
    QVERIFY(updater.readAllStandardError().contains("Bitte starte die Aktualisierung über Lorvane."));
    QCOMPARE(programTree(), oldProgram);
#endif
}

QTEST_GUILESS_MAIN(UpdaterFlowTest)
#include "updater_flow_test.moc"
