#pragma once

#include <functional>

namespace lorvane {

class AppShell;

// The start task that writes an automatic backup when `automatic_backups` is on. The archive is
// written on a worker thread while the window stays usable; next(true) follows when it is done
// (or at once when the switch is off). Success is silent; a failure is shown as a notice and
// ends the start tasks with next(false).
void runAutomaticBackup(AppShell& shell, std::function<void(bool)> next);

} // namespace lorvane
