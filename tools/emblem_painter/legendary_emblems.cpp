// The sixteen legendary emblems: each motif on a rayed medallion with a gold double rim and gems.

#include "art_kit.h"
#include "emblem_art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace lorvane::art {

namespace {

const QColor white(255, 255, 255);

// Joins the points by straight lines in list order and leaves the path open, so stroking it draws
// a line from the first point to the last with no closing edge. An empty list gives an empty path.
QPainterPath pathThrough(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

// Builds the corset in layers: shadow, satin, seams, lacing, eyelets, gold outline, bow and gem.
// Seams and laces are clipped to the corset shape; the outline is stroked after the clips are
// lifted, so its full width shows and covers the seams' cut ends.
void corsetNoir(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // Sweetheart neckline above, a pointed waist below, the hourglass between.
    QPainterPath corset(QPointF(150, 150));
    corset.cubicTo(QPointF(190, 116), QPointF(236, 130), QPointF(256, 170));
    corset.cubicTo(QPointF(276, 130), QPointF(322, 116), QPointF(362, 150));
    corset.cubicTo(QPointF(356, 220), QPointF(318, 260), QPointF(322, 300));
    corset.cubicTo(QPointF(326, 340), QPointF(352, 370), QPointF(346, 398));
    corset.lineTo(QPointF(256, 430));
    corset.lineTo(QPointF(166, 398));
    corset.cubicTo(QPointF(160, 370), QPointF(186, 340), QPointF(190, 300));
    corset.cubicTo(QPointF(194, 260), QPointF(156, 220), QPointF(150, 150));
    corset.closeSubpath();
    dropShadow(p, corset, 12, 0.55);
    // Both ends have the same y, so the gradient runs straight across from the left edge at 150 to
    // the right edge at 362. The stops alternate between dark and lighter mixes, which reads as
    // folds of satin.
    QLinearGradient satin(QPointF(150, 0), QPointF(362, 0));
    satin.setColorAt(0.0, ink);
    satin.setColorAt(0.25, mix(colour, ink, 0.35));
    satin.setColorAt(0.42, mix(colour, ink, 0.8));
    satin.setColorAt(0.6, mix(colour, ink, 0.45));
    satin.setColorAt(0.8, mix(colour, ink, 0.85));
    satin.setColorAt(1.0, mix(colour, ink, 0.5));
    p.fillPath(corset, satin);
    p.save();
    p.setClipPath(corset);
    p.setPen(QPen(withAlpha(shade(colour, 0.35), 0.55), 3));
    for (qreal x : {190.0, 222.0, 290.0, 322.0}) {
        QPainterPath bone(QPointF(x, 120));
        // The control points are pulled towards the middle by a fraction of 256 - x. For x = 190
        // that adds 16.5 at the first control point, for 322 it subtracts 16.5, so one formula
        // bends the left and right seams in opposite directions.
        bone.cubicTo(QPointF(x + (256 - x) * 0.25, 280), QPointF(x + (256 - x) * 0.1, 330), QPointF(x + (256 - x) * 0.2, 440));
        p.drawPath(bone);
    }
    p.restore();
    // Lacing down the middle: eyelets and crossed gold laces.
    QPainterPath laces;
    for (int i = 0; i < 6; ++i) {
        const qreal y = 190 + i * 38;
        laces.moveTo(QPointF(240, y));
        laces.lineTo(QPointF(272, y + 38));
        laces.moveTo(QPointF(272, y));
        laces.lineTo(QPointF(240, y + 38));
    }
    p.save();
    p.setClipPath(corset);
    metalStroke(p, laces, gold, 6);
    p.restore();
    for (int i = 0; i < 7; ++i) {
        const qreal y = 190 + i * 38;
        for (qreal x : {240.0, 272.0}) {
            // Skips the seventh row at y 418, close to the corset's pointed lower edge; the
            // eyelets end at 380.
            if (y > 410)
                continue;
            p.fillPath(circlePath(QPointF(x, y), 6.5), gold);
            p.fillPath(circlePath(QPointF(x, y), 3), ink);
        }
    }
    p.strokePath(corset, QPen(gold, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A small bow at the neckline.
    QPainterPath bow;
    bow.addPath(polygonPath({QPointF(256, 172), QPointF(220, 150), QPointF(222, 194)}));
    bow.addPath(polygonPath({QPointF(256, 172), QPointF(292, 150), QPointF(290, 194)}));
    glossyFill(p, bow, colour, 3);
    gem(p, QPointF(256, 172), 10, colour);
    sparkle(p, QPointF(372, 300), 16, white, 0.9);
}

// Draws the two cuffs first and lets them report where the chain attaches, then strings the links
// between those two points. The cuffs are turned by 26 and -26 degrees, so their lock boxes lean
// towards each other.
void goldenRestraint(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // Draws one cuff and returns the canvas position of the outer end of its lock box. For the
    // left cuff, 0/-104 turned by 26 degrees about 148/306 gives about 194/213, the start of the
    // chain.
    const auto cuff = [&](QPointF centre, qreal turn) {
        const QPainterPath ring = circlePath(centre, 82).subtracted(circlePath(centre, 58));
        dropShadow(p, ring, 10, 0.55);
        metalFill(p, ring, colour, 4);
        p.strokePath(circlePath(centre, 70), QPen(withAlpha(shade(colour, -0.5), 0.7), 2));
        // The lock box where the chain joins.
        QPainterPath box;
        box.addRoundedRect(QRectF(-24, -104, 48, 40), 8, 8);
        // The transform is built as move, then turn, but a mapped point is turned about the origin
        // first and moved afterwards. That is why the box is laid out around 0/0, with its middle
        // above the cuff's centre.
        QTransform place;
        place.translate(centre.x(), centre.y());
        place.rotate(turn);
        const QPainterPath lock = place.map(box);
        metalFill(p, lock, shade(colour, 0.1), 4);
        p.fillPath(place.map(circlePath(QPointF(0, -84), 5)), ink);
        return place.map(QPointF(0, -104));
    };
    const QPointF a = cuff(QPointF(148, 306), 26);
    const QPointF b = cuff(QPointF(364, 306), -26);
    // Chain links between the two lock boxes.
    const int links = 4;
    for (int i = 0; i < links; ++i) {
        const qreal t = (i + 0.5) / links;
        QPointF point = a + (b - a) * t;
        // Lowers the link by a sine arch so that the chain sags: about 10 pixels for the outer
        // links and 24 for the inner two, y growing downwards.
        point.ry() += std::sin(t * M_PI) * 26;
        QPainterPath link;
        link.addEllipse(QPointF(0, 0), 20, 12);
        link = link.subtracted(circlePath(QPointF(0, 0), 6));
        QTransform place;
        place.translate(point.x(), point.y());
        // Aligns the link with the line from a to b, then turns links 1 and 3 a further 70 degrees
        // so that neighbours look interlocked.
        place.rotate(qRadiansToDegrees(std::atan2(b.y() - a.y(), b.x() - a.x())) + (i % 2 ? 70 : 0));
        const QPainterPath placed = place.map(link);
        metalFill(p, placed, colour, 3);
    }
    gem(p, QPointF(148, 388), 12, QColor(0xFF, 0x5B, 0xA7));
    gem(p, QPointF(364, 388), 12, QColor(0xFF, 0x5B, 0xA7));
    sparkle(p, QPointF(120, 180), 18, white, 0.9);
    sparkle(p, QPointF(396, 380), 14, white, 0.8);
}

// Paints tails, band, trim and knot in that order; the band covers the roots of the tails, and the
// knot covers the place where they join it.
void velvetBlindfold(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // Ribbon tails hanging from the knot on the right.
    QPainterPath tails;
    tails.addPath(polygonPath({QPointF(392, 250), QPointF(420, 380), QPointF(398, 366), QPointF(384, 392), QPointF(370, 262)}));
    tails.addPath(polygonPath({QPointF(384, 250), QPointF(340, 370), QPointF(326, 346), QPointF(304, 360), QPointF(360, 250)}));
    glossyFill(p, tails, shade(colour, -0.25), 4);
    // The band with two soft lobes over the eyes.
    QPainterPath band(QPointF(86, 230));
    band.cubicTo(QPointF(120, 170), QPointF(200, 180), QPointF(256, 206));
    band.cubicTo(QPointF(312, 180), QPointF(392, 170), QPointF(426, 230));
    band.cubicTo(QPointF(430, 290), QPointF(380, 330), QPointF(330, 324));
    band.cubicTo(QPointF(296, 320), QPointF(276, 296), QPointF(256, 288));
    band.cubicTo(QPointF(236, 296), QPointF(216, 320), QPointF(182, 324));
    band.cubicTo(QPointF(132, 330), QPointF(82, 290), QPointF(86, 230));
    band.closeSubpath();
    dropShadow(p, band, 12, 0.55);
    glossyFill(p, band, colour, 5);
    // Lace trim along the lower edge: small scallops.
    p.save();
    p.setClipPath(band);
    for (int i = 0; i < 2; ++i) {
        QPainterPath stitch(i == 0 ? QPointF(110, 250) : QPointF(402, 250));
        if (i == 0)
            stitch.cubicTo(QPointF(130, 310), QPointF(220, 310), QPointF(240, 272));
        else
            stitch.cubicTo(QPointF(382, 310), QPointF(292, 310), QPointF(272, 272));
        p.strokePath(stitch, QPen(withAlpha(shade(colour, 0.55), 0.8), 3, Qt::DashLine));
    }
    p.restore();
    for (int i = 0; i < 15; ++i) {
        const qreal t = i / 14.0;
        // The band's outline starts at its left end, runs along the top to the right and returns
        // along the bottom. Positions from 0.5 to 0.99 therefore fall on the lower edge, going
        // right to left; stopping short of 1 keeps the last dot off the starting point. A
        // different start or direction of the path would move the trim.
        const QPointF point = band.pointAtPercent(0.5 + t * 0.5 * 0.98);
        p.fillPath(circlePath(point, 6), withAlpha(QColor(0xF4, 0xEC, 0xF6), 0.9));
    }
    // The knot.
    QPainterPath knot;
    knot.addPath(polygonPath({QPointF(388, 240), QPointF(350, 206), QPointF(356, 262)}));
    knot.addPath(polygonPath({QPointF(388, 240), QPointF(432, 210), QPointF(428, 268)}));
    glossyFill(p, knot, shade(colour, 0.1), 4);
    gem(p, QPointF(390, 238), 11, gold);
    sparkle(p, QPointF(150, 150), 18, white, 0.9);
}

void crystalStiletto(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // A high-heeled shoe facing left: toe, sole, arch up to the heel seat, the slim heel.
    QPainterPath shoe(QPointF(96, 352));
    shoe.cubicTo(QPointF(100, 330), QPointF(150, 320), QPointF(196, 314));
    shoe.cubicTo(QPointF(232, 308), QPointF(250, 300), QPointF(270, 282));
    shoe.cubicTo(QPointF(300, 250), QPointF(326, 200), QPointF(352, 170));
    shoe.cubicTo(QPointF(372, 150), QPointF(400, 150), QPointF(412, 170));
    shoe.lineTo(QPointF(400, 214));
    shoe.lineTo(QPointF(392, 420));
    shoe.lineTo(QPointF(380, 420));
    shoe.lineTo(QPointF(370, 240));
    shoe.cubicTo(QPointF(330, 270), QPointF(290, 330), QPointF(250, 362));
    shoe.cubicTo(QPointF(200, 390), QPointF(120, 394), QPointF(96, 376));
    shoe.closeSubpath();
    dropShadow(p, shoe, 12, 0.55);
    QLinearGradient crystal(QPointF(96, 150), QPointF(412, 420));
    crystal.setColorAt(0, shade(colour, 0.55));
    crystal.setColorAt(0.5, colour);
    crystal.setColorAt(1, shade(colour, -0.4));
    p.fillPath(shoe, crystal);
    // Facets: a lattice of lit triangles clipped to the shoe.
    p.save();
    p.setClipPath(shoe);
    // Twelve rows of 24 and sixteen columns of 22 pixels start at 80/140 and reach past the shoe's
    // right and lower ends, so the clip decides the visible shape. If the shoe grows, the counts
    // have to grow too.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 16; ++col) {
            const QPointF origin(80 + col * 22 + (row % 2) * 11, 140 + row * 24);
            // Picks a tone from 0 to 4 without random numbers, so the picture comes out the same
            // in each run. Row 0 gives 0, 3, 1, 4, 2 and repeats; 0 and 1 become white facets, the
            // other three dark ones.
            const int tone = (row * 7 + col * 3) % 5;
            p.fillPath(polygonPath({origin, origin + QPointF(22, 0), origin + QPointF(11, 24)}),
                       withAlpha(tone < 2 ? white : shade(colour, -0.5), tone < 2 ? 0.28 : 0.18));
        }
    p.restore();
    p.strokePath(shoe, QPen(shade(colour, -0.7), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The opening of the shoe and the sole line.
    QPainterPath opening(QPointF(200, 314));
    opening.cubicTo(QPointF(260, 330), QPointF(330, 230), QPointF(352, 170));
    p.strokePath(opening, QPen(withAlpha(white, 0.75), 4, Qt::SolidLine, Qt::RoundCap));
    gem(p, QPointF(150, 340), 13, white);
    sparkle(p, QPointF(128, 300), 22, white);
    sparkle(p, QPointF(392, 130), 18, white, 0.9);
    sparkle(p, QPointF(300, 396), 12, colour, 0.9);
}

// Works from the inside of the glass outwards: glow, drink, pick and olive first, then the bowl's
// outline and the stem. Stroking the rim after the olive makes the olive appear to be inside the
// glass.
void afterhoursMartini(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPainterPath moon = crescentPath(QPointF(352, 130), 36, 16, -10, 30);
    p.fillPath(moon, QColor(0xFF, 0xF4, 0xE0));
    const QPainterPath bowl = polygonPath({QPointF(120, 150), QPointF(392, 150), QPointF(256, 300)});
    const QPainterPath drink = polygonPath({QPointF(144, 170), QPointF(368, 170), QPointF(256, 292)});
    blurredPath(p, drink, withAlpha(colour, 0.9), 22);
    QLinearGradient liquor(QPointF(256, 170), QPointF(256, 292));
    liquor.setColorAt(0, shade(colour, 0.35));
    liquor.setColorAt(1, shade(colour, -0.35));
    p.fillPath(bowl, withAlpha(white, 0.14));
    p.fillPath(drink, liquor);
    p.fillPath(polygonPath({QPointF(150, 170), QPointF(362, 170), QPointF(352, 180), QPointF(160, 180)}), withAlpha(white, 0.5));
    // Olive on a pick.
    p.setPen(QPen(gold, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(196, 118), QPointF(290, 236));
    QRadialGradient olive(QPointF(256, 196), 26);
    olive.setColorAt(0, QColor(0xB8, 0xD8, 0x6A));
    olive.setColorAt(1, QColor(0x4E, 0x7A, 0x2A));
    p.setPen(QPen(QColor(0x2E, 0x46, 0x18), 3));
    p.setBrush(olive);
    p.drawEllipse(QPointF(258, 200), 22, 18);
    p.fillPath(circlePath(QPointF(266, 204), 6), QColor(0xE0, 0x4A, 0x4A));
    p.strokePath(bowl, QPen(withAlpha(white, 0.95), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath stem;
    stem.addRect(QRectF(251, 296, 10, 110));
    stem.addEllipse(QPointF(256, 408), 66, 14);
    p.fillPath(stem, withAlpha(white, 0.6));
    p.strokePath(stem, QPen(withAlpha(white, 0.9), 3));
    sparkle(p, QPointF(140, 240), 16, white, 0.9);
    sparkle(p, QPointF(390, 220), 12, colour, 0.9);
}

// Paints the atomiser before the bottle, so that the collar, added later, covers the end of the
// tube at 286/196. The collar also follows the body because it overlaps the body's top edge by 4
// pixels.
void parfumNoir(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // The atomiser: a tube from the neck to a tasselled bulb.
    QPainterPath tube(QPointF(286, 196));
    tube.cubicTo(QPointF(330, 180), QPointF(372, 196), QPointF(384, 236));
    p.strokePath(tube, QPen(gold, 6, Qt::SolidLine, Qt::RoundCap));
    const QPainterPath bulb = circlePath(QPointF(388, 266), 30);
    glossyFill(p, bulb, QColor(0x2A, 0x20, 0x36), 4);
    p.save();
    p.setClipPath(bulb);
    p.setPen(QPen(withAlpha(gold, 0.6), 2));
    for (int i = -3; i <= 3; ++i)
        p.drawLine(QPointF(388 + i * 10, 232), QPointF(388 + i * 10 - 10, 300));
    p.restore();
    QPainterPath tassel;
    for (int i = -3; i <= 3; ++i) {
        tassel.moveTo(QPointF(388, 298));
        tassel.lineTo(QPointF(388 + i * 5, 346));
    }
    p.strokePath(tassel, QPen(gold, 4, Qt::SolidLine, Qt::RoundCap));

    // The bottle: round-shouldered dark glass with amber perfume, gold collar, crystal stopper.
    QPainterPath body(QPointF(196, 214));
    body.lineTo(QPointF(316, 214));
    body.cubicTo(QPointF(368, 214), QPointF(376, 250), QPointF(376, 300));
    body.lineTo(QPointF(376, 372));
    body.cubicTo(QPointF(376, 410), QPointF(350, 424), QPointF(316, 424));
    body.lineTo(QPointF(196, 424));
    body.cubicTo(QPointF(162, 424), QPointF(136, 410), QPointF(136, 372));
    body.lineTo(QPointF(136, 300));
    body.cubicTo(QPointF(136, 250), QPointF(144, 214), QPointF(196, 214));
    body.closeSubpath();
    dropShadow(p, body, 12, 0.55);
    QLinearGradient glass(QPointF(136, 214), QPointF(376, 424));
    glass.setColorAt(0, QColor(0x4A, 0x3E, 0x5A));
    glass.setColorAt(1, QColor(0x0E, 0x0A, 0x16));
    p.fillPath(body, glass);
    QPainterPath perfume;
    // The liquid is inset by 16 pixels at the sides and 14 at the bottom, which leaves a rim of
    // dark glass. Intersecting it with the body keeps it inside if the bottle's curves change.
    perfume.addRoundedRect(QRectF(152, 286, 208, 124), 28, 28);
    QLinearGradient amber(QPointF(0, 286), QPointF(0, 410));
    amber.setColorAt(0, shade(colour, 0.3));
    amber.setColorAt(1, shade(colour, -0.45));
    p.fillPath(perfume.intersected(body), amber);
    p.fillPath(polygonPath({QPointF(160, 240), QPointF(186, 232), QPointF(176, 404), QPointF(154, 384)}), withAlpha(white, 0.25));
    p.strokePath(body, QPen(gold, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath collar;
    collar.addRoundedRect(QRectF(222, 182, 68, 36), 6, 6);
    metalFill(p, collar, colour, 3);
    const QPainterPath stopper = polygonPath({QPointF(256, 84), QPointF(300, 130), QPointF(278, 182), QPointF(234, 182),
                                              QPointF(212, 130)});
    blurredPath(p, stopper, withAlpha(colour, 0.7), 12);
    // The base fill stays visible as the facet at the bottom middle; the four triangles around
    // 256/138 cover the rest, lighter on the left and darker on the right.
    p.fillPath(stopper, shade(colour, 0.45));
    p.fillPath(polygonPath({QPointF(256, 84), QPointF(212, 130), QPointF(256, 138)}), shade(colour, 0.8));
    p.fillPath(polygonPath({QPointF(256, 84), QPointF(300, 130), QPointF(256, 138)}), shade(colour, 0.25));
    p.fillPath(polygonPath({QPointF(212, 130), QPointF(256, 138), QPointF(234, 182)}), shade(colour, 0.05));
    p.fillPath(polygonPath({QPointF(300, 130), QPointF(256, 138), QPointF(278, 182)}), shade(colour, -0.3));
    p.strokePath(stopper, QPen(shade(colour, -0.6), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    gem(p, QPointF(256, 348), 20, colour);
    sparkle(p, QPointF(232, 104), 16, white);
    sparkle(p, QPointF(118, 214), 12, colour, 0.9);
}

QPainterPath spadePath(QPointF centre, qreal size)
{
    QPainterPath spade = heartPath(QPointF(0, 0), size);
    QTransform flip;
    flip.translate(centre.x(), centre.y() - size * 0.08);
    flip.rotate(180);
    spade = flip.map(spade);
    spade.addPath(polygonPath({centre + QPointF(0, size * 0.05), centre + QPointF(size * 0.16, size * 0.52),
                               centre + QPointF(-size * 0.16, size * 0.52)}));
    return spade.simplified();
}

// Three circles of radius 0.22 × size and a stalk. At size 100 the lower two lie 44 apart and just
// touch, while the upper one, about 37 from each, overlaps both; the stalk ends 50 below the
// centre.
QPainterPath clubPath(QPointF centre, qreal size)
{
    const qreal r = size * 0.22;
    QPainterPath club;
    club.addEllipse(centre + QPointF(0, -size * 0.22), r, r);
    club.addEllipse(centre + QPointF(-size * 0.22, size * 0.08), r, r);
    club.addEllipse(centre + QPointF(size * 0.22, size * 0.08), r, r);
    club.addPath(polygonPath({centre, centre + QPointF(size * 0.15, size * 0.5), centre + QPointF(-size * 0.15, size * 0.5)}));
    return club.simplified();
}

QPainterPath diamondSuitPath(QPointF centre, qreal size)
{
    return polygonPath({centre + QPointF(0, -size * 0.5), centre + QPointF(size * 0.36, 0), centre + QPointF(0, size * 0.5),
                        centre + QPointF(-size * 0.36, 0)});
}

// Fans four cards around a common pivot below them. A table holds angle, suit function and colour,
// and one loop draws the cards from left to right, so a later card overlaps the one before.
void midnightCards(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPointF pivot(256, 410);
    const QColor red = colour;
    const QColor black = QColor(0x1E, 0x18, 0x2A);
    struct Card {
        qreal degrees;
        // Points to a function that takes centre and size. The three suit builders above and
        // heartPath share that signature, which lets the loop treat the suits alike.
        QPainterPath (*suit)(QPointF, qreal);
        QColor colour;
    };
    const Card cards[] = {
        {-30, clubPath, black},
        {-10, diamondSuitPath, red},
        {10, spadePath, black},
        {30, heartPath, red},
    };
    for (const Card& card : cards) {
        p.save();
        // With the origin at the pivot, the card lies straight above it, from y -278 to -94, and
        // the rotation swings it sideways. save and restore keep one card's angle from adding to
        // the next.
        p.translate(pivot);
        p.rotate(card.degrees);
        QPainterPath face;
        face.addRoundedRect(QRectF(-66, -278, 132, 184), 13, 13);
        dropShadow(p, face, 8, 0.45);
        QLinearGradient paper(QPointF(-66, -278), QPointF(66, -94));
        paper.setColorAt(0, QColor(0xFF, 0xFD, 0xF8));
        paper.setColorAt(1, QColor(0xE8, 0xE0, 0xEC));
        p.fillPath(face, paper);
        p.strokePath(face, QPen(gold, 4));
        const QPainterPath big = card.suit(QPointF(0, -188), 74);
        p.fillPath(big, card.colour);
        p.fillPath(card.suit(QPointF(-44, -250), 22), card.colour);
        p.fillPath(card.suit(QPointF(44, -122), 22), card.colour);
        p.restore();
    }
    gem(p, pivot - QPointF(0, 86), 12, gold);
    sparkle(p, QPointF(120, 150), 18, white, 0.9);
    sparkle(p, QPointF(396, 140), 14, colour, 0.9);
}

// Paints from back to front: upper shell, lower shell, pearl, loose pearls. The halves meet on the
// line y 262 between x 110 and 402, and the pearl at 256/250 lies over that line, so it must
// follow both.
void pearlSecret(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QColor shell = mix(colour, QColor(0xF4, 0xB8, 0xC8), 0.35);
    // Upper half of the shell, open behind the pearl.
    QPainterPath upper(QPointF(110, 262));
    upper.cubicTo(QPointF(120, 120), QPointF(392, 120), QPointF(402, 262));
    upper.closeSubpath();
    glossyFill(p, upper, shade(shell, -0.1), 4);
    p.save();
    p.setClipPath(upper);
    for (int i = 0; i < 9; ++i) {
        const qreal a = qDegreesToRadians(-170 + i * 20.0);
        p.setPen(QPen(withAlpha(shade(shell, -0.45), 0.7), 3));
        p.drawLine(QPointF(256, 262), QPointF(256, 262) + QPointF(std::cos(a), std::sin(a)) * 180);
    }
    p.restore();
    // The lower half: a scalloped fan with ribs.
    QPainterPath lower(QPointF(110, 262));
    for (int i = 0; i < 8; ++i) {
        // Eight scallops of 36.5 pixels add up to 292, the distance from 110 to 402. The curve
        // after the loop continues from 402/262, so count and width must keep that product.
        const qreal x0 = 110 + i * 36.5;
        lower.quadTo(QPointF(x0 + 18, 280), QPointF(x0 + 36.5, 262));
    }
    lower.cubicTo(QPointF(392, 340), QPointF(320, 400), QPointF(256, 404));
    lower.cubicTo(QPointF(192, 400), QPointF(120, 340), QPointF(110, 262));
    lower.closeSubpath();
    dropShadow(p, lower, 10, 0.5);
    glossyFill(p, lower, shell, 4);
    p.save();
    p.setClipPath(lower);
    for (int i = 0; i < 9; ++i) {
        const qreal a = qDegreesToRadians(10 + i * 20.0);
        p.setPen(QPen(withAlpha(shade(shell, -0.4), 0.6), 3));
        p.drawLine(QPointF(256, 420), QPointF(256, 420) - QPointF(std::cos(a), std::sin(a)) * 200);
    }
    p.restore();
    // The pearl.
    const QPointF c(256, 250);
    blurredPath(p, circlePath(c, 56), withAlpha(white, 0.8), 20);
    // The gradient is centred 18 left of and 20 above the pearl's centre. The lower right edge is
    // about 83 away from there, beyond the radius of 70, so the darkest stop shows as a shaded
    // rim.
    QRadialGradient pearl(c - QPointF(18, 20), 70);
    pearl.setColorAt(0, white);
    pearl.setColorAt(0.5, QColor(0xF6, 0xEC, 0xE8));
    pearl.setColorAt(0.85, mix(colour, QColor(0xD8, 0xC8, 0xE8), 0.5));
    pearl.setColorAt(1, QColor(0xB8, 0xA8, 0xC0));
    p.setPen(Qt::NoPen);
    p.setBrush(pearl);
    p.drawEllipse(c, 56, 56);
    p.fillPath(circlePath(c - QPointF(20, 22), 12), withAlpha(white, 0.95));
    // Loose pearls beside the shell.
    for (const QPointF& point : {QPointF(372, 376), QPointF(398, 350), QPointF(350, 398)}) {
        QRadialGradient bead(point - QPointF(4, 4), 16);
        bead.setColorAt(0, white);
        bead.setColorAt(1, QColor(0xC8, 0xB8, 0xC8));
        p.setBrush(bead);
        p.drawEllipse(point, 14, 14);
    }
    sparkle(p, QPointF(318, 196), 18, white);
}

// Layers the fan from back to front: feathers, shadowed leaf, lace rings, ribs, gold edge and
// gems. Feathers, leaf, ribs and edge take their angles from the same two constants, which cover
// -162 to -18 degrees, centred on -90, straight up.
void ravenFan(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPointF pivot(256, 384);
    constexpr qreal from = -162;
    constexpr qreal span = 144;
    // Raven feathers fanning out beyond the edge of the leaf, black with a crimson sheen.
    const int feathers = 11;
    for (int i = 0; i < feathers; ++i) {
        const qreal degrees = from + 4 + i * (span - 8) / (feathers - 1);
        const qreal a = qDegreesToRadians(degrees);
        // The feather starts 120 from the pivot and is 118 long, so it reaches 238. The leaf,
        // painted later with radius 160, hides the first 40 pixels.
        const QPointF base = pivot + QPointF(std::cos(a), std::sin(a)) * 120;
        const QPainterPath feather = leafPath(base, degrees, 118, 34);
        QLinearGradient sheen(base, base + QPointF(std::cos(a), std::sin(a)) * 118);
        sheen.setColorAt(0, ink);
        sheen.setColorAt(0.7, mix(ink, colour, 0.3));
        sheen.setColorAt(1, shade(colour, 0.1));
        p.fillPath(feather, sheen);
        p.strokePath(feather, QPen(withAlpha(mix(colour, white, 0.35), 0.85), 2.5));
        p.setPen(QPen(withAlpha(QColor(0xE8, 0xE0, 0xF0), 0.8), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base, base + QPointF(std::cos(a), std::sin(a)) * 104);
    }
    // The leaf: a half disc of crimson lace on gold ribs.
    QPainterPath leaf(pivot);
    // Qt measures arc angles counter-clockwise, while the sine and cosine code here runs clockwise
    // on screen, so both values change sign: the arc starts at 162 and sweeps by -144 to 18
    // degrees, over the top. As the path begins at the pivot, arcTo first adds the straight side.
    leaf.arcTo(QRectF(pivot.x() - 160, pivot.y() - 160, 320, 320), -from, -span);
    leaf.closeSubpath();
    dropShadow(p, leaf, 8, 0.5);
    QRadialGradient lace(pivot, 160);
    lace.setColorAt(0, shade(colour, -0.55));
    lace.setColorAt(0.6, colour);
    lace.setColorAt(1, shade(colour, 0.25));
    p.fillPath(leaf, lace);
    p.save();
    p.setClipPath(leaf);
    for (int ring = 1; ring <= 3; ++ring)
        p.strokePath(circlePath(pivot, 40.0 * ring + 20), QPen(withAlpha(shade(colour, 0.5), 0.55), 2, Qt::DotLine));
    p.restore();
    QPainterPath ribs;
    for (int i = 0; i <= 8; ++i) {
        const qreal a = qDegreesToRadians(from + i * span / 8);
        ribs.moveTo(pivot);
        ribs.lineTo(pivot + QPointF(std::cos(a), std::sin(a)) * 158);
    }
    metalStroke(p, ribs, gold, 6);
    QPainterPath edge;
    // arcMoveTo sets the start on the arc. Without it arcTo would first draw a line from the
    // path's initial position at 0/0.
    edge.arcMoveTo(QRectF(pivot.x() - 160, pivot.y() - 160, 320, 320), -from);
    edge.arcTo(QRectF(pivot.x() - 160, pivot.y() - 160, 320, 320), -from, -span);
    metalStroke(p, edge, gold, 8);
    gem(p, pivot, 18, gold);
    gem(p, pivot - QPointF(0, 160), 12, colour);
    sparkle(p, QPointF(118, 176), 14, white, 0.85);
    sparkle(p, QPointF(398, 170), 18, colour, 0.9);
}

// Draws the drops in canvas coordinates, then the bottle, foil, label, cork and spray in a tilted
// frame of their own, and after the restore two sparkles in canvas coordinates again.
void champagneRain(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // Droplets raining from the spray.
    for (int i = 0; i < 22; ++i) {
        // Multiplying i by 67 and 113 and wrapping at 290 and 260 scatters the drops the same way
        // in each run. Drop 5 gives 335 % 290 = 45, so x is 155.
        const qreal x = 110 + (i * 67) % 290;
        const qreal y = 110 + (i * 113) % 260;
        QPainterPath drop(QPointF(x, y - 12));
        drop.cubicTo(QPointF(x + 8, y), QPointF(x + 8, y + 10), QPointF(x, y + 10));
        drop.cubicTo(QPointF(x - 8, y + 10), QPointF(x - 8, y), QPointF(x, y - 12));
        p.fillPath(drop, withAlpha(i % 3 ? shade(colour, 0.3) : white, 0.85));
    }
    p.save();
    p.translate(226, 336);
    // The painter applies the scale to a point first, then the turn of 32 degrees
    // counter-clockwise, then the move. The mouth of the bottle at 0/-210 lands near 130/183, so
    // the bottle leans to the left.
    p.rotate(-32);
    p.scale(0.86, 0.86);
    // The bottle, upright in its own frame: dark glass, gold foil and label.
    QPainterPath bottle(QPointF(-56, 110));
    bottle.lineTo(QPointF(-56, -40));
    bottle.cubicTo(QPointF(-56, -90), QPointF(-22, -100), QPointF(-20, -150));
    bottle.lineTo(QPointF(-20, -210));
    bottle.lineTo(QPointF(20, -210));
    bottle.lineTo(QPointF(20, -150));
    bottle.cubicTo(QPointF(22, -100), QPointF(56, -90), QPointF(56, -40));
    bottle.lineTo(QPointF(56, 110));
    bottle.closeSubpath();
    dropShadow(p, bottle, 10, 0.5);
    QLinearGradient glass(QPointF(-56, 0), QPointF(56, 0));
    glass.setColorAt(0, QColor(0x10, 0x2A, 0x22));
    glass.setColorAt(0.3, QColor(0x2E, 0x5A, 0x48));
    glass.setColorAt(1, QColor(0x08, 0x14, 0x10));
    p.fillPath(bottle, glass);
    QPainterPath foil(QPointF(-24, -120));
    foil.lineTo(QPointF(-21, -212));
    foil.lineTo(QPointF(21, -212));
    foil.lineTo(QPointF(24, -120));
    foil.closeSubpath();
    metalFill(p, foil, colour, 3);
    QPainterPath label;
    label.addRoundedRect(QRectF(-46, -10, 92, 70), 8, 8);
    metalFill(p, label, colour, 3);
    p.fillPath(starPath(QPointF(0, 25), 5, 18, 8), shade(colour, -0.5));
    p.strokePath(bottle, QPen(withAlpha(colour, 0.8), 3));
    // The cork flying off and the spray.
    QPainterPath cork;
    cork.addRoundedRect(QRectF(-18, -290, 36, 40), 10, 10);
    p.fillPath(cork, QColor(0xD8, 0xA8, 0x6A));
    p.strokePath(cork, QPen(QColor(0x6A, 0x48, 0x2A), 3));
    QPainterPath spray;
    for (int k = -2; k <= 2; ++k) {
        spray.moveTo(QPointF(0, -214));
        spray.cubicTo(QPointF(k * 20, -250), QPointF(k * 50, -270), QPointF(k * 70, -250));
    }
    p.strokePath(spray, QPen(withAlpha(shade(colour, 0.5), 0.9), 7, Qt::SolidLine, Qt::RoundCap));
    p.restore();
    sparkle(p, QPointF(352, 140), 30, colour);
    sparkle(p, QPointF(396, 230), 14, white, 0.9);
}

// Sets the posts at 140 and 372, both 116 from the middle. The rope is painted after them and
// starts 16 pixels inside the posts' axes, so its thick round ends overlap the knobs; the gems go
// on top of those knobs.
void vipAfterdark(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPainterPath moon = crescentPath(QPointF(256, 136), 52, 24, -14, 44);
    blurredPath(p, moon, withAlpha(colour, 0.9), 20);
    p.fillPath(moon, QColor(0xF4, 0xEE, 0xFF));
    // Two golden stanchions with a velvet rope between them.
    for (qreal x : {140.0, 372.0}) {
        QPainterPath post;
        post.addRoundedRect(QRectF(x - 10, 226, 20, 170), 6, 6);
        post.addEllipse(QPointF(x, 404), 44, 14);
        post.addEllipse(QPointF(x, 220), 22, 22);
        dropShadow(p, post, 10, 0.5);
        metalFill(p, post.simplified(), gold, 4);
    }
    QPainterPath rope(QPointF(156, 238));
    rope.cubicTo(QPointF(200, 344), QPointF(312, 344), QPointF(356, 238));
    // Four strokes of one curve model the rope: a soft dark copy 6 pixels lower, a dark one of
    // width 26, the emblem colour at 18, which leaves 4 pixels of dark edge on either side, and a
    // thin highlight 5 pixels higher.
    p.strokePath(rope.translated(0, 6), QPen(withAlpha(ink, 0.5), 26, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(rope, QPen(shade(colour, -0.35), 26, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(rope, QPen(colour, 18, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(rope.translated(0, -5), QPen(withAlpha(shade(colour, 0.5), 0.7), 5, Qt::SolidLine, Qt::RoundCap));
    gem(p, QPointF(140, 220), 11, colour);
    gem(p, QPointF(372, 220), 11, colour);
    sparkle(p, QPointF(330, 110), 16, white, 0.9);
    sparkle(p, QPointF(176, 116), 12, white, 0.8);
    starDust(p, 6, 120, 170, white, 91);
}

void goldenLuck(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPointF c(256, 236);
    QPainterPath stem(c);
    stem.cubicTo(c + QPointF(10, 80), c + QPointF(40, 140), c + QPointF(80, 180));
    metalStroke(p, stem, shade(colour, -0.1), 14);
    QPainterPath leaves;
    // Collects the leaves first so that a single shadow lies under the whole clover. Shadowing
    // leaf by leaf in the second loop would darken leaves already painted.
    for (int i = 0; i < 4; ++i) {
        // Each leaf a heart pointing to the centre.
        QPainterPath heart = heartPath(QPointF(0, -70), 126);
        QTransform place;
        place.translate(c.x(), c.y());
        // The heart lies above the origin at 0/-70, so turns of 45, 135, 225 and 315 degrees put
        // the leaves on the diagonals. The second loop repeats this placement and has to stay in
        // step with it, or the shadow no longer fits.
        place.rotate(45 + i * 90);
        leaves.addPath(place.map(heart));
    }
    dropShadow(p, leaves, 12, 0.5);
    for (int i = 0; i < 4; ++i) {
        QTransform place;
        place.translate(c.x(), c.y());
        place.rotate(45 + i * 90);
        const QPainterPath leaf = place.map(heartPath(QPointF(0, -70), 126));
        metalFill(p, leaf, colour, 4);
        p.strokePath(place.map(pathThrough({QPointF(0, -20), QPointF(0, -100)})), QPen(withAlpha(shade(colour, -0.45), 0.7), 3));
    }
    gem(p, c, 22, QColor(0x36, 0xBD, 0x8A));
    sparkle(p, QPointF(150, 136), 22, white, 0.9);
    sparkle(p, QPointF(372, 352), 16, white, 0.85);
}

// The order makes the card look tucked in: envelope back and raised flap first, the card over
// them, then the front pocket over the card's lower corners, and the seal last.
void secretInvitation(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QRectF envelope(104, 206, 304, 200);
    // The card sliding out of the open envelope.
    QPainterPath card;
    card.addRoundedRect(QRectF(138, 120, 236, 170), 8, 8);
    QPainterPath back;
    back.addRect(envelope);
    glossyFill(p, back, shade(colour, -0.35), 4);
    const QPainterPath flap = polygonPath({envelope.topLeft(), envelope.topRight(), QPointF(256, 110)});
    glossyFill(p, flap, shade(colour, -0.2), 4);
    dropShadow(p, card, 6, 0.4);
    QLinearGradient paper(QPointF(138, 120), QPointF(374, 290));
    paper.setColorAt(0, QColor(0xFF, 0xFB, 0xF2));
    paper.setColorAt(1, QColor(0xEC, 0xE2, 0xD0));
    p.fillPath(card, paper);
    p.strokePath(card, QPen(gold, 4));
    QPainterPath border;
    border.addRoundedRect(QRectF(152, 134, 208, 142), 4, 4);
    p.strokePath(border, QPen(withAlpha(gold, 0.8), 2));
    p.fillPath(heartPath(QPointF(256, 176), 40), colour);
    p.setPen(QPen(withAlpha(shade(colour, -0.3), 0.5), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(200, 214), QPointF(312, 214));
    p.drawLine(QPointF(216, 234), QPointF(296, 234));
    // The front pocket of the envelope.
    const QPainterPath pocket = polygonPath({QPointF(104, 236), QPointF(256, 320), QPointF(408, 236), envelope.bottomRight(),
                                             envelope.bottomLeft()});
    dropShadow(p, pocket, 6, 0.35);
    glossyFill(p, pocket, colour, 4);
    // A wax seal with a heart where the folds meet.
    const QPainterPath seal = circlePath(QPointF(256, 318), 34);
    glossyFill(p, seal, QColor(0xD8, 0x36, 0x5A), 3);
    p.fillPath(heartPath(QPointF(256, 320), 30), shade(QColor(0xD8, 0x36, 0x5A), -0.35));
    sparkle(p, QPointF(388, 150), 18, white, 0.9);
    sparkle(p, QPointF(124, 170), 12, colour, 0.9);
}

// Paints tumbler, decanter, label and stopper in turn. The decanter and its fittings share the
// axis x = 210, halfway between 118 and 302; moving it means shifting label, crest and stopper by
// the same amount.
void privateReserve(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    // A tumbler with ice beside the decanter.
    QPainterPath tumbler = polygonPath({QPointF(304, 306), QPointF(404, 306), QPointF(396, 410), QPointF(312, 410)});
    QPainterPath whisky = polygonPath({QPointF(308, 350), QPointF(400, 350), QPointF(396, 406), QPointF(312, 406)});
    QLinearGradient dram(QPointF(0, 350), QPointF(0, 406));
    dram.setColorAt(0, shade(colour, 0.25));
    dram.setColorAt(1, shade(colour, -0.45));
    p.fillPath(tumbler, withAlpha(white, 0.15));
    p.fillPath(whisky, dram);
    QPainterPath ice;
    ice.addRoundedRect(QRectF(330, 328, 34, 34), 6, 6);
    p.fillPath(rotated(ice, QPointF(347, 345), 18), withAlpha(QColor(0xE8, 0xF6, 0xFF), 0.7));
    p.strokePath(tumbler, QPen(withAlpha(white, 0.9), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The decanter: square shoulders, a faceted stopper, a crest on the label.
    QPainterPath decanter(QPointF(118, 420));
    decanter.lineTo(QPointF(118, 230));
    decanter.cubicTo(QPointF(118, 200), QPointF(176, 196), QPointF(186, 170));
    decanter.lineTo(QPointF(186, 140));
    decanter.lineTo(QPointF(234, 140));
    decanter.lineTo(QPointF(234, 170));
    decanter.cubicTo(QPointF(244, 196), QPointF(302, 200), QPointF(302, 230));
    decanter.lineTo(QPointF(302, 420));
    decanter.closeSubpath();
    dropShadow(p, decanter, 12, 0.55);
    p.fillPath(decanter, withAlpha(white, 0.18));
    // Intersects the decanter with a rectangle that starts at y 250, so the liquid takes the shape
    // of the glass and has a level surface. The rectangle reaches past the decanter's sides and
    // base, so its top edge alone sets the fill level.
    const QPainterPath spirit = decanter.intersected([] {
        QPainterPath level;
        level.addRect(QRectF(100, 250, 220, 180));
        return level;
    }());
    QLinearGradient amber(QPointF(118, 250), QPointF(302, 420));
    amber.setColorAt(0, shade(colour, 0.3));
    amber.setColorAt(0.5, colour);
    amber.setColorAt(1, shade(colour, -0.55));
    p.fillPath(spirit, amber);
    p.fillPath(polygonPath({QPointF(132, 240), QPointF(150, 240), QPointF(150, 408), QPointF(132, 408)}), withAlpha(white, 0.3));
    p.strokePath(decanter, QPen(withAlpha(white, 0.95), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath label;
    label.addRoundedRect(QRectF(150, 300, 120, 76), 8, 8);
    metalFill(p, label, gold, 3);
    const QPainterPath crest = polygonPath({QPointF(192, 316), QPointF(228, 316), QPointF(228, 342), QPointF(210, 362), QPointF(192, 342)});
    p.fillPath(crest, shade(colour, -0.5));
    p.fillPath(starPath(QPointF(210, 336), 5, 11, 5), gold);
    const QPainterPath stopper = polygonPath({QPointF(210, 70), QPointF(246, 96), QPointF(238, 140), QPointF(182, 140), QPointF(174, 96)});
    glossyFill(p, stopper, mix(colour, white, 0.55), 4);
    p.strokePath(pathThrough({QPointF(210, 70), QPointF(210, 140)}), QPen(withAlpha(white, 0.7), 2));
    sparkle(p, QPointF(378, 250), 18, white, 0.9);
    sparkle(p, QPointF(150, 190), 12, colour, 0.9);
}

// Paints the disc, grooves, shine, neon rim and label in that order, then the note over the
// record. The shine is confined to the playing surface, and rim and label come after it, so they
// keep their own colours.
void neonVinyl(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPointF c(240, 266);
    blurredPath(p, circlePath(c, 166), withAlpha(colour, 0.95), 22, 10);
    QRadialGradient vinyl(c, 162);
    vinyl.setColorAt(0, QColor(0x2A, 0x24, 0x36));
    vinyl.setColorAt(1, QColor(0x0A, 0x08, 0x10));
    p.setPen(Qt::NoPen);
    p.setBrush(vinyl);
    p.drawEllipse(c, 162, 162);
    for (int r = 70; r < 158; r += 7)
        p.strokePath(circlePath(c, r), QPen(withAlpha(QColor(0x5A, 0x50, 0x70), 0.5), 1.5));
    // Light catching the grooves.
    p.save();
    // Subtracting the inner circle leaves a ring from radius 62 to 158. The square filled below is
    // larger than that ring, so the clip gives the shine its shape.
    p.setClipPath(circlePath(c, 158).subtracted(circlePath(c, 62)));
    QConicalGradient shine(c, 45);
    // A conical gradient runs once round the centre, so the first and last stop must match or a
    // seam shows. The two peaks at 0.08 and 0.58 are half a turn apart and appear as opposite
    // streaks of light.
    shine.setColorAt(0.0, withAlpha(white, 0.0));
    shine.setColorAt(0.08, withAlpha(white, 0.35));
    shine.setColorAt(0.16, withAlpha(white, 0.0));
    shine.setColorAt(0.5, withAlpha(white, 0.0));
    shine.setColorAt(0.58, withAlpha(white, 0.3));
    shine.setColorAt(0.66, withAlpha(white, 0.0));
    shine.setColorAt(1.0, withAlpha(white, 0.0));
    p.fillRect(QRectF(60, 90, 360, 360), shine);
    p.restore();
    neonStroke(p, circlePath(c, 162), colour, 6);
    QRadialGradient label(c - QPointF(10, 10), 60);
    label.setColorAt(0, shade(colour, 0.4));
    label.setColorAt(1, shade(colour, -0.3));
    p.setBrush(label);
    p.drawEllipse(c, 56, 56);
    p.fillPath(starPath(c, 5, 30, 13), withAlpha(white, 0.85));
    p.fillPath(circlePath(c, 7), ink);
    // A neon note rising from the record.
    QPainterPath note(QPointF(372, 220));
    note.lineTo(QPointF(372, 98));
    note.lineTo(QPointF(424, 116));
    note.lineTo(QPointF(424, 196));
    const QPainterPath heads = circlePath(QPointF(354, 222), 20).united(circlePath(QPointF(406, 198), 20));
    p.fillPath(heads, withAlpha(QColor(0x40, 0xC9, 0xFF), 0.35));
    neonStroke(p, note, QColor(0x40, 0xC9, 0xFF), 7);
    neonStroke(p, heads, QColor(0x40, 0xC9, 0xFF), 7);
    sparkle(p, QPointF(140, 120), 16, white, 0.9);
}

// Paints the sky and the headlight beam before the car, so the body covers the beam's narrow end.
// Trim, wheels and lamps follow the body because they lie on it.
void midnightCruiser(QPainter& p, const QColor& colour)
{
    legendaryMedallion(p, colour);
    const QPainterPath moon = crescentPath(QPointF(330, 128), 40, 18, -12, 34);
    p.fillPath(moon, QColor(0xF4, 0xEE, 0xFF));
    starDust(p, 8, 110, 160, white, 57);
    // Headlight beam to the left.
    QPainterPath beam = polygonPath({QPointF(92, 300), QPointF(40, 250), QPointF(40, 350)});
    QLinearGradient light(QPointF(92, 300), QPointF(40, 300));
    light.setColorAt(0, QColor(255, 246, 200, 200));
    light.setColorAt(1, QColor(255, 246, 200, 0));
    p.fillPath(beam, light);
    // A long, low classic car seen from the side, facing left.
    QPainterPath body(QPointF(84, 316));
    body.cubicTo(QPointF(84, 290), QPointF(100, 276), QPointF(140, 272));
    body.lineTo(QPointF(190, 268));
    body.cubicTo(QPointF(210, 226), QPointF(240, 212), QPointF(290, 212));
    body.cubicTo(QPointF(330, 212), QPointF(350, 236), QPointF(366, 262));
    body.lineTo(QPointF(420, 262));
    body.lineTo(QPointF(444, 246));
    body.lineTo(QPointF(440, 300));
    body.cubicTo(QPointF(440, 330), QPointF(430, 344), QPointF(410, 344));
    body.lineTo(QPointF(100, 344));
    body.cubicTo(QPointF(88, 344), QPointF(84, 330), QPointF(84, 316));
    body.closeSubpath();
    dropShadow(p, body, 14, 0.55);
    metalFill(p, body, colour, 5);
    QPainterPath windows(QPointF(206, 266));
    windows.cubicTo(QPointF(222, 236), QPointF(246, 226), QPointF(282, 226));
    windows.lineTo(QPointF(282, 266));
    windows.closeSubpath();
    // Opens a second subpath for the rear window. The 14 pixels between 282 and 296 keep the
    // body's metal and form the pillar between the panes.
    windows.moveTo(QPointF(296, 226));
    windows.cubicTo(QPointF(322, 228), QPointF(338, 244), QPointF(350, 266));
    windows.lineTo(QPointF(296, 266));
    windows.closeSubpath();
    QLinearGradient glass(QPointF(0, 226), QPointF(0, 266));
    glass.setColorAt(0, QColor(0xB8, 0xD8, 0xFF));
    glass.setColorAt(1, QColor(0x3A, 0x4A, 0x8A));
    p.fillPath(windows, glass);
    p.strokePath(windows, QPen(silver, 3));
    p.strokePath(pathThrough({QPointF(96, 304), QPointF(436, 296)}), QPen(withAlpha(silver, 0.9), 4, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {150.0, 370.0}) {
        // Set in each pass, because the hub below switches the pen off and the second wheel would
        // otherwise lose its dark outline. The wheels are centred on the body's underside at y
        // 344, so their upper halves lie against the body.
        p.setPen(QPen(ink, 4));
        p.setBrush(QColor(0x16, 0x12, 0x1E));
        p.drawEllipse(QPointF(x, 344), 38, 38);
        QRadialGradient hub(QPointF(x - 6, 338), 24);
        hub.setColorAt(0, white);
        hub.setColorAt(1, QColor(0x8A, 0x90, 0xA8));
        p.setPen(Qt::NoPen);
        p.setBrush(hub);
        p.drawEllipse(QPointF(x, 344), 18, 18);
    }
    p.fillPath(circlePath(QPointF(96, 300), 10), QColor(255, 248, 214));
    p.fillPath(circlePath(QPointF(434, 282), 7), QColor(0xFF, 0x5B, 0x75));
    sparkle(p, QPointF(180, 180), 14, white, 0.9);
}

} // namespace

// The drawing functions are local to this source, so a motif without a row here cannot be reached
// by callers. The id pointers refer to string literals, which last as long as the program.
QList<NamedDrawing> legendaryEmblems()
{
    return {
        {"corset_noir", corsetNoir},
        {"golden_restraint", goldenRestraint},
        {"velvet_blindfold", velvetBlindfold},
        {"crystal_stiletto", crystalStiletto},
        {"afterhours_martini", afterhoursMartini},
        {"parfum_noir", parfumNoir},
        {"midnight_cards", midnightCards},
        {"pearl_secret", pearlSecret},
        {"raven_fan", ravenFan},
        {"champagne_rain", champagneRain},
        {"vip_afterdark", vipAfterdark},
        {"golden_luck", goldenLuck},
        {"secret_invitation", secretInvitation},
        {"private_reserve", privateReserve},
        {"neon_vinyl", neonVinyl},
        {"midnight_cruiser", midnightCruiser},
    };
}

} // namespace lorvane::art
