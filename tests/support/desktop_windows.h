#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Finding, reading and driving the Win32 windows of a program under test - the installer's
// message boxes and windows, the journal's window - from outside their message loop.
namespace lorvane::test::desktop {

// Whether this runs under Wine rather than Windows.
bool underWine();
// Whether windows can be shown: always on Windows; under Wine only with an X display.
bool available();
// Why a test that shows windows is skipped when they cannot be shown.
inline constexpr const char* unavailableReason =
    "Wine without an X display shows no windows (scripts/windows test runs the suite under Xvfb)";

// The first visible top-level window of the process that matches, or null.
HWND findWindow(DWORD processId, const std::function<bool(HWND)>& matches);
// Polls until such a window appears or the time is up (for use off the thread that owns it).
HWND waitForWindow(DWORD processId, const std::function<bool(HWND)>& matches,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60));
// Every visible top-level window of the process.
QList<HWND> windowsOf(DWORD processId);

QString className(HWND window);
QString text(HWND window);
// The texts of the direct children of one window class ("Static", "Button", ...), in z-order.
QStringList childTexts(HWND parent, const QString& windowClass);
HWND childWithText(HWND parent, const QString& windowClass, const QString& text);

// The window's client area as it is on the screen.
QImage capture(HWND window);

} // namespace lorvane::test::desktop
