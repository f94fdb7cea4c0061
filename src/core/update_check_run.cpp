/*
 * Runs one update check as a chain of asynchronous requests: the listing page gives the newest
 * archive's address, and a HEAD request gives its headers. The decision then uses the first rule
 * that has its data: version numbers, then the modification date, then a token, for which the
 * archive may have to be downloaded and hashed. Failures take the same exit as answers, finish,
 * which fulfils the promise and schedules the run's deletion. A handler must therefore return as
 * soon as it has reported a result.
 */
#include "core/update_check_run.h"

#include "core/http_date.h"
#include "core/update_format.h"
#include "core/update_https.h"
#include "core/update_listing.h"
#include "core/update_state.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <memory>

namespace lorvane {

namespace {

QString statusText(int status)
{
    return QString::number(status);
}

// A missing or non-numeric header only leaves the size unknown; it does not fail the check.
std::optional<qint64> contentLength(const QNetworkReply& reply)
{
    if (!reply.hasRawHeader("Content-Length"))
        return std::nullopt;
    bool ok = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return length;
}

} // namespace

UpdateCheckRun::UpdateCheckRun(UpdaterConfig config, QPromise<UpdateCheck> promise)
    : m_config(std::move(config)), m_promise(std::move(promise))
{
}

void UpdateCheckRun::start()
{
    m_promise.start();
    HttpsExchange* listing = request(HttpsExchange::Method::Get, m_config.baseUrl,
                                     {m_config.checkConnectTimeout, m_config.inactivityTimeout, m_config.listingTimeLimit});
    // Connected before the start, so that even an exchange that ends at once is noticed.
    connect(listing, &HttpsExchange::finished, this, [this, listing] { onListing(*listing); });
    listing->start();
}

HttpsExchange* UpdateCheckRun::request(HttpsExchange::Method method, const QUrl& url, const HttpsExchange::Timeouts& timeouts)
{
    return new HttpsExchange(method, url, m_config.sslConfiguration(), timeouts, this);
}

// True means the result has already been reported and the caller must return without touching the
// promise again. Any other outcome returns false and is judged by its HTTP status.
bool UpdateCheckRun::failedWithoutAnswer(const HttpsExchange& exchange)
{
    switch (exchange.outcome()) {
    case HttpsExchange::Outcome::ConnectionFailed:
        unreachable();
        return true;
    case HttpsExchange::Outcome::TimedOut:
    case HttpsExchange::Outcome::Failed:
        fail(exchange.errorText());
        return true;
    default:
        return false;
    }
}

void UpdateCheckRun::onListing(HttpsExchange& listing)
{
    if (failedWithoutAnswer(listing))
        return;
    if (!listing.hasSuccessStatus())
        return fail(QStringLiteral("Das Update-Verzeichnis antwortet mit %1.").arg(statusText(listing.status())));

    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work when its result is converted to QString, so hasError can only be
    // asked after this line.
    const QString html = utf8(listing.reply()->readAll());
    if (utf8.hasError())
        return fail(QStringLiteral("Das Update-Verzeichnis liefert keinen gültigen UTF-8-Text."));

    const std::optional<QUrl> archive = newestArchive(zipLinksInListing(html, m_config.baseUrl));
    if (!archive)
        return fail(QStringLiteral("Im Update-Verzeichnis wurde keine ZIP-Datei gefunden."));

    HttpsExchange* head = request(HttpsExchange::Method::Head, *archive, {m_config.checkConnectTimeout, m_config.inactivityTimeout, {}});
    // The address is copied into the handler because the local optional is gone by the time the
    // headers arrive.
    connect(head, &HttpsExchange::finished, this, [this, head, url = *archive] { onHeaders(*head, url); });
    head->start();
}

void UpdateCheckRun::onHeaders(HttpsExchange& head, const QUrl& archive)
{
    if (failedWithoutAnswer(head))
        return;
    // Goes straight to finish, so this message appears without the prefix that fail puts in front.
    if (!head.hasSuccessStatus())
        return finish(UpdateCheck::failure(QStringLiteral("Der Update-Server antwortet mit %1.").arg(statusText(head.status()))));

    const QNetworkReply& reply = *head.reply();
    std::optional<QDateTime> lastModified;
    if (reply.hasRawHeader("Last-Modified")) {
        // A missing date is fine and leads to another rule, but an unreadable one ends the check,
        // even if the versions could have decided it.
        const std::optional<QDateTime> parsed = parseHttpDate(reply.rawHeader("Last-Modified"));
        if (!parsed)
            return fail(QStringLiteral("Der Update-Server sendet ein ungültiges Datum (Last-Modified: %1).")
                            .arg(QString::fromLatin1(reply.rawHeader("Last-Modified"))));
        // Local time is for display; QDateTime compares moments, so the date rule below is not
        // affected by the conversion.
        lastModified = parsed->toLocalTime();
    }

    UpdateCheck result;
    result.downloadUri = archive;
    result.version = versionTextOf(archive.path());
    result.size = contentLength(reply);
    const std::optional<QString> installed = installedVersion(m_config.programFolder);

    // Version rule: both sides name their version.
    if (result.version && installed) {
        // Only a strictly newer archive is offered; an equal or older one is reported as up to
        // date.
        result.available = versionOf(*installed) < versionOf(*result.version);
        result.message = result.available
            ? QStringLiteral("Neue Version %1 ist verfügbar.").arg(*result.version)
            : QStringLiteral("Du verwendest bereits die aktuelle Version (%1).").arg(*installed);
        result.publishedAt = lastModified;
        return finish(result);
    }

    // Date rule: the server's time against the installation time, with 2 seconds of slack.
    if (lastModified) {
        const std::optional<QDateTime> since = installedAt(m_config.executablePath, readUpdateState(m_config.programFolder));
        if (!since)
            return fail(QStringLiteral("Die Änderungszeit des Programms konnte nicht gelesen werden."));
        // For an installation time of 12:00:00, an archive from 12:00:02 still counts as current
        // and one from 12:00:03 as new.
        result.available = *lastModified > since->addSecs(2);
        result.message = result.available
            ? QStringLiteral("Neue Version vom %1 ist verfügbar.").arg(updateDateText(*lastModified))
            : QStringLiteral("Du verwendest bereits die aktuelle Version.");
        result.publishedAt = lastModified;
        return finish(result);
    }

    // Token rule: the server's ETag, or the digest of the archive itself.
    const QByteArray etag = reply.rawHeader("ETag");
    // The prefix records where the token came from, so an ETag is not mistaken for a content
    // digest.
    if (!etag.isEmpty())
        return decideByToken(QStringLiteral("etag:") + QString::fromLatin1(etag), result);
    fetchRemoteDigest(result);
}

void UpdateCheckRun::fetchRemoteDigest(UpdateCheck result)
{
    HttpsExchange* download = request(HttpsExchange::Method::Get, *result.downloadUri,
                                      {m_config.downloadConnectTimeout, m_config.inactivityTimeout, {}});
    // Shared by both handlers below, which outlive this function; the last one to go frees it.
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    // Hashes each piece as it arrives. The body of an error answer passes through here too, but
    // the status is checked before the digest is used.
    connect(download, &HttpsExchange::bodyAvailable, this, [download, hash] { hash->addData(download->reply()->readAll()); });
    connect(download, &HttpsExchange::finished, this, [this, download, hash, result] {
        if (failedWithoutAnswer(*download))
            return;
        if (!download->hasSuccessStatus())
            return fail(QStringLiteral("Der Download wurde mit %1 abgelehnt.").arg(statusText(download->status())));
        // Takes in whatever is still buffered since the last bodyAvailable; without it the digest
        // could lack the end of the archive.
        hash->addData(download->reply()->readAll());
        decideByToken(contentToken(hash->result()), result);
    });
    download->start();
    // The limit belongs to the reply, so it is set after the start. It keeps a large archive from
    // piling up in memory while it is hashed.
    download->reply()->setReadBufferSize(streamingBufferSize);
}

void UpdateCheckRun::decideByToken(const QString& remoteToken, UpdateCheck result)
{
    // Tokens have no order, so any difference from the recorded one counts as a new version, and
    // so does having none recorded.
    result.available = readUpdateState(m_config.programFolder).lastInstalledToken != remoteToken;
    result.message = result.available ? QStringLiteral("Neue Version ist verfügbar.")
                                      : QStringLiteral("Du verwendest bereits die aktuelle Version.");
    result.token = remoteToken;
    finish(result);
}

void UpdateCheckRun::fail(const QString& error)
{
    finish(UpdateCheck::failure(QStringLiteral("Update-Prüfung fehlgeschlagen: ") + error));
}

void UpdateCheckRun::unreachable()
{
    finish(UpdateCheck::failure(QStringLiteral("Der Update-Server ist gerade nicht erreichbar.")));
}

void UpdateCheckRun::finish(UpdateCheck result)
{
    // The result must be added before finish, since a finished promise accepts no more results.
    m_promise.addResult(std::move(result));
    m_promise.finish();
    // Deletion waits for the event loop because this is reached from the handlers of an exchange's
    // signal, which is still being delivered.
    deleteLater();
}

} // namespace lorvane
