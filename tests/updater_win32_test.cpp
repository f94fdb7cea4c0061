// The installer's Windows side: the extraction command line as PowerShell reads it back, the
// Win32 windows in both languages, and the real lorvane_updater.exe driven through its windows
// as far as Wine allows (it has no PowerShell).
#include "platform_win32.h"
#include "support/desktop_windows.h"
#include "support/updater_archive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <commctrl.h>

#include <atomic>
#include <thread>

using namespace lorvane::test;
using namespace lorvane::updater;
namespace fs = std::filesystem;

namespace {

const QString germanTitle = QStringLiteral("Lorvane – Aktualisierung");
const QString argumentErrorText = QStringLiteral(
    "Der Updater wurde ohne die benötigten Update-Daten gestartet.\n\nBitte starte die Aktualisierung über Lorvane.");
const QString germanConfirmation = QStringLiteral(
    "Die neue Version wird entpackt und die Programmdateien werden aktualisiert.\n\n"
    "Deine portable_data und alle persönlichen Daten bleiben unverändert.\n\nJetzt installieren?");
const QString italianConfirmation = QStringLiteral(
    "La nuova versione verrà estratta e i file del programma saranno aggiornati.\n\n"
    "I tuoi dati in portable_data resteranno invariati.\n\nInstallare ora?");

// Both class and title are compared because neither is enough alone: #32770 is the class of every
// standard dialog, and the title alone says nothing about the kind of window. Since the title
// depends on the language, a match also proves that the box came up in the expected one.
bool isMessageBox(HWND window, const QString& title)
{
    return desktop::className(window) == QStringLiteral("#32770") && desktop::text(window) == title;
}

bool hasClass(HWND window, const QString& windowClass)
{
    return desktop::className(window) == windowClass;
}

// What a message box showed: its texts and which of the system's icons.
struct MessageBoxSeen {
    bool shown = false;
    QStringList texts;
    bool hasIcon = false;
};

// Walks the direct children of the box and sorts its Static controls: the one with an icon is
// compared with the requested system icon, and the others add their text in sibling order. Empty
// texts are dropped, so a caller can compare the list with exactly the one message it expects.
MessageBoxSeen read(HWND box, LPCWSTR icon)
{
    MessageBoxSeen seen{true, {}, false};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Window class names are case-insensitive in Windows, so the spelling reported for a
        // control must not decide the match.
        if (desktop::className(child).compare(QStringLiteral("Static"), Qt::CaseInsensitive) != 0)
            continue;
        // The control type is a number in the low style bits, not a set of flags, so it is masked
        // and compared whole: SS_RIGHT is 2 and SS_ICON is 3, and a plain bit test would confuse
        // them. LoadIconW with a null instance returns a shared handle, so comparing handles is
        // enough to recognise the icon.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            seen.hasIcon = seen.hasIcon || reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == LoadIconW(nullptr, icon);
        else if (const QString text = desktop::text(child); !text.isEmpty())
            seen.texts.append(text);
    }
    return seen;
}

// Sends what a real click would: the button id in the low word, BN_CLICKED in the high word and
// the button's handle as LPARAM. The message is posted, not sent, so the caller doesn't wait for
// the box to handle it, and it also reaches the other process in realProgram.
void press(HWND box, int button)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

// Acts on a window of this process from a helper thread while the test thread sits in the
// window's modal loop; the test checks what it saw afterwards.
class WindowDriver {
public:
    // The thread starts searching at once, so a driver has to be constructed before the call that
    // opens the modal window; afterwards the test thread is blocked until the window closes. Both
    // callbacks run on the helper thread.
    WindowDriver(std::function<bool(HWND)> matches, std::function<void(HWND)> act)
        : m_thread([this, matches = std::move(matches), act = std::move(act)] {
              // Without a matching window the result is null: act is skipped and finish() returns
              // false, which is how a test learns that its window never appeared.
              const HWND window = desktop::waitForWindow(GetCurrentProcessId(), matches);
              if (window)
                  act(window);
              // Set only after act has returned, so true means that the window was found and also
              // dealt with.
              m_found = window != nullptr;
          })
    {
    }
    // A failed QCOMPARE or QVERIFY returns from the test early. Joining here keeps std::thread
    // from terminating the program in that case, and keeps the callbacks from outliving the test's
    // locals they refer to, provided those were declared before the driver.
    ~WindowDriver() { finish(); }
    // The running thread holds this object's address, so the driver must stay where it was
    // constructed.
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Joining is also what makes the locals written by act readable on the test thread, so tests
    // call this before they compare them. Later calls, including the destructor's, skip the join
    // and return the same result.
    bool finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_found;
    }

