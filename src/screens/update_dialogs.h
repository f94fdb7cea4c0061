#pragma once

namespace lorvane {

class AppShell;

// The update check the settings page starts by hand: checks, then offers an update or says why not.
void checkForUpdatesManually(AppShell& shell);

} // namespace lorvane
