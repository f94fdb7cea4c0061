#pragma once

#include <QStyledItemDelegate>

namespace lorvane {

// Paints the rows of LorvaneListModel: a goal as a card (priority circle, title, status line,
// an edit icon and a delete button at the right), the reached section's heading as a title.
// A click on the delete button asks for deletion, a click elsewhere on a card for editing.
class GoalCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a card sits in its row and where its delete button is (for clicks and tests).
    static QRect cardRect(const QRect& row);
    static QRect deleteButtonRect(const QRect& row);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

private:
    void paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QPersistentModelIndex m_pressed;
    bool m_pressedOnDelete = false;
};

} // namespace lorvane
