/*
 * Builds outlines as painter paths and paints them as glossy, metallic, jewelled or glowing
 * shapes. The path builders only compute and return geometry, while the painting functions fill or
 * stroke it with colours derived through mix, shade and withAlpha. Soft edges go through
 * blurredPath, which draws on a separate transparent image, has blurImage soften it and lays it
 * over the target. The medallions combine these pieces around canvasCentre from back to front, so
 * changing the order of their calls changes what stays visible. Nothing is remembered between
 * calls apart from what is drawn.
 */
#include "art_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace lorvane::art {

// t = 0 gives a and t = 1 gives b. Alpha is blended like the other channels, so mixing with a
// transparent colour also fades. t isn't clamped and should stay between 0 and 1.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    const qreal s = 1.0 - t;
    return QColor::fromRgbF(float(a.redF() * s + b.redF() * t), float(a.greenF() * s + b.greenF() * t),
                            float(a.blueF() * s + b.blueF() * t), float(a.alphaF() * s + b.alphaF() * t));
}

QColor shade(const QColor& colour, qreal amount)
{
    const QColor target = amount >= 0 ? QColor(255, 255, 255, colour.alpha()) : QColor(0, 0, 0, colour.alpha());
    return mix(colour, target, std::abs(amount));
}

// Replaces the alpha the colour had instead of scaling it. Values outside 0 to 1 are clamped.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

QPainterPath circlePath(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Coordinates are fractions of the width, with y pointing down. The outline runs from the bottom
// tip up the left side and back down its mirror image. It reaches from -0.45 to 0.42 in height, so
// the centre is not quite the middle of the bounding box.
QPainterPath heartPath(QPointF centre, qreal width)
{
    const auto at = [&](qreal x, qreal y) { return centre + QPointF(x * width, y * width); };
    QPainterPath path(at(0, 0.42));
    path.cubicTo(at(-0.08, 0.33), at(-0.5, 0.08), at(-0.5, -0.14));
    path.cubicTo(at(-0.5, -0.34), at(-0.36, -0.45), at(-0.24, -0.45));
    path.cubicTo(at(-0.1, -0.45), at(-0.02, -0.36), at(0, -0.26));
    path.cubicTo(at(0.02, -0.36), at(0.1, -0.45), at(0.24, -0.45));
    path.cubicTo(at(0.36, -0.45), at(0.5, -0.34), at(0.5, -0.14));
    path.cubicTo(at(0.5, 0.08), at(0.08, 0.33), at(0, 0.42));
    path.closeSubpath();
    return path;
}

// Walks around 2 * points corners, with tips at outer and notches at inner. Five points give a
// corner every 36 degrees. Rotation 0 puts the first tip on the right, and -90 puts it at the top
// because y points down.
QPainterPath starPath(QPointF centre, int points, qreal outer, qreal inner, qreal rotationDegrees)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal angle = qDegreesToRadians(rotationDegrees + i * 180.0 / points);
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Four tips joined by curves that are pulled towards the centre. With radius 10 and waist 0.25 the
// control points lie 2.5 from both axes and the middle of each curve 3.75 from them. A waist of
// 0.5 would make the sides straight, and a smaller one makes the arms thinner.
QPainterPath sparklePath(QPointF centre, qreal radius, qreal waist)
{
    const qreal w = radius * waist;
    QPainterPath path(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(w, -w), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(w, w), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-w, w), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-w, -w), centre + QPointF(0, -radius));
    path.closeSubpath();
    return path;
}

QPainterPath leafPath(QPointF base, qreal angleDegrees, qreal length, qreal width)
{
    // Drawn along the x axis with its base at the origin. The control points go out to 0.75 of the
    // width, but the curve itself reaches only about 0.49 on each side, so the leaf is nearly
    // width across.
    QPainterPath leaf(QPointF(0, 0));
    leaf.cubicTo(QPointF(length * 0.25, -width * 0.75), QPointF(length * 0.7, -width * 0.55), QPointF(length, 0));
    leaf.cubicTo(QPointF(length * 0.7, width * 0.55), QPointF(length * 0.25, width * 0.75), QPointF(0, 0));
    leaf.closeSubpath();
    QTransform transform;
    // The step added last acts on the points first: the leaf turns around its base, then moves
    // into place. The other order would swing it around the origin.
    transform.translate(base.x(), base.y());
    transform.rotate(angleDegrees);
    return transform.map(leaf);
}

