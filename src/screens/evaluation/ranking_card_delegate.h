#pragma once

#include "screens/evaluation/card_click.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace lorvane {

// Paints the rows of RankingListModel: a card per person (medal or place, name with the badges
// for an ended contact and a reached goal, the place or movement, favourite star and score;
// the podium tinted) and the chart commentary card. A click on a person card asks to open it.
class RankingCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int cardHeight = 72;
    static constexpr int gap = 8;

    explicit RankingCardDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void openRequested(const QModelIndex& index);

private:
    void paintPerson(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintCommentary(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    CardClick m_click;
};

} // namespace lorvane
