/*
 * Draws a checkable chip whose width depends on its state. sizeHint() makes room for the tick
 * while the chip is checked, every toggle makes the layout ask for the size again, and
 * paintEvent() steps through the same padding, tick and gap from the left.
 */
#include "screens/widgets/toggle_chip.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QPainter>

namespace lorvane {

namespace {

constexpr int chipHeight = 34;
constexpr int chipPadding = 14;
constexpr int tickSize = 18;
constexpr int tickGap = 6;

} // namespace

ToggleChip::ToggleChip(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The tick makes a checked chip wider.
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

QSize ToggleChip::sizeHint() const
{
    // A label 50 px wide needs 14 + 50 + 4 + 14 = 82 px unchecked and 24 px more, 106, when
    // checked.
    const int tick = isChecked() ? tickSize + tickGap : 0;
    // A little slack: the advance is rounded, and eliding must never cut a label that fits.
    return {chipPadding + tick + fontMetrics().horizontalAdvance(text()) + 4 + chipPadding, chipHeight};
}

void ToggleChip::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToggleChip::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToggleChip::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the 1 px outline falls on whole pixels and stays sharp.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = 8;
    QColor fill = isChecked() ? theme.tonal : QColor(Qt::transparent);
    // The veil is translucent, so the normal fill is painted first and the veil then goes over it,
    // together with the outline, in the shared drawing below.
    if (m_hovered || hasFocus()) {
        QColor veil = theme.onSurface;
        veil.setAlphaF(0.08f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, radius, radius);
        fill = veil;
    }
    painter.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(theme.outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, radius, radius);

    const QColor ink = isChecked() ? theme.onTonal : theme.onSurface;
    int left = chipPadding;
    if (isChecked()) {
        painter.setFont(iconFont(tickSize));
        painter.setPen(ink);
        // The icon font turns this word into the tick, which is why the label needs its own font
        // set again afterwards.
        painter.drawText(QRect(left, 0, tickSize, height()), Qt::AlignCenter, QStringLiteral("check"));
        left += tickSize + tickGap;
    }
    painter.setFont(font());
    painter.setPen(ink);
    // The text is elided to the width it is drawn in, so a chip squeezed below its size hint ends
    // in an ellipsis.
    painter.drawText(QRect(left, 0, width() - left - chipPadding, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - left - chipPadding));
}

} // namespace lorvane
