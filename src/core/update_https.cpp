/*
 * Runs one HTTP request and sorts its end into one outcome. start() creates the reply, and
 * noteActivity() switches from the connect timer to the inactivity timer. Timers and abort() end a
 * request by aborting the reply, so these ends also meet in onFinished(). That emits finished()
 * and then deletes the object: callers read status, body and error text in their handler and must
 * not use the pointer later.
 */
#include "core/update_https.h"

#include <QNetworkAccessManager>

namespace lorvane {

namespace {

// Errors that count as an unreachable server when no connection was seen. Others, such as a failed
// TLS handshake, end up as Failed.
bool isConnectionError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

} // namespace

HttpsExchange::HttpsExchange(Method method, const QUrl& url, const QSslConfiguration& ssl, Timeouts timeouts,
                             QObject* parent)
    : QObject(parent), m_method(method), m_client(new QNetworkAccessManager(this)), m_request(url)
{
    m_request.setSslConfiguration(ssl);
    // Redirects are followed only when they stay on https.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The archive's bytes exactly as stored on the server: they are signed and hashed.
    m_request.setRawHeader("Accept-Encoding", "identity");
    m_request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (QTimer* timer : {&m_connectTimer, &m_inactivityTimer, &m_totalTimer})
        timer->setSingleShot(true);
    m_connectTimer.setInterval(timeouts.connect);
    m_inactivityTimer.setInterval(timeouts.inactivity);
    // Without a limit the total timer keeps its interval of 0 and would fire at once, so start()
    // must not start it.
    m_hasTimeLimit = timeouts.total.has_value();
    if (m_hasTimeLimit)
        m_totalTimer.setInterval(*timeouts.total);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { expire(Expired::Connecting); });
    connect(&m_inactivityTimer, &QTimer::timeout, this, [this] { expire(Expired::Waiting); });
    connect(&m_totalTimer, &QTimer::timeout, this, [this] { expire(Expired::Waiting); });
}

HttpsExchange::~HttpsExchange()
{
    if (m_reply != nullptr) {
        // Disconnected first: abort() emits finished(), which would run onFinished() on an object
        // being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpsExchange::start()
{
    m_reply = m_method == Method::Head ? m_client->head(m_request) : m_client->get(m_request);
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::encrypted, this, &HttpsExchange::noteActivity);
    connect(m_reply, &QNetworkReply::requestSent, this, &HttpsExchange::noteActivity);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpsExchange::noteActivity);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        noteActivity();
        if (hasSuccessStatus())
            emit bodyAvailable();
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpsExchange::onFinished);
    m_connectTimer.start();
    if (m_hasTimeLimit)
        m_totalTimer.start();
}

void HttpsExchange::abort(const QString& reason)
{
    if (m_reply == nullptr || m_outcome != Outcome::Pending)
        return;
    // Must not be empty, as onFinished() recognises an abort by this text. Stored first because
    // the reply's abort() emits finished().
    m_abortReason = reason;
    m_reply->abort();
}

int HttpsExchange::status() const
{
    return m_reply == nullptr ? 0 : m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void HttpsExchange::noteActivity()
{
    m_connected = true;
    m_connectTimer.stop();
    // Restarted on each sign of progress. With 30 s inactivity and 60 s total, data every 20 s
    // keeps this timer from firing, but the total timer still ends the request.
    m_inactivityTimer.start();
}

void HttpsExchange::expire(Expired what)
{
    if (m_outcome != Outcome::Pending || m_expired != Expired::No)
        return;
    m_expired = what;
    if (m_reply != nullptr)
        m_reply->abort();
}

void HttpsExchange::onFinished()
{
    for (QTimer* timer : {&m_connectTimer, &m_inactivityTimer, &m_totalTimer})
        timer->stop();
    const QNetworkReply::NetworkError error = m_reply->error();
    // The order matters: an abort or expiry also leaves a network error, and a status may have
    // arrived before it, so the stored reasons are asked first. Status 200 with a broken
    // connection is Failed, as the body is incomplete; a status without success is a Response
    // although Qt reports an error for it.
    if (!m_abortReason.isEmpty()) {
        m_outcome = Outcome::Failed;
        m_errorText = m_abortReason;
    } else if (m_expired == Expired::Connecting) {
        m_outcome = Outcome::ConnectionFailed;
        m_errorText = QStringLiteral("Connection timed out");
    } else if (m_expired == Expired::Waiting) {
        m_outcome = Outcome::TimedOut;
        m_errorText = QStringLiteral("Der Update-Server antwortet zu langsam.");
    } else if (status() != 0 && (!hasSuccessStatus() || error == QNetworkReply::NoError)) {
        m_outcome = Outcome::Response;
    } else if (!m_connected && isConnectionError(error)) {
        m_outcome = Outcome::ConnectionFailed;
        m_errorText = m_reply->errorString();
    } else {
        m_outcome = Outcome::Failed;
        m_errorText = m_reply->errorString();
    }
    emit finished();
    deleteLater();
}

} // namespace lorvane
