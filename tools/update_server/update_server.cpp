/*
 * Accepts connections, collects bytes until a request head is complete, and picks one answer for
 * it. The switches are stored by name and looked up when a request is answered, so a change
 * affects later requests only. Headers and body bytes both pass through send, which applies the
 * stall limit. pump moves the body out piece by piece: it runs once when the answer is chosen and
 * again whenever the socket reports written bytes, and it closes the connection at the end. On
 * Windows the server itself speaks plain TCP and a TLS front holds the public port.
 */
#include "update_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSslServer>
#include <QSslSocket>
#include <memory>

#ifdef Q_OS_WIN
#include "tls_front.h"
#endif

namespace lorvane::tools {

namespace {

constexpr qint64 chunkSize = 64 * 1024;
// Tested before each chunk is read, so the queue can pass this limit by just under one chunk: at
// most about 320 KiB.
constexpr qint64 maxQueued = 256 * 1024;
constexpr qsizetype maxRequestHead = 16 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // setStatus takes any number; an unlisted one still gets a complete status line, such as
    // "HTTP/1.1 418 Status".
    default: return "Status";
    }
}

QByteArray htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

QByteArray contentTypeOf(const QString& name)
{
    if (name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        return "application/zip";
    if (name.endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive))
        return "text/plain; charset=us-ascii";
    return "application/octet-stream";
}

} // namespace

struct UpdateServer::Connection {
    QTcpSocket* socket = nullptr;
    QByteArray head;
    bool answered = false;
    // The body still to send: from memory or streamed from a file.
    QByteArray pending;
    std::unique_ptr<QFile> file;
    qint64 remaining = 0;
    // Bytes of the answer still allowed out; -1: no limit. At 0 the connection stalls.
    qint64 allowance = -1;

    // An allowance of 0 means the limit is used up, or was 0 from the start; -1 never counts as
    // stalled.
    bool stalled() const { return allowance == 0; }
};

QByteArray httpDate(const QDateTime& time)
{
    // The C locale keeps day and month names English whatever the system language. The time is
    // converted to UTC first, so 20:04:11 at UTC+2 becomes 18:04:11 GMT.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

UpdateServer::UpdateServer(QString rootFolder, QObject* parent)
    : QObject(parent), m_root(std::move(rootFolder)), m_identity(makeSelfSignedIdentity())
{
#ifdef Q_OS_WIN
    m_server = new QTcpServer(this);
#else
    auto* server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_identity.certificate);
    configuration.setPrivateKey(m_identity.key);
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    server->setSslConfiguration(configuration);
    m_server = server;
#endif
    // With QSslServer this signal comes after the TLS handshake, so the sockets taken in
    // onConnection are already encrypted.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &UpdateServer::onConnection);
}

// Defined here, not in the header, because the header only forward-declares TlsFront and
// unique_ptr needs the full type to delete it.
UpdateServer::~UpdateServer() = default;

bool UpdateServer::listen(quint16 port)
{
#ifdef Q_OS_WIN
    // The plain server takes any free port; the port the caller asked for goes to the TLS front,
    // and port() reports that one.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_front = std::make_unique<TlsFront>(m_identity, m_server->serverPort());
    return m_front->listen(port);
#else
    return m_server->listen(QHostAddress::LocalHost, port);
#endif
}

quint16 UpdateServer::port() const
{
#ifdef Q_OS_WIN
    return m_front ? m_front->port() : 0;
#else
    return m_server->serverPort();
#endif
}

QUrl UpdateServer::baseUrl() const
{
    // Uses "localhost" because the certificate names it. The port is read now, so call this after
    // listen.
    return QUrl(QStringLiteral("https://localhost:%1/update/").arg(port()));
}

QSslConfiguration UpdateServer::clientConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default CA list instead of adding to it, so no other issuer is accepted.
    configuration.setCaCertificates({m_identity.certificate});
    return configuration;
}

void UpdateServer::setListing(std::optional<QByteArray> html)
{
    m_listing = std::move(html);
}

void UpdateServer::setLastModified(LastModified mode, const QDateTime& fixed)
{
    m_lastModifiedMode = mode;
    m_fixedLastModified = mode == LastModified::Fixed ? httpDate(fixed) : QByteArray();
}

