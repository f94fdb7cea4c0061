#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace lorvane::art {

struct SheetEntry {
    QString caption;
    QImage picture;
};

// All pictures side by side for review: each large on a dark card, and at the 30-pixel
// top-bar size on dark and on light ground, with its caption.
QImage contactSheet(const QList<SheetEntry>& entries);

} // namespace lorvane::art
