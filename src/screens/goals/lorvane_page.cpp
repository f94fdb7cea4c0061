/*
 * Shows the goals as a list of cards and runs the dialogs that create, change and delete them.
 * load refills the model from the store and switches between the list and the empty notice. The
 * card's own signals and the keys handled in eventFilter end in the same edit and remove methods,
 * which ask the user first and write to the store afterwards. Pointers from the model last only
 * until the next load, so a goal is copied before a dialog opens.
 */
#include "screens/goals/lorvane_page.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/shell_registry.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/goals/goal_card_delegate.h"
#include "screens/goals/goal_dialogs.h"
#include "screens/goals/goal_list_model.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lorvane {

LorvanePage::LorvanePage(AppShell& shell)
    : Page(QStringLiteral("Lorvane"), QStringLiteral("Persönliche Ziele – klar, privat und ohne Druck.")), m_shell(shell)
{
    setObjectName(QStringLiteral("LorvanePage"));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_add = new IconTextButton(QStringLiteral("add"), QStringLiteral("Ziel erstellen"), body());
    m_add->setObjectName(QStringLiteral("AddGoal"));
    m_add->setProperty("primary", true);
    connect(m_add, &QPushButton::clicked, this, guarded(this, [this] { add(); }));
    m_categories = new IconTextButton(QStringLiteral("category"), QStringLiteral("Kategorien"), body());
    m_categories->setObjectName(QStringLiteral("GoalCategories"));
    m_categories->setProperty("tonal", true);
    connect(m_categories, &QPushButton::clicked, this, guarded(this, [this] { openCategories(); }));
    actions->addWidget(m_add);
    actions->addWidget(m_categories);
    actions->addStretch(1);
    bodyLayout()->addLayout(actions);

    m_model = new LorvaneListModel(this);
    m_list = new QListView(body());
    m_list->setObjectName(QStringLiteral("GoalList"));
    m_list->setModel(m_model);
    auto* delegate = new GoalCardDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Without selection the view still keeps a current index, and that is what the keys in
    // eventFilter act on.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows take the viewport's width; a new width lays them out again.
    m_list->setResizeMode(QListView::Adjust);
    m_list->verticalScrollBar()->setSingleStep(24);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setCursor(Qt::PointingHandCursor);
    // Lets the page see key presses before the view handles them.
    m_list->installEventFilter(this);
    // The goal is copied because a reload while the dialog is open would replace the list that the
    // pointer leads into.
    connect(delegate, &GoalCardDelegate::editRequested, this, guarded(this, [this](const QModelIndex& index) {
        if (const LorvaneGoal* goal = goalAt(index))
            edit(LorvaneGoal(*goal));
    }));
    connect(delegate, &GoalCardDelegate::deleteRequested, this, guarded(this, [this](const QModelIndex& index) {
        if (const LorvaneGoal* goal = goalAt(index))
            remove(LorvaneGoal(*goal));
    }));

    m_empty = new Empty(QStringLiteral("flag"), QStringLiteral("Dein Lorvane ist bereit für das erste Ziel."), body());
    m_content = new QStackedWidget(body());
    m_content->addWidget(m_list);
    m_content->addWidget(m_empty);
    bodyLayout()->addWidget(m_content, 1);
}

void LorvanePage::load()
{
    m_add->setText(localizedText(QStringLiteral("Ziel erstellen")));
    m_categories->setText(localizedText(QStringLiteral("Kategorien")));
    // A reload after an edit keeps the place in the list.
    const int scrolled = m_list->verticalScrollBar()->value();
    m_model->setGoals(m_shell.store().lorvane());
    // The cast gives both branches of the conditional a common type, which the two widget classes
    // do not offer by themselves.
    m_content->setCurrentWidget(m_model->goalCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
    // The model reset leaves the layout pending. Laying out now gives the scroll bar its new
    // range, so that the old position is not cut to an outdated one.
    m_list->doItemsLayout();
    // The scroll bar limits the value to its range: if 600 was saved and the shorter list ends at
    // 400, the view lands at 400.
    m_list->verticalScrollBar()->setValue(scrolled);
}

// Null for the heading, for no index and for an index of another model, so callers need just one
// check.
const LorvaneGoal* LorvanePage::goalAt(const QModelIndex& index) const
{
    return index.isValid() && index.model() == m_model ? m_model->goalAt(index.row()) : nullptr;
}

bool LorvanePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const LorvaneGoal* goal = goalAt(m_list->currentIndex());
        if (goal && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The lambda holds its own copy of the goal, for the same reason as in the delegate's
            // handlers. Returning true keeps the view from acting on the key as well; on the
            // heading the event goes on to the base class.
            runStoreAction(this, [this, goal = *goal] { edit(goal); });
            return true;
        }
        if (goal && key->key() == Qt::Key_Delete) {
            runStoreAction(this, [this, goal = *goal] { remove(goal); });
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

void LorvanePage::write(const std::function<void()>& action)
{
    runStoreAction(this, action);
}

// The result stays empty when loading fails inside runStoreAction, and add and edit then end
// without opening their dialog.
std::optional<GoalDialogChoices> LorvanePage::dialogChoices()
{
    std::optional<GoalDialogChoices> choices;
    runStoreAction(this, [&] { choices = loadGoalDialogChoices(m_shell.store()); });
    return choices;
}

void LorvanePage::add()
{
    QPointer<LorvanePage> guard(this);
    const std::optional<GoalDialogChoices> choices = dialogChoices();
    if (!choices)
        return;
    const std::optional<LorvaneGoalDraft> draft = askNewGoal(this, *choices);
    // The guard is tested first, since the page can be destroyed while the dialog is open. A title
    // of blanks only, such as "   ", counts as empty and nothing is stored; trimming serves the
    // check alone, and the draft is passed on as it was entered.
    if (!guard || !draft || draft->title.trimmed().isEmpty())
        return;
    write([&] { m_shell.store().addLorvane(*draft); });
}

// goal is read again after the dialog closes, so it has to outlive the dialog: pass a copy, not a
// reference into the model.
void LorvanePage::edit(const LorvaneGoal& goal)
{
    QPointer<LorvanePage> guard(this);
    const std::optional<GoalDialogChoices> choices = dialogChoices();
    if (!choices)
        return;
    const std::optional<GoalEdit> answer = askGoalEdit(this, *choices, goal);
    if (!guard || !answer || answer->draft.title.trimmed().isEmpty())
        return;
    write([&] { m_shell.store().editLorvane(goal.id, answer->draft, answer->reached); });
}

void LorvanePage::remove(const LorvaneGoal& goal)
{
    QPointer<LorvanePage> guard(this);
    // The confirmation runs before the guard is tested, because the page can go away while the
    // question is open.
    if (!confirmGoalDeletion(this, goal) || !guard)
        return;
    write([&] { m_shell.store().deleteLorvane(goal.id); });
}

void LorvanePage::openCategories()
{
    openConfigListPage(m_shell, QStringLiteral("lorvane_categories"), QStringLiteral("Lorvane-Kategorien"));
}

} // namespace lorvane
