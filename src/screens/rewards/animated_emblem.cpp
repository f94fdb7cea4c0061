#include "screens/rewards/animated_emblem.h"

#include "core/assets.h"

#include <QCoreApplication>
#include <QBackingStore>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>
#include <QTimerEvent>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace lorvane {

qreal emblemAnimationValue(qint64 ms)
{
    const qint64 phase = std::max<qint64>(ms, 0) % (2 * emblemAnimationPassMs);
    const qint64 forward = phase <= emblemAnimationPassMs ? phase : 2 * emblemAnimationPassMs - phase;
    return qreal(forward) / emblemAnimationPassMs;
}

EmblemFrame emblemFrame(int effect, qreal v)
{
    const int level = effect >= 0 && effect <= 5 ? effect : 0;
    EmblemFrame frame;
    frame.v = v;
    const qreal swing = v - 0.5;
    switch (level) {
    case 0:
        frame.scale = v * 0.08 + 0.96;
        frame.angle = swing * 0.05;
        break;
    case 1:
        frame.scale = v * 0.14 + 0.93;
        frame.angle = swing * 0.05;
        break;
    case 2:
        frame.scale = v * 0.08 + 0.96;
        frame.angle = swing * M_PI * 0.22;
        break;
    case 3:
        frame.scale = v * 0.10 + 0.95;
        frame.angle = swing * 0.05;
        break;
    default:
        frame.scale = v * 0.18 + 0.91;
        frame.angle = swing * M_PI * 0.54;
        break;
    }
    frame.boxed = level > 0;
    if (level == 1 || level >= 4) {
        frame.glow = true;
        frame.glowDiameter = 0.76 + 0.18 * v;
        frame.glowOpacity = 0.18 + 0.22 * v;
        frame.glowBlurRadius = 22 + 13 * v;
        frame.glowSpread = 4 + 4 * v;
    }
    if (level >= 4) {
        frame.ring = true;
        frame.ringDiameter = 1.05;
        frame.ringWidth = level == 5 ? 2 : 1;
        frame.ringOpacity = 0.35;
        frame.ringAngle = v * 2 * M_PI;
    }
    if (level >= 3) {
        const auto clamp = [](qreal opacity) { return std::clamp(opacity, 0.0, 1.0); };
        frame.sparks[0] = {QPointF(-0.85, -0.72), clamp(v), false};
        frame.sparks[1] = {QPointF(0.82, -0.55), clamp(1 - v), true};
        frame.sparks[2] = {QPointF(0.76, 0.78), clamp(0.8 * v), false};
        frame.sparkCount = 3;
        if (level == 5) {
            frame.sparks[3] = {QPointF(-0.9, 0.64), clamp(1 - 0.75 * v), true};
            frame.sparkCount = 4;
        }
    }
    return frame;
}

namespace {

constexpr int glowKeyframes = emblemGlowKeyframes;
constexpr qreal pictureHeadroom = 1.09;   // the largest scale of any level: pictures only shrink
constexpr qreal pixelStep = 0.35;         // smaller movements are not worth a repaint
constexpr qreal alphaStep = 3.0 / 255;

// Whether moving from one frame to the next changes what the user sees.
bool visiblyChanged(const EmblemFrame& from, const EmblemFrame& to, int size)
{
    const qreal corner = size * M_SQRT1_2;
    const qreal motion = std::abs(to.scale - from.scale) * corner + std::abs(to.angle - from.angle) * corner * to.scale;
    if (motion >= pixelStep)
        return true;
    if (to.glow) {
        const qreal edge = std::abs((to.glowDiameter - from.glowDiameter) * size / 2 + to.glowSpread - from.glowSpread)
                           + std::abs(to.glowBlurRadius - from.glowBlurRadius) * 0.57735;
        if (edge >= pixelStep || std::abs(to.glowOpacity - from.glowOpacity) >= alphaStep)
            return true;
    }
    for (int i = 0; i < to.sparkCount; ++i) {
        if (std::abs(to.sparks[i].opacity - from.sparks[i].opacity) >= alphaStep)
            return true;
    }
    return false;
}

// Modified Bessel function I0 times e^-x, for x >= 0 (Abramowitz and Stegun 9.8.1, 9.8.2).
double besselI0Scaled(double x)
{
    if (x <= 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        const double i0 = 1 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 + t * (0.2659732
                                   + t * (0.0360768 + t * 0.0045813)))));
        return i0 * std::exp(-x);
    }
    const double t = 3.75 / x;
    return (0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + t * (0.00916281 + t * (-0.02057706
            + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))))) / std::sqrt(x);
}