private:
    // Declared before m_thread because members are initialised in this order: the thread may write
    // the flag as soon as it starts.
    std::atomic<bool> m_found = false;
    std::thread m_thread;
};

// Goes through wide characters, so names such as Zoë don't depend on the system's code page; a/b
// becomes a\b on the way.
fs::path nativePath(const QString& path)
{
    return fs::path(QDir::toNativeSeparators(path).toStdWString());
}

} // namespace

class UpdaterWin32Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void extraction_data();
    void extraction();
    void argumentErrorBox();
    void confirmation_data();
    void confirmation();
    void progressWindow_data();
    void progressWindow();
    void completion_data();
    void completion();
    void realProgram_data();
    void realProgram();

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

void UpdaterWin32Test::init()
{
    // init runs before every data row, so each row gets an empty directory. Assigning the new
    // object destroys the previous one, which removes its directory with all files left in it.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    const char* function = QTest::currentTestFunction();
    // extraction opens no windows and therefore runs without a desktop too; the other tests are
    // skipped there.
    if (qstrcmp(function, "extraction") != 0 && !desktop::available())
        QSKIP(desktop::unavailableReason);
}

void UpdaterWin32Test::extraction_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("literal");  // how the archive's folder appears inside the command line
    QTest::newRow("plain") << "update" << "update";
    QTest::newRow("spaces") << "Program Files" << "Program Files";
    // Inside a single-quoted PowerShell literal two apostrophes stand for one, so O'Brien has to
    // be written O''Brien or the literal would end after the O.
    QTest::newRow("apostrophe") << "O'Brien" << "O''Brien";
    // PowerShell accepts the typographic quotes ‘ and ’ as string delimiters as well, so each one
    // is doubled with itself: ’ becomes ’’, not a plain apostrophe.
    QTest::newRow("typographic quotes") << "Zoë’s ‘Lorvane’" << "Zoë’’s ‘‘Lorvane’’";
    // Single-quoted literals expand neither variables nor backticks nor $( ), so this name must
    // arrive without any escaping.
    QTest::newRow("no expansion in the literal") << "$env:TEMP `n $(x)" << "$env:TEMP `n $(x)";
}

// The stand-in reads the literals back as PowerShell does and extracts from and into them.
void UpdaterWin32Test::extraction()
{
    QFETCH(QString, folder);
    QFETCH(QString, literal);
    const QDir root(m_root->path());
    // One call creates both the folder that holds the archive and the destination inside it.
    QVERIFY(root.mkpath(folder + QStringLiteral("/extracted")));
    const QString archive = root.filePath(folder + QStringLiteral("/update.zip"));
    const QString destination = root.filePath(folder + QStringLiteral("/extracted"));
    writeArchive(archive, {file(QStringLiteral("lorvane.exe"), "program"), file(QStringLiteral("data/a.txt"), "asset")});
    const QString extractor = root.filePath(QStringLiteral("powershell.exe"));
    QVERIFY(QFile::copy(QStringLiteral(LORVANE_POWERSHELL_STAND_IN), extractor));

    Win32Platform platform(GetModuleHandleW(nullptr), extractor.toStdWString());
    const std::unique_ptr<Extraction> extraction = platform.startExtraction(nativePath(archive), nativePath(destination));
    QVERIFY(extraction);
    // The extraction runs in the background. Each try waits for up to 100 ms and the whole loop
    // for 60 s; succeeded() is asked only once waitFor has reported the end.
    QTRY_VERIFY_WITH_TIMEOUT(extraction->waitFor(std::chrono::milliseconds(100)), 60000);
    QVERIFY(extraction->succeeded());
    QCOMPARE(readTree(destination), (QMap<QString, QByteArray>{{"lorvane.exe", "program"}, {"data/a.txt", "asset"}}));

    QFile recorded(extractor + QStringLiteral(".commandline"));
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    const QByteArray bytes = recorded.readAll();
    // The record is UTF-16 with two bytes per unit, hence half the byte count as the length.
    const QString commandLine = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    const QString nativeRoot = QDir::toNativeSeparators(root.path());
    QCOMPARE(commandLine, QStringLiteral("powershell.exe -NoProfile -ExecutionPolicy Bypass -Command \"Expand-Archive -LiteralPath '%1\\%2\\update.zip' -DestinationPath '%1\\%2\\extracted' -Force\"")
                              .arg(QString(nativeRoot).replace(QStringLiteral("'"), QStringLiteral("''")), literal));
}

