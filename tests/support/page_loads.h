#pragma once

// Waiting for what pages read off the UI thread.
#include "app/app_shell.h"
#include "app/page.h"

#include <QTest>

namespace lorvane::test {

// Waits until the page shows the data of its newest load (or the notice of its failure).
[[nodiscard]] inline bool loaded(const Page& page)
{
    return QTest::qWaitFor([&page] { return !page.isLoading(); }, 20000);
}

// Waits until the shell has run its pending reload and the pages it shows have their data.
[[nodiscard]] inline bool settled(const AppShell& shell)
{
    return QTest::qWaitFor([&shell] { return !shell.isLoading(); }, 20000);
}

} // namespace lorvane::test