// Coverage at distance r from the centre of a disc of the given radius blurred with a Gaussian
// of the given sigma: the integral over the disc in polar form (Simpson's rule).
double blurredDisc(double r, double radius, double sigma)
{
    constexpr int steps = 64;
    const double h = radius / steps;
    const double s2 = sigma * sigma;
    const auto f = [&](double rho) {
        return rho / s2 * std::exp(-(r - rho) * (r - rho) / (2 * s2)) * besselI0Scaled(r * rho / s2);
    };
    double sum = f(0) + f(radius);
    for (int i = 1; i < steps; ++i)
        sum += f(i * h) * (i % 2 ? 4 : 2);
    return std::clamp(sum * h / 3, 0.0, 1.0);
}

// Coverage of the glow of levels 1, 4 and 5 every half pixel from its centre out to reach: the
// shadow of a circle of diameter s × (0.76 + 0.18 v) with spread 4 + 4 v and blur radius
// 22 + 13 v (sigma = 0.57735 × radius + 0.5), at full opacity. The glow reaches beyond the
// emblem box; it fades out over the last stretch before reach, where the widget ends.
QList<float> glowProfile(int size, qreal v, qreal reach)
{
    const double radius = size * (0.76 + 0.18 * v) / 2 + 4 + 4 * v;
    const double sigma = (22 + 13 * v) * 0.57735 + 0.5;
    const double fade = std::max(6.0, reach * 0.2);
    const int samples = int(std::ceil(reach * 2)) + 2;
    QList<float> profile;
    profile.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        const double r = i * 0.5;
        const double edge = std::clamp((reach - r) / fade, 0.0, 1.0);
        profile.append(float(blurredDisc(r, radius, sigma) * edge * edge * (3 - 2 * edge)));
    }
    return profile;
}

