// The Linux extractor: entry names are checked before anything is written, links and special
// files are refused, and the permission bits of entries survive.
#include "support/updater_archive.h"
#include "zip_extraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace lorvane::test;
using namespace lorvane::updater;

namespace {

// Runs an extraction the way the installer does: slice after slice until it has finished.
std::unique_ptr<ZipExtraction> extract(const QString& archive, const QString& destination)
{
    // toStdString() hands both paths over as UTF-8.
    auto extraction = std::make_unique<ZipExtraction>(archive.toStdString(), destination.toStdString());
    // waitFor() gives true once the extraction has ended, whether it worked or not, so callers
    // still have to ask succeeded(). The loop sets no time limit of its own.
    while (!extraction->waitFor(std::chrono::milliseconds(100))) {
    }
    return extraction;
}

// Uses lstat so that a link would report its own mode and not that of its target. The mask 07777
// keeps the setuid, setgid and sticky bits beside the nine rwx bits, so a surviving setuid bit
// shows up as 04755. A missing path gives -1, which equals no mode.
int permissionsOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

} // namespace

class UpdaterExtractionTest : public QObject {
    Q_OBJECT

private slots:
    void entryNames_data();
    void entryNames();
    void refusesHostileEntries_data();
    void refusesHostileEntries();
    void keepsPermissions();
    void refusesWhatIsNoArchive();
};

void UpdaterExtractionTest::entryNames_data()
{
    // A row with an empty reason must be accepted and give the path; a row with a reason must be
    // refused with exactly that text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file") << "lorvane" << "lorvane" << "";
    QTest::newRow("nested") << "Lorvane-1.2.0/data/x.txt" << "Lorvane-1.2.0/data/x.txt" << "";
    QTest::newRow("folder") << "data/" << "data" << "";
    // Single dots and empty components drop out: ".", "a", "", "b", ".", "c" leaves a/b/c.
    QTest::newRow("dots and doubled slashes") << "./a//b/./c" << "a/b/c" << "";
    QTest::newRow("three dots is a name") << "..." << "..." << "";
    QTest::newRow("parent") << "../x" << "" << "\"..\" component";
    QTest::newRow("parent deeper") << "a/b/../../../x" << "" << "\"..\" component";
    // This name would stay inside the extraction folder, since a/.. leads back to it. It is
    // refused all the same: the rule looks at the components, not at where the path ends up.
    QTest::newRow("parent at the end") << "a/.." << "" << "\"..\" component";
    QTest::newRow("absolute") << "/etc/passwd" << "" << "absolute path";
    QTest::newRow("drive letter") << "C:/Windows/x" << "" << "drive letter";
    // No slash follows the colon, so a check for "C:/" alone would let this one through.
    QTest::newRow("drive-relative") << "c:x" << "" << "drive letter";
    QTest::newRow("backslashes") << "a\\..\\..\\x" << "" << "backslash in the name";
    QTest::newRow("empty") << "" << "" << "empty name";
}

void UpdaterExtractionTest::entryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    std::string why;
    const auto checked = checkedEntryPath(name.toStdString(), why);
    QCOMPARE(checked.has_value(), reason.isEmpty());
    // Compared for accepted names too: there the reason has to stay empty.
    QCOMPARE(QString::fromStdString(why), reason);
    // The optional may be read only when it holds a path; refused names end with the checks above.
    if (checked)
        QCOMPARE(QString::fromStdString(checked->generic_string()), path);
}

void UpdaterExtractionTest::refusesHostileEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    // {root} is the folder that holds the extraction folder.
    QTest::newRow("path traversal") << "../outside.txt" << int(ArchiveEntry::File) << "\"..\" component";
    QTest::newRow("traversal through a folder") << "sub/../../outside.txt" << int(ArchiveEntry::File) << "\"..\" component";
    QTest::newRow("absolute path") << "{root}/outside.txt" << int(ArchiveEntry::File) << "absolute path";
    QTest::newRow("backslash traversal") << "..\\outside.txt" << int(ArchiveEntry::File) << "backslash in the name";
    QTest::newRow("symbolic link") << "outside.txt" << int(ArchiveEntry::Link) << "symbolic link";
}

