/*
 * Sizes and draws a chip. textFont, leadingGlyphWidth and the paddings feed both sizeHint and
 * paintEvent, so the two have to change together or the text gets cut off. The static compact
 * functions need no widget: TimelineDelegate measures and paints its tag chips with them, and
 * paintEvent takes the same path for a compact label without an icon. Changes that can alter the
 * width also call updateGeometry, while hovering just repaints.
 */
#include "screens/timeline/timeline_chip.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lorvane {

namespace {

constexpr int chipHeight = 32;
// TimelineDelegate keeps its own chipsHeight of 24 and a 12 pixel medium chipFont; they have to
// change together with the compact values here.
constexpr int compactHeight = 24;
constexpr int chipRadius = 8;
constexpr int compactPixelSize = 12;
constexpr int compactPadding = 9;
constexpr int glyphGap = 6;

// Family and style come from the given font; just size and weight are set.
QFont compactFont(QFont font)
{
    font.setPixelSize(compactPixelSize);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

TimelineChip::TimelineChip(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
{
    setCheckable(kind == Kind::Filter);
    setCursor(kind == Kind::Label ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(kind == Kind::Label ? Qt::NoFocus : Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The check mark of a selected filter chip makes it wider.
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

void TimelineChip::setIcon(const QString& ligature, int pixelSize, const QColor& color)
{
    m_icon = ligature;
    m_iconSize = pixelSize;
    m_iconColor = color;
    // sizeHint depends on the icon, so the layout has to ask again; update() alone would repaint
    // at the old width.
    updateGeometry();
    update();
}

void TimelineChip::setCompact(bool compact)
{
    m_compact = compact;
    updateGeometry();
    update();
}

QFont TimelineChip::textFont() const
{
    QFont font = this->font();
    if (m_compact)
        return compactFont(font);
    font.setWeight(QFont::Medium);
    return font;
}

// The check mark takes the place of the chip's own icon, so at most one glyph counts. The gap
// after it is included: 18 + 6 = 24 for the check mark, 0 when nothing stands before the text.
int TimelineChip::leadingGlyphWidth() const
{
    const bool check = m_kind == Kind::Filter && isChecked();
    if (check)
        return 18 + glyphGap;
    return m_icon.isEmpty() ? 0 : m_iconSize + glyphGap;
}

QSize TimelineChip::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    const int padding = m_compact ? compactPadding : 12;
    const int leading = leadingGlyphWidth();
    const int height = m_compact ? compactHeight : std::max(chipHeight, m_iconSize + 12);
    // A leading glyph shortens the left padding by 4. A plain chip is 12 + text + 12 + 1 wide, one
    // with an 18 pixel icon 8 + 24 + text + 12 + 1. In both cases paintEvent's text box comes out
    // 2 pixels wider than the text, so it is not elided at this size.
    return {(leading > 0 ? padding - 4 : padding) + leading + metrics.horizontalAdvance(text()) + padding + 1, height};
}

int TimelineChip::compactChipWidth(const QFontMetrics& metrics, const QString& text)
{
    // The same sum as sizeHint for a compact chip without a glyph: the text plus 19.
    return compactPadding + metrics.horizontalAdvance(text) + compactPadding + 1;
}

void TimelineChip::paintCompactChip(QPainter& painter, const QRect& rect, const QString& text)
{
    const ThemeColors& theme = currentTheme();
    // A delegate goes on drawing with this painter, so its font, pen and hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), chipRadius - 2, chipRadius - 2);
    QColor fill = theme.primary;
    fill.setAlphaF(theme.dark ? 0.16f : 0.10f);
    painter.fillPath(shape, fill);
    painter.setFont(compactFont(painter.font()));
    painter.setPen(theme.dark ? theme.onPrimaryContainer : theme.onTonal);
    const QRect textRect = rect.adjusted(compactPadding, 0, -compactPadding + 1, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    painter.restore();
}

void TimelineChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ThemeColors& theme = currentTheme();
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // Drawn by the same code as the chips on the cards, so both look alike. Other compact chips go
    // on below, with the smaller padding but the full corner radius.
    if (m_compact && m_kind == Kind::Label && m_icon.isEmpty()) {
        paintCompactChip(painter, rect(), text());
        return;
    }

    QPainterPath shape;
    shape.addRoundedRect(frame, chipRadius, chipRadius);
    const bool selected = m_kind == Kind::Filter && isChecked();
    QColor ink = theme.onSurface;
    if (selected) {
        painter.fillPath(shape, theme.tonal);
        ink = theme.onTonal;
    } else if (m_kind == Kind::Label) {
        painter.fillPath(shape, theme.input);
    } else {
        painter.setPen(QPen(hasFocus() ? theme.primary : theme.outline, 1));
        painter.drawPath(shape);
    }
    // Laid over the fill but under glyph and text, so it tints the chip without veiling the
    // writing. Pressing takes precedence over hovering.
    if (m_kind != Kind::Label && (m_hovered || isDown())) {
        QColor overlay = theme.onSurface;
        overlay.setAlphaF(isDown() ? 0.12f : 0.07f);
        painter.fillPath(shape, overlay);
    }

    const int padding = m_compact ? compactPadding : 12;
    // From here x has to advance just as leadingGlyphWidth counts, or the text box no longer
    // matches sizeHint.
    int x = leadingGlyphWidth() > 0 ? padding - 4 : padding;
    if (selected) {
        painter.setFont(iconFont(18));
        painter.setPen(ink);
        painter.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, QStringLiteral("check"));
        x += 18 + glyphGap;
    } else if (!m_icon.isEmpty()) {
        painter.setFont(iconFont(m_iconSize));
        painter.setPen(m_iconColor.isValid() ? m_iconColor : theme.primary);
        painter.drawText(QRect(x, 0, m_iconSize, height()), Qt::AlignCenter, m_icon);
        x += m_iconSize + glyphGap;
    }
    painter.setFont(textFont());
    painter.setPen(ink);
    const QRect textRect(x, 0, width() - x - padding + 1, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void TimelineChip::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TimelineChip::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace lorvane
