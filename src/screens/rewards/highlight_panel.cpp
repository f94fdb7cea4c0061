/*
 * Draws a gradient panel with up to three wrapped texts and a big faint icon, and reports a height
 * that fits them. layoutFor() is the single source of the text rectangles: the size hints and
 * heightForWidth() use its height, and paintEvent() draws into its rectangles, so measuring and
 * painting agree for the same width. A change to a font or gap belongs there or in the font
 * helpers, which both sides share.
 */
#include "screens/rewards/highlight_panel.h"

#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace lorvane {

namespace {

constexpr int padding = 24;
constexpr int iconSize = 96;
constexpr int noteGap = 12;
const QColor violet(0xFF7C4DFFu);
const QColor blue(0xFF2F6BFFu);

QFont headlineFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(34);
    font.setWeight(QFont::Bold);
    return font;
}

QFont noteFont(const QFont& base)
{
    QFont font = base;
    // pixelSize() is -1 for a font sized in points, and then 13 is used. Otherwise the note is one
    // pixel smaller than the base but not below 11: 14 gives 13, 11 stays 11.
    font.setPixelSize(std::max(11, base.pixelSize() > 0 ? base.pixelSize() - 1 : 13));
    return font;
}

} // namespace

struct HighlightPanel::Lines {
    QRect headline;
    QRect detail;
    QRect note;
    int height = 0;
};

HighlightPanel::HighlightPanel(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void HighlightPanel::setTexts(const QString& headline, const QString& detail, const QString& note)
{
    m_headline = headline;
    m_detail = detail;
    m_note = note;
    // New texts can wrap to another height, so the parent layout has to ask for the size again.
    updateGeometry();
    update();
}

// Text width by example: 560 px gives 560 - 48 - 96 = 416, while 240 px gives 192 because nothing
// is kept free for the icon.
HighlightPanel::Lines HighlightPanel::layoutFor(int width) const
{
    // The texts leave the icon's corner free on wide panels and run beneath it on narrow ones.
    const int textWidth = std::max(80, width - 2 * padding - (width > 520 ? iconSize : 0));
    const auto block = [textWidth](const QFont& font, const QString& text, int top) {
        // An empty text keeps a rectangle of height 0, whose bottom() is top - 1, so the sums
        // below still work.
        if (text.isEmpty())
            return QRect(padding, top, textWidth, 0);
        const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text);
        return QRect(padding, top, textWidth, bounds.height());
    };
    Lines lines;
    lines.headline = block(headlineFont(font()), m_headline, padding);
    // bottom() is the last row inside the rectangle, so + 5 leaves 4 free rows.
    lines.detail = block(font(), m_detail, lines.headline.bottom() + 5);
    lines.note = block(noteFont(font()), m_note, lines.detail.bottom() + 1 + (m_note.isEmpty() ? 0 : noteGap));
    // The panel is at least 96 + 48 - 24 = 120 px high, even with short texts.
    lines.height = std::max(lines.note.bottom() + 1 + padding, iconSize + 2 * padding - 24);
    return lines;
}

int HighlightPanel::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

QSize HighlightPanel::sizeHint() const
{
    return {560, heightForWidth(560)};
}

QSize HighlightPanel::minimumSizeHint() const
{
    return {240, heightForWidth(240)};
}

void HighlightPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, violet);
    gradient.setColorAt(1, blue);
    QPainterPath outline;
    outline.addRoundedRect(box, 20, 20);
    painter.fillPath(outline, gradient);

    // The icon's box reaches 6 px past the right edge and, at a height of 120, 8 px past the top
    // and bottom. The clip cuts it off at the rounded outline.
    painter.setClipPath(outline);
    painter.setPen(QColor(255, 255, 255, 46));
    painter.setFont(iconFont(iconSize + 40));
    painter.drawText(QRect(width() - iconSize - 34, (height() - iconSize - 40) / 2, iconSize + 40, iconSize + 40),
                     Qt::AlignCenter, m_icon);
    painter.setClipping(false);

    const Lines lines = layoutFor(width());
    painter.setPen(Qt::white);
    painter.setFont(headlineFont(font()));
    painter.drawText(lines.headline, Qt::TextWordWrap, m_headline);
    painter.setFont(font());
    painter.setPen(QColor(255, 255, 255, 235));
    painter.drawText(lines.detail, Qt::TextWordWrap, m_detail);
    painter.setFont(noteFont(font()));
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(lines.note, Qt::TextWordWrap, m_note);
}

} // namespace lorvane
