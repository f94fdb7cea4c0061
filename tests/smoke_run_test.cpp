// The portable program folder as a user unpacks it: a copy in a profile folder with a non-ASCII
// name starts lorvane.exe on Windows' own window platform with nothing but the DLLs beside it.
// It shows the start screen, then the dashboard (under the welcome dialog of a first start),
// and creates its journal at schema version 13. Pictures of both go to <build>/smoke for review.
#include "support/desktop_windows.h"

#include <QDir>
#include <QDirIterator>
#include <QThread>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace lorvane::test;

namespace {

// Copies the program folder as it ships: without a journal of a previous run.
bool copyProgramFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        if (relative.startsWith(QStringLiteral("portable_data/")))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

QColor pixel(const QImage& image, int x, int y)
{
    return image.isNull() ? QColor() : image.pixelColor(x, y);
}

bool closeTo(const QColor& color, QRgb expected)
{
    const QColor wanted(expected);
    return qAbs(color.red() - wanted.red()) <= 8 && qAbs(color.green() - wanted.green()) <= 8
        && qAbs(color.blue() - wanted.blue()) <= 8;
}

// Captures until two pictures in a row agree: the window has finished painting.
QImage settled(HWND window)
{
    QImage previous = desktop::capture(window);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QThread::msleep(100);
        const QImage next = desktop::capture(window);
        if (next == previous)
            return next;
        previous = next;
    }
    return previous;
}

} // namespace

class SmokeRunTest : public QObject {
    Q_OBJECT

private slots:
    void portableFolderStartsAndShowsTheDashboard();
};

void SmokeRunTest::portableFolderStartsAndShowsTheDashboard()
{
    if (!desktop::available())
        QSKIP(desktop::unavailableReason);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString profile = QDir(root.path()).filePath(QStringLiteral("Users/Zoë Müller"));
    const QString program = QDir(profile).filePath(QStringLiteral("Lorvane Portable"));
    QVERIFY(copyProgramFolder(qEnvironmentVariable("LORVANE_PROGRAM_DIR"), program));
    const QString pictures = QStringLiteral(LORVANE_SMOKE_PICTURES);
    QVERIFY(QDir().mkpath(pictures));

    // Only Windows' own environment: no Qt settings of the test run, no DLL path into the build.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QStringLiteral("QT_")) || name.startsWith(QStringLiteral("LORVANE_"))
            || name == QStringLiteral("WINEPATH") || name == QStringLiteral("PATH"))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("PATH"), QStringLiteral("C:\\windows\\system32;C:\\windows"));
    environment.insert(QStringLiteral("USERPROFILE"), QDir::toNativeSeparators(profile));
    QProcess journal;
    journal.setProcessEnvironment(environment);
    journal.setWorkingDirectory(root.path());
    journal.start(QDir(program).filePath(QStringLiteral("lorvane.exe")), {});
    QVERIFY2(journal.waitForStarted(), qPrintable(journal.errorString()));
    const DWORD processId = DWORD(journal.processId());
    const auto stop = qScopeGuard([&] {
        if (journal.state() != QProcess::NotRunning) {
            journal.kill();
            journal.waitForFinished();
        }
    });

    // The start screen stays for three seconds: its gradient begins in the top-left corner.
    const HWND window = desktop::waitForWindow(processId, [](HWND) { return true; });
    QVERIFY2(window, "no window appeared");
    QImage startScreen;
    const bool started = QTest::qWaitFor([&] {
        startScreen = desktop::capture(window);
        return closeTo(pixel(startScreen, 2, 2), 0x18142A);
    }, 10000);
    QVERIFY(startScreen.save(QDir(pictures).filePath(QStringLiteral("1-start-screen.png"))));
    QVERIFY2(started, "the start screen did not show");

    // A first start ends in the shell, which opens the welcome dialog above the dashboard. Other
    // windows of the process may come and go meanwhile: the dialog is known by its title.
    const HWND welcome = desktop::waitForWindow(processId, [](HWND other) {
        return desktop::text(other) == QStringLiteral("Willkommen, Lorvane.");
    });
    QVERIFY2(welcome, "the welcome dialog did not open");
    QVERIFY(settled(window).save(QDir(pictures).filePath(QStringLiteral("2-dashboard-welcome.png"))));
    PostMessageW(welcome, WM_CLOSE, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(desktop::windowsOf(processId) == QList<HWND>{window}, 30000);
    // Under Wine without a window manager the screen may keep the closed dialog's pixels.
    const QImage dashboard = settled(window);
    QVERIFY(dashboard.save(QDir(pictures).filePath(QStringLiteral("3-dashboard.png"))));
    QVERIFY(!closeTo(pixel(dashboard, 2, 2), 0x18142A));

    PostMessageW(window, WM_CLOSE, 0, 0);
    QVERIFY(journal.waitForFinished(60000));
    QCOMPARE(journal.exitStatus(), QProcess::NormalExit);
    QCOMPARE(journal.exitCode(), 0);

    const QString file = QDir(program).filePath(QStringLiteral("portable_data/lorvane.sqlite"));
    QVERIFY2(QFile::exists(file), qPrintable(file));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("smoke"));
        database.setDatabaseName(file);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        QCOMPARE(query.value(0).toInt(), 13);
        QVERIFY(query.exec(QStringLiteral("SELECT value FROM settings WHERE key = 'onboarding_complete'")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("true"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("smoke"));
}

QTEST_GUILESS_MAIN(SmokeRunTest)
#include "smoke_run_test.moc"
