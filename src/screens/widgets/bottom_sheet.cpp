/*
 * Moves a dialog to the lower edge of its parent's window, and leaves it untouched without a
 * parent.
 */
#include "screens/widgets/bottom_sheet.h"

#include "app/dialogs.h"

namespace lorvane {

void placeAsBottomSheet(AppDialog& dialog)
{
    QWidget* window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!window)
        return;
    constexpr int margin = 24;
    dialog.adjustSize();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    // In a 400 px window a 480 px dialog shrinks to 352, unless its minimum width is larger.
    const int width = std::min(dialog.width(), std::max(dialog.minimumWidth(), area.width() - 2 * margin));
    dialog.resize(width, dialog.height());
    dialog.move(area.center().x() - width / 2, std::max(area.top(), area.bottom() - margin - dialog.height()));
}

} // namespace lorvane
