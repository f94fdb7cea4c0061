/*
 * Draws the tabs of a tab bar itself instead of leaving them to the style. tabSizeHint() reserves
 * text, padding and a trailing gap for each tab, and paintEvent() cuts that gap off again to get
 * the pill, so both must use the same constants and font.
 */
#include "screens/widgets/page_tab_bar.h"

#include "app/theme.h"

#include <QPainter>

namespace lorvane {

namespace {

constexpr int tabHeight = 40;
constexpr int tabPadding = 18;
constexpr int tabGap = 6;

} // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDocumentMode(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    setFont(bold);
}

QSize PageTabBar::tabSizeHint(int index) const
{
    // A text 60 px wide gives a tab of 60 + 36 + 6 = 102 px, of which the pill fills 96.
    return {fontMetrics().horizontalAdvance(tabText(index)) + 2 * tabPadding + tabGap, tabHeight};
}

void PageTabBar::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    for (int index = 0; index < count(); ++index) {
        const QRect pill = tabRect(index).adjusted(0, 2, -tabGap, -2);
        const bool current = index == currentIndex();
        // underMouse() is needed as well: the position alone would also match while another window
        // covers the bar.
        if (current || (underMouse() && pill.contains(mouse))) {
            QColor fill = current ? theme.primaryContainer : theme.onSurface;
            if (!current)
                fill.setAlphaF(0.07f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        }
        painter.setPen(current ? theme.onPrimaryContainer : theme.muted);
        painter.setFont(font());
        painter.drawText(pill, Qt::AlignCenter, tabText(index));
        if (hasFocus() && current) {
            painter.setPen(QPen(theme.inputFocus, 1.5));
            // Without this the focus ring would be filled with the pill's brush and cover the text
            // just drawn.
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), pill.height() / 2.0, pill.height() / 2.0);
        }
    }
}

} // namespace lorvane