// The glow in the emblem colour as an image of the widget's inscribed disc, at device
// resolution so that it is drawn without scaling; the frame's opacity is applied when drawn.
QImage glowImage(QRgb colour, const QList<float>& profile, qreal reach, qreal ratio)
{
    const int pixels = std::max(2, int(std::ceil(2 * reach * ratio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    const int last = int(profile.size()) - 1;
    for (int y = 0; y < pixels; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels; ++x) {
            const double dx = (x + 0.5 - pixels / 2.0) / ratio;
            const double dy = (y + 0.5 - pixels / 2.0) / ratio;
            const double at = std::min(std::sqrt(dx * dx + dy * dy) * 2, double(last));
            const int below = std::min(int(at), last - 1);
            const double coverage = profile[below] + (profile[below + 1] - profile[below]) * (at - below);
            line[x] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), int(std::lround(255 * coverage))));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// The ring of levels 4 and 5: a circle of diameter 1.05 s, its outline width pixels wide inside
// that diameter, in the emblem colour at 35 % opacity. Turning it changes nothing visible.
QImage ringImage(QRgb colour, int size, qreal width, qreal ratio)
{
    const qreal diameter = 1.05 * size;
    const int pixels = int(std::ceil((diameter + 2) * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline = QColor::fromRgba(colour);
    outline.setAlphaF(0.35f);
    painter.setPen(QPen(outline, width * ratio));
    const qreal radius = (diameter / 2 - width / 2) * ratio;
    painter.drawEllipse(QPointF(pixels / 2.0, pixels / 2.0), radius, radius);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

// The source columns (or rows) that make up each of count target ones when length source
// pixels are averaged down, each with the share of it that falls into the target pixel.
struct AreaTaps {
    QList<int> first;       // per target pixel: index into sources/weights
    QList<int> sources;
    QList<float> weights;
};

AreaTaps areaTaps(int length, int count)
{
    AreaTaps taps;
    const double step = double(length) / count;
    for (int t = 0; t < count; ++t) {
        taps.first.append(int(taps.sources.size()));
        const double begin = t * step;
        const double end = std::min(double(length), (t + 1) * step);
        for (int source = int(begin); source < length && source < end; ++source) {
            taps.sources.append(source);
            taps.weights.append(float((std::min(end, source + 1.0) - std::max(begin, double(source))) / step));
        }
    }
    taps.first.append(int(taps.sources.size()));
    return taps;
}

// The picture scaled to fit into pixels × pixels, centred, by averaging the source pixels each
// target pixel covers. Done by hand on purpose: Qt's own smooth scaling and conversions spread
// their work over the thread pool that the window's painting waits for.
QImage fitted(const QImage& decoded, int pixels)
{
    QImage source = decoded;
    if (source.format() != QImage::Format_ARGB32 && source.format() != QImage::Format_ARGB32_Premultiplied
        && source.format() != QImage::Format_RGB32)
        source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool premultiply = source.format() == QImage::Format_ARGB32;
    const double scale = std::min(double(pixels) / source.width(), double(pixels) / source.height());
    const int width = std::clamp(int(std::lround(source.width() * scale)), 1, pixels);
    const int height = std::clamp(int(std::lround(source.height() * scale)), 1, pixels);
    const AreaTaps across = areaTaps(source.width(), width);
    const AreaTaps down = areaTaps(source.height(), height);

    // Rows averaged across, as premultiplied floats.
    QList<float> rows(qsizetype(source.height()) * width * 4, 0.0f);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        float* out = rows.data() + qsizetype(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int tap = across.first[x]; tap < across.first[x + 1]; ++tap) {
                QRgb pixel = line[across.sources[tap]];
                if (premultiply)
                    pixel = qPremultiply(pixel);
                const float weight = across.weights[tap];
                sum[0] += qRed(pixel) * weight;
                sum[1] += qGreen(pixel) * weight;
                sum[2] += qBlue(pixel) * weight;
                sum[3] += qAlpha(pixel) * weight;
            }
            std::copy(sum, sum + 4, out + x * 4);
        }
    }

    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int left = (pixels - width) / 2;
    const int top = (pixels - height) / 2;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(top + y)) + left;
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int tap = down.first[y]; tap < down.first[y + 1]; ++tap) {
                const float* in = rows.constData() + (qsizetype(down.sources[tap]) * width + x) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += in[c] * down.weights[tap];
            }
            const auto channel = [&](int c) { return std::clamp(int(std::lround(sum[c])), 0, 255); };
            const int alpha = channel(3);
            line[x] = qRgba(std::min(channel(0), alpha), std::min(channel(1), alpha), std::min(channel(2), alpha), alpha);
        }
    }
    return image;
}

// A neutral disc with a star, for a picture that is missing or cannot be read.
QImage standInPicture(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal c = pixels / 2.0;
    painter.setPen(QPen(QColor(0x9A, 0x94, 0xB0), std::max(1.0, pixels * 0.03)));
    painter.setBrush(QColor(0x5F, 0x5A, 0x75, 0x80));
    painter.drawEllipse(QPointF(c, c), pixels * 0.4, pixels * 0.4);
    const qreal r = pixels * 0.2;
    const qreal w = r * 0.25;
    QPainterPath star(QPointF(c, c - r));
    star.quadTo(QPointF(c + w, c - w), QPointF(c + r, c));
    star.quadTo(QPointF(c + w, c + w), QPointF(c, c + r));
    star.quadTo(QPointF(c - w, c + w), QPointF(c - r, c));
    star.quadTo(QPointF(c - w, c - w), QPointF(c, c - r));
    painter.fillPath(star, QColor(0xD8, 0xD4, 0xE4));
    return image;
}

// The emblem's picture fitted into a square of the given pixel size, or the stand-in.
QImage pictureImage(const QString& path, int pixels)
{
    QImageReader reader(path);
    const QImage source = reader.read();
    return source.isNull() ? standInPicture(pixels) : fitted(source, pixels);
}

