#pragma once

#include <QColor>
#include <QList>
#include <QPainter>

// The motifs of the emblem pictures and the program icon, each drawn on the 512 × 512 canvas.
namespace lorvane::art {

using Drawing = void (*)(QPainter& painter, const QColor& colour);

struct NamedDrawing {
    const char* emblemId;
    Drawing draw;
};

QList<NamedDrawing> basicEmblems();
QList<NamedDrawing> premiumEmblems();
QList<NamedDrawing> legendaryEmblems();

void drawAppIcon(QPainter& painter);

} // namespace lorvane::art
