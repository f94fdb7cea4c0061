#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace lorvane {

// Icons are glyphs of the Material Icons font, built into the program as a resource and named by
// their ligatures ("home", "people", "visibility_off").

// The icon font at a pixel size (the font is loaded on first use).
QFont iconFont(int pixelSize);

// Which palette colour an icon takes; icons follow theme changes without being rebuilt.
enum class IconTone { Text, Muted, Primary, OnPrimary, OnPrimaryContainer, Danger };

// An icon for buttons and line edits, painted in the current theme's colour at paint time.
QIcon materialIcon(const QString& name, IconTone tone = IconTone::Text);

// A label showing one icon glyph; the style sheet colours it (iconTone "primary"/"muted").
QLabel* iconLabel(const QString& name, int pixelSize, QWidget* parent = nullptr);

// A round button showing one icon glyph (property iconButton).
QToolButton* iconButton(const QString& name, int pixelSize, QWidget* parent = nullptr);

} // namespace lorvane
