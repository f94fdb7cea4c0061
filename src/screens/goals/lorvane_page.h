#pragma once

#include "app/page.h"
#include "data/goals/goal_row.h"
#include "screens/goals/goal_dialogs.h"

#include <functional>
#include <optional>

class QListView;
class QStackedWidget;

namespace lorvane {

class AppShell;
class Empty;
class IconTextButton;
class LorvaneListModel;

// The goal list "Lorvane" (a destination of the shell): "Ziel erstellen" and "Kategorien" at
// the top, then the open goals and, under "Ziel erreicht", the reached ones, as cards in an
// item view; the new, edit and delete dialogs.
class LorvanePage : public Page {
    Q_OBJECT

public:
    explicit LorvanePage(AppShell& shell);

    QListView* list() const { return m_list; }
    LorvaneListModel* model() const { return m_model; }
    IconTextButton* addButton() const { return m_add; }
    IconTextButton* categoriesButton() const { return m_categories; }

    void add();
    void edit(const LorvaneGoal& goal);
    void remove(const LorvaneGoal& goal);
    void openCategories();

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a store write; a refusal or failure becomes a notice.
    void write(const std::function<void()>& action);
    const LorvaneGoal* goalAt(const QModelIndex& index) const;
    // What the goal dialogs offer, or none (with a notice) when it cannot be read.
    std::optional<GoalDialogChoices> dialogChoices();

    AppShell& m_shell;
    IconTextButton* m_add = nullptr;
    IconTextButton* m_categories = nullptr;
    QStackedWidget* m_content = nullptr;
    Empty* m_empty = nullptr;
    QListView* m_list = nullptr;
    LorvaneListModel* m_model = nullptr;
};

} // namespace lorvane
