#include "core/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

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

// ---- File names for C libraries (libzip) ----

QByteArray fileNameForCLibrary(const QString& path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

} // namespace lorvane::platform
