/*
 * Does the installer's system work with plain Win32 calls. The progress window has no message loop
 * of its own, so createProgressWindow, setStatus and handlePendingMessages empty the queue,
 * whereas showCompletion runs a loop while its window exists and takes the answer from a
 * FinishState. Extraction runs as a child process whose handle belongs to the returned object: the
 * caller polls waitFor and asks succeeded once that has returned true. The journal's handles are
 * closed right after its start, as nothing waits for it.
 */
#include "platform_win32.h"

#include "texts.h"

#include <commctrl.h>

#include <string>

namespace lorvane::updater {

namespace fs = std::filesystem;

namespace {

constexpr wchar_t progressClass[] = L"LorvaneUpdater";
constexpr wchar_t finishClass[] = L"LorvaneUpdaterFinish";
constexpr int finishButtonId = 1001;
constexpr DWORD topLevelExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
// Without WS_SYSMENU the caption carries no close button.
constexpr DWORD topLevelStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE;

// Registered anew each time a window is built; "already registered" is fine.
void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A window class takes a system colour as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

HWND child(HINSTANCE instance, HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style,
           int x, int y, int width, int height, int id = 0)
{
    // For a child window the menu parameter carries the control's id, which comes back in the low
    // word of WM_COMMAND's wParam.
    return CreateWindowExW(0, windowClass, text, childStyle | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void pumpMessages()
{
    MSG message;
    // The null window selects messages for all windows of this thread. PeekMessageW returns at
    // once when the queue is empty, so this never waits for input.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Lives on showCompletion's stack; finishProcedure writes the answer into it through the pointer
// kept in GWLP_USERDATA.
struct FinishState {
    HWND checkBox = nullptr;
    bool start = true;
};

LRESULT CALLBACK finishProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has stored the pointer. Some messages arrive even earlier, hence the
    // tests of state below.
    auto* state = reinterpret_cast<FinishState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // lpCreateParams is the last argument of CreateWindowExW, here the address of the
        // FinishState.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == finishButtonId && state) {
            // Read before DestroyWindow, which destroys the check box along with its parent.
            state->start = SendMessageW(state->checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
            DestroyWindow(window);
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing the window instead of pressing the button means no start, whatever the check box
        // shows.
        if (state)
            state->start = false;
        DestroyWindow(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Waits on a process handle in slices and closes it when done.
template <typename Base>
class ProcessHandle : public Base {
public:
    explicit ProcessHandle(HANDLE handle) : m_handle(handle) {}
    ~ProcessHandle() override { CloseHandle(m_handle); }
    // A copy would close the same handle a second time.
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool waitFor(std::chrono::milliseconds slice) override
    {
        // Everything but a timeout ends the wait, so a failed wait also returns true and a caller
        // looping on it gets out.
        return WaitForSingleObject(m_handle, static_cast<DWORD>(slice.count())) != WAIT_TIMEOUT;
    }

protected:
    HANDLE m_handle;
};

class PowerShellExtraction : public ProcessHandle<Extraction> {
public:
    using ProcessHandle::ProcessHandle;

    bool succeeded() const override
    {
        DWORD exitCode = 1;
        // If the exit code cannot be read, the extraction counts as failed.
        return GetExitCodeProcess(m_handle, &exitCode) && exitCode == 0;
    }
};

} // namespace

std::wstring powerShellLiteral(const std::wstring& text)
{
    std::wstring literal = L"'";
    for (const wchar_t c : text) {
        literal += c;
        // Each quote is followed by a copy of itself, so O'Neil becomes 'O''Neil' with the outer
        // quotes.
        if (c == L'\'' || c == L'\u2018' || c == L'\u2019' || c == L'\u201A' || c == L'\u201B')
            literal += c;
    }
    return literal + L"'";
}

Win32Platform::Win32Platform(HINSTANCE instance, std::wstring extractor)
    : m_instance(instance), m_extractor(std::move(extractor))
{
}

Win32Platform::~Win32Platform()
{
    destroyProgressWindow();
}

void Win32Platform::showArgumentError()
{
    MessageBoxW(nullptr, argumentErrorText, argumentErrorTitle, MB_OK | MB_ICONERROR);
}

bool Win32Platform::confirmInstallation(Language language)
{
    const Texts& texts = textsFor(language);
    return MessageBoxW(nullptr, texts.confirmText, texts.confirmTitle, MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void Win32Platform::createProgressWindow(Language language)
{
    const Texts& texts = textsFor(language);
    // The progress bar's class comes from the common controls and has to be registered before the
    // bar is created.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    registerClass(m_instance, progressClass, DefWindowProcW);
    m_window = CreateWindowExW(topLevelExStyle, progressClass, texts.progressTitle, topLevelStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, 420, 155, nullptr, nullptr, m_instance, nullptr);
    // m_window stays null here, which turns setStatus and destroyProgressWindow into no-ops.
    if (!m_window)
        return;
    child(m_instance, m_window, L"STATIC", texts.progressHeading, 0, 24, 25, 360, 24);
    m_status = child(m_instance, m_window, L"STATIC", texts.statusFirst, 0, 24, 52, 360, 22);
    m_bar = child(m_instance, m_window, PROGRESS_CLASSW, L"", PBS_SMOOTH, 24, 92, 370, 18);
    SendMessageW(m_bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageW(m_bar, PBM_SETPOS, 5, 0);
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
    pumpMessages();
}

void Win32Platform::setStatus(std::wstring_view text, int position)
{
    if (!m_window)
        return;
    // A view need not end in a null character, but SetWindowTextW requires one.
    const std::wstring status(text);
    SetWindowTextW(m_status, status.c_str());
    SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    // Paints the window and its children now rather than when a later WM_PAINT is handled.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pumpMessages();
}

void Win32Platform::handlePendingMessages()
{
    pumpMessages();
}

void Win32Platform::destroyProgressWindow()
{
    if (m_window)
        DestroyWindow(m_window);
    // The children went with their parent, so their handles are only cleared. A second call, such
    // as the destructor's, then finds nothing to destroy.
    m_window = m_status = m_bar = nullptr;
}

bool Win32Platform::showCompletion(Language language)
{
    const Texts& texts = textsFor(language);
    FinishState state;
    registerClass(m_instance, finishClass, finishProcedure);
    const HWND window = CreateWindowExW(topLevelExStyle, finishClass, texts.completionTitle, topLevelStyle,
                                        CW_USEDEFAULT, CW_USEDEFAULT, 480, 230, nullptr, nullptr, m_instance, &state);
    // Without a window the user cannot decline, so the default of true stands.
    if (!window)
        return state.start;
    child(m_instance, window, L"STATIC", texts.completionHeading, 0, 28, 26, 400, 28);
    child(m_instance, window, L"STATIC", texts.completionText, 0, 28, 62, 400, 22);
    state.checkBox = child(m_instance, window, L"BUTTON", texts.completionCheckBox, BS_AUTOCHECKBOX, 28, 104, 250, 26);
    SendMessageW(state.checkBox, BM_SETCHECK, BST_CHECKED, 0);
    child(m_instance, window, L"BUTTON", texts.completionButton, BS_DEFPUSHBUTTON, 315, 158, 130, 32, finishButtonId);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // 0 stands for WM_QUIT and -1 for an error; a plain truth test would take -1 for a
        // message.
        if (got == 0 || got == -1)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return state.start;
}

std::unique_ptr<Waitable> Win32Platform::openProcess(std::uint32_t processId)
{
    // SYNCHRONIZE is the only right that waiting on the process needs.
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process)
        return nullptr;
    return std::make_unique<ProcessHandle<Waitable>>(process);
}

std::wstring extractionCommandLine(const fs::path& archive, const fs::path& destination)
{
    // The double quotes hold the whole command together as one argument, and the single-quoted
    // literals inside it keep paths with spaces in one piece.
    return L"powershell.exe -NoProfile -ExecutionPolicy Bypass -Command \"Expand-Archive -LiteralPath "
        + powerShellLiteral(archive.wstring()) + L" -DestinationPath " + powerShellLiteral(destination.wstring())
        + L" -Force\"";
}

std::unique_ptr<Extraction> Win32Platform::startExtraction(const fs::path& archive, const fs::path& destination)
{
    std::wstring commandLine = extractionCommandLine(archive, destination);
    std::wstring application = m_extractor;
    if (application.empty()) {
        // The system's own PowerShell, never one lying in our folder or the working folder.
        wchar_t systemFolder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
        // 0 reports an error, and a length of MAX_PATH or more means that the buffer was too small
        // and holds no usable path.
        if (length == 0 || length >= MAX_PATH)
            return nullptr;
        application = std::wstring(systemFolder) + L"\\WindowsPowerShell\\v1.0\\powershell.exe";
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, so it gets a modifiable buffer. As the
    // application is named separately, the powershell.exe at the start of that line is not
    // searched for.
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return nullptr;
    // Only the process handle is kept; PowerShellExtraction takes it over and closes it in its
    // destructor.
    CloseHandle(process.hThread);
    return std::make_unique<PowerShellExtraction>(process.hProcess);
}

void Win32Platform::copyFile(const fs::path& from, const fs::path& to, std::error_code& error)
{
    // FALSE lets the copy replace an existing file.
    if (CopyFileW(from.c_str(), to.c_str(), FALSE))
        error.clear();
    else
        error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

void Win32Platform::startJournal(const fs::path& programFolder)
{
    // No application name is passed below, so the program is read from this line. Without the
    // quotes, C:\My Apps\lorvane.exe would first be tried as C:\My.exe.
    std::wstring commandLine = L"\"" + (programFolder / journalExecutableName).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, programFolder.c_str(),
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

fs::path Win32Platform::temporaryFolder(std::error_code& error)
{
    return fs::temp_directory_path(error);
}

std::uint64_t Win32Platform::tickCount()
{
    return GetTickCount64();
}

void Win32Platform::sleep(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

} // namespace lorvane::updater