void UpdateServer::setLastModifiedText(const QByteArray& text)
{
    // Shares mode and field with setLastModified, so the later of the two calls wins.
    m_lastModifiedMode = LastModified::Fixed;
    m_fixedLastModified = text;
}

void UpdateServer::setETag(std::optional<QByteArray> etag)
{
    m_etag = std::move(etag);
}

void UpdateServer::setContentLength(bool send)
{
    m_sendContentLength = send;
}

void UpdateServer::setStatus(const QString& name, int status, const QByteArray& method)
{
    // The key is method, space, name: "GET a.zip", or " a.zip" when no method is given. answer
    // looks up both forms.
    m_statuses.insert(QString::fromLatin1(method) + QLatin1Char(' ') + name, status);
}

void UpdateServer::setBody(const QString& name, const QByteArray& body, const QByteArray& contentType)
{
    m_bodies.insert(name, Body{body, contentType});
}

void UpdateServer::setTruncateAfter(const QString& name, qint64 bytes)
{
    // Applies to files from the folder only; bodies given with setBody are sent whole.
    m_truncations.insert(name, bytes);
}

void UpdateServer::setStallAfter(const QString& name, qint64 bytes)
{
    m_stalls.insert(name, bytes);
}

int UpdateServer::requestCount(const QByteArray& method, const QString& name) const
{
    return static_cast<int>(std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const Request& request) {
        return request.method == method && request.name == name;
    }));
}

void UpdateServer::onConnection()
{
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (socket == nullptr)
            continue;
        // The two lambdas below share ownership of this state, so it lives as long as the socket's
        // signal connections do.
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, connection] { pump(*connection); });
        connect(socket, &QTcpSocket::readyRead, this, [this, connection] { readRequest(*connection); });
        // The request may have arrived together with the end of the handshake.
        readRequest(*connection);
    }
}

