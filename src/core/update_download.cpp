/*
 * Takes one offered update from the download to the start of the installer. The archive is
 * streamed into a QSaveFile and checked as a ZIP, then its .sig is fetched and the signature
 * verified on a worker thread before the manifest is read. After that the object waits for
 * confirm() or decline(). confirm() takes the content token from the check or computes it from the
 * file, and handOver() copies and starts the installer. m_stage guards the public steps against
 * repeated calls, and failures go through fail(), which ends the run for good.
 */
#include "core/update_download.h"

#include "core/platform.h"
#include "core/update_archive.h"
#include "core/update_format.h"
#include "core/update_https.h"
#include "core/update_signature.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace lorvane {

namespace {

const QString signatureMissing = QStringLiteral("Für dieses Update fehlt eine gültige Signatur.");
const QString serverUnreachable = QStringLiteral("Der Update-Server ist gerade nicht erreichbar.");
const QString downloading = QStringLiteral("Update wird heruntergeladen …");

// A .sig file is 88 characters of Base64 and a line break.
constexpr qsizetype maxSignatureFileSize = 4096;

// Carries the worker's findings back to the owner's thread. The manifest and the installed version
// keep their defaults when the signature is invalid, so signatureValid must be looked at first.
struct Verification {
    bool signatureValid = false;
    UpdateManifest manifest;
    std::optional<QString> installedVersion;
};

// Runs work off the UI thread and hands its result to done on the owner's thread, unless
// the owner is gone by then.
template <typename Result, typename Work, typename Done>
void runInBackground(QObject* owner, Work work, Done done)
{
    // A child of owner, so destroying owner also removes the watcher and done is not called. The
    // work itself may still be running then, so it must capture copies and not touch owner.
    auto* watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, owner, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    // Set after connecting, so that a quick result cannot finish before anyone listens.
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

HttpsExchange::Timeouts downloadTimeouts(const UpdaterConfig& config)
{
    // No total limit: a large archive may take as long as it needs while data keeps arriving.
    return {config.downloadConnectTimeout, config.inactivityTimeout, {}};
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

UpdateInstallation::UpdateInstallation(UpdaterConfig config, AppDatabase& store, UpdateCheck check, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_store(store), m_check(std::move(check))
{
}

// Defined here, where QSaveFile is a complete type, as the unique_ptr member needs it; the header
// only declares that class.
UpdateInstallation::~UpdateInstallation() = default;

QString UpdateInstallation::dataFolder() const
{
    return QDir(m_config.programFolder).filePath(QStringLiteral("portable_data"));
}

QString UpdateInstallation::downloadFolder() const
{
    return QDir(dataFolder()).filePath(QStringLiteral("updates"));
}

QString UpdateInstallation::downloadPath() const
{
    return QDir(downloadFolder()).filePath(QStringLiteral("download.zip"));
}

void UpdateInstallation::report(const QString& message, qint64 received, std::optional<qint64> total)
{
    emit progress(UpdateDownloadProgress{message, received, total});
}

// ---- Step 1: download and verification ----

void UpdateInstallation::start()
{
    if (m_stage != Stage::Idle)
        return;
    m_stage = Stage::Downloading;

    // Without a key nothing could be verified: fail closed before anything is fetched.
    if (m_config.publicKey.size() != ed25519PublicKeySize)
        return fail(signatureMissing);
    if (!m_check.downloadUri || m_check.downloadUri->scheme() != QStringLiteral("https"))
        return fail(QStringLiteral("Der Download-Link für das Update fehlt."));
    if (!QDir().mkpath(downloadFolder()))
        return fail(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(nativePath(downloadFolder())));

    // Written beside download.zip and renamed into place only when complete.
    m_file = std::make_unique<QSaveFile>(downloadPath());
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                        .arg(nativePath(downloadPath()), m_file->errorString()));

    auto* download = new HttpsExchange(HttpsExchange::Method::Get, *m_check.downloadUri, m_config.sslConfiguration(), downloadTimeouts(m_config), this);
    connect(download, &HttpsExchange::bodyAvailable, this, [this, download] { onArchiveData(*download); });
    connect(download, &HttpsExchange::finished, this, [this, download] { onArchiveFinished(*download); });
    download->start();
    // The reply exists only after start(). The limit keeps a fast server from filling memory
    // faster than the file is written.
    download->reply()->setReadBufferSize(streamingBufferSize);
}

void UpdateInstallation::onArchiveData(HttpsExchange& download)
{
    // onArchiveFinished() calls this method too, so the first report is sent even when no body
    // signal came.
    if (!m_bodyStarted) {
        m_bodyStarted = true;
        bool declared = false;
        const qint64 length = download.reply()->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
        // The server's Content-Length wins over the size from the check. Without a readable length
        // the latter is used, and it may be absent too.
        m_total = declared ? std::optional<qint64>(length) : m_check.size;
        report(downloading, 0, m_total);
    }
    const QByteArray chunk = download.reply()->readAll();
    if (chunk.isEmpty())
        return;
    // A short write, for example on a full disk, stops the download. The message is stored before
    // abort(), because that leads to onArchiveFinished(), which shows it.
    if (m_file->write(chunk) != chunk.size()) {
        m_writeError = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                           .arg(nativePath(downloadPath()), m_file->errorString());
        download.abort(m_writeError);
        return;
    }
    m_received += chunk.size();
    report(downloading, m_received, m_total);
}

void UpdateInstallation::onArchiveFinished(HttpsExchange& download)
{
    switch (download.outcome()) {
    case HttpsExchange::Outcome::ConnectionFailed:
        return fail(serverUnreachable);
    case HttpsExchange::Outcome::TimedOut:
        return fail(download.errorText());
    case HttpsExchange::Outcome::Failed:
        return fail(m_writeError.isEmpty() ? QStringLiteral("Der Download ist fehlgeschlagen: ") + download.errorText()
                                           : m_writeError);
    default:
        break;
    }
    if (!download.hasSuccessStatus())
        return fail(QStringLiteral("Der Download wurde mit %1 abgelehnt.").arg(download.status()));
    // The reply can still hold unread bytes when it finishes; without this last read the file
    // could be cut short.
    onArchiveData(download);
    // A write error in that last read cannot come back through abort(), which does nothing once
    // the outcome is set, so it is handled here.
    if (!m_writeError.isEmpty())
        return fail(m_writeError);
    // commit() renames the temporary file to download.zip, replacing an earlier one. Until then an
    // earlier download stays as it was.
    if (!m_file->commit())
        return fail(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                        .arg(nativePath(downloadPath()), m_file->errorString()));
    m_file.reset();

    if (!isZipFile(downloadPath()))
        return fail(QStringLiteral("Der Update-Server hat keine gültige ZIP-Datei geliefert."));
    fetchSignature();
}

void UpdateInstallation::fetchSignature()
{
    // Appended to the encoded text so that escapes survive: a%20b.zip becomes a%20b.zip.sig.
    const QUrl signatureUrl(m_check.downloadUri->toString(QUrl::FullyEncoded) + QStringLiteral(".sig"), QUrl::StrictMode);
    auto* download = new HttpsExchange(HttpsExchange::Method::Get, signatureUrl, m_config.sslConfiguration(), downloadTimeouts(m_config), this);
    auto text = std::make_shared<QByteArray>();
    connect(download, &HttpsExchange::bodyAvailable, this, [download, text] {
        text->append(download->reply()->readAll());
        // Stops a server that sends something much larger than a signature. The abort ends as
        // Failed and gives the same message as a missing file.
        if (text->size() > maxSignatureFileSize)
            download->abort(signatureMissing);
    });
    connect(download, &HttpsExchange::finished, this, [this, download, text] {
        if (download->outcome() == HttpsExchange::Outcome::ConnectionFailed)
            return fail(serverUnreachable);
        if (download->outcome() == HttpsExchange::Outcome::TimedOut)
            return fail(download->errorText());
        if (download->outcome() != HttpsExchange::Outcome::Response || !download->hasSuccessStatus())
            return fail(signatureMissing);
        text->append(download->reply()->readAll());
        const std::optional<QByteArray> signature = decodeSignatureFile(*text);
        if (!signature)
            return fail(signatureMissing);
        verify(*signature);
    });
    download->start();
}

void UpdateInstallation::verify(const QByteArray& signature)
{
    const QString path = downloadPath();
    const QByteArray key = m_config.publicKey;
    const QString programFolder = m_config.programFolder;
    runInBackground<Verification>(
        this,
        [path, signature, key, programFolder] {
            Verification result;
            result.signatureValid = verifyFileSignature(path, signature, key);
            // Only a verified archive is opened with the ZIP reader.
            if (result.signatureValid) {
                result.manifest = archivedUpdateManifest(path);
                result.installedVersion = installedVersion(programFolder);
            }
            return result;
        },
        [this, path](const Verification& result) {
            if (!result.signatureValid)
                return fail(signatureMissing);
            // A valid signature alone is not enough: an older archive signed with the same key
            // would pass it too. So the manifest's version is also held against the offered and
            // the installed one.
            if (const std::optional<QString> refusal =
                    archivedVersionRefusal(result.manifest.appVersion, m_check.version, result.installedVersion))
                return fail(*refusal);
            UpdateInstallInfo info;
            try {
                // The store is used on the owner's thread, not in the worker. Its error is caught
                // here because exceptions must not leave a Qt slot.
                info.currentSchemaVersion = m_store.databaseSchemaVersion();
            } catch (const LorvaneError& error) {
                return fail(error.message());
            }
            info.updateSchemaVersion = result.manifest.databaseSchemaVersion;
            m_info = info;
            report(QStringLiteral("Download abgeschlossen. Installation wird vorbereitet …"), QFileInfo(path).size(),
                   m_check.size);
            m_stage = Stage::AwaitingConfirmation;
            emit readyToInstall(info);
        });
}

// ---- Step 2: the user's decision ----

void UpdateInstallation::decline()
{
    if (m_stage != Stage::AwaitingConfirmation)
        return;
    m_stage = Stage::Cancelled;
    emit cancelled();
}

void UpdateInstallation::confirm(bool desktopCopy)
{
    if (m_stage != Stage::AwaitingConfirmation)
        return;
    // Blocks a second confirm() while the digest is computed in the background.
    m_stage = Stage::HandingOver;

    // With schema 7 open and 8 in the archive the copy is made; with 8 and 8 the check box has no
    // effect. A failed copy stops the installation before the installer is started.
    if (desktopCopy && m_info->schemaGrows()) {
        try {
            m_store.copyDatabaseToDesktop();
        } catch (const LorvaneError& error) {
            return fail(error.message());
        }
    }

    if (m_check.token)
        return handOver(*m_check.token);
    const QString path = downloadPath();
    runInBackground<std::optional<QString>>(
        this, [path] { return digestOfFile(path); },
        [this, path](const std::optional<QString>& token) {
            if (!token)
                return fail(QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(nativePath(path)));
            handOver(*token);
        });
}

// ---- Step 3: hand-off to the installer ----

void UpdateInstallation::handOver(const QString& token)
{
    const QString installer = QDir(m_config.programFolder).filePath(platform::updaterExecutableName());
    if (!QFileInfo(installer).isFile())
        return fail(QStringLiteral(
            "Das separate Update-Programm fehlt. Bitte installiere die aktuelle App-Version einmal manuell."));

    QString language;
    try {
        language = m_store.setting(QStringLiteral("app_language")).value_or(QStringLiteral("de"));
    } catch (const LorvaneError& error) {
        return fail(error.message());
    }

    // The installer replaces every program file, its own included, so a copy of it runs.
    const TimePoint now = m_store.now();
    // The microsecond count gives each attempt a new name: 2025-03-01T18:04:11Z yields
    // updater_1740852251000000. QFile::copy() does not overwrite, so a fixed name would fail the
    // second time.
    const QString copy = QDir(downloadFolder())
                             .filePath(QStringLiteral("updater_%1").arg(now.time_since_epoch().count())
                                       + platform::executableSuffix());
    if (!QFile::copy(installer, copy))
        return fail(QStringLiteral("Das Update-Programm konnte nicht nach %1 kopiert werden.").arg(nativePath(copy)));

    // Passed by position, so the order must match what the installer expects. Without a
    // publication date the current time is used.
    const QStringList arguments = {
        QString::number(platform::currentProcessId()),
        nativePath(downloadPath()),
        nativePath(m_config.programFolder),
        nativePath(dataFolder()),
        token,
        m_check.publishedAt ? utcTimestamp(*m_check.publishedAt) : utcTimestamp(now),
        language,
    };
    if (!platform::startDetached(copy, arguments, downloadFolder()))
        return fail(QStringLiteral("Das separate Update-Programm konnte nicht gestartet werden."));

    report(QStringLiteral("Der Updater übernimmt jetzt das Entpacken und den Neustart …"), 0, std::nullopt);
    m_stage = Stage::HandedOver;
    if (m_config.quit)
        m_config.quit();
}

void UpdateInstallation::fail(const QString& error)
{
    // Dropping an uncommitted QSaveFile discards its temporary file. After commit() the pointer is
    // already empty, and download.zip stays.
    m_file.reset();
    m_stage = Stage::Failed;
    emit failed(error);
}

} // namespace lorvane
