/*
 * Lays out child items in rows that wrap at the available width. arrange() does the work for both
 * measuring and placing: heightForWidth() runs it without applying anything, setGeometry() runs it
 * with the real rectangle, so the reported height and the placement follow the same rules. Items
 * that report themselves empty, such as hidden widgets, take no space. The layout owns its items
 * until takeAt() hands one to the caller, and the destructor deletes what is left.
 */
#include "screens/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace lorvane {

FlowLayout::FlowLayout(int gap, QWidget* parent) : QLayout(parent), m_gap(gap)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setEvenColumns(int minimumItemWidth)
{
    m_evenMinimum = minimumItemWidth;
    invalidate();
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

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item; the height then comes from heightForWidth.
    QSize size(m_evenMinimum, 0);
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    }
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
        if (!item->isEmpty())
            shown.append(item);
    }
    int columns = 0;
    int evenWidth = 0;
    if (m_evenMinimum > 0 && !shown.isEmpty()) {
        // n columns need n * minimum + (n - 1) * gap, hence the gap added on both sides of the
        // division. With width 620, gap 12 and minimum 200, 632 / 212 gives 2 columns of (620 -
        // 12) / 2 = 304. The clamp keeps one column in a narrow area and avoids more columns than
        // items.
        columns = int(std::clamp<qsizetype>((area.width() + m_gap) / (m_evenMinimum + m_gap), 1, shown.size()));
        evenWidth = (area.width() - (columns - 1) * m_gap) / columns;
    }

    // Rows first, then their items: with even columns every item of a row takes the row's height.
    struct Placed {
        QLayoutItem* item;
        QRect geometry;
    };
    QList<Placed> row;
    int y = area.y();
    int x = area.x();
    int rowHeight = 0;
    // Geometries wait in the row until its final height is known, since a later item can still
    // raise it.
    const auto finishRow = [&] {
        if (apply) {
            for (Placed& placed : row) {
                if (evenWidth > 0)
                    placed.geometry.setHeight(rowHeight);
                placed.item->setGeometry(placed.geometry);
            }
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
        // The first item of a row never wraps, even if it is too wide. QRect::right() is left +
        // width - 1, hence the + 1.
        const bool full = evenWidth > 0 ? row.size() == columns : x > area.x() && x + size.width() > area.right() + 1;
        if (full) {
            finishRow();
            x = area.x();
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        row.append({item, QRect(QPoint(x, y), size)});
        x += size.width() + m_gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    finishRow();
    const QMargins margins = contentsMargins();
    return y + rowHeight - rect.y() + margins.bottom();
}

} // namespace lorvane
