#pragma once

namespace lorvane {

class AppShell;

// Opens the trash above the shell.
void openTrashPage(AppShell& shell);

} // namespace lorvane
