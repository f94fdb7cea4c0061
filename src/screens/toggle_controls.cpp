/*
 * Paints two checkable buttons, a labelled chip and a sliding switch, in the current theme's
 * colours. Clicking, keyboard use and the checked state come from QAbstractButton; the code here
 * adds the look and, for the chip, a size that depends on the state. Colours are fetched at each
 * paint, so a repaint is enough to pick up another theme.
 */
#include "screens/toggle_controls.h"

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

// A label 50 pixels wide gives 14 + 50 + 4 + 14 = 82 unchecked, and 24 more for tick and gap, 106,
// when checked.
QSize ToggleChip::sizeHint() const
{
    const int tick = isChecked() ? tickSize + tickGap : 0;
    // A little slack: the advance is rounded, and eliding must never cut a label that fits.
    return {chipPadding + tick + fontMetrics().horizontalAdvance(text()) + 4 + chipPadding, chipHeight};
}

void ToggleChip::enterEvent(QEnterEvent* event)
{
    // Hovering is not part of the button's own state here, so the flag needs its own repaint.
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
    // The half pixel inset puts the middle of the one pixel outline on pixel centres and keeps it
    // inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = 8;
    QColor fill = isChecked() ? theme.tonal : QColor(Qt::transparent);
    // The base fill is painted first and the faint veil takes its place for the second pass. With
    // the veil alone, a checked chip would lose its tone while hovered or focused.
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
        painter.drawText(QRect(left, 0, tickSize, height()), Qt::AlignCenter, QStringLiteral("check"));
        left += tickSize + tickGap;
    }
    // The tick left the icon font set, and an unchecked chip still has the outline pen, so both
    // font and pen are set again for the label.
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRect(left, 0, width() - left - chipPadding, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - left - chipPadding));
}

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track keeps its size and is centred in the widget. In one of 60 by 40 it starts at (4,
    // 4) and, after the inset for the outline, spans 5 to 55 and 5 to 35.
    const QRectF track = QRectF(0, 0, 52, 32).translated((width() - 52) / 2.0, (height() - 32) / 2.0).adjusted(1, 1, -1, -1);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primary);
    } else {
        painter.setPen(QPen(theme.outline, 2));
        painter.setBrush(theme.input);
    }
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    if (hasFocus()) {
        QColor ring = theme.primary;
        ring.setAlphaF(0.35f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2 + 1, track.height() / 2 + 1);
    }
    const qreal diameter = isChecked() ? 22 : 16;
    // For a track from 1 to 51 the checked knob is centred at 36 and ends at 47, 4 from the edge;
    // the unchecked one is centred at 17 and starts at 9.
    const qreal centreX = isChecked() ? track.right() - 4 - 11 : track.left() + 4 + 12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? theme.onPrimary : theme.outline);
    painter.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);
}

} // namespace lorvane
