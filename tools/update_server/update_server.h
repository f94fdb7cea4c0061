#pragma once

#include "tls_identity.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <memory>
#include <optional>

class QTcpServer;

namespace lorvane::tools {

class TlsFront;

// A small HTTPS server for the update directory, for tests and manual runs. It serves the
// files of one folder below /update/ and, at /update/ itself, a generated listing page that
// links every file. TLS uses a self-signed certificate made at start. Switches change what
// it sends so that every answer a real server might give can be provoked.
//
// Each connection carries one request and is closed after the answer. Files are streamed in
// chunks, so archives of any size can be served.
class UpdateServer : public QObject {
    Q_OBJECT

public:
    enum class LastModified { FromFile, Fixed, Off };

    struct Request {
        QByteArray method;
        // Below /update/, percent-decoded ("" is the listing).
        QString name;
    };

    explicit UpdateServer(QString rootFolder, QObject* parent = nullptr);
    ~UpdateServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // https://localhost:{port}/update/
    QUrl baseUrl() const;
    const QSslCertificate& certificate() const { return m_identity.certificate; }
    // TLS settings for a client that trusts this server's certificate and nothing else.
    QSslConfiguration clientConfiguration() const;

    // ---- Switches ----

    // Replaces the generated listing page (nothing: generate it again).
    void setListing(std::optional<QByteArray> html);
    // Last-Modified for files: their modification time (default), a fixed time, or none.
    void setLastModified(LastModified mode, const QDateTime& fixed = {});
    // Sends this text as Last-Modified, whether it is a date or not.
    void setLastModifiedText(const QByteArray& text);
    // ETag for files, sent exactly as given; none by default.
    void setETag(std::optional<QByteArray> etag);
    // Content-Length for files (default on); without it the body ends when the connection
    // closes.
    void setContentLength(bool send);
    // Answers requests for this name with the status and a short HTML page; only requests
    // with this method when one is given.
    void setStatus(const QString& name, int status, const QByteArray& method = {});
    // Answers requests for this name with 200 and this body instead of the file.
    void setBody(const QString& name, const QByteArray& body,
                 const QByteArray& contentType = QByteArrayLiteral("text/html; charset=utf-8"));
    // Declares the whole file but closes the connection after this many bytes of it.
    void setTruncateAfter(const QString& name, qint64 bytes);
    // Sends only the first `bytes` bytes of the answer to this name, status line and headers
    // included (0: nothing at all), then keeps the connection open without sending more.
    void setStallAfter(const QString& name, qint64 bytes);

    // Every request received so far, in order.
    const QList<Request>& requests() const { return m_requests; }
    int requestCount(const QByteArray& method, const QString& name) const;

private:
    struct Connection;
    struct Body {
        QByteArray bytes;
        QByteArray contentType;
    };

    void onConnection();
    void readRequest(Connection& connection);
    void answer(Connection& connection, const QByteArray& method, const QByteArray& target);
    void sendHeaders(Connection& connection, int status, const QList<std::pair<QByteArray, QByteArray>>& headers);
    void send(Connection& connection, const QByteArray& bytes);
    void pump(Connection& connection);
    QByteArray listingPage() const;

    QString m_root;
    TlsIdentity m_identity;
    // A QSslServer, or on Windows a plain server behind the TLS front.
    QTcpServer* m_server;
#ifdef Q_OS_WIN
    std::unique_ptr<TlsFront> m_front;
#endif
    std::optional<QByteArray> m_listing;
    LastModified m_lastModifiedMode = LastModified::FromFile;
    QByteArray m_fixedLastModified;
    std::optional<QByteArray> m_etag;
    bool m_sendContentLength = true;
    QHash<QString, int> m_statuses;
    QHash<QString, Body> m_bodies;
    QHash<QString, qint64> m_truncations;
    QHash<QString, qint64> m_stalls;
    QList<Request> m_requests;
};

// An RFC 7231 date (IMF-fixdate): "Sat, 01 Mar 2025 18:04:11 GMT".
QByteArray httpDate(const QDateTime& time);

} // namespace lorvane::tools