// Puts one bad entry into an otherwise ordinary archive and checks three things: the extraction
// fails, the message names the entry and the reason, and nothing has appeared either beside or
// inside the extraction folder.
void UpdaterExtractionTest::refusesHostileEntries()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QTemporaryDir root;
    const QString destination = root.filePath(QStringLiteral("extract"));
    QVERIFY(QDir().mkpath(destination));
    // The temporary folder is known only at run time, so the absolute name is completed here,
    // before it goes into the archive and into the expected message.
    name.replace(QStringLiteral("{root}"), root.path());
    // The link's target is never created, so an extracted link would dangle.
    ArchiveEntry hostile = kind == ArchiveEntry::Link ? link(name, QFile::encodeName(root.filePath(QStringLiteral("target"))))
                                                      : file(name, "escaped");
    writeArchive(root.filePath(QStringLiteral("a.zip")), {program(QStringLiteral("lorvane"), "program"), hostile});

    const auto extraction = extract(root.filePath(QStringLiteral("a.zip")), destination);
    QVERIFY(!extraction->succeeded());
    QCOMPARE(QString::fromStdString(extraction->failureDetail()),
             QStringLiteral("The entry \"%1\" was refused: %2.").arg(name, reason));
    // The traversal rows aim at this path: "../outside.txt" seen from root/extract is
    // root/outside.txt.
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("outside.txt"))));
    // The link row would land inside the extraction folder. exists() follows links and would
    // report a dangling one as absent, so the link itself is asked for.
    QVERIFY(!QFileInfo(QDir(destination).filePath(QStringLiteral("outside.txt"))).isSymLink());
}

void UpdaterExtractionTest::keepsPermissions()
{
    QTemporaryDir root;
    const QString destination = root.filePath(QStringLiteral("extract"));
    QVERIFY(QDir().mkpath(destination));
    // An entry without Unix attributes carries no mode to restore, so the extractor has to pick
    // one; the check below expects 0644.
    ArchiveEntry fromWindows = file(QStringLiteral("windows.txt"), "no Unix mode");
    fromWindows.unixAttributes = false;
    writeArchive(root.filePath(QStringLiteral("a.zip")),
                 {folder(QStringLiteral("app/")), program(QStringLiteral("app/lorvane"), "program"),
                  file(QStringLiteral("app/private.txt"), "private", 0640),
                  file(QStringLiteral("app/read-only.txt"), "read only", 0444),
                  file(QStringLiteral("app/setuid"), "setuid", 04755), fromWindows,
                  file(QStringLiteral("deep/er/file.txt"), "no folder entries")});

    const auto extraction = extract(root.filePath(QStringLiteral("a.zip")), destination);
    QVERIFY2(extraction->succeeded(), extraction->failureDetail().c_str());
    const QDir out(destination);
    QCOMPARE(permissionsOf(out.filePath(QStringLiteral("app/lorvane"))), 0755);
    QCOMPARE(permissionsOf(out.filePath(QStringLiteral("app/private.txt"))), 0640);
    // The owner's write bit is added to a read-only entry: 0444 | 0200 = 0644. The group and
    // others gain nothing.
    QCOMPARE(permissionsOf(out.filePath(QStringLiteral("app/read-only.txt"))), 0644);
    // The setuid bit is dropped and the rest kept: 04755 becomes 0755.
    QCOMPARE(permissionsOf(out.filePath(QStringLiteral("app/setuid"))), 0755);
    QCOMPARE(permissionsOf(out.filePath(QStringLiteral("windows.txt"))), 0644);
    // Comparing the whole tree also catches files that should not be there, and shows that deep/er
    // is created although the archive has no entry for either folder.
    QCOMPARE(readTree(destination),
             (QMap<QString, QByteArray>{{QStringLiteral("app/lorvane"), "program"},
                                        {QStringLiteral("app/private.txt"), "private"},
                                        {QStringLiteral("app/read-only.txt"), "read only"},
                                        {QStringLiteral("app/setuid"), "setuid"},
                                        {QStringLiteral("windows.txt"), "no Unix mode"},
                                        {QStringLiteral("deep/er/file.txt"), "no folder entries"}}));
}

void UpdaterExtractionTest::refusesWhatIsNoArchive()
{
    QTemporaryDir root;
    // The text starts with the letters PK, as ZIP signatures do, so a look at the first two bytes
    // is not enough to turn it down.
    writeTree(root.path(), {{QStringLiteral("a.zip"), "PK but not really a ZIP file"}});
    const auto extraction = extract(root.filePath(QStringLiteral("a.zip")), root.filePath(QStringLiteral("extract")));
    QVERIFY(!extraction->succeeded());
    QVERIFY2(QString::fromStdString(extraction->failureDetail()).startsWith(QStringLiteral("Opening \"")),
             extraction->failureDetail().c_str());
    // A missing archive must also end as a failed extraction; otherwise the loop in extract()
    // would not return.
    const auto missing = extract(root.filePath(QStringLiteral("missing.zip")), root.filePath(QStringLiteral("extract")));
    QVERIFY(!missing->succeeded());
}

// Runs with a QCoreApplication, so the test needs no display. The .moc file has to be included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(UpdaterExtractionTest)
#include "updater_extraction_test.moc"