// Returns both lips as separate closed parts of one path. In the middle the upper lip ends at
// 0.025 and the lower begins at 0.07, so a gap of 0.045 of the width stays unfilled, 9 units at
// width 200.
QPainterPath lipsPath(QPointF centre, qreal width)
{
    const auto at = [&](qreal x, qreal y) { return centre + QPointF(x * width, y * width); };
    QPainterPath upper(at(-0.5, 0));
    upper.cubicTo(at(-0.36, -0.08), at(-0.22, -0.3), at(-0.1, -0.28));
    upper.cubicTo(at(-0.05, -0.27), at(-0.02, -0.22), at(0, -0.19));
    upper.cubicTo(at(0.02, -0.22), at(0.05, -0.27), at(0.1, -0.28));
    upper.cubicTo(at(0.22, -0.3), at(0.36, -0.08), at(0.5, 0));
    upper.cubicTo(at(0.3, 0.01), at(0.15, 0.045), at(0, 0.025));
    upper.cubicTo(at(-0.15, 0.045), at(-0.3, 0.01), at(-0.5, 0));
    upper.closeSubpath();

    QPainterPath lower(at(-0.47, 0.03));
    lower.cubicTo(at(-0.3, 0.065), at(-0.15, 0.085), at(0, 0.07));
    lower.cubicTo(at(0.15, 0.085), at(0.3, 0.065), at(0.47, 0.03));
    lower.cubicTo(at(0.36, 0.24), at(0.16, 0.34), at(0, 0.34));
    lower.cubicTo(at(-0.16, 0.34), at(-0.36, 0.24), at(-0.47, 0.03));
    lower.closeSubpath();
    upper.addPath(lower);
    return upper;
}

// The cut is placed relative to centre. A cutting circle that misses the disc leaves it whole, and
// one that covers it leaves an empty path.
QPainterPath crescentPath(QPointF centre, qreal radius, qreal cutOffsetX, qreal cutOffsetY, qreal cutRadius)
{
    return circlePath(centre, radius).subtracted(circlePath(centre + QPointF(cutOffsetX, cutOffsetY), cutRadius));
}

// Joins the points in the given order and closes the shape. An empty list gives an empty path.
QPainterPath polygonPath(std::initializer_list<QPointF> points)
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
    path.closeSubpath();
    return path;
}

QPainterPath rotated(const QPainterPath& path, QPointF about, qreal degrees)
{
    QTransform transform;
    // These act in reverse order: the point about moves to the origin, the path turns there, then
    // it moves back. Positive degrees turn clockwise on the screen.
    transform.translate(about.x(), about.y());
    transform.rotate(degrees);
    transform.translate(-about.x(), -about.y());
    return transform.map(path);
}

