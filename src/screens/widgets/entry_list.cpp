/*
 * Shows a list of entries, each with a round icon badge, a title, a wrapped subtitle and a row of
 * action buttons painted by the delegate. The view owns a flat model and the delegate, and passes
 * mouse moves to the delegate, which keeps the hovered row and button. Clicks reach the delegate
 * through editorEvent, come back to the view as a row number and leave it as the entry's key.
 * Measuring, painting and hit testing share the same geometry helpers, so a layout change belongs
 * in those helpers.
 */
#include "screens/widgets/entry_list.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/widgets/text_wrap.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace lorvane {

// ---- Model ----

void EntryListModel::setLines(QList<EntryLine> lines)
{
    // The lines are swapped as a whole between the reset calls, so the view drops its old indexes
    // and measures the rows again.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows exist only under the invalid root index, and an entry has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, out-of-range and foreign indexes, so the at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EntryLine& line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return line.title;
    case SubtitleRole: return line.subtitle;
    case KeyRole: return line.key;
    default: return {};
    }
}

// ---- Delegate ----

namespace {

// The gap between cards belongs to the row: sizeHint adds it to the height, while contentRect and
// the card outline leave it out at the bottom.
constexpr int cardGap = 10;
constexpr int cardPadding = 16;
constexpr int linePaddingX = 8;
constexpr int linePaddingY = 12;
constexpr int badgeSize = 40;
constexpr int badgeGap = 14;
constexpr int actionSize = 36;
constexpr int actionGap = 2;

QFont titleFont(QFont font)
{
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont subtitleFont(QFont font)
{
    font.setPixelSize(13);
    return font;
}

} // namespace

EntryDelegate::EntryDelegate(EntryStyle style, QListView* view)
    : QStyledItemDelegate(view), m_style(std::move(style)), m_view(view)
{
}

// For a card the gap comes off the bottom only: a row 82 high leaves 82 - 16 - 26 = 40 for the
// content, exactly the badge.
QRect EntryDelegate::contentRect(const QRect& lineRect) const
{
    if (m_style.cards)
        return lineRect.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding - cardGap);
    return lineRect.adjusted(linePaddingX, linePaddingY, -linePaddingX, -linePaddingY);
}

// The width for title and subtitle, used for both measuring and painting. A card 400 wide with two
// actions gives 400 - 32 - 40 - 14 - 82 = 232, where 82 is two buttons of 36, a gap of 2 and 8
// free pixels before them. Very narrow rows still get 40, so the wrapping has a usable width.
int EntryDelegate::textWidth(int lineWidth) const
{
    const int padding = m_style.cards ? 2 * cardPadding : 2 * linePaddingX;
    const auto actions = static_cast<int>(m_style.actions.size());
    const int actionsWidth = actions > 0 ? actions * actionSize + (actions - 1) * actionGap + 8 : 0;
    return std::max(lineWidth - padding - badgeSize - badgeGap - actionsWidth, 40);
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The wrapping must use the width paint will get, otherwise the subtitle needs a different
    // number of lines than the row has room for.
    const int width = m_view ? m_view->viewport()->width() : option.rect.width();
    const QString subtitle = index.data(EntryListModel::SubtitleRole).toString();
    const QFont base = m_view ? m_view->font() : option.font;
    int text = QFontMetrics(titleFont(base)).height();
    if (!subtitle.isEmpty()) {
        const qsizetype lines = wrappedTextLines(subtitleFont(base), subtitle, textWidth(width), m_style.subtitleMaxLines).size();
        text += 4 + static_cast<int>(lines) * QFontMetrics(subtitleFont(base)).lineSpacing();
    }
    // The badge sets the smallest height, so a row with only a title is 40 + 32 + 10 = 82 high as
    // a card and 64 as a list line. A title of 18 with two subtitle lines of 16 needs 18 + 4 + 32
    // = 54, which makes a card of 96.
    const int inner = std::max({text, badgeSize, actionSize});
    const int height = m_style.cards ? inner + 2 * cardPadding + cardGap : inner + 2 * linePaddingY;
    return {width, height};
}

