/*
 * Starts update checks and prepares installations from one stored configuration; an incomplete
 * configuration is answered at once, without a request.
 */
#include "core/app_updater.h"

#include "core/update_check_run.h"

#include <QPromise>

namespace lorvane {

AppUpdater::AppUpdater(AppDatabase& store, UpdaterConfig config) : m_store(store), m_config(std::move(config)) {}

QFuture<UpdateCheck> AppUpdater::check() const
{
    if (!isConfigured())
        return QtFuture::makeReadyFuture(
            UpdateCheck::failure(QStringLiteral("Für diese Version sind keine Updates eingerichtet.")));
    QPromise<UpdateCheck> promise;
    QFuture<UpdateCheck> future = promise.future();
    // The future is taken before the promise moves into the run. No pointer is kept because the
    // run deletes itself when it finishes.
    auto* run = new UpdateCheckRun(m_config, std::move(promise));
    run->start();
    return future;
}

UpdateInstallation* AppUpdater::downloadAndInstall(const UpdateCheck& check, QObject* parent) const
{
    return new UpdateInstallation(m_config, m_store, check, parent);
}

} // namespace lorvane
