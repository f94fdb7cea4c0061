/*
 * Paints one search hit per row and turns a left click into openRequested. The view calls paint()
 * with a model index, and everything shown is read through the model's roles. OpensRole gates both
 * the hover or focus tint and the click, so a row that cannot be opened does not look clickable
 * either. A click spans two editorEvent() calls that share m_pressedIndex: the press stores the
 * row, the release compares it.
 */
#include "screens/people/search_hit_delegate.h"

#include "app/icons.h"
#include "app/theme.h"
#include "screens/widgets/delegate_metrics.h"
#include "screens/people/search_hit_model.h"

#include <QMouseEvent>
#include <QPainter>

namespace lorvane {

namespace {

constexpr int sidePadding = 18;
constexpr int iconCircle = 40;

// Notes may span lines; the entry shows them as one.
QString oneLine(QString text)
{
    // Characters are swapped one for one, so "\r\n" becomes two spaces.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

SearchHitDelegate::SearchHitDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize SearchHitDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height does not depend on the text, so paint() has to elide long lines instead of
    // wrapping them.
    return {320, rowHeight};
}

void SearchHitDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    const QRect rect = option.rect;
    const bool opens = index.data(SearchHitModel::OpensRole).toBool();
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The state flag alone is not enough: the widget itself must hold the focus, and a null
    // option.widget counts as unfocused.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && option.widget && option.widget->hasFocus();
    if (opens && (option.state.testFlag(QStyle::State_MouseOver) || focused)) {
        QColor tint = focused ? theme.primary : theme.onSurface;
        tint.setAlphaF(focused ? 0.12f : 0.05f);
        painter->fillRect(rect, tint);
    }
    // Each row but the first draws the line above itself, so none follows the last row. The 0.5
    // centres the 1-pixel pen on a pixel row, which keeps it sharp under antialiasing.
    if (index.row() > 0) {
        painter->setPen(QPen(theme.divider, 1));
        painter->drawLine(QPointF(rect.left() + sidePadding, rect.top() + 0.5), QPointF(rect.right() - sidePadding, rect.top() + 0.5));
    }

    const QRect circle(rect.left() + sidePadding, rect.center().y() - iconCircle / 2, iconCircle, iconCircle);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.tonal);
    painter->drawEllipse(circle);
    painter->setFont(iconFont(22));
    painter->setPen(theme.primary);
    painter->drawText(circle, Qt::AlignCenter, index.data(SearchHitModel::IconRole).toString());

    // QRect::right() is the last pixel inside, hence the + 1. From the row's left edge the text
    // starts at 18 + 40 + 16 = 74.
    const int left = circle.right() + 1 + 16;
    // A very narrow row would give a negative width; 0 is the floor.
    const int width = std::max(0, rect.right() - sidePadding - left);
    const QFont titleFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QFont detailFont = sizedFont(option.font, 13, QFont::Normal);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics detailMetrics(detailFont);
    const int top = rect.center().y() - (titleMetrics.height() + 3 + detailMetrics.height()) / 2;
    painter->setFont(titleFont);
    painter->setPen(theme.onSurface);
    painter->drawText(QRect(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(oneLine(index.data(SearchHitModel::TitleRole).toString()), Qt::ElideRight, width));
    painter->setFont(detailFont);
    painter->setPen(theme.muted);
    painter->drawText(QRect(left, top + titleMetrics.height() + 3, width, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(oneLine(index.data(SearchHitModel::DetailRole).toString()), Qt::ElideRight, width));
    painter->restore();
}

bool SearchHitDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // A persistent index follows its row when others are inserted or removed, and turns
        // invalid on a model reset, so a release after new hits arrived matches nothing.
        m_pressedIndex = index;
        return false;
    }
    const bool samePress = m_pressedIndex == index;
    m_pressedIndex = QPersistentModelIndex();
    if (!samePress || !index.data(SearchHitModel::OpensRole).toBool())
        return false;
    // Queued so that the view finishes handling the release before a slot changes the page or the
    // model. The row may be gone by then, hence the persistent index and the second check.
    const QPersistentModelIndex target(index);
    QMetaObject::invokeMethod(this, [this, target] {
        if (target.isValid())
            emit openRequested(target);
    }, Qt::QueuedConnection);
    return true;
}

} // namespace lorvane
