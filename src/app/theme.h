#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// The process-wide observable accent colour. Equipping a design sets it; the application root
// re-themes the window whenever it changes.
class AppAccent : public QObject {
    Q_OBJECT

public:
    static AppAccent& instance();

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void changed(const QColor& color);

private:
    AppAccent();
    QColor m_color;
};

enum class ThemeMode { Dark, Light, System };

// "light" gives light, "system" the operating system's choice, anything else (also none) dark.
ThemeMode themeModeFromSetting(const std::optional<QString>& value);
QString themeModeSettingValue(ThemeMode mode);

// "Lorvane · v0.9.14": the window title and the top bar's title outside privacy mode.
QString applicationTitle();

// The colours of one theme, generated from the accent as seed colour. The dark theme carries the
// program's fixed surfaces; the navigation column is the same dark colour in both themes.
struct ThemeColors {
    bool dark = true;
    QColor primary, onPrimary;
    QColor primaryContainer, onPrimaryContainer;
    QColor tonal, onTonal;                  // filled tonal buttons, selected chips
    QColor window, onSurface, muted;        // window background, text, secondary text
    QColor card, cardBorder;
    QColor input, inputFocus;               // filled input fields and their focus border
    QColor topBar, navigation, onNavigation;
    QColor outline, divider;
    QColor danger, onDanger, dangerContainer, onDangerContainer;
    QColor notice, onNotice, noticeAction;  // the bottom notices (inverse surface)
    QColor scrim;
};

ThemeColors themeColors(const QColor& seed, bool dark);
QPalette themePalette(const ThemeColors& colors);
QString themeStyleSheet(const ThemeColors& colors);

// Whether the operating system asks for dark windows (ThemeMode::System).
bool systemPrefersDark();
bool isDark(ThemeMode mode);

// Applies a theme to the whole program (every window and dialog): Fusion style, palette and
// style sheet. With a window given and visible, the change cross-fades over it in ~200 ms.
void applyTheme(const ThemeColors& colors, QWidget* animatedWindow = nullptr);
// The colours last applied (dark with the default accent before the first call).
const ThemeColors& currentTheme();

// The colour with its alpha set to alpha (0..1).
QColor withAlpha(QColor color, double alpha);

} // namespace lorvane
