// The seven basic emblems: one clear motif each, standing free on a soft aura.

#include "art_kit.h"
#include "emblem_art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace lorvane::art {

namespace {

// Paints back to front: aura, shadow, crown, band, gems and sparkles. The band's top edge at y 326
// lies 14 pixels above the crown's base at 340, so the band has to be painted after the crown to
// hide that seam.
void sparkCrown(QPainter& p, const QColor& colour)
{
    basicAura(p, colour);
    QPainterPath crown(QPointF(132, 340));
    crown.lineTo(QPointF(112, 178));
    crown.quadTo(QPointF(160, 250), QPointF(190, 262));
    crown.lineTo(QPointF(256, 140));
    crown.lineTo(QPointF(322, 262));
    crown.quadTo(QPointF(352, 250), QPointF(400, 178));
    crown.lineTo(QPointF(380, 340));
    crown.closeSubpath();
    QPainterPath band;
    band.addRoundedRect(QRectF(122, 326, 268, 56), 18, 18);
    // united() merges the two overlapping shapes into one area. Appending the band as a subpath
    // instead would leave the overlap unfilled under the path's default odd-even fill rule.
    dropShadow(p, crown.united(band));
    glossyFill(p, crown, colour, 7);
    metalFill(p, band, shade(colour, 0.25), 6);
    gem(p, QPointF(256, 354), 19, QColor(0xFF, 0x5B, 0xA7));
    gem(p, QPointF(186, 354), 13, QColor(0x86, 0xDF, 0xFF));
    gem(p, QPointF(326, 354), 13, QColor(0x86, 0xDF, 0xFF));
    sparkle(p, QPointF(256, 112), 54, shade(colour, 0.35));
    sparkle(p, QPointF(110, 160), 36, shade(colour, 0.35));
    sparkle(p, QPointF(402, 160), 36, shade(colour, 0.35));
    sparkle(p, QPointF(420, 300), 16, QColor(255, 255, 255), 0.9);
    sparkle(p, QPointF(88, 280), 13, QColor(255, 255, 255), 0.8);
    sparkle(p, QPointF(330, 110), 12, QColor(255, 255, 255), 0.8);
}

// Builds both neon signs the same way: a translucent fill first, then the tube along the same
// path, so the fill tints the inside without dulling the tube. The heart's fill takes the emblem
// colour while its tube has a fixed violet.
void neonKiss(QPainter& p, const QColor& colour)
{
    basicAura(p, colour);
    const QPainterPath lips = lipsPath(QPointF(246, 282), 350);
    p.fillPath(lips, withAlpha(colour, 0.32));
    neonStroke(p, lips, colour, 15);
    const QPainterPath heart = heartPath(QPointF(392, 132), 96);
    p.fillPath(heart, withAlpha(colour, 0.25));
    neonStroke(p, heart, QColor(0xB5, 0x8C, 0xFF), 10);
    sparkle(p, QPointF(118, 150), 20, QColor(255, 255, 255), 0.9);
    sparkle(p, QPointF(430, 390), 14, colour, 0.9);
}

// Stacks the dial upwards: shadow, face, stars, tick marks, metal ring, then the rose and its
// centre gem. The ring is 26 wide around radius 196, so it covers radius 183 to 209 and hides the
// edge of the face at 190, while the ticks end at 176, clear of it.
void midnightCompass(QPainter& p, const QColor& colour)
{
    basicAura(p, colour);
    const QPointF c = canvasCentre;
    dropShadow(p, circlePath(c, 200));
    QRadialGradient face(QPointF(236, 220), 220);
    face.setColorAt(0, mix(colour, ink, 0.62));
    face.setColorAt(1, mix(colour, ink, 0.92));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(c, 190, 190);
    starDust(p, 14, 120, 170, shade(colour, 0.6), 7);
    for (int i = 0; i < 48; ++i) {
        const qreal angle = qDegreesToRadians(i * 7.5);
        // Twelve steps of 7.5 degrees are 90 degrees, so the long ticks fall at i = 0, 12, 24 and
        // 36. The 45-degree test below is true for those too, which is why major is checked first
        // when the inner radius is chosen.
        const bool major = i % 12 == 0;
        const bool middle = i % 6 == 0;
        const qreal inner = major ? 146 : middle ? 158 : 166;
        const QPointF dir(std::cos(angle), std::sin(angle));
        p.setPen(QPen(withAlpha(shade(colour, 0.5), major ? 1.0 : 0.7), major ? 6 : 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + dir * inner, c + dir * 176);
    }
    metalStroke(p, circlePath(c, 196), mix(colour, silver, 0.45), 26);

    // The rose: four long points and four short ones, each lit on one side.
    const auto point = [&](qreal degrees, qreal length, qreal width, const QColor& light, const QColor& dark) {
        // side is dir turned a quarter clockwise on screen, where y grows downwards: for -90
        // degrees dir is (0, -1) and side is (1, 0). The two triangles share the edge from centre
        // to tip, so the light half of the upward point lies on its right.
        const qreal a = qDegreesToRadians(degrees);
        const QPointF dir(std::cos(a), std::sin(a));
        const QPointF side(-dir.y(), dir.x());
        const QPointF tip = c + dir * length;
        p.fillPath(polygonPath({c, tip, c + side * width}), light);
        p.fillPath(polygonPath({c, tip, c - side * width}), dark);
    };
    // The short diagonal points go first, so that the long ones painted afterwards overlap their
    // bases.
    for (int i = 0; i < 4; ++i)
        point(45 + i * 90, 100, 20, shade(colour, -0.25), shade(colour, -0.6));
    // Starts at 1 because i = 0 would be -90 degrees, the upward point, which gets its own pink
    // colours and a slightly greater length of 158 below.
    for (int i = 1; i < 4; ++i)
        point(-90 + i * 90, 150, 30, mix(colour, silver, 0.6), shade(colour, -0.15));
    point(-90, 158, 32, QColor(0xFF, 0x9A, 0xC8), QColor(0xE0, 0x3E, 0x86));
    gem(p, c, 24, colour);
}

// Draws a glow and a thin ring, then builds two mirrored branches in one loop, collecting stems
// and leaves in separate paths. Stems are painted before leaves so that the leaves cover them, and
// ribbon and gem come last, over the gap where the branches start.
void goldLaurel(QPainter& p, const QColor& colour)
{
    glowDisc(p, canvasCentre, 254, colour, 0.55);
    const QPointF c(256, 262);
    const qreal radius = 158;
    p.strokePath(circlePath(c, 196), QPen(withAlpha(shade(colour, 0.4), 0.5), 3));
    QPainterPath leaves;
    QPainterPath stems;
    // side is -1 for the left branch and 1 for the right one. Angles run clockwise on screen with
    // 90 at the bottom, so the right branch goes from 76 to -62 degrees and the left one from 104
    // to 242, both stopping 28 degrees short of the top.
    for (int side = -1; side <= 1; side += 2) {
        // Angles in degrees along the circle, from the bottom up to the top of the wreath.
        const qreal start = 90 - side * 14;
        const qreal end = 90 - side * 152;
        QPainterPath stem;
        // Approximates the arc with 40 straight pieces of 3.45 degrees, which at radius 158 stray
        // less than a tenth of a pixel from the true circle.
        for (int step = 0; step <= 40; ++step) {
            const qreal a = qDegreesToRadians(start + (end - start) * step / 40.0);
            const QPointF point = c + QPointF(std::cos(a), std::sin(a)) * radius;
            if (step == 0)
                stem.moveTo(point);
            else
                stem.lineTo(point);
        }
        stems.addPath(stem);
        for (int k = 0; k < 7; ++k) {
            const qreal degrees = start + (end - start) * (0.06 + k * 0.14);
            const qreal a = qDegreesToRadians(degrees);
            const QPointF base = c + QPointF(std::cos(a), std::sin(a)) * radius;
            const qreal tangent = degrees - side * 90;  // the direction the branch grows
            const qreal size = 1.0 - k * 0.06;
            // At the right branch's outermost point tangent is -90, straight up. The longer leaf
            // then points to -128 degrees, into the wreath, and the shorter one to -60, away from
            // it; side mirrors both for the left branch.
            leaves.addPath(leafPath(base, tangent - side * 38, 82 * size, 38 * size));
            leaves.addPath(leafPath(base, tangent + side * 30, 70 * size, 32 * size));
        }
        leaves.addPath(leafPath(c + QPointF(std::cos(qDegreesToRadians(end)), std::sin(qDegreesToRadians(end))) * radius,
                                end - side * 90, 60, 28));
    }
    dropShadow(p, leaves, 10, 0.4);
    metalStroke(p, stems, shade(colour, -0.1), 11);
    metalFill(p, leaves.simplified(), colour, 4);
    // A ribbon knot where the branches meet.
    QPainterPath ribbon;
    ribbon.addPath(polygonPath({QPointF(256, 418), QPointF(206, 470), QPointF(218, 436), QPointF(196, 420)}));
    ribbon.addPath(polygonPath({QPointF(256, 418), QPointF(306, 470), QPointF(294, 436), QPointF(316, 420)}));
    glossyFill(p, ribbon, QColor(0xE0, 0x3E, 0x6A), 4);
    gem(p, QPointF(256, 420), 18, QColor(0xFF, 0x5B, 0x75));
    sparkle(p, QPointF(256, 110), 44, colour);
    sparkle(p, QPointF(180, 160), 14, QColor(255, 255, 255), 0.85);
    sparkle(p, QPointF(336, 176), 18, QColor(255, 255, 255), 0.85);
}

// Draws the rocket upright around x = 256 inside a rotated painter state, back to front: flame,
// fins, hull, cap and stripe, porthole. The stars before it and the two sparkles after the final
// restore use plain canvas coordinates.
void cosmicRocket(QPainter& p, const QColor& colour)
{
    basicAura(p, colour);
    starDust(p, 26, 60, 240, QColor(255, 255, 255), 11);
    p.save();
    // Moving the origin to the canvas centre, rotating and moving it back turns the drawing about
    // 256/256. The nose, drawn at 256/70, ends up near 376/114, so the rocket points to the upper
    // right.
    p.translate(256, 256);
    p.rotate(40);
    p.translate(-256, -256);

    QPainterPath flame(QPointF(214, 368));
    flame.cubicTo(QPointF(210, 420), QPointF(240, 440), QPointF(256, 490));
    flame.cubicTo(QPointF(272, 440), QPointF(302, 420), QPointF(298, 368));
    flame.closeSubpath();
    QLinearGradient fire(QPointF(256, 368), QPointF(256, 490));
    fire.setColorAt(0, QColor(255, 250, 220));
    fire.setColorAt(0.35, QColor(0xFF, 0xC8, 0x57));
    fire.setColorAt(0.7, QColor(0xFF, 0x5B, 0xA7, 220));
    fire.setColorAt(1, QColor(0xFF, 0x5B, 0xA7, 0));
    blurredPath(p, flame, QColor(0xFF, 0x9A, 0x57, 200), 18);
    p.fillPath(flame, fire);

    QPainterPath body(QPointF(256, 70));
    body.cubicTo(QPointF(322, 118), QPointF(338, 220), QPointF(322, 330));
    body.lineTo(QPointF(310, 374));
    body.lineTo(QPointF(202, 374));
    body.lineTo(QPointF(190, 330));
    body.cubicTo(QPointF(174, 220), QPointF(190, 118), QPointF(256, 70));
    body.closeSubpath();
    QPainterPath fins;
    fins.addPath(polygonPath({QPointF(198, 270), QPointF(138, 360), QPointF(142, 404), QPointF(204, 360)}));
    fins.addPath(polygonPath({QPointF(314, 270), QPointF(374, 360), QPointF(370, 404), QPointF(308, 360)}));
    // The middle fin is hidden by the hull, which is painted later, down to y 374; the part from
    // there to 410 shows below the tail.
    fins.addPath(polygonPath({QPointF(248, 300), QPointF(264, 300), QPointF(262, 410), QPointF(250, 410)}));
    dropShadow(p, body.united(fins));
    glossyFill(p, fins, colour, 6);
    glossyFill(p, body, mix(colour, QColor(255, 255, 255), 0.78), 7);
    p.save();
    p.setClipPath(body);
    QPainterPath cap;
    cap.addRect(QRectF(150, 40, 220, 104));
    glossyFill(p, cap.intersected(body), colour, 0);
    p.fillRect(QRectF(150, 330, 220, 50), shade(colour, -0.3));
    p.restore();
    // Cap and stripe have painted over the inner half of the hull's outline, so it is stroked
    // again. This has to follow the restore, since the clip would cut off its outer half.
    p.strokePath(body, QPen(shade(colour, -0.72), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    metalStroke(p, circlePath(QPointF(256, 212), 38), shade(colour, 0.3), 12);
    QRadialGradient glass(QPointF(244, 200), 44);
    glass.setColorAt(0, QColor(0xC8, 0xF4, 0xFF));
    glass.setColorAt(0.6, QColor(0x40, 0xC9, 0xFF));
    glass.setColorAt(1, QColor(0x1C, 0x3A, 0x7A));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(QPointF(256, 212), 32, 32);
    p.fillPath(sparklePath(QPointF(244, 200), 12), QColor(255, 255, 255, 220));
    p.restore();
    sparkle(p, QPointF(110, 120), 22, QColor(255, 255, 255), 0.9);
    sparkle(p, QPointF(420, 370), 16, colour, 0.9);
}

// Paints legs, back, panel, arms and seat in that order, so that the seat hides the upper ends of
// the legs and the lower edges of the back and panel. The diamond and the gems go on top.
void diamondThrone(QPainter& p, const QColor& colour)
{
    basicAura(p, colour);
    const QColor frame = mix(colour, silver, 0.55);
    QPainterPath back(QPointF(160, 330));
    back.lineTo(QPointF(160, 170));
    back.cubicTo(QPointF(160, 110), QPointF(220, 96), QPointF(256, 64));
    back.cubicTo(QPointF(292, 96), QPointF(352, 110), QPointF(352, 170));
    back.lineTo(QPointF(352, 330));
    back.closeSubpath();
    QPainterPath panel(QPointF(186, 324));
    panel.lineTo(QPointF(186, 180));
    panel.cubicTo(QPointF(186, 138), QPointF(230, 124), QPointF(256, 100));
    panel.cubicTo(QPointF(282, 124), QPointF(326, 138), QPointF(326, 180));
    panel.lineTo(QPointF(326, 324));
    panel.closeSubpath();
    QPainterPath seat;
    seat.addRoundedRect(QRectF(130, 318, 252, 52), 16, 16);
    QPainterPath legs;
    legs.addRoundedRect(QRectF(150, 360, 30, 90), 10, 10);
    legs.addRoundedRect(QRectF(332, 360, 30, 90), 10, 10);
    QPainterPath arms;
    arms.addRoundedRect(QRectF(104, 250, 82, 34), 16, 16);
    arms.addRoundedRect(QRectF(326, 250, 82, 34), 16, 16);
    arms.addRoundedRect(QRectF(118, 270, 24, 60), 8, 8);
    arms.addRoundedRect(QRectF(370, 270, 24, 60), 8, 8);

    dropShadow(p, back.united(seat).united(legs).united(arms));
    metalFill(p, legs, frame, 5);
    metalFill(p, back, frame, 6);
    glossyFill(p, panel, shade(colour, -0.35), 4);
    // Quilted panel.
    p.save();
    p.setClipPath(panel);
    p.setPen(QPen(withAlpha(shade(colour, 0.35), 0.5), 2.5));
    // Both families of lines fall at 45 degrees, 400 across and 400 down, and lie 34 pixels apart.
    // At k = ±6 the shift is 204 pixels, just enough to reach the panel's peak at 256/100, which
    // lies 200 above the lines' midpoints at y 300.
    for (int k = -6; k <= 6; ++k) {
        p.drawLine(QPointF(256 + k * 34 - 200, 100), QPointF(256 + k * 34 + 200, 500));
        p.drawLine(QPointF(256 + k * 34 + 200, 100), QPointF(256 + k * 34 - 200, 500));
    }
    p.restore();
    metalFill(p, arms, frame, 5);
    glossyFill(p, seat, colour, 6);

    // The diamond on the back: crown, girdle and pavilion with their facets.
    const QPointF top(256, 150);
    const QPainterPath diamond = polygonPath({top + QPointF(-34, 0), top + QPointF(34, 0), top + QPointF(62, 30),
                                              top + QPointF(0, 120), top + QPointF(-62, 30)});
    blurredPath(p, diamond, withAlpha(colour, 0.9), 24);
    // The base fill remains visible as the middle facet below the girdle; the five polygons after
    // it cover the rest of the diamond.
    p.fillPath(diamond, shade(colour, 0.2));
    p.fillPath(polygonPath({top + QPointF(-34, 0), top + QPointF(0, 0), top + QPointF(-20, 30), top + QPointF(-62, 30)}), shade(colour, 0.7));
    p.fillPath(polygonPath({top + QPointF(0, 0), top + QPointF(34, 0), top + QPointF(62, 30), top + QPointF(20, 30)}), shade(colour, 0.35));
    p.fillPath(polygonPath({top + QPointF(-20, 30), top + QPointF(0, 0), top + QPointF(20, 30)}), shade(colour, 0.9));
    p.fillPath(polygonPath({top + QPointF(-62, 30), top + QPointF(-20, 30), top + QPointF(0, 120)}), shade(colour, 0.45));
    p.fillPath(polygonPath({top + QPointF(20, 30), top + QPointF(62, 30), top + QPointF(0, 120)}), shade(colour, -0.35));
    p.strokePath(diamond, QPen(shade(colour, -0.7), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setPen(QPen(withAlpha(shade(colour, -0.6), 0.7), 2));
    p.drawLine(top + QPointF(-62, 30), top + QPointF(62, 30));
    p.drawLine(top + QPointF(-20, 30), top + QPointF(0, 120));
    p.drawLine(top + QPointF(20, 30), top + QPointF(0, 120));
    sparkle(p, top + QPointF(-24, 8), 20, QColor(255, 255, 255));
    gem(p, QPointF(256, 64), 14, colour);
    gem(p, QPointF(110, 267), 12, colour);
    gem(p, QPointF(402, 267), 12, colour);
    sparkle(p, QPointF(418, 150), 18, QColor(255, 255, 255), 0.85);
    sparkle(p, QPointF(96, 196), 14, colour, 0.9);
}

void moonWolf(QPainter& p, const QColor& colour)
{
    basicAura(p, colour);
    const QPointF moonCentre(316, 214);
    const qreal moonRadius = 160;
    blurredPath(p, circlePath(moonCentre, moonRadius), withAlpha(colour, 0.9), 30);
    QRadialGradient moon(moonCentre - QPointF(50, 50), moonRadius * 1.4);
    moon.setColorAt(0, QColor(0xF4, 0xFB, 0xFF));
    moon.setColorAt(0.55, mix(colour, QColor(255, 255, 255), 0.5));
    moon.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(moonCentre, moonRadius, moonRadius);
    p.setBrush(withAlpha(shade(colour, -0.25), 0.35));
    p.drawEllipse(moonCentre + QPointF(50, -70), 30, 26);
    p.drawEllipse(moonCentre + QPointF(96, 10), 20, 18);
    p.drawEllipse(moonCentre + QPointF(40, 80), 24, 20);
    p.drawEllipse(moonCentre + QPointF(100, 80), 12, 10);

    // A wolf sitting in profile, head thrown back, howling at the moon.
    QPainterPath wolf(QPointF(170, 486));
    // The outline is one closed path traced clockwise from the front paw, up the chest, round the
    // head and down the back. Each segment begins where the previous one ended, so points can be
    // moved but not reordered.
    wolf.cubicTo(QPointF(176, 430), QPointF(184, 380), QPointF(180, 334));     // front leg and chest
    for (const QPointF& tuft : {QPointF(164, 322), QPointF(174, 306), QPointF(156, 294), QPointF(164, 278),
                                QPointF(146, 262), QPointF(152, 248)})
        wolf.lineTo(tuft);                                                     // fur on the chest
    wolf.lineTo(QPointF(136, 222));                                            // throat
    wolf.lineTo(QPointF(120, 190));                                            // under the jaw
    wolf.lineTo(QPointF(92, 152));                                             // lower jaw tip
    wolf.lineTo(QPointF(124, 160));                                            // open mouth
    wolf.lineTo(QPointF(82, 112));                                             // upper jaw to the nose
    wolf.cubicTo(QPointF(80, 102), QPointF(88, 96), QPointF(98, 100));        // nose
    wolf.cubicTo(QPointF(124, 112), QPointF(150, 120), QPointF(170, 122));    // top of the muzzle
    wolf.lineTo(QPointF(186, 114));                                            // brow
    wolf.lineTo(QPointF(196, 56));                                             // ears
    wolf.lineTo(QPointF(212, 98));
    wolf.lineTo(QPointF(232, 66));
    wolf.lineTo(QPointF(236, 126));
    wolf.cubicTo(QPointF(254, 146), QPointF(264, 172), QPointF(272, 200));    // back of the head and neck
    wolf.lineTo(QPointF(292, 212));
    wolf.lineTo(QPointF(284, 226));                                            // ruff
    wolf.lineTo(QPointF(306, 240));
    wolf.lineTo(QPointF(300, 252));
    wolf.lineTo(QPointF(322, 262));
    wolf.cubicTo(QPointF(358, 304), QPointF(392, 356), QPointF(396, 410));    // back
    wolf.cubicTo(QPointF(430, 420), QPointF(456, 444), QPointF(466, 476));    // tail
    wolf.cubicTo(QPointF(440, 470), QPointF(418, 470), QPointF(400, 486));
    wolf.closeSubpath();
    QLinearGradient fur(QPointF(100, 120), QPointF(380, 470));
    fur.setColorAt(0, mix(colour, ink, 0.72));
    fur.setColorAt(1, ink);
    p.fillPath(wolf, fur);
    p.save();
    p.setClipPath(wolf);
    // A copy of the outline moved 8 left and 6 down is stroked inside the clip. Along the back and
    // neck it falls inside the body and shows as a lit rim on the moon's side, while along the
    // chest it mostly falls outside and is cut away.
    p.strokePath(wolf.translated(-8, 6), QPen(withAlpha(mix(colour, QColor(255, 255, 255), 0.4), 0.9), 7));
    p.restore();
    p.strokePath(wolf, QPen(withAlpha(colour, 0.85), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The hind leg folded beside the front leg.
    QPainterPath haunch(QPointF(236, 486));
    haunch.cubicTo(QPointF(236, 430), QPointF(276, 380), QPointF(330, 380));
    haunch.cubicTo(QPointF(360, 380), QPointF(384, 410), QPointF(380, 452));
    p.strokePath(haunch, QPen(withAlpha(mix(colour, ink, 0.35), 0.8), 4, Qt::SolidLine, Qt::RoundCap));
    p.fillPath(sparklePath(QPointF(160, 134), 8, 0.3), colour);
    sparkle(p, QPointF(96, 80), 18, QColor(255, 255, 255), 0.9);
    sparkle(p, QPointF(458, 410), 14, colour, 0.9);
    sparkle(p, QPointF(80, 300), 10, QColor(255, 255, 255), 0.8);
}

} // namespace

// Pairs the emblem ids with their drawing functions. Those functions have internal linkage, so a
// new motif needs a row here before callers can reach it. The ids are string literals, so the
// pointers stay valid after the list is returned.
QList<NamedDrawing> basicEmblems()
{
    return {
        {"spark_crown", sparkCrown},
        {"neon_kiss", neonKiss},
        {"midnight_compass", midnightCompass},
        {"gold_laurel", goldLaurel},
        {"cosmic_rocket", cosmicRocket},
        {"diamond_throne", diamondThrone},
        {"moon_wolf", moonWolf},
    };
}

} // namespace lorvane::art
