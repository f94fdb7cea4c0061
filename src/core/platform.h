#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// The only place of the journal that knows which operating system it runs on.
namespace lorvane::platform {

// The folder of the running executable.
QString programFolder();

// "lorvane.exe" / "lorvane", "lorvane_updater.exe" / "lorvane_updater".
QString journalExecutableName();
QString updaterExecutableName();
// ".exe" on Windows, empty elsewhere.
QString executableSuffix();

// USERPROFILE\Desktop on Windows; elsewhere HOME takes the role of USERPROFILE.
QString desktopFolder();

// Starts a program with an argument list without waiting for it; false when it cannot start.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

qint64 currentProcessId();

// Lets the calling thread give way to the UI thread when both want a processor (for the threads
// that read for the screens); nothing where the system has no such setting per thread.
void lowerThreadPriority();

// The processor time the calling thread has used so far (for measuring how long the UI thread
// works without returning to its event loop, apart from the time others' work took).
std::chrono::nanoseconds threadCpuTime();

// A path as the 8-bit file name that libzip opens: UTF-8 on Windows (libzip converts it to
// UTF-16 there), the local file name encoding elsewhere.
QByteArray zipFileName(const QString& path);

// Windows: whether the user chose dark windows for apps; none where the system has no such
// setting to read (the caller then asks the platform theme's palette).
std::optional<bool> systemPrefersDarkWindows();

} // namespace lorvane::platform