void glossyFill(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal outline)
{
    const QRectF bounds = path.boundingRect();
    QLinearGradient body(bounds.topLeft(), bounds.bottomRight());
    body.setColorAt(0.0, shade(colour, 0.42));
    body.setColorAt(0.45, colour);
    body.setColorAt(1.0, shade(colour, -0.5));
    painter.fillPath(path, body);

    painter.save();
    // The highlight is painted as a rectangle, so it needs the clip to stay within the shape.
    // Intersecting keeps a clip the caller has already set.
    painter.setClipPath(path, Qt::IntersectClip);
    // The light sits slightly left of the middle and near the top, which matches the body gradient
    // that darkens towards the bottom right.
    QRadialGradient highlight(QPointF(bounds.center().x() - bounds.width() * 0.12, bounds.top() + bounds.height() * 0.18),
                              std::max(bounds.width(), bounds.height()) * 0.55);
    highlight.setColorAt(0.0, QColor(255, 255, 255, 120));
    highlight.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(bounds, highlight);
    painter.restore();

    // Zero or less means no outline. The line is centred on the edge, so half of its width lies
    // outside the path.
    if (outline > 0)
        painter.strokePath(path, QPen(withAlpha(shade(colour, -0.72), 0.95), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

namespace {

// Light and dark stops alternate, which reads as reflections on metal instead of a plain fade. The
// axis ends at 35 % of the width, so the bands lean.
QLinearGradient metalGradient(const QRectF& bounds, const QColor& colour)
{
    QLinearGradient metal(bounds.topLeft(), QPointF(bounds.left() + bounds.width() * 0.35, bounds.bottom()));
    metal.setColorAt(0.0, shade(colour, 0.65));
    metal.setColorAt(0.22, colour);
    metal.setColorAt(0.42, shade(colour, -0.38));
    metal.setColorAt(0.55, shade(colour, 0.45));
    metal.setColorAt(0.78, colour);
    metal.setColorAt(1.0, shade(colour, -0.45));
    return metal;
}

} // namespace

void metalFill(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal outline)
{
    painter.fillPath(path, metalGradient(path.boundingRect(), colour));
    if (outline > 0)
        painter.strokePath(path, QPen(withAlpha(shade(colour, -0.7), 0.95), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The line is turned into a filled band so that metalFill can stretch one gradient over its whole
// bounding box.
void metalStroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath band = stroker.createStroke(path).simplified();
    // The dark edge is 12 % of the width but at least 1.5: a width of 20 gives 2.4, and a width of
    // 6 gives 1.5.
    metalFill(painter, band, colour, std::max<qreal>(1.5, width * 0.12));
}

void gem(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    constexpr int facets = 8;
    QPointF outer[facets];
    QPointF table[facets];
    for (int i = 0; i < facets; ++i) {
        // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and
        // right.
        const qreal angle = qDegreesToRadians(22.5 + i * 45.0);
        outer[i] = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        table[i] = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.52;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade(colour, -0.35));
    // The disc fills the slivers between the eight-sided outline and the round rim drawn later.
    painter.drawEllipse(centre, radius, radius);
    for (int i = 0; i < facets; ++i) {
        const int j = (i + 1) % facets;
        // Compares the direction of the facet's middle with 225 degrees, the upper left. Facet 4
        // faces it and is lightened by 0.45, while facet 0 at 45 degrees faces away and is
        // darkened by as much.
        const qreal facing = std::cos(qDegreesToRadians(45.0 + i * 45.0) - qDegreesToRadians(225.0));
        painter.setBrush(shade(colour, facing * 0.45));
        painter.drawPolygon(QPolygonF({table[i], table[j], outer[j], outer[i]}));
    }
    QRadialGradient top(centre - QPointF(radius * 0.2, radius * 0.25), radius * 0.6);
    top.setColorAt(0, shade(colour, 0.6));
    top.setColorAt(1, shade(colour, 0.05));
    painter.setBrush(top);
    painter.drawPolygon(QPolygonF(QList<QPointF>(table, table + facets)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(shade(colour, -0.75), 0.9), std::max<qreal>(1.2, radius * 0.08)));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
    painter.fillPath(sparklePath(centre - QPointF(radius * 0.32, radius * 0.32), radius * 0.38), QColor(255, 255, 255, 230));
}

void sparkle(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, qreal alpha)
{
    const QPainterPath path = sparklePath(centre, radius);
    // The glow has to be painted before the star, which would otherwise be covered. alpha scales
    // both, so the whole sparkle fades together.
    blurredPath(painter, circlePath(centre, radius * 0.45), withAlpha(colour, 0.8 * alpha), radius * 0.6);
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0.0, withAlpha(QColor(255, 255, 255), alpha));
    fill.setColorAt(0.35, withAlpha(shade(colour, 0.7), alpha));
    fill.setColorAt(1.0, withAlpha(colour, alpha));
    painter.fillPath(path, fill);
}

// Three layers, from wide to narrow. A width of 10 gives a halo stroked at 22 and blurred by 16, a
// tube of 10 and a pale core of 3.8.
void neonStroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width)
{
    blurredPath(painter, path, withAlpha(colour, 0.95), width * 1.6, width * 2.2);
    painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(mix(colour, QColor(255, 255, 255), 0.72), width * 0.38, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void blurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal blurRadius,
                 qreal strokeWidth, QPointF offset)
{
    // The layer is as large as the whole device, so each call costs time for the full picture,
    // however small the path is.
    const QSize size(painter.device()->width(), painter.device()->height());
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and they would show up in the blur.
    layer.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished with the layer before
        // blurImage changes the pixels.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        // The painter's transform acts first and the offset afterwards, so the offset is in device
        // pixels and isn't scaled or turned with the drawing.
        layerPainter.setTransform(painter.worldTransform() * QTransform::fromTranslate(offset.x(), offset.y()));
        // A width of 0 selects filling, which is how dropShadow uses it.
        if (strokeWidth > 0)
            layerPainter.strokePath(path, QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            layerPainter.fillPath(path, colour);
    }
    // The radius is in device pixels too. Below 0.5 it rounds to 0 and the layer stays sharp.
    blurImage(layer, int(std::round(blurRadius)));
    painter.save();
    // The layer is already in device coordinates, and a second transform would misplace it.
    // Clipping is switched off so that the glow can spread past the caller's clip. restore()
    // brings both back.
    painter.resetTransform();
    painter.setClipping(false);
    painter.drawImage(0, 0, layer);
    painter.restore();
}

// alpha isn't clamped here and must lie between 0 and 1.
void dropShadow(QPainter& painter, const QPainterPath& path, qreal offsetY, qreal alpha)
{
    blurredPath(painter, path, QColor(0, 0, 0, int(255 * alpha)), 14, 0, QPointF(0, offsetY));
}

void glowDisc(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, qreal alpha)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, withAlpha(colour, alpha));
    glow.setColorAt(0.5, withAlpha(colour, alpha * 0.45));
    // Alpha reaches 0 exactly at the rim, so the disc shows no edge.
    glow.setColorAt(1.0, withAlpha(colour, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// The same seed gives the same stars on every run, so the pictures can be reproduced. Unsigned
// arithmetic wraps on overflow, which the generator relies on.
void starDust(QPainter& painter, int count, qreal inner, qreal outer, const QColor& colour, unsigned seed)
{
    unsigned state = seed * 2654435761u + 12345u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits and divides the remaining 24 by 2^24, giving a value from 0 up to
        // but not including 1.
        return (state >> 8) / double(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Each star takes four numbers in turn: angle, distance, size and opacity. Adding or
        // reordering a call would change every pattern.
        const qreal angle = next() * 2 * M_PI;
        const qreal radius = inner + (outer - inner) * next();
        const QPointF point = canvasCentre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        const qreal size = 4 + next() * 7;
        painter.fillPath(sparklePath(point, size, 0.25), withAlpha(colour, 0.45 + next() * 0.5));
    }
}

void basicAura(QPainter& painter, const QColor& colour)
{
    glowDisc(painter, canvasCentre, 250, colour, 0.32);
}

void premiumMedallion(QPainter& painter, const QColor& colour)
{
    glowDisc(painter, canvasCentre, 255, colour, 0.42);
    QRadialGradient field(QPointF(256, 200), 240);
    field.setColorAt(0.0, mix(colour, ink, 0.58));
    field.setColorAt(0.65, mix(colour, ink, 0.82));
    field.setColorAt(1.0, ink);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(field);
    painter.drawEllipse(canvasCentre, 224, 224);
    painter.restore();
    // Seeding with the colour gives each colour its own fixed pattern.
    starDust(painter, 12, 150, 200, shade(colour, 0.55), colour.rgb());
    // The ring covers radii 216 to 232 and so hides the edge of the field at 224.
    metalStroke(painter, circlePath(canvasCentre, 224), shade(colour, 0.1), 16);
    painter.strokePath(circlePath(canvasCentre, 207), QPen(withAlpha(shade(colour, 0.3), 0.55), 2.5));
}

void legendaryMedallion(QPainter& painter, const QColor& colour)
{
    glowDisc(painter, canvasCentre, 256, colour, 0.6);
    // Rays behind the medallion, long and short in turn.
    QPainterPath rays;
    // Each ray is a triangle 5.2 degrees wide at its base, with 11.25 degrees from ray to ray, so
    // gaps remain. The bases at radius 200 vanish under the field, which reaches 216.
    for (int i = 0; i < 32; ++i) {
        const qreal angle = qDegreesToRadians(i * 360.0 / 32);
        const qreal length = i % 2 == 0 ? 252 : 238;
        const qreal half = qDegreesToRadians(2.6);
        rays.moveTo(canvasCentre + QPointF(std::cos(angle - half), std::sin(angle - half)) * 200);
        rays.lineTo(canvasCentre + QPointF(std::cos(angle), std::sin(angle)) * length);
        rays.lineTo(canvasCentre + QPointF(std::cos(angle + half), std::sin(angle + half)) * 200);
        rays.closeSubpath();
    }
    QRadialGradient rayFill(canvasCentre, 254);
    // 0.78 of 254 is about 198, so the gold begins to fade just inside the ray bases and is almost
    // gone at the long tips at 252.
    rayFill.setColorAt(0.78, withAlpha(shade(gold, 0.2), 0.95));
    rayFill.setColorAt(1.0, withAlpha(gold, 0.0));
    painter.fillPath(rays, rayFill);

    QRadialGradient field(QPointF(256, 196), 236);
    field.setColorAt(0.0, mix(colour, ink, 0.42));
    field.setColorAt(0.6, mix(colour, ink, 0.78));
    field.setColorAt(1.0, ink);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(field);
    painter.drawEllipse(canvasCentre, 216, 216);
    painter.restore();
    // The changed seed gives another pattern than premiumMedallion has for the same colour.
    starDust(painter, 16, 140, 196, shade(colour, 0.6), colour.rgb() ^ 0x5a5a5au);
    painter.strokePath(circlePath(canvasCentre, 192), QPen(withAlpha(gold, 0.45), 2, Qt::DotLine));

    // The gold ring covers 208 to 228 and hides the edge of the field. The thinner ring covers 198
    // to 204, which leaves a narrow strip of field between them.
    metalStroke(painter, circlePath(canvasCentre, 218), gold, 20);
    metalStroke(painter, circlePath(canvasCentre, 201), shade(colour, 0.15), 6);
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and goes clockwise. Even steps get gems in the medallion's colour, the
        // largest at the top, and odd steps get small gold ones. They sit on the gold ring, so
        // they must be painted after it.
        const qreal angle = qDegreesToRadians(-90.0 + i * 45.0);
        const QPointF point = canvasCentre + QPointF(std::cos(angle), std::sin(angle)) * 218;
        if (i % 2 == 0)
            gem(painter, point, i == 0 ? 20 : 14, colour);
        else
            gem(painter, point, 8, shade(gold, 0.1));
    }
}

// Works in place. Repeating a simple box average three times comes close to a Gaussian blur, and
// the running sums make the cost independent of the radius.
void blurImage(QImage& image, int radius)
{
    if (radius < 1)
        return;
    // The passes treat a pixel as four bytes. Premultiplied colours can be averaged channel by
    // channel without transparent pixels tinting the edges.
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    // The box reaches this far to each side: radius 14 gives 7, a window of 15 pixels.
    const int box = std::max(1, radius / 2);
    // One buffer serves both rows and columns, so it needs the longer side.
    std::vector<quint32> line(std::max(width, height));
    // One horizontal or vertical box pass over a run of pixels with the given stride.
    const auto pass = [&](quint32* start, int count, qsizetype stride) {
        // Results overwrite the image, so the averages must read from a copy of the original run.
        for (int i = 0; i < count; ++i)
            line[i] = start[i * stride];
        int sums[4] = {0, 0, 0, 0};
        const auto add = [&](quint32 pixel, int sign) {
            for (int c = 0; c < 4; ++c)
                sums[c] += sign * int((pixel >> (8 * c)) & 0xFF);
        };
        // Fills the window around the first pixel. Positions outside the run repeat its end pixel,
        // which keeps the borders from fading.
        for (int i = -box; i <= box; ++i)
            add(line[std::clamp(i, 0, count - 1)], 1);
        const int span = 2 * box + 1;
        for (int i = 0; i < count; ++i) {
            quint32 pixel = 0;
            // An average of bytes is at most 255, so it fits its 8 bits and can't spill into the
            // next channel.
            for (int c = 0; c < 4; ++c)
                pixel |= quint32(sums[c] / span) << (8 * c);
            start[i * stride] = pixel;
            // Slides the window on by one. With a box of 1, moving from pixel 0 to 1 adds pixel 2
            // and removes position -1, which was counted as pixel 0.
            add(line[std::clamp(i + box + 1, 0, count - 1)], 1);
            add(line[std::clamp(i - box, 0, count - 1)], -1);
        }
    };
    auto* pixels = reinterpret_cast<quint32*>(image.bits());
    // The step from row to row is taken from the image, in pixels, because rows may be padded.
    const qsizetype rowStride = image.bytesPerLine() / 4;
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y)
            pass(pixels + y * rowStride, width, 1);
        for (int x = 0; x < width; ++x)
            pass(pixels + x, height, rowStride);
    }
}

} // namespace lorvane::art
