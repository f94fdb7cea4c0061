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
    };
    return list;
}

} // namespace lorvane
