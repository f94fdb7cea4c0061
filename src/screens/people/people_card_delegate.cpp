/*
 * Paints the person lines of a list and turns mouse input on them into open, edit and trash
 * requests. The button rectangles are computed in one place from the line's rectangle, so
 * painting, clicks and tooltips agree on where a button is. A click takes two events: the press is
 * remembered with its zone and line, and the release emits a request when both still match. Hover
 * highlighting needs watchHover() to be called once for the view, because the repaints within a
 * line come from the event filter.
 */
#include "screens/people/people_card_delegate.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/people/avatar_picture.h"
#include "screens/people/people_list_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace lorvane {

namespace {

constexpr int sidePadding = 18;
constexpr int textGap = 16;
constexpr int buttonSize = 38;
constexpr int buttonGap = 4;

QFont withPixelSize(QFont font, int pixels, int weight)
{
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

} // namespace

PeopleCardDelegate::PeopleCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Measured from the right edge and centred vertically. For a line at (0, 0) sized 400 × 76,
// right() is 399 and the centre is at y 37, so the button starts at x 399 - 18 + 6 - 38 = 349 and
// y 37 - 19 = 18. The extra 6 lets it reach past the end of the divider.
QRect PeopleCardDelegate::trashButtonRect(const QRect& rect)
{
    return {rect.right() - sidePadding + 6 - buttonSize, rect.center().y() - buttonSize / 2, buttonSize, buttonSize};
}

// The trash button moved left by its own width plus the gap: with trash at x 349, edit starts at
// 349 - 42 = 307. Moving the trash button therefore moves this one too, and also the space left
// for the text in paint().
QRect PeopleCardDelegate::editButtonRect(const QRect& rect)
{
    return trashButtonRect(rect).translated(-buttonSize - buttonGap, 0);
}

// The two buttons do not overlap, so the order of their tests does not matter. The 4 pixel gap
// between them counts as Card, so a click there opens the person.
PeopleCardDelegate::Zone PeopleCardDelegate::zoneAt(const QRect& rect, const QPoint& position)
{
    if (!rect.contains(position))
        return Zone::None;
    if (editButtonRect(rect).contains(position))
        return Zone::Edit;
    if (trashButtonRect(rect).contains(position))
        return Zone::Trash;
    return Zone::Card;
}

// The height must stay rowHeight for each line: PeoplePage::fitCard() multiplies the same constant
// by the row count to size the card around the list.
QSize PeopleCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {320, rowHeight};
}

void PeopleCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    const QRect rect = option.rect;
    // Paired with restore() at the end; the view uses the same painter for the next line, so font,
    // pen, brush and render hints must not leak into it.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Hover and keyboard focus tint the line; lines are separated by a divider.
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The current line keeps its focus state in the option, so the widget is asked as well: the
    // tint goes away when the keyboard focus is elsewhere. Where a line is both focused and
    // hovered, focus wins.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && option.widget && option.widget->hasFocus();
    if (hovered || focused) {
        QColor tint = focused ? theme.primary : theme.onSurface;
        tint.setAlphaF(focused ? 0.12f : 0.05f);
        painter->fillRect(rect, tint);
    }
    // The divider belongs to the top of a line, so the first line has none. The half pixel puts
    // the one-pixel pen on the middle of a pixel row; with antialiasing it would otherwise smear
    // over two.
    if (index.row() > 0) {
        painter->setPen(QPen(theme.divider, 1));
        painter->drawLine(QPointF(rect.left() + sidePadding, rect.top() + 0.5), QPointF(rect.right() - sidePadding, rect.top() + 0.5));
    }

    // Avatar: the picture when it can be shown, else the initial (or "•").
    const QRect avatar(rect.left() + sidePadding, rect.center().y() - avatarSize / 2, avatarSize, avatarSize);
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    const QPixmap picture = avatarPicture(index.data(PeopleListModel::PicturePathRole).toString(), avatarSize, ratio);
    paintAvatar(*painter, avatar, picture, index.data(PeopleListModel::AvatarTextRole).toString(),
                withPixelSize(option.font, 19, QFont::DemiBold));

    // Title and subtitle, elided before the buttons.
    const QRect edit = editButtonRect(rect);
    // QRect::right() is the last pixel inside, hence the + 1. In a 400 pixel line the avatar
    // covers 18 to 63, the text starts at 64 + 16 = 80 and gets 307 - 8 - 80 = 219 pixels before
    // the edit button. A line too narrow for that gives 0 instead of a negative width.
    const int textLeft = avatar.right() + 1 + textGap;
    const int textWidth = std::max(0, edit.left() - 8 - textLeft);
    const QFont titleFont = withPixelSize(option.font, 15, QFont::DemiBold);
    const QFont subtitleFont = withPixelSize(option.font, 13, QFont::Normal);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Both text lines and the 3 pixels between them are centred as one block, so the heights used
    // here must match the two rectangles drawn below.
    const int blockHeight = titleMetrics.height() + 3 + subtitleMetrics.height();
    const int top = rect.center().y() - blockHeight / 2;
    painter->setFont(titleFont);
    painter->setPen(theme.onSurface);
    painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(PeopleListModel::TitleRole).toString(), Qt::ElideRight, textWidth));
    painter->setFont(subtitleFont);
    painter->setPen(theme.muted);
    painter->drawText(QRect(textLeft, top + titleMetrics.height() + 3, textWidth, subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      subtitleMetrics.elidedText(index.data(PeopleListModel::SubtitleRole).toString(), Qt::ElideRight, textWidth));

    // The two buttons; the one under the mouse gets a round highlight.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The option tells that the line is hovered but not where, so the cursor is asked and mapped
    // to viewport coordinates, the ones rect is in. (-1, -1) stands for no mouse over the line.
    const QPoint mouse = view && hovered ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    const auto drawButton = [&](const QRect& button, const QString& glyph, const QColor& colour) {
        if (button.contains(mouse)) {
            QColor highlight = colour;
            highlight.setAlphaF(0.12f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(highlight);
            painter->drawEllipse(button);
        }
        painter->setFont(iconFont(21));
        painter->setPen(colour);
        painter->drawText(button, Qt::AlignCenter, glyph);
    };
    drawButton(edit, QStringLiteral("edit"), theme.muted);
    drawButton(trashButtonRect(rect), QStringLiteral("delete_outline"), theme.danger);
    painter->restore();
}

// Mouse tracking delivers moves without a pressed button. The filter sits on the viewport because
// that is the widget that receives the view's mouse events.
void PeopleCardDelegate::watchHover(QAbstractItemView* view)
{
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

// A view repaints when the hovered line changes, but moving from the card area onto a button stays
// within one line. Each move therefore asks for a repaint of the line under the mouse, and paint()
// then looks up the cursor again.
bool PeopleCardDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
        if (auto* viewport = qobject_cast<QWidget*>(watched)) {
            if (auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget())) {
                const QModelIndex hovered = event->type() == QEvent::MouseMove
                    ? view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                    : QModelIndex();
                if (hovered.isValid())
                    view->update(hovered);
            }
        }
    }
    // The delegate has no editors: the base class's editor handling must not see the viewport.
    return false;
}

// A press stores its zone and line and returns false, so the view goes on with its own handling
// such as selecting. Other buttons than the left one store None and so cannot complete a click.
// The second press of a double click arrives as another event type and is not stored; its release
// then finds None and sends no second request.
bool PeopleCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressedZone = mouse->button() == Qt::LeftButton ? zoneAt(option.rect, mouse->position().toPoint()) : Zone::None;
        m_pressedIndex = index;
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Zone zone = mouse->button() == Qt::LeftButton ? zoneAt(option.rect, mouse->position().toPoint()) : Zone::None;
    // Pressing on trash and releasing on the card does nothing, nor does releasing on another
    // line. The stored index is persistent, so a model reset between press and release makes it
    // invalid and the click is dropped.
    const bool samePress = zone == m_pressedZone && m_pressedIndex == index;
    m_pressedZone = Zone::None;
    if (!samePress || zone == Zone::None)
        return false;
    // Signals are queued: what they start may open a dialog, which must not run inside the
    // view's mouse handling.
    const QPersistentModelIndex target(index);
    // The model can be reset before the queued call runs; the persistent index is then invalid and
    // no request goes out for a line that is gone.
    QMetaObject::invokeMethod(this, [this, target, zone] {
        if (!target.isValid())
            return;
        if (zone == Zone::Edit)
            emit editRequested(target);
        else if (zone == Zone::Trash)
            emit trashRequested(target);
        else
            emit openRequested(target);
    }, Qt::QueuedConnection);
    return true;
}

// Only the two buttons have a tip. Elsewhere on the line a tip still showing is hidden, and true
// is returned so that the base class does not look for one in the model.
bool PeopleCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        const Zone zone = zoneAt(option.rect, event->pos());
        if (zone == Zone::Edit || zone == Zone::Trash) {
            const QString tip = zone == Zone::Edit ? QStringLiteral("Grunddaten bearbeiten") : QStringLiteral("In Papierkorb verschieben");
            QToolTip::showText(event->globalPos(), localizedText(tip), view);
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace lorvane