void UpdaterWin32Test::argumentErrorBox()
{
    MessageBoxSeen seen;
    // showArgumentError takes no language, so the German title is the one to look for.
    WindowDriver driver([](HWND window) { return isMessageBox(window, germanTitle); },
                        [&](HWND box) {
                            seen = read(box, IDI_ERROR);
                            press(box, IDOK);
                        });
    Win32Platform(GetModuleHandleW(nullptr)).showArgumentError();
    QVERIFY(driver.finish());
    QCOMPARE(seen.texts, QStringList{argumentErrorText});
    QVERIFY(seen.hasIcon);
}

void UpdaterWin32Test::confirmation_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("yes");
    QTest::newRow("German, yes") << int(Language::German) << germanTitle << germanConfirmation << true;
    QTest::newRow("German, no") << int(Language::German) << germanTitle << germanConfirmation << false;
    QTest::newRow("Italian, yes") << int(Language::Italian) << "Lorvane – Aggiornamento" << italianConfirmation << true;
}

void UpdaterWin32Test::confirmation()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, yes);
    MessageBoxSeen seen;
    WindowDriver driver([&](HWND window) { return isMessageBox(window, title); },
                        [&](HWND box) {
                            seen = read(box, IDI_INFORMATION);
                            press(box, yes ? IDYES : IDNO);
                        });
    // Blocks until the driver has answered the box. The answer decides the return value: IDYES
    // must give true and IDNO false.
    QCOMPARE(Win32Platform(GetModuleHandleW(nullptr)).confirmInstallation(static_cast<Language>(language)), yes);
    QVERIFY(driver.finish());
    QCOMPARE(seen.texts, QStringList{text});
    QVERIFY(seen.hasIcon);
}

void UpdaterWin32Test::progressWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("German") << int(Language::German)
                            << QStringList{"Update wird vorbereitet …", "Die App wird gleich neu gestartet."};
    QTest::newRow("Italian") << int(Language::Italian)
                             << QStringList{"Preparazione dell’aggiornamento …", "L’app verrà riavviata a breve."};
}

