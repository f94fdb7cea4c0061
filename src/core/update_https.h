#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace lorvane {

// What a streamed body may hold in memory while its reader catches up.
inline constexpr qint64 streamingBufferSize = 1024 * 1024;

// One GET or HEAD request over HTTPS on an HTTP client of its own. The client, and with it
// every connection it opened, is destroyed together with the exchange: nothing stays open
// after a step of the update feature ends. The peer's certificate is verified against the
// given TLS configuration; errors are never ignored.
//
// The connection time-out covers reaching the server and the TLS handshake. Once connected,
// the exchange gives up when the server sends nothing for the inactivity time-out, and, where
// a time limit is given, when the whole exchange takes longer than that.
class HttpsExchange : public QObject {
    Q_OBJECT

public:
    enum class Method { Get, Head };
    enum class Outcome {
        Pending,
        // The server answered; status() tells with what. A 2xx answer arrived completely.
        Response,
        // No connection: unknown host, refused, unreachable, or the connection time-out.
        ConnectionFailed,
        // Connected, but the server went silent or took longer than the time limit.
        TimedOut,
        // Anything else (TLS failure, broken transfer, aborted); see errorText().
        Failed,
    };

    struct Timeouts {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds inactivity;
        std::optional<std::chrono::milliseconds> total;
    };

    HttpsExchange(Method method, const QUrl& url, const QSslConfiguration& ssl, Timeouts timeouts,
                  QObject* parent = nullptr);
    ~HttpsExchange() override;

    // Sends the request. bodyAvailable() and finished() follow.
    void start();
    // Stops the request; finished() follows with Outcome::Failed and this reason.
    void abort(const QString& reason);

    // The reply, for headers and body; valid until the exchange is destroyed.
    QNetworkReply* reply() const { return m_reply; }
    Outcome outcome() const { return m_outcome; }
    // The HTTP status, 0 when there was no answer.
    int status() const;
    bool hasSuccessStatus() const { return status() >= 200 && status() <= 299; }
    QString errorText() const { return m_errorText; }

signals:
    // Part of a 2xx body can be read from reply().
    void bodyAvailable();
    // The exchange is over; it deletes itself once the slots connected to this returned.
    void finished();

private:
    enum class Expired { No, Connecting, Waiting };

    // Anything heard from the server: connected, and the inactivity time-out starts again.
    void noteActivity();
    void expire(Expired what);
    void onFinished();

    Method m_method;
    QNetworkAccessManager* m_client;
    QNetworkRequest m_request;
    QNetworkReply* m_reply = nullptr;
    QTimer m_connectTimer;
    QTimer m_inactivityTimer;
    QTimer m_totalTimer;
    bool m_hasTimeLimit = false;
    bool m_connected = false;
    Expired m_expired = Expired::No;
    QString m_abortReason;
    Outcome m_outcome = Outcome::Pending;
    QString m_errorText;
};

} // namespace lorvane
