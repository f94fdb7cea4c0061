/*
 * Breaks a text into lines for painting: each paragraph is wrapped by QTextLayout, and the work
 * stops early once the line limit is reached.
 */
#include "screens/widgets/text_wrap.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace lorvane {

QStringList wrappedTextLines(const QFont& font, const QString& text, int width, int maxLines)
{
    QStringList lines;
    const QFontMetrics metrics(font);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs.at(p);
        // A blank line in the text is kept as an empty entry, so an empty text gives one empty
        // line.
        if (paragraph.isEmpty()) {
            lines.append(QString());
        } else {
            QTextLayout layout(paragraph, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                const qsizetype end = line.textStart() + line.textLength();
                const bool more = end < paragraph.size() || p + 1 < paragraphs.size();
                // True on the last line allowed while text remains: with maxLines 2, one line is
                // stored already and this is the second.
                if (maxLines > 0 && lines.size() + 1 == maxLines && more) {
                    // The ellipsis is added by hand because the rest may fit the width when only
                    // later paragraphs are dropped; elidedText() would then add none.
                    const QString rest = paragraph.mid(line.textStart()).simplified() + QStringLiteral(" \u2026");
                    lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
                    layout.endLayout();
                    return lines;
                }
                lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
            }
            layout.endLayout();
        }
        if (maxLines > 0 && lines.size() >= maxLines)
            break;
    }
    return lines;
}

} // namespace lorvane