void UpdaterWin32Test::progressWindow()
{
    QFETCH(int, language);
    QFETCH(QStringList, lines);
    Win32Platform platform(GetModuleHandleW(nullptr));
    // No window exists yet, so this status has to be dropped without effect: the bar checked below
    // starts at 5, not at 20.
    platform.setStatus(L"before the window", 20);
    platform.createProgressWindow(static_cast<Language>(language));
    // Creating this window enters no modal loop, so the test thread inspects it directly and needs
    // no WindowDriver. The search doesn't wait either: the window must exist when
    // createProgressWindow returns.
    const HWND window = desktop::findWindow(GetCurrentProcessId(), [](HWND window) { return hasClass(window, "LorvaneUpdater"); });
    QVERIFY(window);
    QCOMPARE(desktop::text(window), QStringLiteral("Lorvane"));
    RECT frame{};
    QVERIFY(GetWindowRect(window, &frame));
    QCOMPARE(QSize(frame.right - frame.left, frame.bottom - frame.top), QSize(420, 155));
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // WS_CAPTION consists of two bits, so the masked style is compared with the full value; a
    // window with only a border would pass a simple bit test.
    QVERIFY((style & (WS_POPUP | WS_CAPTION)) == (WS_POPUP | WS_CAPTION));
    // Without a system menu the title bar has no close button, so the user gets no control there
    // to close, minimise or maximise the window.
    QVERIFY(!(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)));
    QVERIFY((GetWindowLongPtrW(window, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) == (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    QCOMPARE(desktop::childTexts(window, QStringLiteral("Static")), lines);
    const HWND bar = FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr);
    QVERIFY(bar);
    QCOMPARE(SendMessageW(bar, PBM_GETPOS, 0, 0), 5);
    // With FALSE as its argument PBM_GETRANGE returns the upper limit; TRUE would ask for the
    // lower one.
    QCOMPARE(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 100);

    platform.setStatus(L"Update-Dateien werden entpackt \u2026", 35);
    // The status replaces the second line and leaves the first alone. value(1) yields an empty
    // string if that line is missing, so the comparison fails instead of reading past the list.
    QCOMPARE(desktop::childTexts(window, QStringLiteral("Static")).value(1), QStringLiteral("Update-Dateien werden entpackt …"));
    QCOMPARE(SendMessageW(bar, PBM_GETPOS, 0, 0), 35);

    platform.destroyProgressWindow();
    QVERIFY(!IsWindow(window));
    // The window is gone, so the call must simply return; there is nothing left to compare.
    platform.setStatus(L"after the window", 100);
}

void UpdaterWin32Test::completion_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("start");
    QTest::newRow("finish with the box ticked") << "finish" << true;
    QTest::newRow("finish with the box cleared") << "clear and finish" << false;
    // The box is still ticked in this row, yet the result is false: only finishing may start the
    // program, closing the window may not.
    QTest::newRow("Alt+F4") << "close" << false;
}