void UpdateServer::readRequest(Connection& connection)
{
    connection.head += connection.socket->readAll();
    // One request per connection: bytes that arrive after the first head never start a second
    // answer.
    if (connection.answered)
        return;
    const qsizetype end = connection.head.indexOf("\r\n\r\n");
    if (end < 0) {
        // Only a head that is still unfinished is measured; a client that keeps sending without a
        // blank line is cut off.
        if (connection.head.size() > maxRequestHead)
            connection.socket->abort();
        return;
    }
    connection.answered = true;
    const QList<QByteArray> requestLine = connection.head.left(connection.head.indexOf("\r\n")).split(' ');
    const QByteArray method = requestLine.value(0);
    // "GET /update/a.zip?x=1 HTTP/1.1" has three parts and yields "/update/a.zip". Any other
    // number of parts leaves the target empty, which a GET sees as 404.
    QByteArray target = requestLine.size() == 3 ? requestLine[1] : QByteArray();
    target.truncate(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    answer(connection, method, target);
}

void UpdateServer::sendHeaders(Connection& connection, int status, const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    send(connection, head);
}

void UpdateServer::send(Connection& connection, const QByteArray& bytes)
{
    if (connection.allowance < 0) {
        connection.socket->write(bytes);
        return;
    }
    // With an allowance of 100, an 80-byte head goes out whole and leaves 20; the next chunk is
    // cut to 20 bytes and the connection is stalled.
    const qint64 allowed = std::min<qint64>(connection.allowance, bytes.size());
    if (allowed > 0)
        connection.socket->write(bytes.constData(), allowed);
    connection.allowance -= allowed;
}

void UpdateServer::answer(Connection& connection, const QByteArray& method, const QByteArray& target)
{
    const bool inDirectory = target.startsWith("/update/");
    // 8 is the length of "/update/". Decoding comes before the lookups below, so switches are
    // matched by plain names: "a%20b.zip" finds "a b.zip".
    const QString name = QUrl::fromPercentEncoding(target.mid(8));
    // Recorded before any check, so refused requests count too; outside /update/ the raw target is
    // kept.
    m_requests.append(Request{method, inDirectory ? name : QString::fromLatin1(target)});
    const bool head = method == "HEAD";
    if (inDirectory)
        connection.allowance = m_stalls.value(name, -1);

    auto sendBytes = [&](int status, const QByteArray& body, const QByteArray& contentType) {
        sendHeaders(connection, status,
                    {{"Content-Type", contentType}, {"Content-Length", QByteArray::number(body.size())}});
        // HEAD announces the body's length but sends none; pump then finds nothing to send and
        // closes.
        if (!head)
            connection.pending = body;
        pump(connection);
    };

    if (method != "GET" && !head)
        return sendBytes(405, "<h1>405</h1>", "text/html");
    if (!inDirectory)
        return sendBytes(404, "<h1>404</h1>", "text/html");
    if (name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return sendBytes(400, "<h1>400</h1>", "text/html");
    // An entry for this exact method wins over one for any method. 0 means no entry, and the
    // normal answer follows.
    const int status = m_statuses.value(QString::fromLatin1(method) + QLatin1Char(' ') + name,
                                        m_statuses.value(QLatin1Char(' ') + name));
    if (status != 0)
        return sendBytes(status, "<html><body><h1>" + QByteArray::number(status) + "</h1></body></html>",
                         "text/html; charset=utf-8");
    // Tested before the listing, so a body set for the empty name replaces the listing page as
    // well.
    if (const auto body = m_bodies.constFind(name); body != m_bodies.constEnd())
        return sendBytes(200, body->bytes, body->contentType);
    if (name.isEmpty())
        return sendBytes(200, listingPage(), "text/html; charset=utf-8");

    const QFileInfo info(QDir(m_root).filePath(name));
    // Opened for HEAD too, so an unreadable file gives 404 with either method.
    auto file = std::make_unique<QFile>(info.filePath());
    if (!info.isFile() || !file->open(QIODevice::ReadOnly))
        return sendBytes(404, "<h1>404</h1>", "text/html");

    QList<std::pair<QByteArray, QByteArray>> headers = {{"Content-Type", contentTypeOf(name)}};
    if (m_sendContentLength)
        headers.append({"Content-Length", QByteArray::number(info.size())});
    if (m_lastModifiedMode == LastModified::FromFile)
        headers.append({"Last-Modified", httpDate(info.lastModified())});
    else if (m_lastModifiedMode == LastModified::Fixed)
        headers.append({"Last-Modified", m_fixedLastModified});
    if (m_etag)
        headers.append({"ETag", *m_etag});
    sendHeaders(connection, 200, headers);
    if (!head) {
        connection.file = std::move(file);
        // Content-Length above keeps the full size. With a 1000-byte file truncated to 400, the
        // client is promised 1000 bytes and sees the connection close after 400.
        connection.remaining = m_truncations.value(name, info.size());
    }
    pump(connection);
}

// Feeds the socket while little is queued; closes the connection once everything is out.
void UpdateServer::pump(Connection& connection)
{
    if (!connection.answered)
        return;
    QTcpSocket& socket = *connection.socket;
    if (!connection.pending.isEmpty()) {
        send(connection, connection.pending);
        connection.pending.clear();
    }
    while (connection.file && connection.remaining > 0 && !connection.stalled() && socket.bytesToWrite() < maxQueued) {
        const QByteArray chunk = connection.file->read(std::min(chunkSize, connection.remaining));
        // The file ended early or could not be read; giving up on the rest lets the connection
        // close below instead of waiting forever.
        if (chunk.isEmpty()) {
            connection.remaining = 0;
            break;
        }
        // Counts bytes read from the file, even if send drops part of them at the stall limit.
        connection.remaining -= chunk.size();
        send(connection, chunk);
    }
    // A stalled answer keeps its connection open and silent until the client gives up.
    if (connection.remaining > 0 || connection.stalled() || socket.state() != QAbstractSocket::ConnectedState)
        return;
    connection.file.reset();
    // Queued bytes are still written before the socket closes. The pump calls they trigger return
    // at the state check above.
    socket.disconnectFromHost();
}

QByteArray UpdateServer::listingPage() const
{
    if (m_listing)
        return *m_listing;
    QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Index of /update/</title></head>"
                      "<body><h1>Index of /update/</h1><ul>\n";
    const QStringList names = QDir(m_root).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // The name is encoded twice for two places: "a&b.zip" becomes "a%26b.zip" in the link and
        // "a&amp;b.zip" in the visible text.
        page += "<li><a href=\"" + QUrl::toPercentEncoding(name) + "\">" + htmlEscaped(name) + "</a></li>\n";
    }
    return page + "</ul></body></html>\n";
}

} // namespace lorvane::tools
