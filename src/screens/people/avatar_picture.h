#pragma once

#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;
class QFont;

namespace lorvane {

// A person's picture as a round pixmap of the given diameter (logical pixels, drawn sharp at the
// device pixel ratio), decoded at that size and cached until the file changes. A null pixmap
// when the file does not exist or is no readable picture.
QPixmap avatarPicture(const QString& path, int diameter, qreal devicePixelRatio);

// Draws a round avatar into circle: the picture when it is not null, otherwise a filled circle
// in the primary container colour with text (an initial, "•", or nothing) centred in it.
void paintAvatar(QPainter& painter, const QRectF& circle, const QPixmap& picture, const QString& text, const QFont& font);

} // namespace lorvane
