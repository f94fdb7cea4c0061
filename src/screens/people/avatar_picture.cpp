/*
 * Turns picture files into round pixmaps and draws them as avatars. avatarPicture checks the file
 * and asks a cache shared by all callers before decodeRound reads and crops the picture. Its
 * result can go straight to paintAvatar, where a null pixmap selects the drawn circle with text.
 */
#include "screens/people/avatar_picture.h"

#include "app/theme.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace lorvane {

namespace {

// Decoded avatars by file, size and modification, about 24 MB of them.
QCache<QString, QPixmap>& pictureCache()
{
    static QCache<QString, QPixmap> cache(24 * 1024 * 1024);
    return cache;
}

QPixmap decodeRound(const QString& path, int pixels)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, without which many phone photos would lie on
    // their side.
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // Formats that can decode at a smaller size (JPEG) do so: a 1 MB photo costs little.
    if (original.isValid() && !original.isEmpty())
        reader.setScaledSize(original.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Needed also after the scaled read, as the reader may not have known the size beforehand. The
    // shorter side becomes pixels long and the longer one is cropped evenly: 400 × 300 at 96 px
    // becomes 128 × 96, and the square starts at x = 16.
    image = image.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect square((image.width() - pixels) / 2, (image.height() - pixels) / 2, pixels, pixels);

    QPixmap round(pixels, pixels);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, pixels, pixels));
    painter.setClipPath(clip);
    painter.drawImage(QPoint(0, 0), image, square);
    return round;
}

} // namespace

QPixmap avatarPicture(const QString& path, int diameter, qreal devicePixelRatio)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const int pixels = std::max(1, qRound(diameter * devicePixelRatio));
    // A changed file gets a new key through its time or size; the entry under the old key stays
    // until the cache pushes it out.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(path)
                            .arg(pixels)
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size());
    if (const QPixmap* cached = pictureCache().object(key))
        return *cached;
    QPixmap picture = decodeRound(path, pixels);
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(devicePixelRatio);
    // The cost is the size in bytes at 4 per pixel: 96 × 96 px count 36864, so about 680 such
    // pictures fit. The cache owns the copy and may delete it at once, hence the separate picture
    // that is returned.
    pictureCache().insert(key, new QPixmap(picture), static_cast<qsizetype>(pixels) * pixels * 4);
    return picture;
}

void paintAvatar(QPainter& painter, const QRectF& circle, const QPixmap& picture, const QString& text, const QFont& font)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    if (!picture.isNull()) {
        painter.drawPixmap(circle, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    } else {
        const ThemeColors& theme = currentTheme();
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primaryContainer);
        painter.drawEllipse(circle);
        if (!text.isEmpty()) {
            painter.setPen(theme.onPrimaryContainer);
            painter.setFont(font);
            painter.drawText(circle, Qt::AlignCenter, text);
        }
    }
    painter.restore();
}

} // namespace lorvane