void UpdaterWin32Test::completion()
{
    QFETCH(QString, action);
    QFETCH(bool, start);
    QString title;
    QStringList texts;
    QStringList buttons;
    bool ticked = false;
    WindowDriver driver([](HWND window) { return hasClass(window, "LorvaneUpdaterFinish"); },
                        [&](HWND window) {
                            // Everything is read before the window is told to close, since its
                            // controls disappear with it. The values are compared on the test
                            // thread after finish().
                            title = desktop::text(window);
                            texts = desktop::childTexts(window, QStringLiteral("Static"));
                            buttons = desktop::childTexts(window, QStringLiteral("Button"));
                            const HWND box = desktop::childWithText(window, QStringLiteral("Button"), QStringLiteral("Avvia ora il programma"));
                            ticked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
                            // Sent rather than posted, so the box is already cleared when the
                            // command posted below is handled.
                            if (action == QLatin1String("clear and finish"))
                                SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
                            // Matches both "finish" and "clear and finish"; "close" takes the
                            // other branch, whose SC_CLOSE is the system command that Alt+F4
                            // produces.
                            if (action.endsWith(QLatin1String("finish")))
                                PostMessageW(window, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
                            else
                                PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                        });
    QCOMPARE(Win32Platform(GetModuleHandleW(nullptr)).showCompletion(Language::Italian), start);
    QVERIFY(driver.finish());
    QCOMPARE(title, QStringLiteral("Lorvane – Aggiornamento"));
    QCOMPARE(texts, (QStringList{QStringLiteral("✓  Aggiornamento completato"),
                                 QStringLiteral("La nuova versione è stata installata correttamente.")}));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Avvia ora il programma"), QStringLiteral("Fine")}));
    // Holds in all rows, because the state was read before the second row clears the box: the
    // window opens with it ticked.
    QVERIFY(ticked);
}

void UpdaterWin32Test::realProgram_data()
{
    QTest::addColumn<int>("argumentCount");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("restarted");
    // With too few arguments there is no question to answer, so the answer stays empty and the
    // journal must not be started.
    QTest::newRow("five arguments") << 5 << "" << 2 << false;
    // Declining counts as a normal end with exit code 0, and the journal is started again all the
    // same.
    QTest::newRow("declined") << 7 << "no" << 0 << true;
    QTest::newRow("accepted, the archive cannot be extracted") << 7 << "yes" << 1 << true;
}

// The copy the journal starts, in a program folder under a profile with a non-ASCII name.
void UpdaterWin32Test::realProgram()
{
    QFETCH(int, argumentCount);
    QFETCH(QString, answer);
    QFETCH(int, exitCode);
    QFETCH(bool, restarted);
    const QDir root(m_root->path());
    const QString program = root.filePath(QStringLiteral("Users/Zoë/Lorvane"));
    const QString data = QDir(program).filePath(QStringLiteral("portable_data"));
    // Creates the program folder, portable_data and updates in one step, so the copies below have
    // somewhere to go.
    QVERIFY(QDir().mkpath(QDir(data).filePath(QStringLiteral("updates"))));
    // The journal's stand-in notes that it was started again.
    QVERIFY(QFile::copy(QStringLiteral(LORVANE_FAKE_INSTALLER), QDir(program).filePath(QStringLiteral("lorvane.exe"))));
    const QString copy = QDir(data).filePath(QStringLiteral("updates/updater_1741373704123456.exe"));
    QVERIFY(QFile::copy(QDir(qEnvironmentVariable("LORVANE_PROGRAM_DIR")).filePath(QStringLiteral("lorvane_updater.exe")), copy));
    const QString archive = QDir(data).filePath(QStringLiteral("updates/download.zip"));
    QFile notAnArchive(archive);
    QVERIFY(notAnArchive.open(QIODevice::WriteOnly) && notAnArchive.write("no zip") == 6);
    // Closed before the updater starts, so the six bytes are on disk and this process no longer
    // holds the file open.
    notAnArchive.close();

    QProcess updater;
    const QStringList arguments{QStringLiteral("4294967295"), QDir::toNativeSeparators(archive), QDir::toNativeSeparators(program),
                                QDir::toNativeSeparators(data), QStringLiteral("etag:\"5e-1a2b\""),
                                QStringLiteral("2026-03-07T20:15:04.123Z"), QStringLiteral("it")};
    // Five arguments cut off the timestamp and the language "it", which is why the error box is
    // expected in German while the other rows see Italian.
    updater.start(copy, arguments.mid(0, argumentCount));
    QVERIFY(updater.waitForStarted());
    const DWORD processId = static_cast<DWORD>(updater.processId());

    if (argumentCount != 7) {
        // The modal loop runs in the other process, so the test thread is free to wait for the box
        // and press its button itself.
        const HWND box = desktop::waitForWindow(processId, [](HWND window) { return isMessageBox(window, germanTitle); });
        QVERIFY(box);
        QCOMPARE(read(box, IDI_ERROR).texts, QStringList{argumentErrorText});
        press(box, IDOK);
    } else {
        const HWND box = desktop::waitForWindow(processId, [](HWND window) { return isMessageBox(window, "Lorvane – Aggiornamento"); });
        QVERIFY(box);
        QCOMPARE(read(box, IDI_INFORMATION).texts, QStringList{italianConfirmation});
        press(box, answer == QLatin1String("yes") ? IDYES : IDNO);
        if (answer == QLatin1String("yes")) {
            // The progress window stays until 1.4 seconds after the failure was reported.
            const HWND progress = desktop::waitForWindow(processId, [](HWND window) { return hasClass(window, "LorvaneUpdater"); });
            QVERIFY(progress);
        }
    }
    QVERIFY(updater.waitForFinished(60000));
    // Checked before the exit code, which means something only if the process ended normally.
    QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updater.exitCode(), exitCode);

    const QString restartMarker = QDir(program).filePath(QStringLiteral("lorvane.exe.args"));
    // The restarted program runs on its own and may write its marker after the updater has ended,
    // so the file is polled for.
    if (restarted)
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(restartMarker), 30000);
    else
        QVERIFY(!QFile::exists(restartMarker));
    QFile log(QDir(data).filePath(QStringLiteral("update_error.log")));
    if (exitCode != 1) {
        QVERIFY(!log.exists());
        return;
    }
    // Windows' PowerShell refuses the file that is no archive; Wine's is a stub that ends
    // successfully without extracting anything, so no program is found in the extraction.
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), desktop::underWine() ? QByteArray("The update ZIP does not contain the program.")
                                               : QByteArray("The update archive could not be extracted."));
    // A failed update must not leave a state file that records it as installed.
    QVERIFY(!QFile::exists(QDir(data).filePath(QStringLiteral("update_state.json"))));
}

QTEST_MAIN(UpdaterWin32Test)
#include "updater_win32_test.moc"
