#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

// Shared drawing vocabulary of the emblem pictures: every picture is drawn on a 512 × 512
// canvas (centre 256/256) with these helpers, so the set keeps one look.
namespace lorvane::art {

inline constexpr int canvasSize = 512;
inline constexpr QPointF canvasCentre(256, 256);

QColor mix(const QColor& a, const QColor& b, qreal t);
// amount > 0 lightens towards white, amount < 0 darkens towards black.
QColor shade(const QColor& colour, qreal amount);
QColor withAlpha(QColor colour, qreal alpha);

inline const QColor ink(0x14, 0x10, 0x22);   // the dark of outlines and medallion fields
inline const QColor gold(0xF2, 0xC2, 0x5A);
inline const QColor silver(0xD8, 0xDC, 0xEA);

// Shapes.
QPainterPath circlePath(QPointF centre, qreal radius);
QPainterPath heartPath(QPointF centre, qreal width);
QPainterPath starPath(QPointF centre, int points, qreal outer, qreal inner, qreal rotationDegrees = -90);
// A four-pointed sparkle with concave sides; waist is the inner radius relative to the outer one.
QPainterPath sparklePath(QPointF centre, qreal radius, qreal waist = 0.22);
// A pointed leaf from base in direction angleDegrees (0 = right, clockwise).
QPainterPath leafPath(QPointF base, qreal angleDegrees, qreal length, qreal width);
// Full lips facing the viewer, width wide, centred.
QPainterPath lipsPath(QPointF centre, qreal width);
QPainterPath crescentPath(QPointF centre, qreal radius, qreal cutOffsetX, qreal cutOffsetY, qreal cutRadius);
QPainterPath polygonPath(std::initializer_list<QPointF> points);
QPainterPath rotated(const QPainterPath& path, QPointF about, qreal degrees);

// Fills.
// A glossy body: light-to-dark gradient, a soft top highlight and a dark outline.
void glossyFill(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal outline = 6);
// Polished metal: bright and dark bands across the shape.
void metalFill(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal outline = 4);
void metalStroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width);
// A faceted round gem seen from above.
void gem(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);
// A glowing sparkle.
void sparkle(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, qreal alpha = 1.0);
// A neon tube along the path: a wide blurred glow, the coloured tube and a white-hot core.
void neonStroke(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width);
// A soft blurred copy of the filled path (or of its outline when strokeWidth > 0), for glows and shadows.
void blurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal blurRadius,
                 qreal strokeWidth = 0, QPointF offset = {});
void dropShadow(QPainter& painter, const QPainterPath& path, qreal offsetY = 12, qreal alpha = 0.45);
// A round radial glow fading to nothing at radius.
void glowDisc(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, qreal alpha);
// A few small stars scattered deterministically in the ring between inner and outer radius.
void starDust(QPainter& painter, int count, qreal inner, qreal outer, const QColor& colour, unsigned seed);

// Backdrops for the three tiers: basic pictures stand alone, premium ones sit on a medallion
// with a coloured metal rim, legendary ones on a rayed medallion with a gold double rim and gems.
void basicAura(QPainter& painter, const QColor& colour);
void premiumMedallion(QPainter& painter, const QColor& colour);
void legendaryMedallion(QPainter& painter, const QColor& colour);

// Separable Gaussian-like blur (three box passes) of a premultiplied image, in place.
void blurImage(QImage& image, int radius);

} // namespace lorvane::art
