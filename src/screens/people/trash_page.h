#pragma once

#include "app/page.h"

namespace lorvane {

class AppShell;
class EntryListView;

// The trash: persons moved there from the People page, most recently trashed first, each with
// restore (at once) and purge (after a question).
class TrashPage : public Page {
    Q_OBJECT

public:
    explicit TrashPage(AppShell& shell);

    // The buttons' work (also for tests).
    void restore(const QString& personId);
    void purge(const QString& personId);

    EntryListView* list() const { return m_list; }

protected:
    void load() override;

private:
    AppShell& m_shell;
    EntryListView* m_list = nullptr;
    Empty* m_empty = nullptr;
};

// Opens the trash on top of the shell (the settings page links here).
void openTrashPage(AppShell& shell);

} // namespace lorvane
