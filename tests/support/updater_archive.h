#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Update archives made at test time, and the trees the installer leaves behind.
namespace lorvane::test {

struct ArchiveEntry {
    enum Kind { File, Folder, Link };
    QString name;
    QByteArray content; // a link's target for Link
    int permissions = 0644;
    Kind kind = File;
    bool unixAttributes = true; // false: as written on a system without Unix modes
};

ArchiveEntry file(const QString& name, const QByteArray& content, int permissions = 0644);
ArchiveEntry program(const QString& name, const QByteArray& content);
ArchiveEntry folder(const QString& name);
ArchiveEntry link(const QString& name, const QByteArray& target);

void writeArchive(const QString& path, const QList<ArchiveEntry>& entries);

// Writes files below `root`: relative path -> content (parents are created).
void writeTree(const QString& root, const QMap<QString, QByteArray>& files);
// Every regular file below `root` (relative path -> content).
QMap<QString, QByteArray> readTree(const QString& root);

} // namespace lorvane::test
