/*
 * Draws a check box in the theme's colours, with the box at the left and the label beside it,
 * while state and clicks remain those of QCheckBox.
 */
#include "screens/widgets/check_box.h"

#include "app/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lorvane {

namespace {

constexpr int boxSize = 20;
constexpr int gap = 12;

} // namespace

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize CheckBox::sizeHint() const
{
    // A font height of 17 gives max(28, 25) = 28, which leaves 4 px above and below the box for
    // the focus ring.
    return {boxSize + gap + fontMetrics().horizontalAdvance(text()) + 4, std::max(boxSize + 8, fontMetrics().height() + 8)};
}

void CheckBox::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF box(1, (height() - boxSize) / 2.0, boxSize, boxSize);
    QColor accent = theme.primary;
    QColor ink = theme.onSurface;
    // Changes local copies, so the theme's own colours stay as they are.
    if (!isEnabled()) {
        accent.setAlphaF(0.38f);
        ink.setAlphaF(0.38f);
    }
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(box, 5, 5);
        QPainterPath tick;
        tick.moveTo(box.left() + 5, box.center().y() + 0.5);
        tick.lineTo(box.left() + 8.5, box.bottom() - 5.5);
        tick.lineTo(box.right() - 4.5, box.top() + 6);
        painter.setPen(QPen(theme.onPrimary, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        // The 2 px pen is centred on its path, so insetting by 1 px keeps the outline within the
        // box.
        painter.setPen(QPen(hasFocus() ? theme.inputFocus : theme.outline, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
    }
    // The checked box has no outline to recolour, so focus gets a ring of its own.
    if (hasFocus() && isChecked()) {
        painter.setPen(QPen(theme.inputFocus, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 6, 6);
    }
    painter.setPen(ink);
    painter.drawText(QRect(boxSize + gap, 0, width() - boxSize - gap, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace lorvane
