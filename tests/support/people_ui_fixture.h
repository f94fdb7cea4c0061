#pragma once

// Shared set-up of the People page, person editor and person detail tests: a shown shell on a
// fresh store, the People page, and quick ways to reach a dialog's controls.
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/notices.h"
#include "support/people_fixture.h"
#include "screens/people/people_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace lorvane::test {

struct ShellFixture {
    TestStore store;
    std::unique_ptr<AppShell> shell;

    ShellFixture()
    {
        shell = std::make_unique<AppShell>(store.store(), AppShell::Callbacks{});
        shell->resize(1180, 780);
        shell->show();
    }

    PeoplePage* people()
    {
        shell->showDestination(AppShell::peopleIndex);
        settle();
        return static_cast<PeoplePage*>(shell->destinationPage(AppShell::peopleIndex));
    }

    // Runs the shell's coalesced reload and waits until what it shows has its data.
    void settle() { QTest::qWaitFor([this] { return !shell->isLoading(); }, 20000); }

    QString notice() { return NoticeOverlay::of(shell.get())->text(); }
};

template <typename Widget>
Widget* child(const QObject& parent, const QString& name)
{
    auto* found = parent.findChild<Widget*>(name);
    if (!found)
        qWarning("no child %s", qPrintable(name));
    return found;
}

inline void clickButton(const QObject& parent, const QString& name)
{
    if (auto* button = child<QAbstractButton>(parent, name))
        button->click();
}

// The settings switches of the optional person features.
inline void setFeature(AppDatabase& store, const char* key, bool on)
{
    store.setSetting(QString::fromLatin1(key), on ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace lorvane::test
