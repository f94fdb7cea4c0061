#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace lorvane {

// Draws a search hit as a list entry: an icon by kind, the title and "{kind} · {detail}".
// Only entries whose OpensRole is true react to a click.
class SearchHitDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 68;

    explicit SearchHitDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void openRequested(const QModelIndex& index);

private:
    QPersistentModelIndex m_pressedIndex;
};

} // namespace lorvane
