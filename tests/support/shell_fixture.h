#pragma once

// Shells in widget tests.
#include "app/app_shell.h"
#include "app/page.h"

namespace lorvane::test {

// Ten plain pages in place of the program's: the tests see every reload, and nothing but what
// a test sets up shows a dialog.
inline QList<Destination> plainDestinations()
{
    QList<Destination> destinations;
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"),
                             [index](AppShell&) { return new Page(QStringLiteral("Seite %1").arg(index), QString()); }});
    }
    return destinations;
}

} // namespace lorvane::test
