#pragma once

#include <QString>
#include <QStringList>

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

// ---- File names for C libraries (libzip) ----

// A path as C libraries take it: UTF-8 on Windows (libzip turns it into a wide name there),
// the file system's own encoding elsewhere.
QByteArray fileNameForCLibrary(const QString& path);

} // namespace lorvane::platform
