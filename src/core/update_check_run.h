#pragma once

#include "core/update_check.h"
#include "core/update_config.h"
#include "core/update_https.h"

#include <QObject>
#include <QPromise>
#include <QUrl>

namespace lorvane {

// One run of the update check: listing, newest archive, its headers, the decision. Lives
// until it has delivered its result, then deletes itself. Every failure becomes a result.
class UpdateCheckRun : public QObject {
    Q_OBJECT

public:
    UpdateCheckRun(UpdaterConfig config, QPromise<UpdateCheck> promise);

    void start();

private:
    void onListing(HttpsExchange& listing);
    void onHeaders(HttpsExchange& head, const QUrl& archive);
    void decideByToken(const QString& remoteToken, UpdateCheck result);
    void fetchRemoteDigest(UpdateCheck result);

    HttpsExchange* request(HttpsExchange::Method method, const QUrl& url, const HttpsExchange::Timeouts& timeouts);
    // Reports a request that brought no answer; false when it did.
    bool failedWithoutAnswer(const HttpsExchange& exchange);
    void fail(const QString& error);
    void unreachable();
    void finish(UpdateCheck result);

    UpdaterConfig m_config;
    QPromise<UpdateCheck> m_promise;
};

} // namespace lorvane
