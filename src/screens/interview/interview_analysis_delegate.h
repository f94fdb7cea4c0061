#pragma once

#include <QStyledItemDelegate>

namespace lorvane {

// Paints the rows of InterviewAnalysisModel: the best match on a violet-to-blue card, headings,
// ranking and category rows as parts of one card each, and the reflection hint as a card.
class InterviewAnalysisDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintBestMatch(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintRankedRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintReflection(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace lorvane
