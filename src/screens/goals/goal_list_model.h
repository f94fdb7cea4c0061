#pragma once

#include "data/goals/goal_row.h"

#include <QAbstractListModel>
#include <QList>

namespace lorvane {

// The rows of the Lorvane page: one card per open goal, then, when any goal is reached, the
// heading "Ziel erreicht" and one card per reached goal, each section in the loaded order.
class LorvaneListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Kind { Goal, Heading };
    enum Role {
        KindRole = Qt::UserRole + 1,  // int(Kind)
        GoalIdRole,
        PriorityRole,
        StatusLineRole,               // status text · category · person · tags, localized
        ReachedRole,
    };

    explicit LorvaneListModel(QObject* parent = nullptr);

    void setGoals(const QList<LorvaneGoal>& goals);
    // The goal shown in a row, or null for the heading.
    const LorvaneGoal* goalAt(int row) const;
    int goalCount() const { return static_cast<int>(m_open.size() + m_reached.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<LorvaneGoal> m_open;
    QList<LorvaneGoal> m_reached;
};

// The line below a goal's title: the status text, then " · " and the category name, the
// person's name and the tag names, each only when present; every part localized.
QString lorvaneStatusLine(const LorvaneGoal& goal);

} // namespace lorvane
