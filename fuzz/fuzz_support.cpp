/*
 * Keeps the application object and the scratch folder in function-local statics built on first
 * use; a failure ends in abort(), which skips their destructors, so the folder and its inputs stay
 * on disk.
 */
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace lorvane::fuzz {

void initialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
}

QString scratchFolder()
{
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("lorvane-fuzz-XXXXXX")));
    if (!folder.isValid())
        fail("no scratch folder");
    return folder.path();
}

QString writeInput(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile file(path);
    // Truncate matters when a name is reused: a shorter input leaves no tail of the previous one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fail("writing the input failed");
    return path;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
    std::abort();
}

} // namespace lorvane::fuzz
