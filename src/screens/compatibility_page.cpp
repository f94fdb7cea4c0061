// Stand-in until the compatibility analysis page exists: its frame, opened on top.
#include "screens/compatibility_page.h"

#include "app/app_shell.h"
#include "app/page.h"

namespace lorvane {

void openCompatibilityAnalysis(AppShell& shell)
{
    shell.openPage(new Page(QStringLiteral("Kompatibilitäts-Analyse"), QString()));
}

} // namespace lorvane
