/*
 * Splits the goals into open and reached ones and presents them as one flat run of rows, with a
 * heading row between the two groups. setGoals replaces both lists inside a model reset, and
 * rowCount, goalAt, data and flags all derive their answers from those lists, so their row
 * arithmetic has to stay in step. A null from goalAt is read as "this is the heading", which is
 * why data and flags rule out rows beyond the end before they ask.
 */
#include "screens/goals/goal_list_model.h"

#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

namespace {

const QString separator = QStringLiteral(" · ");

// Tag names are joined with ", "; each name is shown on its own.
QString shownTagNames(const QString& joined)
{
    QStringList names = joined.split(QStringLiteral(", "));
    for (QString& name : names)
        name = shownReferenceName(name);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString lorvaneStatusLine(const LorvaneGoal& goal)
{
    QString line = localizedText(lorvaneStatusText(goal));
    if (goal.categoryName && !goal.categoryName->isEmpty())
        line += separator + shownReferenceName(*goal.categoryName);
    if (goal.personName && !goal.personName->isEmpty())
        line += separator + shownPersonLabel(*goal.personName);
    if (!goal.tagNames.isEmpty())
        line += separator + shownTagNames(goal.tagNames);
    return line;
}

LorvaneListModel::LorvaneListModel(QObject* parent) : QAbstractListModel(parent) {}

void LorvaneListModel::setGoals(const QList<LorvaneGoal>& goals)
{
    beginResetModel();
    LorvaneSections sections = lorvaneSections(goals);
    m_open = std::move(sections.open);
    m_reached = std::move(sections.reached);
    endResetModel();
}

// The pointer leads into the model's own lists, so it holds only until the next setGoals.
const LorvaneGoal* LorvaneListModel::goalAt(int row) const
{
    if (row < 0)
        return nullptr;
    if (row < m_open.size())
        return &m_open.at(row);
    // The extra 1 skips the heading. With 3 open and 2 reached goals, row 3 gives -1 (the heading,
    // null), rows 4 and 5 give 0 and 1, and row 6 gives 2, which is out of range.
    const qsizetype reachedRow = row - m_open.size() - 1;
    if (reachedRow < 0 || reachedRow >= m_reached.size())
        return nullptr;
    return &m_reached.at(reachedRow);
}

int LorvaneListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: an item has no rows below it.
    if (parent.isValid())
        return 0;
    // 2 open and 3 reached goals make 2 + 1 + 3 = 6 rows; without reached goals the heading goes
    // too, leaving 2.
    return static_cast<int>(m_open.size() + (m_reached.isEmpty() ? 0 : 1 + m_reached.size()));
}

QVariant LorvaneListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const LorvaneGoal* goal = goalAt(index.row());
    if (!goal) {
        if (role == KindRole)
            return static_cast<int>(Kind::Heading);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return localizedText(QStringLiteral("Ziel erreicht"));
        return {};
    }
    switch (role) {
    case KindRole: return static_cast<int>(Kind::Goal);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return goal->title;
    case GoalIdRole: return goal->id;
    case PriorityRole: return goal->priority;
    case StatusLineRole:
    case Qt::ToolTipRole: return lorvaneStatusLine(*goal);
    case ReachedRole: return goal->isReached();
    default: break;
    }
    return {};
}

Qt::ItemFlags LorvaneListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return Qt::NoItemFlags;
    return goalAt(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::ItemNeverHasChildren;
}

} // namespace lorvane
