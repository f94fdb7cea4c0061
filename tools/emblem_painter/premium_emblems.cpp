// The sixteen premium emblems: each motif on a medallion with a coloured metal rim.

#include "art_kit.h"
#include "emblem_art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace lorvane::art {

namespace {

const QColor white(255, 255, 255);
const QColor leafGreen(0x3C, 0xB5, 0x7E);

// A flute of sparkling wine standing on its foot at base, tilted by degrees.
void champagneFlute(QPainter& p, QPointF base, qreal degrees, const QColor& wine)
{
    // All shapes below use the glass's own coordinates: the foot is at the origin and the rim at y
    // = -300, because y grows downwards. Translating before rotating makes the glass tilt about
    // its foot.
    p.save();
    p.translate(base);
    p.rotate(degrees);
    QPainterPath bowl(QPointF(-34, -300));
    bowl.lineTo(QPointF(34, -300));
    bowl.cubicTo(QPointF(36, -220), QPointF(30, -170), QPointF(6, -150));
    bowl.lineTo(QPointF(-6, -150));
    bowl.cubicTo(QPointF(-30, -170), QPointF(-36, -220), QPointF(-34, -300));
    bowl.closeSubpath();
    // The wine is the bowl cut by a rectangle from y = -262 down to -122. The rectangle ends below
    // the bowl's bottom at -150, so the bowl's own curve shapes the lower edge and only the
    // surface is straight.
    QPainterPath liquid = bowl.intersected([] {
        QPainterPath below;
        below.addRect(QRectF(-60, -262, 120, 140));
        return below;
    }());
    QLinearGradient fizz(QPointF(0, -262), QPointF(0, -150));
    fizz.setColorAt(0, shade(wine, 0.45));
    fizz.setColorAt(1, shade(wine, -0.2));
    p.fillPath(bowl, withAlpha(white, 0.16));
    p.fillPath(liquid, fizz);
    // The modulo scatters the bubbles without a random source, so each run paints the same
    // picture. For i = 0, 1, 2 the x values are -16, -11, -6 and the radii 2.5, 3.5, 4.5; the
    // highest bubble is at y = -248, still under the surface at -262.
    for (int i = 0; i < 7; ++i)
        p.fillPath(circlePath(QPointF(-16 + (i * 37) % 32, -170 - i * 13), 2.5 + (i % 3)), withAlpha(white, 0.85));
    QPainterPath stem;
    // The stem starts at -152, two units above the bowl's bottom, so no gap shows between them.
    stem.addRoundedRect(QRectF(-5, -152, 10, 140), 4, 4);
    stem.addEllipse(QPointF(0, -8), 42, 10);
    p.fillPath(stem, withAlpha(white, 0.55));
    p.strokePath(bowl, QPen(withAlpha(white, 0.95), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(stem, QPen(withAlpha(white, 0.8), 3));
    p.setPen(QPen(withAlpha(white, 0.7), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-22, -280), QPointF(-20, -200));
    p.restore();
}

// As in the other motifs here, the medallion goes down first and everything after it is painted on
// top, so the order of the calls is the stacking order.
void velvetRose(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    QPainterPath stem(QPointF(256, 300));
    stem.cubicTo(QPointF(240, 350), QPointF(276, 390), QPointF(254, 440));
    p.strokePath(stem, QPen(shade(leafGreen, -0.3), 12, Qt::SolidLine, Qt::RoundCap));
    glossyFill(p, leafPath(QPointF(256, 372), 200, 96, 46), leafGreen, 4);
    glossyFill(p, leafPath(QPointF(258, 400), -20, 90, 42), leafGreen, 4);

    // Centre of the bloom. Petals, cup, heart and spiral are all offsets from it, so the whole
    // flower moves with this one point.
    const QPointF c(256, 214);
    const QColor velvet = colour;
    // Back petals, then the cup, then the spiral of the heart.
    QPainterPath back;
    back.addEllipse(c + QPointF(-70, -14), 62, 70);
    back.addEllipse(c + QPointF(70, -14), 62, 70);
    back.addEllipse(c + QPointF(0, -46), 76, 62);
    back = back.simplified();
    dropShadow(p, back, 10, 0.5);
    glossyFill(p, back, shade(velvet, -0.25), 5);
    // The cup is only built here. It is filled further down, after the heart and the spiral.
    QPainterPath cup(c + QPointF(-112, -10));
    cup.cubicTo(c + QPointF(-110, 70), c + QPointF(-50, 110), c + QPointF(0, 110));
    cup.cubicTo(c + QPointF(50, 110), c + QPointF(110, 70), c + QPointF(112, -10));
    cup.cubicTo(c + QPointF(80, 20), c + QPointF(40, 10), c + QPointF(0, 30));
    cup.cubicTo(c + QPointF(-40, 10), c + QPointF(-80, 20), c + QPointF(-112, -10));
    cup.closeSubpath();
    QPainterPath heart;
    heart.addEllipse(c + QPointF(0, -6), 64, 46);
    glossyFill(p, heart, shade(velvet, -0.1), 4);
    QPainterPath spiral;
    // The angle runs from 200 to 820 degrees, about 1.7 turns, while the radius grows from 8 to
    // 54. The 0.68 flattens the spiral and the -6 centres it on the heart ellipse; at most 54 wide
    // and about 37 high, it stays within that ellipse's radii of 64 and 46.
    for (int i = 0; i <= 90; ++i) {
        const qreal t = i / 90.0;
        const qreal a = qDegreesToRadians(200 + t * 620);
        const qreal r = 8 + t * 46;
        const QPointF point = c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.68 - 6);
        if (i == 0)
            spiral.moveTo(point);
        else
            spiral.lineTo(point);
    }
    // A dark line with a thinner light copy shifted up and to the right makes the spiral look like
    // the edge of a folded petal.
    p.strokePath(spiral, QPen(shade(velvet, -0.65), 5, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(spiral.translated(2, -3), QPen(withAlpha(shade(velvet, 0.45), 0.7), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Filled after the heart and spiral so that the cup's front edge covers the bottom of the
    // heart and the bloom seems to sit inside it.
    glossyFill(p, cup, velvet, 5);
    QPainterPath fold(c + QPointF(-70, 40));
    fold.cubicTo(c + QPointF(-40, 80), c + QPointF(20, 90), c + QPointF(60, 50));
    p.strokePath(fold, QPen(withAlpha(shade(velvet, -0.55), 0.8), 4, Qt::SolidLine, Qt::RoundCap));
    sparkle(p, QPointF(356, 150), 20, white, 0.9);
}

void midnightMask(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    // A feather rising behind the right wing of the mask.
    const QPainterPath feather = leafPath(QPointF(330, 236), -62, 190, 62);
    QLinearGradient plume(QPointF(330, 236), QPointF(420, 70));
    plume.setColorAt(0, shade(colour, -0.3));
    plume.setColorAt(1, QColor(0xFF, 0x78, 0xBD));
    p.fillPath(feather, plume);
    p.save();
    // The barbs are drawn longer than the feather is wide; the clip cuts them off at its outline.
    p.setClipPath(feather);
    p.setPen(QPen(withAlpha(ink, 0.45), 2));
    // Steps along the shaft at -62 degrees, which points up and to the right. The starting points
    // lie from 20 to 177.5 units from the foot. This angle and foot must match the ones given to
    // leafPath, or the barbs leave the shaft.
    for (int i = 0; i < 16; ++i) {
        const QPointF onShaft = QPointF(330, 236) + QPointF(std::cos(qDegreesToRadians(-62.0)), std::sin(qDegreesToRadians(-62.0))) * (20 + i * 10.5);
        p.drawLine(onShaft, onShaft + QPointF(-40, -8));
        p.drawLine(onShaft, onShaft + QPointF(36, 14));
    }
    // Lifts the clip before the shaft is drawn, so its round end is not trimmed by the feather.
    p.restore();
    p.setPen(QPen(shade(colour, 0.6), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(330, 236), QPointF(330, 236) + QPointF(std::cos(qDegreesToRadians(-62.0)), std::sin(qDegreesToRadians(-62.0))) * 188);

    // The outline is mirrored about x = 256: a point at 436 has its partner at 76. A change on one
    // side needs the same change on the other.
    QPainterPath mask(QPointF(256, 222));
    mask.cubicTo(QPointF(300, 196), QPointF(380, 176), QPointF(436, 150));
    mask.cubicTo(QPointF(430, 230), QPointF(400, 306), QPointF(330, 316));
    mask.cubicTo(QPointF(296, 320), QPointF(272, 300), QPointF(256, 290));
    mask.cubicTo(QPointF(240, 300), QPointF(216, 320), QPointF(182, 316));
    mask.cubicTo(QPointF(112, 306), QPointF(82, 230), QPointF(76, 150));
    mask.cubicTo(QPointF(132, 176), QPointF(212, 196), QPointF(256, 222));
    mask.closeSubpath();
    // The almond is built around the origin. QTransform applies the last call first, so it is
    // tilted about its own centre and then moved into place.
    const auto eye = [](QPointF centre, qreal tilt) {
        QPainterPath almond(QPointF(-44, 0));
        almond.cubicTo(QPointF(-20, -30), QPointF(20, -30), QPointF(44, 0));
        almond.cubicTo(QPointF(20, 22), QPointF(-20, 22), QPointF(-44, 0));
        QTransform transform;
        transform.translate(centre.x(), centre.y());
        transform.rotate(tilt);
        return transform.map(almond);
    };
    // The eyes sit 66 units either side of x = 256 with opposite tilts. A positive angle turns
    // clockwise on screen, so both outer corners end up raised.
    const QPainterPath eyes = eye(QPointF(190, 256), 12).united(eye(QPointF(322, 256), -12));
    // The eyes are real holes in the face, so the medallion shows through them, and the shadow and
    // fill are given the shape with its openings.
    const QPainterPath face = mask.subtracted(eyes);
    dropShadow(p, face, 10, 0.5);
    glossyFill(p, face, colour, 5);
    p.save();
    // Keeps the gold curls out of the eye holes and inside the mask's edge.
    p.setClipPath(face);
    p.setPen(QPen(withAlpha(gold, 0.85), 3));
    p.setBrush(Qt::NoBrush);
    // Runs for -1 and 1 only, drawing the same curl to the left and right of x = 256.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath curl(QPointF(256 + side * 100, 300));
        curl.cubicTo(QPointF(256 + side * 160, 310), QPointF(256 + side * 180, 250), QPointF(256 + side * 150, 236));
        p.drawPath(curl);
        p.drawEllipse(QPointF(256 + side * 150, 244), 9, 9);
    }
    p.restore();
    // Comes after the restore because the face clip would cut away the half of the rim that lies
    // over the eye opening.
    metalStroke(p, eyes, gold, 6);
    p.strokePath(mask, QPen(gold, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    gem(p, QPointF(256, 236), 16, QColor(0xFF, 0x5B, 0xA7));
    gem(p, QPointF(110, 178), 9, gold);
    gem(p, QPointF(402, 178), 9, gold);
}

void champagneSpark(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    // Two flutes leaning together, clinking at the rims.
    champagneFlute(p, QPointF(186, 430), 12, colour);
    champagneFlute(p, QPointF(326, 430), -12, colour);
    const QPointF clink(256, 126);
    sparkle(p, clink, 40, colour);
    sparkle(p, QPointF(184, 110), 14, white, 0.9);
    sparkle(p, QPointF(330, 104), 18, white, 0.9);
    // Seven rays from -150 to -30 degrees form a fan opening upwards, with the middle ray at -90.
    // They start 50 units out to leave room for the sparkle, and even rays reach 80 while odd ones
    // stop at 68.
    for (int i = 0; i < 7; ++i) {
        const qreal a = qDegreesToRadians(-150 + i * 20.0);
        const QPointF from = clink + QPointF(std::cos(a), std::sin(a)) * 50;
        const QPointF to = clink + QPointF(std::cos(a), std::sin(a)) * (i % 2 ? 68 : 80);
        p.setPen(QPen(withAlpha(shade(colour, 0.4), 0.9), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    }
}

void velvetKey(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    p.save();
    // The key is laid out upright and turned 40 degrees anticlockwise about (256, 256). Without
    // the second translate it would turn about the wrong point and be shifted off its place.
    p.translate(256, 256);
    p.rotate(-40);
    p.translate(-256, -256);
    QPainterPath key;
    const QPainterPath bow = heartPath(QPointF(256, 140), 150);
    const QPainterPath hole = heartPath(QPointF(256, 134), 80);
    // Cutting the smaller heart out of the larger leaves an open bow through which the medallion
    // shows.
    key.addPath(bow.subtracted(hole));
    key.addRoundedRect(QRectF(244, 190, 24, 240), 8, 8);
    key.addRect(QRectF(236, 204, 40, 14));
    key.addPath(polygonPath({QPointF(266, 346), QPointF(318, 346), QPointF(318, 372), QPointF(300, 372), QPointF(300, 386),
                             QPointF(318, 386), QPointF(318, 420), QPointF(266, 420)}));
    key = key.simplified();
    dropShadow(p, key, 12, 0.5);
    metalFill(p, key, shade(colour, 0.15), 5);
    gem(p, QPointF(256, 176), 14, QColor(0xFF, 0x5B, 0xA7));
    // Ends the rotation, so the sparkles are placed in plain canvas coordinates.
    p.restore();
    sparkle(p, QPointF(372, 366), 22, white, 0.9);
    sparkle(p, QPointF(150, 130), 14, colour, 0.9);
}

void lunarLips(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    const QPainterPath moon = crescentPath(QPointF(226, 220), 150, 62, -40, 132);
    // The glow goes under the moon, so the sharp fill covers its middle and only the halo outside
    // the crescent remains.
    blurredPath(p, moon, withAlpha(mix(colour, white, 0.6), 0.8), 24);
    QLinearGradient moonLight(QPointF(90, 100), QPointF(300, 380));
    moonLight.setColorAt(0, QColor(0xFF, 0xF6, 0xFB));
    moonLight.setColorAt(1, mix(colour, silver, 0.5));
    p.fillPath(moon, moonLight);
    p.strokePath(moon, QPen(withAlpha(shade(colour, -0.4), 0.8), 3));
    // The lips are painted after the moon and cover it where the two overlap.
    const QPainterPath lips = lipsPath(QPointF(300, 318), 230);
    dropShadow(p, lips, 10, 0.55);
    glossyFill(p, lips, colour, 5);
    p.fillPath(sparklePath(QPointF(272, 342), 14), withAlpha(white, 0.9));
    sparkle(p, QPointF(380, 150), 22, white, 0.9);
    sparkle(p, QPointF(336, 204), 12, colour, 0.9);
}

QPainterPath flamePath(QPointF base, qreal scale)
{
    const auto at = [&](qreal x, qreal y) { return base + QPointF(x, y) * scale; };
    QPainterPath flame(at(0, 0));
    flame.cubicTo(at(-110, 0), at(-150, -90), at(-100, -170));
    flame.cubicTo(at(-90, -120), at(-60, -110), at(-50, -130));
    flame.cubicTo(at(-80, -200), at(-20, -260), at(10, -320));
    flame.cubicTo(at(20, -250), at(80, -230), at(70, -160));
    flame.cubicTo(at(90, -180), at(100, -200), at(96, -230));
    flame.cubicTo(at(150, -160), at(130, 0), at(0, 0));
    flame.closeSubpath();
    return flame;
}

void neonInferno(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    const QPainterPath outer = flamePath(QPointF(256, 412), 0.98);
    const QPainterPath inner = flamePath(QPointF(256, 412), 0.56);
    // The gradient spans the height of the outer flame, from a faint tint at the tip to a stronger
    // glow at the base. If the scale or the base changes, these end points should follow.
    QLinearGradient heat(QPointF(256, 100), QPointF(256, 412));
    heat.setColorAt(0, withAlpha(colour, 0.15));
    heat.setColorAt(1, withAlpha(QColor(0xFF, 0xC8, 0x57), 0.45));
    p.fillPath(outer, heat);
    // Both outlines come after the heat fill so that it does not dull the lines.
    neonStroke(p, outer, colour, 13);
    neonStroke(p, inner, QColor(0xFF, 0xC8, 0x57), 10);
    sparkle(p, QPointF(150, 150), 14, colour, 0.9);
    sparkle(p, QPointF(370, 130), 18, QColor(0xFF, 0xC8, 0x57), 0.9);
}

void silkWhisper(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    // Three floating bands of silk; each edge is a wave, the sheen runs across.
    const auto band = [&](qreal y, qreal amplitude, qreal width, qreal phase, const QColor& tone) {
        QPainterPath top;
        QPainterPath bottom;
        for (int i = 0; i <= 60; ++i) {
            const qreal x = 70 + i * 372.0 / 60;
            const qreal t = i / 60.0;
            const qreal wave = std::sin(t * 2 * M_PI * 1.1 + phase) * amplitude;
            // The thickness follows the cosine of the same angle, between 0.1 and 1.0 of width.
            // For a width of 70 that is 7 to 70. It is at its extremes where the wave crosses its
            // centre line, which makes the silk seem to twist.
            const qreal thickness = width * (0.55 + 0.45 * std::cos(t * 2 * M_PI * 1.1 + phase));
            const QPointF upper(x, y + wave - thickness / 2);
            const QPointF lower(x, y + wave + thickness / 2);
            if (i == 0) {
                top.moveTo(upper);
                bottom.moveTo(lower);
            } else {
                top.lineTo(upper);
                bottom.lineTo(lower);
            }
        }
        QPainterPath shape = top;
        // The lower edge is joined on backwards, so the outline goes right along the top and back
        // left along the bottom. In its original direction the connecting line would cut across
        // the band and the outline would cross itself.
        shape.connectPath(bottom.toReversed());
        shape.closeSubpath();
        QLinearGradient sheen(QPointF(70, 0), QPointF(442, 0));
        // Seven evenly spaced stops alternate dark and light; with an even index at both ends, the
        // band starts and finishes dark.
        for (int k = 0; k <= 6; ++k)
            sheen.setColorAt(k / 6.0, k % 2 == 0 ? shade(tone, -0.35) : shade(tone, 0.45));
        dropShadow(p, shape, 8, 0.35);
        p.fillPath(shape, sheen);
        p.strokePath(top, QPen(withAlpha(white, 0.6), 2.5));
    };
    p.save();
    // Holds the bands and their shadows within a circle of radius 214; the sparkles come after the
    // restore and are not cut.
    p.setClipPath(circlePath(canvasCentre, 214));
    band(170, 42, 70, 0.0, shade(colour, 0.1));
    band(262, 46, 84, 1.2, colour);
    band(354, 40, 66, 2.4, mix(colour, QColor(0xB5, 0x8C, 0xFF), 0.45));
    p.restore();
    sparkle(p, QPointF(340, 120), 18, white, 0.9);
    sparkle(p, QPointF(160, 400), 14, white, 0.8);
}

// A small crown with three points and pearls on them, standing on its base line.
QPainterPath crownPath(QPointF baseCentre, qreal width)
{
    // The side points lean out by 6 and the middle one is a tenth taller. A width of 150 gives h =
    // 93, so the side points are 81 from the centre and 93 up, and the middle point is about 102
    // up.
    const qreal h = width * 0.62;
    const qreal w = width / 2;
    return polygonPath({baseCentre + QPointF(-w, 0), baseCentre + QPointF(-w - 6, -h), baseCentre + QPointF(-w * 0.45, -h * 0.45),
                        baseCentre + QPointF(0, -h * 1.1), baseCentre + QPointF(w * 0.45, -h * 0.45),
                        baseCentre + QPointF(w + 6, -h), baseCentre + QPointF(w, 0)});
}

void heartSovereign(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    const QPainterPath heart = heartPath(QPointF(256, 290), 290);
    dropShadow(p, heart, 12, 0.5);
    glossyFill(p, heart, QColor(0xE8, 0x3A, 0x5E), 0);
    // The metal edge goes on after the red fill, so its inner half stays visible on top of the
    // heart.
    metalStroke(p, heart, colour, 14);
    const QPainterPath crown = crownPath(QPointF(256, 170), 150);
    dropShadow(p, crown, 8, 0.4);
    metalFill(p, crown, colour, 5);
    // 81 is half the crown's width of 150 plus the 6 its side points lean out. It has to change
    // along with the width passed to crownPath.
    for (qreal x : {-81.0, 0.0, 81.0})
        gem(p, QPointF(256 + x, x == 0 ? 88 : 118), 10, x == 0 ? QColor(0xFF, 0x5B, 0x75) : white);
    gem(p, QPointF(256, 152), 12, QColor(0xFF, 0x5B, 0x75));
    sparkle(p, QPointF(200, 250), 20, white, 0.9);
    sparkle(p, QPointF(380, 370), 14, colour, 0.9);
}

void secretVault(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    // Ribbon tails under the seal.
    QPainterPath tails;
    tails.addPath(polygonPath({QPointF(220, 300), QPointF(160, 440), QPointF(196, 424), QPointF(214, 458), QPointF(262, 318)}));
    tails.addPath(polygonPath({QPointF(292, 300), QPointF(352, 440), QPointF(316, 424), QPointF(298, 458), QPointF(250, 318)}));
    glossyFill(p, tails, shade(colour, -0.3), 4);
    // The wax: a round blob with a wavy edge, and the pressed disc inside.
    QPainterPath wax;
    // One full turn in steps of two degrees. The two sines move the radius within 136 to 164 and
    // keep the ripples uneven. Both use whole multiples of the angle, so the edge at 360 degrees
    // meets the one at 0 without a step.
    for (int i = 0; i <= 180; ++i) {
        const qreal a = qDegreesToRadians(i * 2.0);
        const qreal r = 150 + 9 * std::sin(a * 9) + 5 * std::sin(a * 4 + 1);
        const QPointF point = QPointF(256, 236) + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            wax.moveTo(point);
        else
            wax.lineTo(point);
    }
    wax.closeSubpath();
    dropShadow(p, wax, 12, 0.55);
    glossyFill(p, wax, colour, 5);
    const QPainterPath pressed = circlePath(QPointF(256, 236), 104);
    // The light centre is shifted 20 right and 20 down from the disc's centre. With the bright
    // side at the lower right the disc reads as pressed in, and the light line offset by (2, 3)
    // below supports the same effect.
    QRadialGradient dent(QPointF(276, 256), 120);
    dent.setColorAt(0, shade(colour, 0.15));
    dent.setColorAt(1, shade(colour, -0.35));
    p.fillPath(pressed, dent);
    p.strokePath(pressed, QPen(withAlpha(shade(colour, -0.6), 0.9), 5));
    p.strokePath(pressed.translated(2, 3), QPen(withAlpha(shade(colour, 0.5), 0.6), 2));
    p.strokePath(circlePath(QPointF(256, 236), 90), QPen(withAlpha(shade(colour, -0.45), 0.8), 2, Qt::DotLine));
    // The keyhole, embossed.
    QPainterPath keyhole;
    keyhole.addEllipse(QPointF(256, 212), 26, 26);
    keyhole.addPath(polygonPath({QPointF(240, 226), QPointF(272, 226), QPointF(284, 296), QPointF(228, 296)}));
    keyhole = keyhole.simplified();
    // The light copy lies under the dark keyhole and shows only where it sticks out, as a lit edge
    // at the lower right.
    p.fillPath(keyhole.translated(3, 4), withAlpha(shade(colour, 0.55), 0.8));
    p.fillPath(keyhole, shade(colour, -0.7));
    sparkle(p, QPointF(190, 140), 18, white, 0.9);
}

void electricChemistry(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    const QColor second(0x40, 0xC9, 0xFF);
    // The same ellipse is turned by -30, 30 and 90 degrees; the middle one gets the second colour.
    for (int i = 0; i < 3; ++i) {
        QPainterPath orbit;
        orbit.addEllipse(QPointF(256, 256), 168, 60);
        const QPainterPath turned = rotated(orbit, canvasCentre, -30 + i * 60);
        neonStroke(p, turned, i == 1 ? second : colour, 7);
    }
    // The heart is painted over the place where the orbits cross.
    const QPainterPath heart = heartPath(QPointF(256, 262), 120);
    blurredPath(p, heart, withAlpha(colour, 0.9), 22);
    glossyFill(p, heart, colour, 5);
    // A lightning bolt across the heart.
    const QPainterPath bolt = polygonPath({QPointF(270, 196), QPointF(232, 266), QPointF(258, 266), QPointF(240, 328),
                                           QPointF(286, 246), QPointF(260, 246), QPointF(282, 196)});
    p.fillPath(bolt, QColor(0xFF, 0xF2, 0xA8));
    p.strokePath(bolt, QPen(shade(QColor(0xFF, 0xC8, 0x57), -0.5), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 3; ++i) {
        // The point is taken on the unturned ellipse, with the same radii of 168 and 60 as the
        // orbits, at 20, 140 and 260 degrees.
        const qreal a = qDegreesToRadians(20.0 + i * 120);
        const QPointF onOrbit = canvasCentre + QPointF(std::cos(a) * 168, std::sin(a) * 60);
        QTransform turn;
        turn.translate(256, 256);
        // This must be the same angle as in the orbit loop; it carries each spark onto its own
        // orbit. Changing one without the other leaves the sparks floating beside the lines.
        turn.rotate(-30 + i * 60);
        turn.translate(-256, -256);
        sparkle(p, turn.map(onOrbit), 18, i == 1 ? second : white);
    }
}

void diamondRose(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    // A crystal stem with two faceted leaves, each half of a leaf lit differently.
    const QPainterPath stem = polygonPath({QPointF(250, 290), QPointF(262, 290), QPointF(262, 440), QPointF(250, 440)});
    p.fillPath(stem, shade(colour, -0.2));
    const auto crystalLeaf = [&](QPointF base, qreal degrees) {
        const QPainterPath leaf = leafPath(base, degrees, 92, 44);
        p.fillPath(leaf, shade(colour, -0.3));
        QPainterPath half;
        // In the leaf's own coordinates, with the base at the origin, this covers one side of the
        // axis. Turned into place and cut to the leaf, it gives the lit half. At -25 degrees that
        // is the upper half, at 205 degrees the lower one.
        half.addRect(QRectF(0, -60, 120, 60));
        QTransform place;
        place.translate(base.x(), base.y());
        place.rotate(degrees);
        p.fillPath(leaf.intersected(place.map(half)), shade(colour, 0.35));
        p.strokePath(leaf, QPen(withAlpha(shade(colour, -0.65), 0.8), 2.5));
    };
    crystalLeaf(QPointF(254, 392), 205);
    crystalLeaf(QPointF(258, 360), -25);

    const QPointF c(256, 206);
    // Draws one ring of evenly spaced petals around c, starting at the angle offset. A petal is
    // widest at 0.45 of reach and comes to a point at the full reach; light raises or lowers the
    // brightness of the whole ring.
    const auto layer = [&](int petals, qreal reach, qreal width, qreal offset, qreal light) {
        for (int i = 0; i < petals; ++i) {
            const qreal a = qDegreesToRadians(offset + i * 360.0 / petals);
            const QPointF dir(std::cos(a), std::sin(a));
            const QPointF side(-dir.y(), dir.x());
            const QPointF tip = c + dir * reach;
            const QPointF left = c + dir * reach * 0.45 + side * width;
            const QPointF right = c + dir * reach * 0.45 - side * width;
            QPainterPath petal(c);
            petal.lineTo(left);
            petal.cubicTo(left + dir * reach * 0.4, tip + side * width * 0.7, tip);
            petal.cubicTo(tip - side * width * 0.7, right + dir * reach * 0.4, right);
            petal.closeSubpath();
            // Is 1 for a petal pointing to the upper left (225 degrees with y downwards) and -1
            // for the opposite direction, so the flower looks lit from there. The first outer
            // petal, at -90 degrees, gets about 0.71: its base shade is about -0.17 and its bright
            // facet about 0.33.
            const qreal facing = std::cos(a - qDegreesToRadians(225.0));
            p.fillPath(petal, shade(colour, light - 0.3 + 0.25 * facing));
            // The bright facet lies on one side of the line from c to the tip. The polygon reaches
            // out past the petal on purpose, so the intersection follows the petal's own curve and
            // only the ridge is straight.
            p.fillPath(petal.intersected(polygonPath({c, c + side * width * 3 + dir * reach * 0.2, tip + side * width * 2, tip})),
                       shade(colour, light + 0.2 + 0.25 * facing));
            p.strokePath(petal, QPen(withAlpha(shade(colour, -0.65), 0.85), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    };
    blurredPath(p, circlePath(c, 120), withAlpha(colour, 0.75), 28);
    // Largest ring first, so each smaller and lighter ring lies on top and the flower brightens
    // towards the gem. Any other order would bury the inner petals.
    layer(7, 128, 50, -90, -0.05);
    layer(6, 96, 40, -60, 0.15);
    layer(5, 64, 30, -30, 0.35);
    gem(p, c, 24, colour);
    sparkle(p, QPointF(200, 150), 22, white);
    sparkle(p, QPointF(364, 320), 16, white, 0.9);
}

void velvetGaze(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    // Eye, iris, lid and lashes are all placed from this point.
    const QPointF c(256, 268);
    QPainterPath eye(c + QPointF(-160, 0));
    eye.cubicTo(c + QPointF(-90, -100), c + QPointF(90, -100), c + QPointF(160, 0));
    eye.cubicTo(c + QPointF(90, 80), c + QPointF(-90, 80), c + QPointF(-160, 0));
    eye.closeSubpath();
    blurredPath(p, eye.translated(0, -20), withAlpha(colour, 0.8), 26);
    p.fillPath(eye, QColor(0xF6, 0xF0, 0xFA));
    p.save();
    // The iris has a radius of 66, but the lower lid is only 60 below the centre, so the clip
    // tucks the iris behind it. It also confines the shade band further down to the eye.
    p.setClipPath(eye);
    QRadialGradient iris(c + QPointF(-12, -14), 70);
    iris.setColorAt(0, shade(colour, 0.55));
    iris.setColorAt(0.6, colour);
    iris.setColorAt(1, shade(colour, -0.55));
    p.setPen(QPen(shade(colour, -0.7), 4));
    p.setBrush(iris);
    p.drawEllipse(c, 66, 66);
    // Drops the iris outline pen, so the pupil is a plain filled disc.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(c, 28, 28);
    p.fillPath(circlePath(c + QPointF(-22, -24), 14), withAlpha(white, 0.95));
    p.fillPath(circlePath(c + QPointF(22, 18), 6), withAlpha(white, 0.7));
    // A translucent band from 100 to 56 units above the centre. It darkens the top of the eye and
    // iris like a shadow cast by the upper lid.
    p.fillRect(QRectF(60, c.y() - 100, 400, 44), withAlpha(ink, 0.25));
    p.restore();
    // Lid line with a winged liner and lashes.
    QPainterPath lid(c + QPointF(-172, 6));
    lid.cubicTo(c + QPointF(-90, -104), c + QPointF(90, -104), c + QPointF(160, 0));
    lid.lineTo(c + QPointF(196, -40));
    p.strokePath(lid, QPen(ink, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Seven lashes from t = 0.2 to 0.8, so x runs from -96 to 96. The sine only approximates the
    // lid curve: in the middle it puts the root at -74, where the lid is at about -77. Reshaping
    // the lid means adjusting this too.
    for (int i = 0; i < 7; ++i) {
        const qreal t = 0.2 + i * 0.1;
        const qreal x = -160 + 320 * t;
        const qreal y = -78 * std::sin(t * M_PI) + 4;
        const QPointF root = c + QPointF(x, y);
        // The lashes fan out and lean towards the wing: the tip is 11 left of its root at the
        // first lash and 31 right at the last. The middle lash rises most, by 58.
        const QPointF tip = root + QPointF((t - 0.5) * 70 + 10, -48 - 10 * std::sin(t * M_PI));
        QPainterPath lash(root);
        lash.quadTo(root + QPointF(0, -30), tip);
        p.strokePath(lash, QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
    }
    p.strokePath(eye, QPen(withAlpha(ink, 0.8), 4));
    sparkle(p, QPointF(380, 380), 18, white, 0.9);
}

void cosmicDesire(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    starDust(p, 20, 40, 200, white, 21);
    QPainterPath ring;
    ring.addEllipse(QPointF(256, 262), 196, 52);
    ring = rotated(ring, QPointF(256, 262), -18);
    QPainterPath ringBand;
    {
        // Turns the thin ellipse into a closed band 16 wide, which can be filled twice with the
        // same gradient, once behind the heart and once in front.
        QPainterPathStroker stroker;
        stroker.setWidth(16);
        ringBand = stroker.createStroke(ring);
    }
    QLinearGradient ringLight(QPointF(60, 0), QPointF(452, 0));
    ringLight.setColorAt(0, QColor(0x40, 0xC9, 0xFF));
    ringLight.setColorAt(0.5, QColor(0xFF, 0xF0, 0xFA));
    ringLight.setColorAt(1, QColor(0xFF, 0x5B, 0xA7));
    p.fillPath(ringBand, ringLight);
    const QPainterPath heart = heartPath(QPointF(256, 266), 250);
    QRadialGradient nebula(QPointF(220, 220), 190);
    nebula.setColorAt(0, QColor(0xFF, 0x9A, 0xD0));
    nebula.setColorAt(0.45, colour);
    nebula.setColorAt(1, QColor(0x2A, 0x1A, 0x6A));
    blurredPath(p, heart, withAlpha(colour, 0.9), 20);
    p.fillPath(heart, nebula);
    p.save();
    // Keeps the second scatter of stars inside the heart.
    p.setClipPath(heart);
    starDust(p, 16, 0, 120, white, 33);
    p.restore();
    p.strokePath(heart, QPen(withAlpha(shade(colour, -0.7), 0.9), 5));
    // The front half of the ring passes over the heart.
    p.save();
    QPainterPath front;
    // The rectangle starts at the ring's centre line, y = 262, and is turned by the same -18
    // degrees about the same point. Its upper edge thus lies on the ring's long axis and the clip
    // lets through just the front half. Path and gradient are unchanged, so the halves meet
    // without a seam.
    front.addRect(QRectF(0, 262, 512, 260));
    p.setClipPath(rotated(front, QPointF(256, 262), -18));
    p.fillPath(ringBand, ringLight);
    p.restore();
    sparkle(p, QPointF(320, 160), 18, white);
}

// Letter shapes for the VIP plate, built from strokes so no font is involved.
QPainterPath vipLetters(QPointF origin, qreal height)
{
    const qreal h = height;
    QPainterPath strokes;
    strokes.moveTo(origin);
    strokes.lineTo(origin + QPointF(h * 0.32, h));
    strokes.lineTo(origin + QPointF(h * 0.64, 0));
    strokes.moveTo(origin + QPointF(h * 0.92, 0));
    strokes.lineTo(origin + QPointF(h * 0.92, h));
    strokes.moveTo(origin + QPointF(h * 1.22, h));
    strokes.lineTo(origin + QPointF(h * 1.22, 0));
    strokes.lineTo(origin + QPointF(h * 1.46, 0));
    strokes.cubicTo(origin + QPointF(h * 1.78, 0), origin + QPointF(h * 1.78, h * 0.54), origin + QPointF(h * 1.46, h * 0.54));
    strokes.lineTo(origin + QPointF(h * 1.22, h * 0.54));
    QPainterPathStroker stroker;
    stroker.setWidth(h * 0.2);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::SquareCap);
    // Merges the overlapping pieces of the stroke outline, so that edge effects drawn along the
    // result do not show lines inside the letters.
    return stroker.createStroke(strokes).simplified();
}

void vipNight(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    p.save();
    // (256, 262) is the centre of the ticket's rectangle, so the ticket tilts in place with
    // everything printed on it.
    p.translate(256, 262);
    p.rotate(-12);
    p.translate(-256, -262);
    QPainterPath ticket;
    ticket.addRoundedRect(QRectF(86, 172, 340, 180), 22, 22);
    // The circles are centred on the two short edges, so half of each bites into the ticket. The
    // notches reach x = 110 and x = 402, which leaves 8 units to the dashed frame.
    ticket = ticket.subtracted(circlePath(QPointF(86, 262), 24)).subtracted(circlePath(QPointF(426, 262), 24));
    dropShadow(p, ticket, 14, 0.55);
    glossyFill(p, ticket, colour, 5);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(118, 192, 276, 140), 12, 12);
    p.strokePath(inner, QPen(withAlpha(gold, 0.9), 3, Qt::DashLine));
    const QPainterPath letters = vipLetters(QPointF(160, 226), 72);
    // An offset dark copy under the gold letters lifts them off the ticket.
    p.fillPath(letters.translated(3, 4), withAlpha(ink, 0.5));
    metalFill(p, letters, gold, 3);
    p.restore();
    sparkle(p, QPointF(256, 124), 30, gold);
    sparkle(p, QPointF(388, 160), 16, white, 0.9);
    sparkle(p, QPointF(130, 380), 14, white, 0.8);
}

void goldenDevotion(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    const QPointF left(208, 282);
    const QPointF right(304, 250);
    // A ring is a disc of radius 98 with one of 74 cut out, so the band is 24 wide and the opening
    // is see-through.
    const auto ring = [](QPointF centre) {
        return circlePath(centre, 98).subtracted(circlePath(centre, 74));
    };
    const QPainterPath a = ring(left);
    const QPainterPath b = ring(right);
    // One shadow for both rings, laid down before either of them; done separately, the second ring
    // would cast its shadow on the first.
    dropShadow(p, a.united(b), 12, 0.5);
    metalFill(p, a, colour, 4);
    metalFill(p, b, shade(colour, 0.15), 4);
    // Where the rings cross at the bottom, the left ring lies on top again.
    p.save();
    // After the fills above, the right ring is on top at both crossings. This area holds the lower
    // one, near (278, 332), but not the upper one, near (234, 200). Filling the left ring again
    // here therefore links the two. The arguments must match the first fill, or the repainted part
    // shows.
    QPainterPath lower;
    lower.addRect(QRectF(200, 300, 160, 120));
    p.setClipPath(lower);
    metalFill(p, a, colour, 4);
    p.restore();
    // A heart-cut stone set on the right ring.
    const QPainterPath setting = circlePath(QPointF(304, 148), 26);
    metalFill(p, setting, colour, 3);
    const QPainterPath stone = heartPath(QPointF(304, 150), 46);
    glossyFill(p, stone, QColor(0xFF, 0x78, 0xBD), 3);
    p.fillPath(sparklePath(QPointF(296, 142), 9), withAlpha(white, 0.95));
    sparkle(p, QPointF(150, 160), 22, white, 0.9);
    sparkle(p, QPointF(372, 372), 16, colour, 0.9);
}

void midnightThrone(QPainter& p, const QColor& colour)
{
    premiumMedallion(p, colour);
    const QColor frame = gold;
    // A tall gothic back with three spires and a crescent moon on the middle one.
    QPainterPath back(QPointF(164, 340));
    back.lineTo(QPointF(164, 150));
    back.lineTo(QPointF(180, 110));
    back.lineTo(QPointF(196, 150));
    back.lineTo(QPointF(222, 150));
    back.lineTo(QPointF(256, 82));
    back.lineTo(QPointF(290, 150));
    back.lineTo(QPointF(316, 150));
    back.lineTo(QPointF(332, 110));
    back.lineTo(QPointF(348, 150));
    back.lineTo(QPointF(348, 340));
    back.closeSubpath();
    QPainterPath panel(QPointF(190, 330));
    panel.lineTo(QPointF(190, 200));
    panel.cubicTo(QPointF(200, 170), QPointF(240, 160), QPointF(256, 136));
    panel.cubicTo(QPointF(272, 160), QPointF(312, 170), QPointF(322, 200));
    panel.lineTo(QPointF(322, 330));
    panel.closeSubpath();
    QPainterPath seat;
    seat.addRoundedRect(QRectF(140, 322, 232, 50), 16, 16);
    QPainterPath legs;
    legs.addPath(polygonPath({QPointF(156, 368), QPointF(184, 368), QPointF(176, 440), QPointF(160, 440)}));
    legs.addPath(polygonPath({QPointF(328, 368), QPointF(356, 368), QPointF(352, 440), QPointF(336, 440)}));
    QPainterPath arms;
    arms.addRoundedRect(QRectF(120, 262, 70, 30), 14, 14);
    arms.addRoundedRect(QRectF(322, 262, 70, 30), 14, 14);
    // The parts cast one common shadow, painted before any of them, so that none falls on a
    // neighbouring part.
    dropShadow(p, back.united(seat).united(legs).united(arms), 12, 0.55);
    // The order hides the joints: the seat, filled last, spans y = 322 to 372 and covers the foot
    // of the back and panel as well as the tops of the legs.
    metalFill(p, legs, frame, 4);
    metalFill(p, back, frame, 5);
    glossyFill(p, panel, shade(colour, -0.2), 4);
    p.save();
    // Trims the buttons that come too near the panel's edge, such as the last one in the odd rows
    // at x = 323, where the panel ends at 322.
    p.setClipPath(panel);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) {
            // Odd rows are shifted by 13, half the spacing of 26, which gives the staggered
            // pattern of buttoned upholstery.
            const QPointF button(206 + col * 26 + (row % 2) * 13, 178 + row * 28);
            p.fillPath(circlePath(button, 4), withAlpha(gold, 0.9));
        }
    p.restore();
    metalFill(p, arms, frame, 4);
    glossyFill(p, seat, colour, 5);
    const QPainterPath moon = crescentPath(QPointF(256, 60), 30, 14, -8, 26);
    blurredPath(p, moon, withAlpha(colour, 0.9), 14);
    p.fillPath(moon, QColor(0xF4, 0xEE, 0xFF));
    gem(p, QPointF(256, 220), 16, colour);
    sparkle(p, QPointF(394, 150), 16, white, 0.9);
    sparkle(p, QPointF(120, 200), 12, colour, 0.9);
}

} // namespace

// The painter tool looks drawings up by these ids, so each must be spelt exactly like the id in
// the reward catalogue; a mismatch ends its run with an error. The order of the entries has no
// effect there.
QList<NamedDrawing> premiumEmblems()
{
    return {
        {"velvet_rose", velvetRose},
        {"midnight_mask", midnightMask},
        {"champagne_spark", champagneSpark},
        {"velvet_key", velvetKey},
        {"lunar_lips", lunarLips},
        {"neon_inferno", neonInferno},
        {"silk_whisper", silkWhisper},
        {"heart_sovereign", heartSovereign},
        {"secret_vault", secretVault},
        {"electric_chemistry", electricChemistry},
        {"diamond_rose", diamondRose},
        {"velvet_gaze", velvetGaze},
        {"cosmic_desire", cosmicDesire},
        {"vip_night", vipNight},
        {"golden_devotion", goldenDevotion},
        {"midnight_throne", midnightThrone},
    };
}

} // namespace lorvane::art
