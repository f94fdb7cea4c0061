// The registry of pictures: one entry per surface. A new page or dialog adds one line here.
#include "shooter.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/pin_lock.h"
#include "app/shell_dialogs.h"
#include "app/shell_navigation.h"
#include "app/startup_screen.h"
#include "core/app_security.h"
#include "core/assets.h"
#include "data/app_database.h"
#include "screens/update_dialogs.h"
#include "screens/update_progress_panel.h"

#include <QLineEdit>

namespace lorvane {

namespace {

QString iconPath()
{
    return assetFilePath(QStringLiteral(LORVANE_PROGRAM_DIR), QStringLiteral("assets/app_icon.png"));
}

void lockWithPin(AppDatabase& store)
{
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(QStringLiteral("2468"), salt));
}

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

QList<Surface> surfaces()
{
    QList<Surface> list = {
        {QStringLiteral("start_screen"), false, [](Shooter& s) {
             auto* screen = new StartupScreen(iconPath());
             s.window(screen);
             screen->showState(2, 0.62);
             s.capture(screen);
         }},
        {QStringLiteral("start_error"), false, [](Shooter& s) {
             s.capture(s.window(new StartupErrorScreen(QStringLiteral("C:\\Lorvane\\portable_data\\lorvane.sqlite"),
                                                       QStringLiteral("Opening the database failed: unable to open database file"))));
         }},
    };

    // Every destination of the shell.
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        list.append({QStringLiteral("shell_%1").arg(index, 2, 10, QLatin1Char('0')), true, [index](Shooter& s) {
                         s.shell().showDestination(index);
                         s.capture(s.shell().window());
                     }});
    }

    list += {
        {QStringLiteral("shell_privacy"), false, [](Shooter& s) {
             s.shell().setPrivacyMode(true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("shell_narrow_drawer"), true, [](Shooter& s) {
             s.shell().window()->resize(700, 760);
             s.shell().drawer()->open();
             s.waitFor([&s] { return s.shell().drawer()->panel()->x() == 0; });
             s.capture(s.shell().window());
         }},
        {QStringLiteral("notice"), true, [](Shooter& s) {
             showNotice(&s.shell(), QStringLiteral("Testmodus aktiv: Store-Items sind temporär kostenlos."));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("command_palette"), true, [](Shooter& s) { s.captureDialog([&s] { s.shell().openCommandPalette(); }); }},
        {QStringLiteral("onboarding"), true, [](Shooter& s) { s.captureDialog([&s] { askOnboarding(&s.shell()); }); }},
        {QStringLiteral("pin_unlock"), true, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_unlock_wrong"), false, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); }, [&s](AppDialog& dialog) {
                 auto* field = dialog.findChild<QLineEdit*>();
                 field->setText(QStringLiteral("1111"));
                 dialog.confirmButton()->click();
                 s.waitFor([field] { return field->isEnabled(); });
             });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_configure"), true, [](Shooter& s) { s.captureDialog([&s] { configurePin(&s.shell(), s.store()); }); }},
        {QStringLiteral("pin_disable"), false, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { disablePin(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},

        // Updates: the offers, the progress dialog in its three looks, the confirmation's
        // three schema cases.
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
    return list;
}

} // namespace lorvane
