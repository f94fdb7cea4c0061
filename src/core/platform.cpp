/*
 * Wraps what differs between operating systems: file names and folders, process start, thread
 * priority and timing, and the setting for dark windows. Each function picks its branch at compile
 * time, so callers need no conditions of their own. The functions keep no state and can be called
 * in any order.
 */
#include "core/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace lorvane::platform {

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString executableSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

QString journalExecutableName()
{
    return QStringLiteral("lorvane") + executableSuffix();
}

QString updaterExecutableName()
{
    return QStringLiteral("lorvane_updater") + executableSuffix();
}

QString desktopFolder()
{
#ifdef Q_OS_WIN
    const QString profile = qEnvironmentVariable("USERPROFILE");
#else
    const QString profile = qEnvironmentVariable("HOME");
#endif
    return QDir(profile).filePath(QStringLiteral("Desktop"));
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

qint64 currentProcessId()
{
    return QCoreApplication::applicationPid();
}

void lowerThreadPriority()
{
#if defined(Q_OS_WIN)
    // The pseudo handle from GetCurrentThread needs no closing. A failure is ignored, as the
    // priority is only a hint to the scheduler.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(Q_OS_LINUX)
    // Linux keeps the nice value per thread; 10 is what background builds use.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

std::chrono::nanoseconds threadCpuTime()
{
#ifdef Q_OS_WIN
    // GetThreadTimes wants all four outputs, though only kernel and user time count here.
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return {};
    // A FILETIME is split into two 32-bit halves; the high one is widened before the shift, or its
    // bits would be lost. The unit is 100 ns, so 10,000,000 ticks make one second.
    const auto ticks = [](const FILETIME& time) { return (quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
    return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);
#else
    timespec now{};
    // A clock that cannot be read yields zero, the same answer as in the Windows branch.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return {};
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
}

QByteArray zipFileName(const QString& path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

std::optional<bool> systemPrefersDarkWindows()
{
#ifdef Q_OS_WIN
    const QSettings personalize(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                                QSettings::NativeFormat);
    const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
    if (!light.isValid())
        return std::nullopt;
    // The value says whether apps use the light theme, so 0 means dark. A missing value was
    // answered with nothing above, because toInt would turn it into 0 and report dark.
    return light.toInt() == 0;
#else
    return std::nullopt;
#endif
}

} // namespace lorvane::platform
