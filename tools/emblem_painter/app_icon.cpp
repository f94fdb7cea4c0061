// The program icon: a glowing heart around the letter L on the dark circle of the start screen.

#include "art_kit.h"
#include "emblem_art.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace lorvane::art {

// Paints from back to front, so the order of the blocks matters. The painter's pen and brush are
// changed and not put back.
void drawAppIcon(QPainter& p)
{
    const QColor pink(0xFF, 0x5B, 0xA7);
    const QColor violet(0xB5, 0x8C, 0xFF);
    const QColor night(0x18, 0x14, 0x2A);

    QRadialGradient ground(QPointF(236, 200), 300);
    ground.setColorAt(0, mix(night, violet, 0.16));
    ground.setColorAt(0.7, night);
    ground.setColorAt(1, mix(night, QColor(0x25, 0x13, 0x2D), 0.8));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(canvasCentre, 246, 246);
    glowDisc(p, QPointF(256, 270), 220, pink, 0.35);

    QLinearGradient rim(QPointF(40, 40), QPointF(472, 472));
    rim.setColorAt(0, violet);
    rim.setColorAt(1, pink);
    // The stroke is centred on radius 238 and reaches from 234 to 242, just inside the edge of the
    // ground at 246.
    p.strokePath(circlePath(canvasCentre, 238), QPen(QBrush(rim), 8));

    // At width 330 the heart spans x 91 to 421 and y 121.5 to 408.6.
    const QPainterPath heart = heartPath(QPointF(256, 270), 330);
    QLinearGradient tube(QPointF(110, 120), QPointF(400, 420));
    tube.setColorAt(0, violet);
    tube.setColorAt(1, pink);
    // The blurred halo goes first. The coloured tube covers its middle, and the thin white line on
    // top makes the tube look lit.
    blurredPath(p, heart, withAlpha(pink, 0.95), 26, 34);
    p.strokePath(heart, QPen(QBrush(tube), 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(heart, QPen(withAlpha(QColor(255, 255, 255), 0.7), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The letter L, drawn as one bold stroke.
    QPainterPath letter(QPointF(220, 176));
    letter.lineTo(QPointF(220, 326));
    letter.lineTo(QPointF(306, 326));
    QPainterPathStroker stroker;
    stroker.setWidth(44);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Turning the stroke into an outline lets one gradient and one blur work on the whole letter.
    // simplified() merges the parts that overlap at the corner.
    const QPainterPath l = stroker.createStroke(letter).simplified();
    QLinearGradient ink(QPointF(200, 160), QPointF(320, 350));
    ink.setColorAt(0, QColor(255, 255, 255));
    ink.setColorAt(1, mix(violet, QColor(255, 255, 255), 0.35));
    blurredPath(p, l, withAlpha(violet, 0.8), 16);
    p.fillPath(l, ink);

    sparkle(p, QPointF(372, 142), 34, violet);
    sparkle(p, QPointF(146, 372), 16, pink, 0.9);
}

} // namespace lorvane::art
