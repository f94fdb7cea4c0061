/*
 * Wraps plain text with QTextLayout and draws at most a set number of lines, the last one cut with
 * an ellipsis. The height calculation and the painting both go through lines(), so the height
 * asked for matches what is drawn at the same width and font. Nothing is cached: a change of text
 * or line limit has to call updateGeometry() as well as update(), while a colour change needs only
 * a repaint.
 */
#include "screens/widgets/clamped_label.h"

#include "app/theme.h"

#include <QPainter>
#include <QTextLayout>

namespace lorvane {

ClampedLabel::ClampedLabel(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ClampedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void ClampedLabel::setMaximumLines(int lines)
{
    // The limit stays at one or more because lines() stops when the result holds limit - 1
    // entries; with a limit of 0 that count would be -1 and never match.
    m_maximumLines = std::max(1, lines);
    updateGeometry();
    update();
}

void ClampedLabel::setMuted(bool muted)
{
    m_muted = muted;
    update();
}

QStringList ClampedLabel::lines(int width) const
{
    QStringList result;
    if (m_text.isEmpty() || width <= 0)
        return result;
    // Paragraph breaks count as line breaks; each paragraph wraps on its own.
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(font());
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs.at(p), font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // With a limit of 2, the first wrapped line is stored below and the second one enters
            // here with one entry in the result.
            if (result.size() == m_maximumLines - 1) {
                // The last line allowed takes the rest of the text, cut with an ellipsis.
                QString rest = paragraphs.at(p).mid(line.textStart());
                // Later paragraphs would vanish unnoticed if the rest of this one fits the width,
                // so the ellipsis is added by hand before eliding.
                const bool more = p + 1 < paragraphs.size();
                if (more)
                    rest += QStringLiteral(" …");
                result.append(metrics.elidedText(rest.simplified(), Qt::ElideRight, width));
                layout.endLayout();
                return result;
            }
            result.append(paragraphs.at(p).mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return result;
}

int ClampedLabel::heightForWidth(int width) const
{
    // Empty text still takes the height of one line, so the label does not collapse in its layout.
    const qsizetype count = std::max<qsizetype>(1, lines(width).size());
    return static_cast<int>(count) * fontMetrics().lineSpacing();
}

QSize ClampedLabel::sizeHint() const
{
    // The hint asks for the text on one line, but for no more than 480 pixels; longer text gets
    // its height from wrapping at 480.
    const int width = std::min(fontMetrics().horizontalAdvance(m_text) + 2, 480);
    return {width, heightForWidth(width)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    return {40, fontMetrics().lineSpacing()};
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_muted ? currentTheme().muted : currentTheme().onSurface);
    painter.setFont(font());
    const int spacing = fontMetrics().lineSpacing();
    int y = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QRect(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += spacing;
    }
}

} // namespace lorvane
