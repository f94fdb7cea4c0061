// Stand-in until the trash page arrives: an empty page with its title.
#include "screens/trash_page.h"

#include "app/app_shell.h"
#include "app/page.h"

namespace lorvane {

void openTrashPage(AppShell& shell)
{
    shell.openPage(new Page(QStringLiteral("Papierkorb"), QString()));
}

} // namespace lorvane