// The 16-pixel sparkle of the sparks: a large and a small four-pointed star.
QImage sparkImage(QRgb colour, qreal ratio)
{
    const int pixels = std::max(1, int(std::lround(emblemSparkSize * ratio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / qreal(emblemSparkSize), pixels / qreal(emblemSparkSize));
    const auto star = [&](QPointF c, qreal r) {
        const qreal w = r * 0.22;
        QPainterPath path(c + QPointF(0, -r));
        path.quadTo(c + QPointF(w, -w), c + QPointF(r, 0));
        path.quadTo(c + QPointF(w, w), c + QPointF(0, r));
        path.quadTo(c + QPointF(-w, w), c + QPointF(-r, 0));
        path.quadTo(c + QPointF(-w, -w), c + QPointF(0, -r));
        painter.fillPath(path, QColor::fromRgba(colour));
    };
    star(QPointF(7, 9.5), 6.5);
    star(QPointF(13, 3.5), 3);
    return image;
}

// The picture rotated by angle and scaled about centre. Qt's raster engine hands a transformed
// draw of more than about a hundred rows to its thread pool; for a picture this small the
// hand-off costs more than the drawing, so the picture is drawn in bands of at most 64 device
// rows.
void drawPicture(QPainter& painter, const QImage& picture, QPointF centre, qreal angle, qreal scale, int height,
                 qreal ratio)
{
    const QSizeF size = picture.deviceIndependentSize();
    const qreal band = 64 / ratio;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qreal top = 0; top < height; top += band) {
        painter.setClipRect(QRectF(0, top, painter.device()->width(), band));
        painter.translate(centre);
        painter.rotate(qRadiansToDegrees(angle));
        painter.scale(scale, scale);
        painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), picture);
        painter.resetTransform();
    }
    painter.setClipping(false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

} // namespace

// Process-wide caches of everything pre-rendered, shared by all emblems. The images are
// rendered once per picture, size and pixel ratio and never per frame. Pictures are decoded
// and scaled on a worker thread: the emblem shows its other layers until its picture arrives.
class EmblemArtCache {
public:
    static EmblemArtCache& instance()
    {
        static EmblemArtCache cache;
        return cache;
    }

    // The picture, or a null image while it is loading; the requester hears when it is there.
    QImage picture(AnimatedEmblem* requester, const QString& path, int pixels, qreal ratio)
    {
        const QString key = QStringLiteral("%1|%2|%3").arg(path).arg(pixels).arg(ratio);
        const auto found = m_pictures.constFind(key);
        if (found != m_pictures.constEnd())
            return *found;
        auto loading = m_loading.find(key);
        if (loading == m_loading.end()) {
            auto* watcher = new QFutureWatcher<QImage>();
            loading = m_loading.insert(key, {watcher, {}});
            QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, key] {
                const Loading done = m_loading.take(key);
                m_pictures.insert(key, done.watcher->result());
                done.watcher->deleteLater();
                for (const QPointer<AnimatedEmblem>& emblem : done.waiting) {
                    if (emblem)
                        emblem->pictureArrived();
                }
            });
            watcher->setFuture(QtConcurrent::run(&m_loader, [path, pixels, ratio] {
                QImage image = pictureImage(path, pixels);
                image.setDevicePixelRatio(ratio);
                return image;
            }));
        }
        if (!loading->waiting.contains(requester))
            loading->waiting.append(requester);
        return QImage();
    }

    // Emblems exist only while the application does; when the last one goes, so do its loads,
    // which must not outlive the application.
    void emblemCreated() { ++m_emblems; }
    void emblemDestroyed()
    {
        if (--m_emblems > 0)
            return;
        m_loader.clear();
        m_loader.waitForDone();
        for (const Loading& loading : std::as_const(m_loading))
            delete loading.watcher;
        m_loading.clear();
    }

    std::array<QImage, glowKeyframes> glow(QRgb colour, int size, qreal reach, qreal ratio)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(colour).arg(size).arg(reach).arg(ratio);
        auto found = m_glows.constFind(key);
        if (found == m_glows.constEnd()) {
            // Widgets keep their own copies; a cache grown by many resizes can simply start over.
            if (m_glows.size() > 64)
                m_glows.clear();
            std::array<QImage, glowKeyframes> frames;
            for (int k = 0; k < glowKeyframes; ++k)
                frames[k] = glowImage(colour, profile(size, k, reach), reach, ratio);
            found = m_glows.insert(key, frames);
        }
        return *found;
    }

    QImage ring(QRgb colour, int size, qreal width, qreal ratio)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(colour).arg(size).arg(width).arg(ratio);
        auto found = m_rings.constFind(key);
        if (found == m_rings.constEnd())
            found = m_rings.insert(key, ringImage(colour, size, width, ratio));
        return *found;
    }

    QImage spark(QRgb colour, qreal ratio)
    {
        const QString key = QStringLiteral("%1|%2").arg(colour).arg(ratio);
        auto found = m_sparks.constFind(key);
        if (found == m_sparks.constEnd()) {
            QImage image = sparkImage(colour, ratio);
            image.setDevicePixelRatio(ratio);
            found = m_sparks.insert(key, image);
        }
        return *found;
    }

