#pragma once

#include "core/update_check.h"
#include "core/update_config.h"
#include "core/update_download.h"

#include <QFuture>

namespace lorvane {

class AppDatabase;

// The journal's in-app updates, without any user interface.
//
// Checking (settings page and start-up task):
//     AppUpdater updater(store);
//     updater.check().then(context, [](const UpdateCheck& result) { ... });
// The future always ends with a result, never with an exception: failures are results that
// are not `available` and carry the message to show. `result.identifier()` is what
// "skipped_update_id" stores. A build without a configured base URL and public key checks
// nothing and answers "Für diese Version sind keine Updates eingerichtet.".
//
// Installing (progress dialog): downloadAndInstall() hands out an UpdateInstallation; the
// dialog connects to its signals, calls start(), shows the confirmation on readyToInstall()
// and answers with confirm() or decline() (see update_download.h). Size texts for the
// dialogs come from fileSizeText() and dates from updateDateText() (update_format.h).
//
// AppUpdater keeps no state between calls: every check and every installation has its own
// HTTP clients, closed when it ends, so a start-up check and a manual check may overlap.
class AppUpdater {
public:
    explicit AppUpdater(AppDatabase& store, UpdaterConfig config = UpdaterConfig::fromBuild());

    // This build can check for updates and install them (base URL and public key given).
    bool isConfigured() const { return m_config.isComplete(); }

    QFuture<UpdateCheck> check() const;

    // A new installation of what check found; not started yet. Owned by parent.
    UpdateInstallation* downloadAndInstall(const UpdateCheck& check, QObject* parent) const;

    const UpdaterConfig& config() const { return m_config; }

private:
    AppDatabase& m_store;
    UpdaterConfig m_config;
};

} // namespace lorvane
