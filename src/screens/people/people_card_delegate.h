#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace lorvane {

// Draws a person of the People page as a card line: round avatar, title, subtitle, and the
// quick-edit and trash buttons at its end; dividers between the lines. Clicks are reported by
// zone, so a click on a button never also opens the person.
class PeopleCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Zone { None, Card, Edit, Trash };

    static constexpr int rowHeight = 76;
    static constexpr int avatarSize = 46;

    explicit PeopleCardDelegate(QObject* parent = nullptr);

    // Where the buttons of the line drawn in rect sit (tests click them there).
    static QRect editButtonRect(const QRect& rect);
    static QRect trashButtonRect(const QRect& rect);
    static Zone zoneAt(const QRect& rect, const QPoint& position);

    // Repaints the line under the mouse as it moves, so the button under it lights up.
    void watchHover(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void openRequested(const QModelIndex& index);
    void editRequested(const QModelIndex& index);
    void trashRequested(const QModelIndex& index);

private:
    Zone m_pressedZone = Zone::None;
    QPersistentModelIndex m_pressedIndex;
};

} // namespace lorvane
