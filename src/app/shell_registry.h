#pragma once

#include "app/app_shell.h"

#include <QList>

namespace lorvane {

// Where the shell's parts plug in. Later pages, start tasks and top-bar widgets are added here,
// one entry each; the shell itself stays unchanged.

// The ten destinations, in navigation order.
QList<Destination> shellDestinations();

// The start tasks, in the order they run.
void installStartTasks(AppShell& shell);

// The status widgets of the top bar, in order between the search box and the privacy button.
void installTopBarWidgets(AppShell& shell);

// The configuration list page of a reference table, opened on top of the shell (the goal
// categories from the Lorvane page).
void openConfigListPage(AppShell& shell, const QString& table, const QString& germanTitle);

// The new-person entry point (palette "Person hinzufügen" and the button on the People page).
void runNewPersonDialog(AppShell& shell);

} // namespace lorvane