private:
    // Glow coverage does not depend on the colour: emblems of one size share it.
    const QList<float>& profile(int size, int keyframe, qreal reach)
    {
        const QString key = QStringLiteral("%1|%2|%3").arg(size).arg(keyframe).arg(reach);
        auto found = m_profiles.constFind(key);
        if (found == m_profiles.constEnd()) {
            if (m_profiles.size() > 256)
                m_profiles.clear();
            found = m_profiles.insert(key, glowProfile(size, qreal(keyframe) / (glowKeyframes - 1), reach));
        }
        return *found;
    }

    // Built on the UI thread. The image plugins load here too: a reader on the worker meeting a
    // missing or damaged picture would load them there, and a Windows process whose image plugins
    // were loaded on a worker thread hangs in its exit.
    EmblemArtCache()
    {
        m_loader.setMaxThreadCount(1);
        QImageReader::supportedImageFormats();
    }

    struct Loading {
        QFutureWatcher<QImage>* watcher = nullptr;
        QList<QPointer<AnimatedEmblem>> waiting;
    };

    // One worker: loading pictures never takes every core from the window.
    QThreadPool m_loader;
    int m_emblems = 0;
    QHash<QString, QImage> m_pictures;
    QHash<QString, Loading> m_loading;
    QHash<QString, QList<float>> m_profiles;
    QHash<QString, std::array<QImage, glowKeyframes>> m_glows;
    QHash<QString, QImage> m_rings;
    QHash<QString, QImage> m_sparks;
};


// The one timer behind every emblem: it runs while at least one emblem is shown and moves
// each of them to the frame of the current time.
class EmblemAnimationDriver : public QObject {
public:
    static EmblemAnimationDriver& instance()
    {
        static QPointer<EmblemAnimationDriver> driver;
        if (!driver)
            driver = new EmblemAnimationDriver(QCoreApplication::instance());
        return *driver;
    }

    qint64 now() const { return m_clock.elapsed(); }

    void start(AnimatedEmblem* emblem)
    {
        if (!m_emblems.contains(emblem))
            m_emblems.append(emblem);
        if (!m_timer.isActive())
            m_timer.start(emblemFrameIntervalMs, Qt::CoarseTimer, this);
    }

    void stop(AnimatedEmblem* emblem)
    {
        m_emblems.removeOne(emblem);
        if (m_emblems.isEmpty())
            m_timer.stop();
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != m_timer.timerId()) {
            QObject::timerEvent(event);
            return;
        }
        const qint64 time = now();
        for (AnimatedEmblem* emblem : std::as_const(m_emblems))
            emblem->advance(time);
    }

private:
    explicit EmblemAnimationDriver(QObject* parent) : QObject(parent) { m_clock.start(); }

    QElapsedTimer m_clock;
    QBasicTimer m_timer;
    QList<AnimatedEmblem*> m_emblems;
};

