/*
 * Places child items in left-to-right rows that wrap at the available width. One routine,
 * arrange(), serves both the height query, which only measures, and setGeometry(), which also
 * moves the items, so both agree on where the rows break. The layout owns the items it receives
 * until takeAt() hands them back.
 */
#include "screens/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace lorvane {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontalSpacing(horizontalSpacing), m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items only; the widgets in them stay with their parent widget, unlike in
// clear().
FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::clear()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void FlowLayout::setEvenColumns(int minimumItemWidth)
{
    m_evenMinimum = minimumItemWidth;
    invalidate();
}

QSize FlowLayout::minimumSize() const
{
    QSize size(m_evenMinimum, 0);
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        // Empty items, such as hidden widgets, take no place: they leave no gap and do not count
        // as a column.
        if (!item->isEmpty())
            shown.append(item);
    }
    int columns = 0;
    int evenWidth = 0;
    if (m_evenMinimum > 0 && !shown.isEmpty()) {
        // One spacing is added to the width because the last column has none after it. With 500
        // px, a minimum of 150 and a spacing of 8, 508 / 158 gives 3 columns of (500 - 16) / 3 =
        // 161 px. Two items would get 2 columns of 246 px.
        columns = int(std::clamp<qsizetype>((area.width() + m_horizontalSpacing) / (m_evenMinimum + m_horizontalSpacing), 1,
                                            shown.size()));
        evenWidth = (area.width() - (columns - 1) * m_horizontalSpacing) / columns;
    }

    // Rows first, then their items: items are centred in their row's height, or fill it with
    // even columns.
    QList<std::pair<QLayoutItem*, QRect>> row;
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    // Runs once a row is complete, since the row's height is only known then.
    const auto placeRow = [&] {
        for (auto& [item, geometry] : row) {
            if (evenWidth > 0)
                geometry.setHeight(rowHeight);
            else
                geometry.translate(0, (rowHeight - geometry.height()) / 2);
            item->setGeometry(geometry);
        }
        row.clear();
    };
    for (QLayoutItem* item : std::as_const(shown)) {
        QSize size = item->sizeHint();
        if (evenWidth > 0) {
            size.setWidth(evenWidth);
            if (item->hasHeightForWidth())
                size.setHeight(item->heightForWidth(evenWidth));
        }
        // The check on x keeps an item that is wider than the whole area in its row instead of
        // opening an empty one. QRect::right() is the last pixel inside, hence the + 1.
        const bool full = evenWidth > 0 ? row.size() == columns : x > area.x() && x + size.width() > area.right() + 1;
        if (full) {
            if (apply)
                placeRow();
            row.clear();
            x = area.x();
            y += rowHeight + m_verticalSpacing;
            rowHeight = 0;
        }
        row.append({item, QRect(QPoint(x, y), size)});
        x += size.width() + m_horizontalSpacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The loop places a row only when the next one starts, so the last row is still waiting here.
    if (apply)
        placeRow();
    const QMargins margins = contentsMargins();
    return y + rowHeight - rect.y() + margins.bottom();
}

} // namespace lorvane
