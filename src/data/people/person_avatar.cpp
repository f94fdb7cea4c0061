// A person's picture: a copy of the chosen file in the media folder.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lorvane {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Streams source into target through a temporary file that replaces target only when the
// copy is complete, so a failed copy leaves the old picture untouched.
void copyReplacing(const QString& source, const QString& target)
{
    const auto fail = [&](const QString& reason) {
        throw FileSystemError(QStringLiteral("Copying the picture failed: %1 -> %2 (%3)")
                                  .arg(native(source), native(target), reason));
    };
    if (!QFileInfo(source).isFile())
        fail(QStringLiteral("not a file"));
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        fail(input.errorString());
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        fail(output.errorString());

    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(buffer.data(), buffer.size());
        if (read < 0)
            fail(input.errorString());
        if (read == 0)
            break;
        if (output.write(buffer.constData(), read) != read)
            fail(output.errorString());
    }
    // Windows replaces no file that is still open, and the source may be the picture itself.
    input.close();
    if (!output.commit())
        fail(output.errorString());
}

} // namespace

QString AppDatabase::copyAvatar(const QString& sourceFile, const QString& personId)
{
    // The id becomes a file name: it must stay one.
    if (personId.isEmpty() || personId.contains(QLatin1Char('/')) || personId.contains(QLatin1Char('\\'))
        || personId == QStringLiteral(".") || personId == QStringLiteral(".."))
        throw ArgumentError(QStringLiteral("Not a person id: ") + personId);

    const QString folder = QDir(storageRoot()).filePath(QStringLiteral("media"));
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Creating the folder failed: ") + native(folder));

    // The extension is taken from the file name alone: a dot in a folder name must not carry
    // the target out of the media folder.
    const QString fileName = QFileInfo(sourceFile).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? fileName.mid(dot) : QStringLiteral(".jpg");
    const QString target = native(QDir(folder).absoluteFilePath(personId + extension));

    copyReplacing(sourceFile, target);
    sql::exec(db(), QStringLiteral("UPDATE persons SET profile_image = ?, updated_at = ? WHERE id = ?"),
              {target, nowText(), personId});
    notifyChanged();
    return target;
}

} // namespace lorvane