AnimatedEmblem::AnimatedEmblem(const Emblem& emblem, int size, const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      m_emblem(emblem),
      m_size(std::max(1, size)),
      m_picturePath(assetFilePath(programFolder, emblem.assetPath)),
      m_startedAt(EmblemAnimationDriver::instance().now()),
      m_frame(emblemFrame(emblem.effect, 0))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    EmblemArtCache::instance().emblemCreated();
}

AnimatedEmblem::~AnimatedEmblem()
{
    if (m_animating)
        EmblemAnimationDriver::instance().stop(this);
    for (const QPointer<QWidget>& ancestor : std::as_const(m_watchedAncestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    EmblemArtCache::instance().emblemDestroyed();
}

QSize AnimatedEmblem::sizeHint() const
{
    const int box = m_frame.boxed ? m_size + emblemBoxPadding : m_size;
    return QSize(box, box);
}

QSize AnimatedEmblem::minimumSizeHint() const
{
    return sizeHint();
}

QObject* AnimatedEmblem::animationDriver()
{
    return &EmblemAnimationDriver::instance();
}

void AnimatedEmblem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchAncestors();
    invalidateBackdrop();
    EmblemAnimationDriver& driver = EmblemAnimationDriver::instance();
    m_frame = emblemFrame(m_emblem.effect, emblemAnimationValue(driver.now() - m_startedAt));
    if (!m_animating) {
        m_animating = true;
        driver.start(this);
    }
}

void AnimatedEmblem::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_animating) {
        m_animating = false;
        EmblemAnimationDriver::instance().stop(this);
    }
}

void AnimatedEmblem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidateBackdrop();
}

void AnimatedEmblem::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    invalidateBackdrop();
}

void AnimatedEmblem::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        watchAncestors();
        invalidateBackdrop();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        invalidateBackdrop();
        break;
    default:
        break;
    }
}

// An ancestor painting right around the emblem has probably changed behind it too. While the
// emblem paints opaquely Qt may leave its area out of that paint, so what lies behind it in this
// paint cycle cannot be trusted: the cycle still shows the kept copy and the next one, with the
// ancestor painted behind the emblem again, takes a new copy.
bool AnimatedEmblem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_backdropValid) {
        auto* ancestor = static_cast<QWidget*>(watched);
        const QRect around(mapTo(ancestor, QPoint(-1, -1)), size() + QSize(2, 2));
        if (static_cast<QPaintEvent*>(event)->region().intersects(around)) {
            m_showKeptBackdropOnce = true;
            invalidateBackdrop();
        }
    }
    return false;
}

