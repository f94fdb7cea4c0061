/*
 * Finds the visible top-level windows of a process, reads class names and texts from them and
 * their children, and copies their pixels off the screen. Both searches share one enumeration
 * callback that fills a Search on the caller's stack, and waiting repeats such a search. Texts are
 * asked for by a window message with a time limit, so each read of a busy program ends.
 */
#include "support/desktop_windows.h"

#include <QThread>

namespace lorvane::test::desktop {

namespace {

struct Search {
    DWORD processId;
    // Null accepts every visible window of the process; otherwise it points at the caller's
    // predicate, which must outlive the enumeration.
    const std::function<bool(HWND)>* matches;
    QList<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The predicate comes last, so it sees only visible windows of the wanted process.
    if (owner == search->processId && IsWindowVisible(window) && (!search->matches || (*search->matches)(window)))
        search->found.append(window);
    // TRUE keeps the enumeration going, so even findWindow runs the predicate on later windows
    // after a match.
    return TRUE;
}

} // namespace

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and the one in Windows does not.
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool available()
{
    return !underWine() || !qEnvironmentVariableIsEmpty("DISPLAY");
}

QList<HWND> windowsOf(DWORD processId)
{
    Search search{processId, nullptr, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findWindow(DWORD processId, const std::function<bool(HWND)>& matches)
{
    Search search{processId, &matches, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found.value(0, nullptr);
}

HWND waitForWindow(DWORD processId, const std::function<bool(HWND)>& matches, std::chrono::milliseconds timeout)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        if (const HWND window = findWindow(processId, matches))
            return window;
        // Checked after the search, so even a zero timeout looks once.
        if (GetTickCount64() > deadline)
            return nullptr;
        QThread::msleep(20);
    }
}

QString className(HWND window)
{
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return QString::fromWCharArray(name, length);
}

QString text(HWND window)
{
    // WM_GETTEXT reads controls of other processes too (GetWindowText does not); a window
    // whose thread is busy answers nothing instead of holding the test up.
    std::wstring buffer(4096, L'\0');
    DWORD_PTR copied = 0;
    // The size counts the terminating null, so at most 4095 characters arrive. A timeout gives the
    // same empty string as a window without text.
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                             5000, &copied))
        return {};
    return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(copied));
}

QStringList childTexts(HWND parent, const QString& windowClass)
{
    QStringList texts;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (className(child).compare(windowClass, Qt::CaseInsensitive) == 0)
            texts.append(text(child));
    }
    return texts;
}

HWND childWithText(HWND parent, const QString& windowClass, const QString& wanted)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Comparing the class first avoids messages to other children, each of which could take up
        // to five seconds.
        if (className(child).compare(windowClass, Qt::CaseInsensitive) == 0 && text(child) == wanted)
            return child;
    }
    return nullptr;
}

QImage capture(HWND window)
{
    // The client area only: the frame Wine draws without a window manager is no part of it.
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return {};
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows, as QImage keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        // The source is the screen, so anything covering the window is captured too.
        BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        // GDI may batch drawing calls; the copy must be finished before the bits are read
        // directly.
        GdiFlush();
        // Rows of 32-bit pixels need no padding: at width 100, row 3 starts at byte 1200.
        for (int y = 0; y < height; ++y)
            memcpy(image.scanLine(y), static_cast<const uchar*>(bits) + qsizetype(y) * width * 4, size_t(width) * 4);
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, previous);
    } else {
        image = QImage();
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

} // namespace lorvane::test::desktop
