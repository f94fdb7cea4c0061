// Stand-in until the update dialogs arrive: only the notice that a check runs.
#include "screens/update_dialogs.h"

#include "app/app_shell.h"
#include "app/notices.h"

namespace lorvane {

void checkForUpdatesManually(AppShell& shell)
{
    showNotice(&shell, QStringLiteral("Prüfe auf Updates …"));
}

} // namespace lorvane