QRect EntryDelegate::actionRect(const QRect& lineRect, int action) const
{
    const QRect content = contentRect(lineRect);
    const auto count = static_cast<int>(m_style.actions.size());
    // Buttons are placed from the right edge, the last action outermost. QRect::right() is the
    // last pixel inside, hence the + 1. In a card row 400 wide starting at 0, the content ends at
    // 384: action 1 spans 348 to 384 and action 0 spans 310 to 346, which is 8 pixels after the
    // text that ends at 302.
    const int right = content.right() + 1 - (count - 1 - action) * (actionSize + actionGap);
    // Cards keep their buttons beside the title; list lines centre them.
    const int top = m_style.cards ? content.top() - 4 : content.center().y() - actionSize / 2;
    return {right - actionSize, top, actionSize, actionSize};
}

// Returns the index of the button under the position, or -1; the two pixels between buttons belong
// to neither.
int EntryDelegate::actionAt(const QRect& lineRect, const QPoint& position) const
{
    for (int action = 0; action < m_style.actions.size(); ++action) {
        if (actionRect(lineRect, action).contains(position))
            return action;
    }
    return -1;
}

void EntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    // The painter is shared with the other rows, so pen, brush, font and hints are restored at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    const QRect line = option.rect;
    if (m_style.cards) {
        QPainterPath card;
        card.addRoundedRect(QRectF(line.adjusted(0, 0, 0, -cardGap)).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter->fillPath(card, theme.card);
        painter->setPen(QPen(theme.cardBorder, 1));
        painter->drawPath(card);
    } else if (index.row() + 1 < index.model()->rowCount()) {
        painter->fillRect(QRect(line.left() + linePaddingX, line.bottom(), line.width() - 2 * linePaddingX, 1), theme.divider);
    }

    const QRect content = contentRect(line);
    // A style without a valid icon colour uses the theme's primary one; the badge is filled with
    // the same colour at low opacity.
    const QColor iconColor = m_style.iconColor.isValid() ? m_style.iconColor : theme.primary;
    QColor badgeFill = iconColor;
    badgeFill.setAlphaF(theme.dark ? 0.16f : 0.12f);
    const QRect badge(content.left(), m_style.cards ? content.top() : content.center().y() - badgeSize / 2, badgeSize, badgeSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    painter->setFont(iconFont(22));
    painter->setPen(iconColor);
    painter->drawText(badge, Qt::AlignCenter, m_style.icon);

    const int left = badge.right() + 1 + badgeGap;
    const int width = textWidth(line.width());
    const QFont title = titleFont(option.font);
    const QFont subtitleFace = subtitleFont(option.font);
    const QString subtitle = index.data(EntryListModel::SubtitleRole).toString();
    const QFontMetrics titleMetrics(title);
    const QFontMetrics subtitleMetrics(subtitleFace);
    const QStringList lines = subtitle.isEmpty() ? QStringList()
                                                 : wrappedTextLines(subtitleFace, subtitle, width, m_style.subtitleMaxLines);
    const int textHeight = titleMetrics.height() + (lines.isEmpty() ? 0 : 4 + static_cast<int>(lines.size()) * subtitleMetrics.lineSpacing());
    // In a card, a title alone is centred on the badge: 18 high, it starts (40 - 18) / 2 = 11
    // below the content's top. With a subtitle the text starts level with the badge. List lines
    // centre the whole text block.
    int y = m_style.cards ? content.top() + (lines.isEmpty() ? (badgeSize - textHeight) / 2 : 0)
                          : content.center().y() - textHeight / 2;

    painter->setFont(title);
    painter->setPen(theme.onSurface);
    painter->drawText(QRect(left, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
    // These 4 pixels are the same gap that sizeHint and textHeight count; the three have to change
    // together.
    y += titleMetrics.height() + 4;
    painter->setFont(subtitleFace);
    painter->setPen(theme.muted);
    for (const QString& text : lines) {
        painter->drawText(QRect(left, y, width, subtitleMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += subtitleMetrics.lineSpacing();
    }

    for (int action = 0; action < m_style.actions.size(); ++action) {
        const QRect button = actionRect(line, action);
        if (index == m_hoveredIndex && action == m_hoveredAction) {
            QColor hover = theme.onSurface;
            hover.setAlphaF(0.08f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            painter->drawEllipse(button);
        }
        painter->setFont(iconFont(20));
        painter->setPen(theme.muted);
        painter->drawText(button, Qt::AlignCenter, m_style.actions.at(action).icon);
    }
    painter->restore();
}

bool EntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    // An action fires when the left button is released over it. Returning true marks the event as
    // handled; releases elsewhere and other buttons go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int action = mouse->button() == Qt::LeftButton ? actionAt(option.rect, mouse->position().toPoint()) : -1;
        if (action >= 0) {
            emit actionTriggered(index.row(), action);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Takes the row under the mouse, or an invalid index to clear the highlight.
void EntryDelegate::hover(const QModelIndex& index, const QRect& lineRect, const QPoint& position)
{
    const int action = index.isValid() ? actionAt(lineRect, position) : -1;
    // Mouse moves arrive for nearly each pixel, so the repaint happens only when the row or the
    // button changes.
    if (index == m_hoveredIndex && action == m_hoveredAction)
        return;
    m_hoveredIndex = index;
    m_hoveredAction = action;
    if (m_view) {
        m_view->viewport()->setCursor(action >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The highlight may leave one row and enter another, so the whole viewport is repainted
        // instead of a single row.
        m_view->viewport()->update();
    }
}

bool EntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    const int action = index.isValid() ? actionAt(option.rect, event->pos()) : -1;
    if (event->type() == QEvent::ToolTip && action >= 0 && !m_style.actions.at(action).germanTooltip.isEmpty()) {
        QToolTip::showText(event->globalPos(), localizedText(m_style.actions.at(action).germanTooltip), view);
        return true;
    }
    // Away from a button, or over one without a tooltip text, a tooltip still showing from a
    // neighbouring button is taken down.
    QToolTip::hideText();
    return true;
}

// ---- View ----

EntryListView::EntryListView(EntryStyle style, QWidget* parent) : QListView(parent)
{
    // Both objects are children of the view and are deleted with it; setModel and setItemDelegate
    // do not take ownership themselves.
    m_model = new EntryListModel(this);
    m_delegate = new EntryDelegate(std::move(style), this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the rows out again when the view is resized, since their heights depend on how the
    // subtitles wrap.
    setResizeMode(QListView::Adjust);
    // Row heights differ with the number of subtitle lines, so the view must not take the first
    // row's size for the others.
    setUniformItemSizes(false);
    // Without tracking, move events arrive only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The key is copied at the click, so the queued call still names the clicked entry if the rows
    // have changed by the time it runs.
    connect(m_delegate, &EntryDelegate::actionTriggered, this, [this](int row, int action) {
        if (row < 0 || row >= m_model->rowCount())
            return;
        // Actions open dialogs and reload the list: they run after the view has finished with
        // the click that started them.
        QMetaObject::invokeMethod(this, [this, key = m_model->lines().at(row).key, action] { emit actionTriggered(key, action); },
                                  Qt::QueuedConnection);
    });
}

void EntryListView::mouseMoveEvent(QMouseEvent* event)
{
    // Over the empty area below the last row the index is invalid, which makes hover clear the
    // highlight and restore the arrow cursor.
    const QModelIndex index = indexAt(event->position().toPoint());
    m_delegate->hover(index, visualRect(index), event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

void EntryListView::leaveEvent(QEvent* event)
{
    // No more moves arrive once the mouse is outside, so the last highlight would stay without
    // this.
    m_delegate->hover({}, {}, {});
    QListView::leaveEvent(event);
}

} // namespace lorvane
