/*
 * Paints a combo box as a rounded field with an icon, elided text and an arrow glyph, while the
 * list, selection and popup stay with QComboBox. The size hints and the painting share the
 * constants below, so a change to one of them moves both the room asked for and the room the text
 * gets. Colours are read from the current theme at each paint and are not stored.
 */
#include "screens/widgets/choice_box.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QPainter>

namespace lorvane {

namespace {

constexpr int sidePadding = 14;
constexpr int arrowWidth = 24;
constexpr int glyphSize = 16;
constexpr int fieldHeight = 42;

} // namespace

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(glyphSize, glyphSize));
}

QSize ChoiceBox::sizeHint() const
{
    // Long lists (thousands of persons) are sized by a number of characters, not by measuring
    // every entry.
    int widest = 0;
    // Under this policy the width is minimumContentsLength times the width of an "x", so entries
    // wider than that are elided when painted.
    if (sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon) {
        widest = fontMetrics().horizontalAdvance(QLatin1Char('x')) * minimumContentsLength();
    } else {
        for (int index = 0; index < count(); ++index)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
    }
    // Only the first entry decides whether icon room is reserved. With a widest text of 100 the
    // hint is 28 + 100 + 24 + 8 = 160, or 184 with icons.
    const bool icons = count() > 0 && !itemIcon(0).isNull();
    return {2 * sidePadding + widest + arrowWidth + 8 + (icons ? glyphSize + 8 : 0), fieldHeight};
}

QSize ChoiceBox::minimumSizeHint() const
{
    return {2 * sidePadding + arrowWidth + 60, fieldHeight};
}

void ChoiceBox::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The half-pixel inset puts the one-pixel focus outline on pixel centres, inside the widget.
    const QRectF field = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(hasFocus() ? QPen(theme.inputFocus, 1) : Qt::NoPen);
    painter.setBrush(theme.input);
    painter.drawRoundedRect(field, 14, 14);

    int left = sidePadding;
    const QIcon icon = itemIcon(currentIndex());
    if (!icon.isNull()) {
        icon.paint(&painter, QRect(left, (height() - glyphSize) / 2, glyphSize, glyphSize), Qt::AlignCenter,
                   isEnabled() ? QIcon::Normal : QIcon::Disabled);
        left += glyphSize + 8;
    }
    QColor ink = theme.onSurface;
    if (!isEnabled())
        ink.setAlphaF(0.38f);
    painter.setPen(ink);
    painter.setFont(font());
    // At the hinted width of 160 without an icon this leaves 160 - 14 - 14 - 24 = 108, the widest
    // text plus 8 spare. The maximum keeps a very narrow field from getting a negative width.
    const int textWidth = std::max(0, width() - left - sidePadding - arrowWidth);
    painter.drawText(QRect(left, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, textWidth));
    painter.setPen(theme.muted);
    painter.setFont(iconFont(arrowWidth));
    painter.drawText(QRect(width() - sidePadding / 2 - arrowWidth - 4, 0, arrowWidth, height()), Qt::AlignCenter,
                     QStringLiteral("expand_more"));
}

} // namespace lorvane
