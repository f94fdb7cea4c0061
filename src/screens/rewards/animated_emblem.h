#pragma once

#include "data/rewards/reward_catalog.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

namespace lorvane {

// One spark of an emblem: its place in the emblem's box (-1/-1 is the top-left corner,
// 1/1 the bottom-right one, as the box aligns a child), its opacity and whether it is white
// or in the emblem's colour.
struct SpriteSpark {
    QPointF position;
    qreal opacity = 0;
    bool white = false;
};

// What one frame of an animated emblem shows at animation value v. Lengths relative to the
// emblem size s are factors of s; the others are pixels.
struct EmblemFrame {
    qreal v = 0;
    qreal scale = 1;              // of the picture
    qreal angle = 0;              // radians, clockwise about the picture's centre
    bool boxed = false;           // levels 1-5 stack their layers in a box of s + 20
    bool glow = false;
    qreal glowDiameter = 0;       // × s
    qreal glowOpacity = 0;        // of the emblem colour
    qreal glowBlurRadius = 0;
    qreal glowSpread = 0;
    bool ring = false;
    qreal ringDiameter = 0;       // × s
    qreal ringWidth = 0;
    qreal ringOpacity = 0;
    qreal ringAngle = 0;          // radians; a plain circle looks the same at any angle
    int sparkCount = 0;
    std::array<SpriteSpark, 4> sparks{};
};

inline constexpr int emblemAnimationPassMs = 3000;   // 0 → 1; back to 0 takes as long again
inline constexpr int emblemBoxPadding = 20;
inline constexpr int emblemSparkSize = 16;
inline constexpr int emblemFrameIntervalMs = 33;     // the shared driver's pace, about 30 frames a second
inline constexpr int emblemGlowKeyframes = 5;        // the glow is pre-rendered for v = 0, 1/4, ..., 1

// The animation value ms milliseconds after the emblem appeared: forward from 0 to 1 in 3 s,
// back to 0 in 3 s, for ever.
qreal emblemAnimationValue(qint64 ms);

// The frame of an emblem with the given effect level (0-5; any other level shows as 0) at v.
EmblemFrame emblemFrame(int effect, qreal v);

class EmblemAnimationDriver;
class EmblemArtCache;

// An emblem picture animated by its effect level. sizeHint() is the emblem box (s, or s + 20
// for levels 1-5); the emblem is drawn centred in whatever rectangle the widget gets, and the
// glow, which reaches beyond the box, fades out at the widget's edge — give the widget more
// room than its size hint to show more of it. It ignores the mouse, so it can sit inside a
// button. All emblems share one timer that runs only while one of them is shown; an emblem
// outside the visible part of its window skips its frames.
//
// To spare its parents a repaint on every frame, the emblem keeps a copy of what lies behind
// it and paints opaquely. The copy is taken again when the emblem moves or resizes, when the
// style or palette changes, and when an ancestor repaints around it (a hover effect, a new
// theme); a widget below it that is not an ancestor is not watched.
class AnimatedEmblem : public QWidget {
    Q_OBJECT

public:
    AnimatedEmblem(const Emblem& emblem, int size, const QString& programFolder, QWidget* parent = nullptr);
    ~AnimatedEmblem() override;

    const Emblem& emblem() const { return m_emblem; }
    int emblemSize() const { return m_size; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // True while the shared driver advances this emblem (it is shown).
    bool isAnimating() const { return m_animating; }
    // Frames painted so far.
    int paintedFrames() const { return m_paintedFrames; }
    // Whether the picture (or its neutral stand-in) has been loaded and painted.
    bool showsPicture() const { return !m_picture.isNull(); }
    // The object that owns the one timer behind all emblems.
    static QObject* animationDriver();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class EmblemAnimationDriver;
    friend class EmblemArtCache;

    // Moves to the frame at the driver's time; repaints only when the change is visible.
    void advance(qint64 now);
    bool inVisiblePart() const;
    void resolveArt(qreal devicePixelRatio);
    void pictureArrived();
    // Whether this paint goes to the window's backing store (not a grab or a render).
    bool paintsOnScreen(const QPainter& painter) const;
    // Takes what Qt has just painted behind the emblem from the window's backing store.
    bool captureBackdrop(const QPainter& painter, const QRegion& painted);
    void invalidateBackdrop();
    void watchAncestors();

    Emblem m_emblem;
    int m_size;
    QString m_picturePath;
    qint64 m_startedAt;
    EmblemFrame m_frame;
    bool m_animating = false;
    int m_paintedFrames = 0;

    // Shallow copies of the shared, pre-rendered images for the current size and pixel ratio.
    qreal m_artRatio = 0;
    QSize m_artWidgetSize;
    QImage m_picture;
    qreal m_pictureScale = 1;     // the picture is pre-rendered this much larger than s
    std::array<QImage, emblemGlowKeyframes> m_glow;
    qreal m_glowReach = 0;        // radius the glow images cover
    QImage m_ring;
    QImage m_sparkInColour;
    QImage m_sparkWhite;

    QImage m_backdrop;            // what lies behind the emblem, painted first while it is valid
    bool m_backdropValid = false; // while valid the widget paints opaquely
    bool m_showKeptBackdropOnce = false;
    QList<QPointer<QWidget>> m_watchedAncestors;
};

} // namespace lorvane
