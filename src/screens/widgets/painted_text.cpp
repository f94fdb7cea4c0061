/*
 * Shows one wrapped text in a given colour and reports the height it needs at a given width.
 * Measuring and painting use the same alignment and word wrap, so a change to one must be made in
 * the other.
 */
#include "screens/widgets/painted_text.h"

#include "app/theme.h"

#include <QApplication>
#include <QPainter>

namespace lorvane {

PaintedText::PaintedText(const QColor& color, const QFont& font, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), m_color(color), m_alignment(alignment)
{
    setFont(font);
    // Not Fixed: a fixed height would hold the text to the lines of its size hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void PaintedText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void PaintedText::setReadableOnLight(bool readable)
{
    m_readableOnLight = readable;
    update();
}

int PaintedText::heightForWidth(int width) const
{
    if (m_text.isEmpty())
        return 0;
    // The rectangle is far taller than a text needs, so only the width limits the wrapping.
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), 100000), int(m_alignment) | Qt::TextWordWrap, m_text).height();
}

QSize PaintedText::sizeHint() const
{
    // A text 300 px wide asks for 302 px; one of 900 px asks for 480 and wraps.
    const int width = std::min(fontMetrics().horizontalAdvance(m_text) + 2, 480);
    return {width, heightForWidth(width)};
}

void PaintedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = m_color;
    // Hue, saturation and alpha stay; only the lightness drops, for example from 0.70 to 0.40,
    // while 0.30 is left alone.
    if (m_readableOnLight && !currentTheme().dark && color.lightnessF() > 0.45f)
        color = QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), 0.40f, color.alphaF());
    painter.setPen(color);
    painter.drawText(rect(), int(m_alignment) | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

QFont boldFont(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace lorvane
