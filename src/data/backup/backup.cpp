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
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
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

// "backup.json", made while the archive is written: compact, keys in the fixed order, every row
// of every backup table in the order a plain full-table query returns them. All tables come
// from one read transaction on a connection of its own, which ends with the last table.
class BackupJson final : public archive::EntryProducer {
public:
    BackupJson(QString databaseFile, QString createdAt, WorkProgress progress)
        : m_databaseFile(std::move(databaseFile)), m_createdAt(std::move(createdAt)), m_progress(std::move(progress))
    {
    }

    void start() override
    {
        finishReading();
        m_reader.emplace(m_databaseFile, WorkerConnection::Mode::ReadOnly);
        // Every page is read once, in order: a small cache keeps the export's memory as low as
        // when the JSON went to disk first, now that compression runs alongside.
        sql::exec(m_reader->db(), QStringLiteral("PRAGMA cache_size = -512"));
        m_snapshot.emplace(m_reader->db());
        m_table = -1;
    }

    bool next(std::string& out) override
    {
        if (!m_reader)
            return false;
        if (m_table < 0) {
            out += "{\"backupVersion\":" + std::to_string(backup::formatVersion) + ",\"createdAt\":"
                   + Json(m_createdAt.toStdString()).dump() + ",\"schemaVersion\":" + std::to_string(AppDatabase::schemaVersion)
                   + ",\"data\":{";
            openTable(0, out);
        }
        const size_t pieceEnd = out.size() + pieceSize;
        while (out.size() < pieceEnd) {
            if (m_rows.next()) {
                Json row = Json::object();
                for (int column = 0; column < int(m_columns.size()); ++column)
                    row.emplace(m_columns[size_t(column)], cellJson(m_rows.value(column)));
                out += m_firstRow ? row.dump() : "," + row.dump();
                m_firstRow = false;
                continue;
            }
            out += ']';
            if (m_progress)
                m_progress(0, 0);
            if (m_table + 1 == backup::tables().size()) {
                out += "}}";
                finishReading();
                return true;
            }
            openTable(m_table + 1, out);
        }
        return true;
    }

private:
    static constexpr size_t pieceSize = 64 * 1024;

    void openTable(qsizetype index, std::string& out)
    {
        m_table = index;
        const QString& table = backup::tables().at(index);
        out += (index == 0 ? "" : ",") + Json(table.toStdString()).dump() + ":[";
        // The name comes from the fixed table list. The backup key stays in the journal.
        m_rows = table == QLatin1String("settings")
                     ? sql::exec(m_reader->db(), QStringLiteral("SELECT * FROM settings WHERE key <> ?"), {backup::keySetting})
                     : sql::exec(m_reader->db(), QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        const QSqlRecord record = m_rows.record();
        m_columns.clear();
        for (int column = 0; column < record.count(); ++column)
            m_columns.push_back(record.fieldName(column).toStdString());
        m_firstRow = true;
    }

    void finishReading()
    {
        m_rows = QSqlQuery();
        m_snapshot.reset();
        m_reader.reset();
    }

    QString m_databaseFile;
    QString m_createdAt;
    WorkProgress m_progress;
    std::optional<WorkerConnection> m_reader;
    std::optional<sql::Transaction> m_snapshot;
    QSqlQuery m_rows;
    std::vector<std::string> m_columns;
    qsizetype m_table = -1;
    bool m_firstRow = true;
};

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

    std::vector<Picture> pictures = listPictures(job.mediaFolder);
    qint64 total = 0;
    for (const Picture& picture : pictures)
        total += picture.size;
    qint64 done = 0;
    const auto advance = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, total);
    };

    // The journal's rows go straight into the archive, sealed on the way when encrypted: no
    // plain copy of them touches the disk.
    BackupJson data(job.databaseFile, job.createdAt, progress);
    std::unique_ptr<archive::ArchiveSink> sink = archive::fileSink(job.target);
    if (job.encryptionKey)
        sink = envelope::sealingSink(std::move(sink), *job.encryptionKey);
    archive::ZipWriter zip(std::move(sink), job.target, backup::compressionLevel, job.modifiedSeconds);
    QString dataChecksum;
    zip.addProduced(backup::dataEntry, data, [&](const QString& checksum) { dataChecksum = checksum; });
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

void AppDatabase::_removeExportLeftovers()
{
    // The JSON that earlier builds wrote beside the archive, and the archive writer's
    // temporary files (the target's name and six random letters or digits): both hold the
    // whole journal, PIN hash and salt included.
    static const QRegularExpression leftover(QStringLiteral("^(backup-.+\\.json\\.part|.+%1\\.[A-Za-z0-9]{6})$")
                                                 .arg(QRegularExpression::escape(backupExtension)));
    const QDir backups(QDir(storageRoot()).filePath(QStringLiteral("backups")));
    for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden)) {
        if (leftover.match(name).hasMatch())
            QFile::remove(backups.filePath(name));
    }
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
