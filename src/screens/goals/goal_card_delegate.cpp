/*
 * Draws the goal list's rows and turns mouse clicks on them into edit or delete requests. The
 * static rectangle functions are shared by painting, click handling and the tooltip, so what is
 * drawn and what reacts stay in step. A click is a left press and release on the same row and in
 * the same zone: the press is remembered in the two members, the release compares itself with
 * them. The signal is then sent from the event loop, after the mouse event has been dealt with.
 * Headings take no part in this and leave their events to the base class.
 */
#include "screens/goals/goal_card_delegate.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/goals/goal_list_model.h"
#include "screens/goals/goal_priority.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace lorvane {

namespace {

constexpr int cardHeight = 78;
constexpr int cardGap = 12;
constexpr int headingHeight = 60;
constexpr int padding = 20;
constexpr int buttonSize = 38;

bool isHeading(const QModelIndex& index)
{
    return index.data(LorvaneListModel::KindRole).toInt() == static_cast<int>(LorvaneListModel::Kind::Heading);
}

} // namespace

// The card fills the upper 78 pixels of a 90 pixel row; the 12 below are the gap to the next card.
// Clicks in that gap or in the strip at the right miss the card.
QRect GoalCardDelegate::cardRect(const QRect& row)
{
    // Room for the scroll bar at the right.
    return QRect(row.left(), row.top(), row.width() - 10, cardHeight);
}

// For a row at 0, 0 that is 400 wide, the card is 390 x 78 and its right() is 389. The button then
// starts at x = 389 - 20 + 8 - 38 = 339 and y = 38 - 19 + 1 = 20. It ends at y = 57, which leaves
// 20 pixels both above and below.
QRect GoalCardDelegate::deleteButtonRect(const QRect& row)
{
    const QRect card = cardRect(row);
    return QRect(card.right() - padding + 8 - buttonSize, card.center().y() - buttonSize / 2 + 1, buttonSize, buttonSize);
}

QSize GoalCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // As wide as the viewport: a list view stretches rows of no width to it.
    Q_UNUSED(option);
    return {0, isHeading(index) ? headingHeight : cardHeight + cardGap};
}

void GoalCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for its rows, so pen, brush, font and hints must not leak into the
    // next one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (isHeading(index))
        paintHeading(painter, option, index);
    else
        paintCard(painter, option, index);
    painter->restore();
}

void GoalCardDelegate::paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    QFont font = option.font;
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(theme.onSurface);
    // Insets of 14 above and 12 below leave 34 of the heading's 60 pixels for the text.
    const QRect text(option.rect.left() + 4, option.rect.top() + 14, option.rect.width() - 8, option.rect.height() - 26);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
}

void GoalCardDelegate::paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    const QRect card = cardRect(option.rect);
    // Moving the outline in by half a pixel puts the 1 pixel pen on whole pixels; otherwise
    // antialiasing would blur it over two.
    const QRectF shape = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(shape, 20, 20);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool focused = option.state & QStyle::State_HasFocus;
    // A second shape over the card shows the state: focus gives the outline, hovering the tint.
    // With focus alone the fill has alpha 0, so the card below stays visible.
    if (hovered || focused) {
        painter->setPen(focused ? QPen(withAlpha(theme.primary, 0.6), 1.5) : QPen(Qt::NoPen));
        painter->setBrush(withAlpha(theme.onSurface, hovered ? 0.05 : 0.0));
        painter->drawRoundedRect(shape, 20, 20);
    }

    // Priority circle, vertically with the title.
    const int titleTop = card.top() + 16;
    QFont titleFont = option.font;
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::DemiBold);
    const QFontMetrics titleMetrics(titleFont);
    const int titleHeight = titleMetrics.height();
    painter->setPen(Qt::NoPen);
    painter->setBrush(lorvanePriorityColor(index.data(LorvaneListModel::PriorityRole).toInt()));
    painter->drawEllipse(QPointF(card.left() + padding + 6, titleTop + titleHeight / 2.0), 6, 6);

    const QRect remove = deleteButtonRect(option.rect);
    const QRect edit(remove.left() - 4 - buttonSize, remove.top(), buttonSize, buttonSize);
    const int textLeft = card.left() + padding + 24;
    // The text ends 8 pixels before the edit icon. In a row 400 wide the delete button starts at
    // 339 and the edit icon at 297, so 297 - 8 - 44 = 245 pixels remain; longer texts are elided.
    const int textWidth = edit.left() - 8 - textLeft;

    painter->setFont(titleFont);
    painter->setPen(theme.onSurface);
    painter->drawText(QRect(textLeft, titleTop, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));

    QFont lineFont = option.font;
    lineFont.setPixelSize(13);
    const QFontMetrics lineMetrics(lineFont);
    painter->setFont(lineFont);
    painter->setPen(index.data(LorvaneListModel::ReachedRole).toBool() ? theme.primary : theme.muted);
    painter->drawText(QRect(textLeft, titleTop + titleHeight + 6, textWidth, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      lineMetrics.elidedText(index.data(LorvaneListModel::StatusLineRole).toString(), Qt::ElideRight, textWidth));

    // The icon font stays set for both icons, which are drawn by writing their names. The edit
    // icon has no click zone of its own: a click on it counts as one on the card.
    painter->setFont(iconFont(22));
    painter->setPen(theme.muted);
    painter->drawText(edit, Qt::AlignCenter, QStringLiteral("edit"));

    const QWidget* view = option.widget;
    // The hover state covers the whole row, so the cursor position decides whether the button
    // itself is highlighted. Without a widget there is nothing to map the position to, and the
    // highlight is left out.
    const bool overDelete = hovered && view && remove.contains(view->mapFromGlobal(QCursor::pos()));
    if (overDelete) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(theme.danger, 0.14));
        painter->drawEllipse(remove);
    }
    painter->setPen(theme.danger);
    painter->drawText(remove, Qt::AlignCenter, QStringLiteral("delete_outline"));
}

bool GoalCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (isHeading(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint at = mouse->position().toPoint();
        // A press beside the card clears the remembered index, so the release that follows cannot
        // match. The index is persistent so that it still means the same goal if rows move before
        // the release.
        m_pressed = cardRect(option.rect).contains(at) ? QPersistentModelIndex(index) : QPersistentModelIndex();
        m_pressedOnDelete = deleteButtonRect(option.rect).contains(at);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release on another row than the press is not a click.
        if (mouse->button() != Qt::LeftButton || m_pressed != index)
            break;
        const QPoint at = mouse->position().toPoint();
        const bool onDelete = deleteButtonRect(option.rect).contains(at);
        m_pressed = QPersistentModelIndex();
        // Both ends of the click must lie in the same zone. Pressing on the delete button and
        // letting go on the title, or the reverse, does nothing, which gives the user a way to
        // back out.
        if (!cardRect(option.rect).contains(at) || onDelete != m_pressedOnDelete)
            break;
        // Queued: the handlers open modal dialogs and may reset the model under this event.
        QMetaObject::invokeMethod(this, [this, target = QPersistentModelIndex(index), onDelete] {
            // The row may have been removed before the queued call runs; the persistent index is
            // invalid then and the request is dropped.
            if (!target.isValid())
                return;
            if (onDelete)
                emit deleteRequested(target);
            else
                emit editRequested(target);
        }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GoalCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    // Elsewhere on the card and on headings the base class decides about the tooltip.
    if (event->type() == QEvent::ToolTip && !isHeading(index) && deleteButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), localizedText(QStringLiteral("Ziel löschen")), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace lorvane
