/*
 * Lays pictures out on one image, eight 220 × 250 tiles to a row, moving tile by tile in entry
 * order. Within a tile the positions depend on one another from top to bottom: the chips start
 * below the large picture and the caption starts below the chips, so a change of one size shifts
 * what follows.
 */
#include "contact_sheet.h"

#include <QFont>
#include <QPainter>

namespace lorvane::art {

QImage contactSheet(const QList<SheetEntry>& entries)
{
    constexpr int columns = 8;
    constexpr int tileWidth = 220;
    constexpr int tileHeight = 250;
    constexpr int large = 150;
    constexpr int small = 30;
    // Rounds up, so 16 entries give 2 rows and 17 give 3.
    const int rows = int((entries.size() + columns - 1) / columns);

    QImage sheet(columns * tileWidth, rows * tileHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x10, 0x10, 0x16));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);

    for (int i = 0; i < entries.size(); ++i) {
        const QRect tile((i % columns) * tileWidth, (i / columns) * tileHeight, tileWidth, tileHeight);
        const QRect card = tile.adjusted(6, 6, -6, -6);
        painter.setPen(QColor(0x5F, 0x75, 0xFF, 0x33));
        painter.setBrush(QColor(0x1A, 0x1B, 0x2A));
        painter.drawRoundedRect(card, 14, 14);

        const QImage& picture = entries[i].picture;
        const QRect largeRect(card.center().x() - large / 2, card.top() + 8, large, large);
        painter.drawImage(largeRect, picture.scaled(large, large, Qt::KeepAspectRatio, Qt::SmoothTransformation));

        const QImage icon = picture.scaled(small, small, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const int iconTop = largeRect.bottom() + 8;
        // The chips are 38 pixels square, which leaves a 4-pixel margin around the icon drawn at
        // offset 4/4.
        const QRect darkChip(card.center().x() - small - 10, iconTop, small + 8, small + 8);
        const QRect lightChip(card.center().x() + 2, iconTop, small + 8, small + 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x10, 0x10, 0x16));
        painter.drawRoundedRect(darkChip, 6, 6);
        painter.setBrush(QColor(0xF6, 0xF2, 0xFA));
        painter.drawRoundedRect(lightChip, 6, 6);
        painter.drawImage(darkChip.topLeft() + QPoint(4, 4), icon);
        painter.drawImage(lightChip.topLeft() + QPoint(4, 4), icon);

        painter.setPen(QColor(0xEE, 0xEA, 0xF6));
        // The caption gets what is left of the card, 31 pixels of height with the present sizes.
        const QRect captionRect(card.left() + 4, darkChip.bottom() + 4, card.width() - 8, card.bottom() - darkChip.bottom() - 4);
        painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, entries[i].caption);
    }
    return sheet;
}

} // namespace lorvane::art
