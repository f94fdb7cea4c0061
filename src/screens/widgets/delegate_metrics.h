#pragma once

#include <QAbstractItemView>
#include <QFont>
#include <QStyleOptionViewItem>

namespace lorvane {

// The font at a pixel size and weight: the painted rows of the list delegates.
inline QFont sizedFont(QFont font, int pixels, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The width a delegate paints its rows in: the view's viewport less the room kept free for the
// scroll bar, so rows do not change their layout when it appears.
inline int paintedRowWidth(const QStyleOptionViewItem& option, int scrollBarRoom)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width() - scrollBarRoom;
    return option.rect.width() - scrollBarRoom;
}

} // namespace lorvane
