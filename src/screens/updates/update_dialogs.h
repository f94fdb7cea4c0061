#pragma once

#include "core/update_check.h"
#include "core/update_config.h"
#include "core/update_download.h"

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace lorvane {

class AppDatabase;
class AppDialog;
class AppShell;
class UpdateProgressPanel;

// Where the update dialogs take their settings from: the build's update settings and a
// one-second countdown, unless a test or the screenshot tool sets its own (server, key,
// folders, quit hook, a short countdown).
struct UpdateDialogSettings {
    std::function<UpdaterConfig()> config = [] { return UpdaterConfig::fromBuild(); };
    // One step of the countdown from 5 to 1 before the installer takes over.
    std::chrono::milliseconds countdownTick{1000};

    static UpdateDialogSettings& instance();
};

// Offers the update a check found and acts on the answer: "Hinweise ausschalten" stores
// update_popups_disabled, "Diese Version überspringen" stores the check's identifier as
// skipped_update_id, "Jetzt aktualisieren" runs the download and hand-off while context still
// exists. automatic (the start-up check): four buttons and it must be answered; otherwise (the
// settings page): three buttons and it can be dismissed. Returns when everything the answer
// started has ended. Store errors propagate.
void showUpdateOffer(QWidget* context, AppDatabase& store, const UpdateCheck& check, bool automatic = false);

// The progress dialog: downloads and verifies the update, asks for the final confirmation,
// counts down and hands over to the installer (which ends the journal). Failures stay in the
// dialog until it is closed; declining closes it silently.
void showUpdateDownloadProgress(QWidget* context, AppDatabase& store, const UpdateCheck& check);

// The final question after the download. True when the user chose to install; the desktop
// copy of the database, when the schema grows and the user kept the check box on, has been
// made by then (its failure propagates).
bool confirmUpdateInstallation(QWidget* context, AppDatabase& store, const UpdateInstallInfo& info);

// Heading and body of the progress dialog, in a dialog being built; the panel starts with
// totalBytes (the check's size) as total.
UpdateProgressPanel* addUpdateProgressPanel(AppDialog& dialog, std::optional<qint64> totalBytes);

// The shell's last start task: unless update hints are switched off or this build has no
// update settings, checks in the background and offers a found update that was not skipped.
// Calls next(true) once the user has answered or nothing is offered.
void checkForStartupUpdate(AppShell& shell, const std::function<void(bool)>& next);

// "Nach Updates suchen" on the settings page: shows that it checks, then the offer (three
// buttons) or the check's message as a notice. Hints switched off and skipped versions do not
// matter here.
void checkForUpdatesManually(AppShell& shell);

} // namespace lorvane
