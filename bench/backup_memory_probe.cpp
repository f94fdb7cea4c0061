// Measures how far one backup operation raises a process's peak memory, in a process of its
// own so that nothing else the benchmarks did counts:
//   lorvane_backup_probe export <program folder> <target file>
//   lorvane_backup_probe export-encrypted <program folder> <target file>
//   lorvane_backup_probe restore <program folder> <archive>
// Prints "idle_kb=<n> peak_kb=<n>": the resident memory with the journal open and idle, and the
// resident high-water mark after the operation (Linux: /proc/self/status).
#include "data/app_database.h"
#include "data/backup/backup_envelope.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

long statusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    const QStringList operations = {QStringLiteral("export"), QStringLiteral("export-encrypted"), QStringLiteral("restore")};
    if (arguments.size() != 4 || !operations.contains(arguments.at(1))) {
        out << "usage: lorvane_backup_probe export|export-encrypted|restore <program folder> <file>\n";
        return 2;
    }
    lorvane::AppDatabase store(arguments.at(2));
    store.db();
    const long idle = statusKilobytes("VmRSS");
    if (arguments.at(1) == QLatin1String("export")) {
        store.exportBackup(false, arguments.at(3));
    } else if (arguments.at(1) == QLatin1String("export-encrypted")) {
        lorvane::BackupExport job = store.backupExport(false, arguments.at(3));
        job.encryptionKey = lorvane::envelope::newKey();
        lorvane::AppDatabase::writeBackup(job);
    } else {
        store.restoreBackup(arguments.at(3));
    }
    out << "idle_kb=" << idle << " peak_kb=" << statusKilobytes("VmHWM") << "\n";
    return 0;
}
