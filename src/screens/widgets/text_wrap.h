#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace lorvane {

// The lines a text breaks into at the given width (line breaks in the text start new lines).
// With maxLines > 0 at most that many; the last one then ends in an ellipsis when text remains.
QStringList wrappedTextLines(const QFont& font, const QString& text, int width, int maxLines = 0);

} // namespace lorvane