void AnimatedEmblem::watchAncestors()
{
    for (const QPointer<QWidget>& ancestor : std::as_const(m_watchedAncestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_watchedAncestors.clear();
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watchedAncestors.append(ancestor);
        if (ancestor->isWindow())
            break;
    }
}

void AnimatedEmblem::invalidateBackdrop()
{
    if (m_backdropValid) {
        m_backdropValid = false;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    update();
}

bool AnimatedEmblem::paintsOnScreen(const QPainter& painter) const
{
    const QPaintEngine* engine = painter.paintEngine();
    QBackingStore* store = backingStore();
    return engine && store && engine->paintDevice() == store->paintDevice();
}

bool AnimatedEmblem::captureBackdrop(const QPainter& painter, const QRegion& painted)
{
    // Only a paint of the whole emblem has its parents fully painted behind it, and only a
    // raster backing store can be read back.
    if (!(QRegion(rect()) - painted).isEmpty())
        return false;
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device->devType() != QInternal::Image)
        return false;
    const QImage& store = *static_cast<const QImage*>(device);
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return false;
    const QRect area = toDevice.mapRect(QRectF(rect())).toAlignedRect();
    if (!store.rect().contains(area))
        return false;
    m_backdrop = store.copy(area);
    m_backdrop.setDevicePixelRatio(devicePixelRatioF());
    m_backdropValid = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    return true;
}

bool AnimatedEmblem::inVisiblePart() const
{
    const QWindow* handle = window()->windowHandle();
    if (!handle || !handle->isExposed())
        return false;
    QRect area = rect();
    for (const QWidget* widget = this; !widget->isWindow(); widget = widget->parentWidget()) {
        area.translate(widget->pos());
        area &= widget->parentWidget()->rect();
        if (area.isEmpty())
            return false;
    }
    return true;
}

void AnimatedEmblem::advance(qint64 now)
{
    if (!inVisiblePart())
        return;
    const EmblemFrame next = emblemFrame(m_emblem.effect, emblemAnimationValue(now - m_startedAt));
    if (!visiblyChanged(m_frame, next, m_size))
        return;
    m_frame = next;
    update();
}

void AnimatedEmblem::pictureArrived()
{
    m_artRatio = 0;
    update();
}

void AnimatedEmblem::resolveArt(qreal devicePixelRatio)
{
    EmblemArtCache& cache = EmblemArtCache::instance();
    m_artRatio = devicePixelRatio;
    m_artWidgetSize = size();
    const int picturePixels = std::max(1, int(std::ceil(m_size * pictureHeadroom * devicePixelRatio)));
    m_picture = cache.picture(this, m_picturePath, picturePixels, devicePixelRatio);
    m_pictureScale = picturePixels / (m_size * devicePixelRatio);
    if (m_frame.glow) {
        m_glowReach = std::min(width(), height()) / 2.0;
        m_glow = cache.glow(m_emblem.color, m_size, m_glowReach, devicePixelRatio);
    }
    if (m_frame.ring)
        m_ring = cache.ring(m_emblem.color, m_size, m_frame.ringWidth, devicePixelRatio);
    if (m_frame.sparkCount > 0) {
        m_sparkInColour = cache.spark(m_emblem.color, devicePixelRatio);
        m_sparkWhite = cache.spark(qRgb(255, 255, 255), devicePixelRatio);
    }
}

void AnimatedEmblem::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != m_artRatio || size() != m_artWidgetSize)
        resolveArt(ratio);

    // Grabs and renders into other devices show the kept backdrop but never change it.
    QPainter painter(this);
    const bool onScreen = paintsOnScreen(painter);
    if (m_showKeptBackdropOnce || m_backdropValid) {
        painter.drawImage(QRectF(rect()), m_backdrop);
        if (onScreen) {
            m_showKeptBackdropOnce = false;
            if (m_backdropValid && m_backdrop.devicePixelRatio() != ratio)
                invalidateBackdrop();
        }
    } else if (onScreen) {
        captureBackdrop(painter, event->region());
    }
    const QPointF centre = QRectF(rect()).center();
    // Unscaled images sit on whole device pixels, so that they are copied, not resampled.
    const auto centred = [&](const QImage& image) {
        return QPointF(std::round(centre.x() * ratio - image.width() / 2.0) / ratio,
                       std::round(centre.y() * ratio - image.height() / 2.0) / ratio);
    };
    const EmblemFrame& frame = m_frame;

    if (frame.glow && m_glowReach > 0) {
        const int key = std::clamp(int(std::lround(frame.v * (glowKeyframes - 1))), 0, glowKeyframes - 1);
        painter.setOpacity(frame.glowOpacity);
        painter.drawImage(centred(m_glow[key]), m_glow[key]);
        painter.setOpacity(1);
    }

    if (!m_picture.isNull())
        drawPicture(painter, m_picture, centre, frame.angle, frame.scale / m_pictureScale, height(), ratio);

    if (frame.ring)
        painter.drawImage(centred(m_ring), m_ring);

    if (frame.sparkCount > 0) {
        const qreal box = m_size + emblemBoxPadding;
        const qreal free = box - emblemSparkSize;
        const QPointF boxCorner = centre - QPointF(box / 2, box / 2);
        for (int i = 0; i < frame.sparkCount; ++i) {
            const SpriteSpark& spark = frame.sparks[i];
            if (spark.opacity <= 0)
                continue;
            painter.setOpacity(spark.opacity);
            const QPointF at = boxCorner + QPointF(free * (spark.position.x() + 1), free * (spark.position.y() + 1)) / 2;
            painter.drawImage(QPointF(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio),
                              spark.white ? m_sparkWhite : m_sparkInColour);
        }
    }
    ++m_paintedFrames;
}

} // namespace lorvane
