#pragma once

#include <QImage>
#include <QString>

namespace lorvane::art {

// Writes a Windows icon file holding the picture at 16 to 256 pixels, each entry PNG-compressed
// (the form Windows Vista and later read). False when the file cannot be written.
bool writeIcoFile(const QString& path, const QImage& picture);

} // namespace lorvane::art
