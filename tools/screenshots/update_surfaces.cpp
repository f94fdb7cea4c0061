// Pictures of the update dialogs: the offers, the progress dialog in its three looks and the
// confirmation's three schema cases.
#include "shooter.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "screens/updates/update_dialogs.h"
#include "screens/updates/update_progress_panel.h"

namespace lorvane {

namespace {

constexpr qint64 archiveBytes = 50'646'630;

// What a check of a server that names version and size reports.
UpdateCheck foundUpdate()
{
    UpdateCheck check;
    check.available = true;
    check.message = QStringLiteral("Neue Version 1.0.0 ist verfügbar.");
    check.version = QStringLiteral("1.0.0");
    check.size = archiveBytes;
    check.publishedAt = QDateTime(QDate(2026, 3, 2), QTime(18, 4, 11));
    check.downloadUri = QUrl(QStringLiteral("https://updates.example.org/lorvane/update/lorvane-1.0.0.zip"));
    return check;
}

// The same from a server that sends neither a version in the name nor a size.
UpdateCheck bareUpdate()
{
    UpdateCheck check;
    check.available = true;
    check.message = QStringLiteral("Neue Version ist verfügbar.");
    check.token = QStringLiteral("etag:\"5f2a-19c\"");
    check.downloadUri = QUrl(QStringLiteral("https://updates.example.org/lorvane/update/lorvane.zip"));
    return check;
}

void captureProgress(Shooter& s, std::optional<qint64> total, qint64 received)
{
    s.captureDialog([&s, total, received] {
        showDialog(
            &s.shell(),
            [total, received](AppDialog& dialog) {
                addUpdateProgressPanel(dialog, total)
                    ->showProgress({QStringLiteral("Update wird heruntergeladen …"), received, std::nullopt});
            },
            false);
    });
}

void captureConfirmation(Shooter& s, int current, std::optional<int> update)
{
    s.captureDialog([&s, current, update] { confirmUpdateInstallation(&s.shell(), s.store(), {current, update}); });
}

} // namespace

QList<Surface> updateSurfaces()
{
    return {
        {QStringLiteral("update_offer_automatic"), true, [](Shooter& s) {
             s.captureDialog([&s] { showUpdateOffer(&s.shell(), s.store(), foundUpdate(), true); });
         }},
        {QStringLiteral("update_offer_manual"), false, [](Shooter& s) {
             s.captureDialog([&s] { showUpdateOffer(&s.shell(), s.store(), bareUpdate(), false); });
         }},
        {QStringLiteral("update_progress"), true, [](Shooter& s) { captureProgress(s, archiveBytes, 22'439'117); }},
        {QStringLiteral("update_progress_size_unknown"), false, [](Shooter& s) { captureProgress(s, std::nullopt, 13'421'772); }},
        {QStringLiteral("update_progress_failed"), false, [](Shooter& s) {
             // Without an update key nothing is downloaded: the failure a build without keys shows.
             UpdateDialogSettings::instance().config = [] { return UpdaterConfig(); };
             s.captureDialog([&s] { showUpdateDownloadProgress(&s.shell(), s.store(), foundUpdate()); },
                             [&s](AppDialog& dialog) {
                                 auto* panel = dialog.findChild<UpdateProgressPanel*>();
                                 s.waitFor([panel] { return panel->hasFailed(); });
                             });
         }},
        {QStringLiteral("update_confirm_no_schema"), false, [](Shooter& s) { captureConfirmation(s, 13, std::nullopt); }},
        {QStringLiteral("update_confirm_same_schema"), false, [](Shooter& s) { captureConfirmation(s, 13, 13); }},
        {QStringLiteral("update_confirm_schema_grows"), true, [](Shooter& s) { captureConfirmation(s, 12, 13); }},
    };
}

} // namespace lorvane
