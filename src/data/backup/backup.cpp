// Backup export, automatic backups and their count.
#include "data/app_database.h"

#include "data/backup/backup_archive.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/backup_format.h"
#include "data/errors.h"
#include "data/sql.h"
#include "data/worker_connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace lorvane {

namespace {

using Json = nlohmann::ordered_json;

const QString backupExtension = QStringLiteral(".lorvanebackup");
const QString automaticPrefix = QStringLiteral("auto_");
constexpr int automaticBackupsKept = 10;

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw FileSystemError(QStringLiteral("Creating the folder failed: ") + QDir::toNativeSeparators(path));
}

Json cellJson(const QVariant& value)
{
    if (value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray()).toStdString();
    default:
        return value.toString().toStdString();
    }
}

// Collects output and writes it to the file in large pieces.
class BufferedWriter {
public:
    explicit BufferedWriter(QFile& file) : m_file(file) { m_buffer.reserve(capacity); }

    void write(const std::string& text)
    {
        m_buffer += text;
        if (m_buffer.size() >= capacity)
            flush();
    }
    void flush()
    {
        if (!m_buffer.empty() && m_file.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
            throw FileSystemError(QStringLiteral("Writing %1 failed: %2").arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
        m_buffer.clear();
    }

private:
    static constexpr size_t capacity = 1 << 20;
    QFile& m_file;
    std::string m_buffer;
};

// "backup.json": compact, keys in the fixed order, every row of every backup table in the
// order a plain full-table query returns them.
void writeBackupJson(const QSqlDatabase& db, QFile& file, const QString& createdAt, const WorkProgress& progress)
{
    BufferedWriter out(file);
    out.write("{\"backupVersion\":" + std::to_string(backup::formatVersion) + ",\"createdAt\":" + Json(createdAt.toStdString()).dump()
              + ",\"schemaVersion\":" + std::to_string(AppDatabase::schemaVersion) + ",\"data\":{");
    const QStringList& tables = backup::tables();
    for (qsizetype index = 0; index < tables.size(); ++index) {
        const QString& table = tables.at(index);
        out.write((index == 0 ? "" : ",") + Json(table.toStdString()).dump() + ":[");
        // The name comes from the fixed table list. The backup key stays in the journal.
        QSqlQuery query = table == QLatin1String("settings")
                              ? sql::exec(db, QStringLiteral("SELECT * FROM settings WHERE key <> ?"), {backup::keySetting})
                              : sql::exec(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        const QSqlRecord record = query.record();
        std::vector<std::string> columns;
        for (int column = 0; column < record.count(); ++column)
            columns.push_back(record.fieldName(column).toStdString());
        bool first = true;
        while (query.next()) {
            Json row = Json::object();
            for (int column = 0; column < int(columns.size()); ++column)
                row.emplace(columns[size_t(column)], cellJson(query.value(column)));
            out.write(first ? row.dump() : "," + row.dump());
            first = false;
        }
        out.write("]");
        if (progress)
            progress(0, 0);
    }
    out.write("}}");
    out.flush();
    if (!file.flush())
        throw FileSystemError(QStringLiteral("Writing %1 failed: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

struct Picture {
    QString entry;
    QString path;
    qint64 size = 0;
    QString checksum;
};

// Every file below the media folder, in listing order.
std::vector<Picture> listPictures(const QString& mediaFolder)
{
    std::vector<Picture> pictures;
    if (!QFileInfo(mediaFolder).isDir())
        return pictures;
    const QDir media(mediaFolder);
    QDirIterator files(mediaFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        pictures.push_back({backup::mediaPrefix + media.relativeFilePath(path), path, files.fileInfo().size(), {}});
    }
    return pictures;
}

QByteArray manifestJson(const QString& dataChecksum, const std::vector<Picture>& pictures)
{
    Json media = Json::array();
    for (const Picture& picture : pictures) {
        // Every picture entry is written before the manifest; a missing checksum means libzip
        // asked for the manifest early, and the archive would be wrong.
        if (picture.checksum.isEmpty())
            throw FileSystemError(QStringLiteral("The manifest was requested before %1 was written").arg(picture.entry));
        media.push_back(Json{{"path", picture.entry.toStdString()}, {"size", picture.size}, {"checksum", picture.checksum.toStdString()}});
    }
    if (dataChecksum.isEmpty())
        throw FileSystemError(QStringLiteral("The manifest was requested before backup.json was written"));
    const Json manifest = {{"checksum", dataChecksum.toStdString()}, {"algorithm", "SHA-256"}, {"media", media}};
    return QByteArray::fromStdString(manifest.dump());
}

// Keeps the ten newest automatic backups; ties in modification time keep the later name.
void pruneAutomaticBackups(const QString& backupsFolder)
{
    QFileInfoList automatic;
    for (const QFileInfo& file : QDir(backupsFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName().startsWith(automaticPrefix) && file.fileName().endsWith(backupExtension))
            automatic.append(file);
    }
    std::sort(automatic.begin(), automatic.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        return aTime != bTime ? aTime > bTime : a.fileName() > b.fileName();
    });
    for (qsizetype index = automaticBackupsKept; index < automatic.size(); ++index) {
        if (!QFile::remove(automatic.at(index).filePath()))
            throw FileSystemError(QStringLiteral("Deleting %1 failed").arg(QDir::toNativeSeparators(automatic.at(index).filePath())));
    }
}

} // namespace

BackupExport AppDatabase::backupExport(bool automatic, const std::optional<QString>& destinationPath)
{
    db();  // open and up to date before another connection reads it
    const QString root = storageRoot();
    const TimePoint time = now();
    const qint64 micros = time.time_since_epoch().count();
    const qint64 millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);

    BackupExport job;
    job.databaseFile = databaseFilePath();
    job.mediaFolder = QDir(root).filePath(QStringLiteral("media"));
    job.backupsFolder = QDir(root).filePath(QStringLiteral("backups"));
    job.target = destinationPath
                     ? *destinationPath
                     : QDir(job.backupsFolder).filePath((automatic ? automaticPrefix : QStringLiteral("lorvane_")) + QString::number(millis) + backupExtension);
    job.createdAt = localTimestamp(time);
    job.modifiedSeconds = millis / 1000;
    job.automatic = automatic;
    if (backupEncryptionOn()) {
        job.encryptionKey = backupKey();
        if (!job.encryptionKey)
            throw StateError(backup::message::keyLost());
    }
    return job;
}

QString AppDatabase::writeBackup(const BackupExport& job, const WorkProgress& progress)
{
    makeFolder(job.backupsFolder);
    makeFolder(QFileInfo(job.target).absolutePath());

    QTemporaryFile data(QDir(job.backupsFolder).filePath(QStringLiteral("backup-XXXXXX.json.part")));
    if (!data.open())
        throw FileSystemError(QStringLiteral("Creating a temporary file in %1 failed: %2").arg(QDir::toNativeSeparators(job.backupsFolder), data.errorString()));
    {
        // One read transaction: every table from the same moment, while the UI keeps its own connection.
        WorkerConnection reader(job.databaseFile, WorkerConnection::Mode::ReadOnly);
        sql::Transaction snapshot(reader.db());
        writeBackupJson(reader.db(), data, job.createdAt, progress);
    }
    // Read again by name while zipping; closed, it stays until `data` goes.
    data.close();

    std::vector<Picture> pictures = listPictures(job.mediaFolder);
    qint64 total = data.size();
    for (const Picture& picture : pictures)
        total += picture.size;
    qint64 done = 0;
    const auto advance = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, total);
    };

    std::unique_ptr<archive::ArchiveSink> sink = archive::fileSink(job.target);
    if (job.encryptionKey)
        sink = envelope::sealingSink(std::move(sink), *job.encryptionKey);
    archive::ZipWriter zip(std::move(sink), job.target, backup::compressionLevel, job.modifiedSeconds);
    QString dataChecksum;
    zip.addFile(backup::dataEntry, data.fileName(), data.size(), advance, [&](const QString& checksum) { dataChecksum = checksum; });
    for (Picture& picture : pictures)
        zip.addFile(picture.entry, picture.path, picture.size, advance, [&picture](const QString& checksum) { picture.checksum = checksum; });
    zip.addLater(backup::manifestEntry, [&] { return manifestJson(dataChecksum, pictures); });
    zip.close();

    if (job.automatic)
        pruneAutomaticBackups(job.backupsFolder);
    return job.target;
}

QString AppDatabase::exportBackup(bool automatic, const std::optional<QString>& destinationPath)
{
    return writeBackup(backupExport(automatic, destinationPath));
}

int AppDatabase::_backupCount()
{
    const QDir folder(QDir(storageRoot()).filePath(QStringLiteral("backups")));
    int count = 0;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName().endsWith(backupExtension))
            ++count;
    }
    return count;
}

std::optional<BackupExport> AppDatabase::automaticBackupExport()
{
    if (!settingIsOn(QStringLiteral("automatic_backups")))
        return std::nullopt;
    return backupExport(true);
}

std::optional<QString> AppDatabase::automaticBackup()
{
    const std::optional<BackupExport> job = automaticBackupExport();
    if (!job)
        return std::nullopt;
    return writeBackup(*job);
}

} // namespace lorvane
