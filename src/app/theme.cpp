/*
 * Turns one accent colour and a light or dark choice into the look of the whole application.
 * themeColors derives a set of named colours from the accent, and themePalette and themeStyleSheet
 * translate that set into the two forms Qt widgets read. applyTheme installs both and stores the
 * set that currentTheme hands out, so custom painting can match. AppAccent holds the accent and
 * signals changes, but nothing here connects it to applyTheme: callers resolve the mode with
 * isDark, build the colours and apply them. The system fallback relies on the platform palette
 * being read before applyTheme replaces it.
 */
#include "app/theme.h"

#include "app/cross_fade.h"
#include "core/platform.h"
#include "data/rewards/reward_catalog.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace lorvane {

// ---- Accent ----

AppAccent& AppAccent::instance()
{
    // Created on the first call, so every caller shares one accent and one source of the changed
    // signal.
    static AppAccent accent;
    return accent;
}

// fromRgba keeps the alpha byte of the constant, whereas the QColor constructor taking a QRgb
// would ignore it.
AppAccent::AppAccent() : m_color(QColor::fromRgba(defaultAccentColor)) {}

void AppAccent::setColor(const QColor& color)
{
    // Setting the same colour again emits nothing, so a slot that writes the received value back
    // cannot start a loop.
    if (color == m_color)
        return;
    // Stored before the signal goes out, so a slot that reads the accent from this object sees the
    // new value.
    m_color = color;
    emit changed(m_color);
}

// ---- Modes and title ----

ThemeMode themeModeFromSetting(const std::optional<QString>& value)
{
    // An empty optional compares unequal to any string, so a missing setting falls through both
    // tests to Dark. The match is exact and case-sensitive: "Light" also ends up as Dark.
    if (value == QStringLiteral("light"))
        return ThemeMode::Light;
    if (value == QStringLiteral("system"))
        return ThemeMode::System;
    return ThemeMode::Dark;
}

// Inverse of themeModeFromSetting: each mode's string reads back as the same mode. Change the
// strings in both functions together, or saved settings fall back to Dark.
QString themeModeSettingValue(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light: return QStringLiteral("light");
    case ThemeMode::System: return QStringLiteral("system");
    // Leaves the switch for the shared return below, which also covers a value outside the enum.
    // Having no default label lets compilers warn when a new mode is not handled.
    case ThemeMode::Dark: break;
    }
    return QStringLiteral("dark");
}

QString applicationTitle()
{
    // QStringLiteral builds its data at compile time, so LORVANE_VERSION has to expand to a string
    // literal, not to a variable or a bare number.
    return QStringLiteral("Lorvane \u00B7 v") + QStringLiteral(LORVANE_VERSION);
}

// ---- Colours ----

QColor withAlpha(QColor color, double alpha)
{
    // The colour was passed by value, so the caller's copy keeps its own alpha. Any alpha it had
    // is replaced, not multiplied.
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

namespace {

// A colour of the accent's hue at a given saturation and lightness (0..1): the tonal steps of the
// generated themes.
QColor tone(const QColor& seed, double saturation, double lightness, double alpha = 1.0)
{
    // Qt reports a hue of -1 for greys, which have none. They get 0.75, or 270 degrees, a violet,
    // so that fromHslF receives a valid hue.
    const double hue = seed.hslHueF() < 0 ? 0.75 : seed.hslHueF();
    return QColor::fromHslF(static_cast<float>(hue), static_cast<float>(saturation), static_cast<float>(lightness),
                            static_cast<float>(alpha));
}


// Qt style sheets accept alpha as an integer from 0 to 255, so the channel goes in unscaled:
// opaque white gives rgba(255, 255, 255, 255).
QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace

// Most tones borrow only the seed's hue and fix saturation and lightness, which keeps text and
// background apart whatever accent is chosen. Only primary and noticeAction also follow the seed's
// saturation, and only the dark primary follows its lightness.
ThemeColors themeColors(const QColor& seed, bool dark)
{
    // The floor keeps the main colour from turning grey: a pure grey seed has saturation 0 and is
    // raised to 0.2, combined with the substitute hue from tone.
    const double saturation = std::max(0.2, static_cast<double>(seed.hslSaturationF()));
    ThemeColors c;
    c.dark = dark;
    // The navigation colours are set before the branch because they are the same dark pair in both
    // themes. This QColor constructor ignores the top byte and yields an opaque colour.
    c.navigation = QColor(0xFF181820u);
    c.onNavigation = QColor(0xE6, 0xE3, 0xF0);
    if (dark) {
        // Keeps primary bright enough for the dark onPrimary text at lightness 0.14. A seed at
        // 0.40 is lifted to 0.62, one at 0.95 is lowered to 0.80, and one at 0.70 stays.
        const double lightness = std::clamp(static_cast<double>(seed.lightnessF()), 0.62, 0.80);
        c.primary = tone(seed, std::min(saturation, 0.9), lightness);
        c.onPrimary = tone(seed, 0.55, 0.14);
        c.primaryContainer = tone(seed, 0.42, 0.30);
        c.onPrimaryContainer = tone(seed, 0.9, 0.92);
        c.tonal = tone(seed, 0.26, 0.25);
        c.onTonal = tone(seed, 0.45, 0.90);
        c.window = QColor(0xFF101016u);
        c.onSurface = tone(seed, 0.14, 0.92);
        c.muted = tone(seed, 0.10, 0.72);
        c.card = QColor(0xFF1A1B2Au);
        // fromRgba is needed here to keep the translucency: the top byte 0x33 is 51 of 255, a
        // border at 20 percent.
        c.cardBorder = QColor::fromRgba(0x335F75FFu);
        c.input = QColor(0xFF202133u);
        // The dark focus border uses the default accent whatever the seed, while the light theme
        // reuses its primary.
        c.inputFocus = QColor::fromRgba(defaultAccentColor);
        c.topBar = QColor(0xFF101016u);
        c.outline = tone(seed, 0.08, 0.42);
        // Derived from onSurface, so it has to come after that assignment.
        c.divider = withAlpha(c.onSurface, 0.10);
        c.danger = QColor(0xFF, 0xB4, 0xAB);
        c.onDanger = QColor(0x69, 0x00, 0x05);
        c.dangerContainer = QColor(0x93, 0x00, 0x0A);
        c.onDangerContainer = QColor(0xFF, 0xDA, 0xD6);
        // Notices invert the theme: a light bar with dark text here, a dark bar with light text in
        // the other branch. The action colour therefore takes a lightness of 0.40 here and 0.80
        // there.
        c.notice = tone(seed, 0.12, 0.90);
        c.onNotice = tone(seed, 0.12, 0.16);
        c.noticeAction = tone(seed, std::min(saturation, 0.7), 0.40);
    } else {
        // Lightness is fixed at 0.45 and saturation capped at 0.5, so even a very pale seed gives
        // a primary dark enough to carry the white onPrimary text.
        c.primary = tone(seed, std::min(saturation, 0.5), 0.45);
        c.onPrimary = QColor(Qt::white);
        c.primaryContainer = tone(seed, 0.9, 0.92);
        c.onPrimaryContainer = tone(seed, 0.6, 0.16);
        c.tonal = tone(seed, 0.40, 0.91);
        c.onTonal = tone(seed, 0.30, 0.16);
        c.window = tone(seed, 0.45, 0.985);
        c.onSurface = tone(seed, 0.12, 0.11);
        c.muted = tone(seed, 0.08, 0.36);
        c.card = QColor(Qt::white);
        c.cardBorder = tone(seed, 0.20, 0.88);
        c.input = tone(seed, 0.25, 0.935);
        // This and topBar copy colours set earlier in the branch, so primary and window must
        // already be assigned.
        c.inputFocus = c.primary;
        c.topBar = c.window;
        c.outline = tone(seed, 0.08, 0.62);
        c.divider = withAlpha(c.onSurface, 0.10);
        c.danger = QColor(0xBA, 0x1A, 0x1A);
        c.onDanger = QColor(Qt::white);
        c.dangerContainer = QColor(0xFF, 0xDA, 0xD6);
        c.onDangerContainer = QColor(0x41, 0x00, 0x02);
        c.notice = tone(seed, 0.10, 0.19);
        c.onNotice = tone(seed, 0.20, 0.95);
        c.noticeAction = tone(seed, std::min(saturation, 0.9), 0.80);
    }
    // Black at 140 of 255, about 55 percent, for both themes.
    c.scrim = QColor(0, 0, 0, 140);
    return c;
}

// Covers what is drawn from the palette instead of the style sheet. Both come from the same
// ThemeColors, so a role changed here usually needs its counterpart in themeStyleSheet changed
// too.
QPalette themePalette(const ThemeColors& c)
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, c.window);
    set(QPalette::WindowText, c.onSurface);
    set(QPalette::Base, c.input);
    set(QPalette::AlternateBase, c.card);
    set(QPalette::Text, c.onSurface);
    set(QPalette::Button, c.card);
    set(QPalette::ButtonText, c.onSurface);
    set(QPalette::BrightText, c.danger);
    set(QPalette::Highlight, c.primary);
    set(QPalette::HighlightedText, c.onPrimary);
    set(QPalette::PlaceholderText, c.muted);
    set(QPalette::ToolTipBase, c.notice);
    set(QPalette::ToolTipText, c.onNotice);
    set(QPalette::Link, c.primary);
    set(QPalette::LinkVisited, c.primary);
    set(QPalette::Light, c.card.lighter(120));
    set(QPalette::Midlight, c.card);
    set(QPalette::Mid, c.outline);
    set(QPalette::Dark, c.outline.darker(130));
    set(QPalette::Shadow, QColor(0, 0, 0, 90));
    // Must follow the calls above, since set writes to all colour groups and would overwrite the
    // disabled entries. The 0.38 matches @disabledText in the style sheet.
    const QColor disabled = withAlpha(c.onSurface, 0.38);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// Fills a template whose @names stand for colours. Rules select widgets by class, object name or
// dynamic property, such as card or tonal. Qt does not re-evaluate property selectors by itself,
// so a widget whose property changes after it was styled has to be polished again.
QString themeStyleSheet(const ThemeColors& c)
{
    // Some sizes depend on each other. Outlined buttons use 6px 17px padding plus a 1px border,
    // which equals the 7px 18px of plain buttons. The slider handle is 18px high because its -7px
    // margins extend the 4px groove on both sides (4 + 14), and its 9px radius makes it round.
    QString sheet = QStringLiteral(R"(
QToolTip { background: @notice; color: @onNotice; border: none; padding: 6px 10px; border-radius: 6px; }
QDialog { background: @card; }
QScrollArea, QWidget#PageViewport { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: @scrollHandle; border-radius: 3px; min-height: 32px; min-width: 32px; }
QScrollBar::handle:hover { background: @scrollHover; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QLabel[textStyle="headline"] { font-size: 28px; font-weight: 700; }
QLabel[textStyle="dialogTitle"] { font-size: 22px; font-weight: 600; }
QLabel[textStyle="title"] { font-size: 18px; font-weight: 600; }
QLabel[textStyle="caption"] { font-size: 12px; }
QLabel[muted="true"] { color: @muted; }
QLabel[error="true"] { color: @danger; font-size: 12px; }
QLabel[iconTone="primary"] { color: @primary; }
QLabel[iconTone="muted"] { color: @muted; }
QLabel[iconTone="danger"] { color: @danger; }
QFrame[divider="true"] { background: @divider; border: none; max-height: 1px; min-height: 1px; }

QFrame[card="true"] { background: @card; border: 1px solid @cardBorder; border-radius: 20px; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QComboBox {
    background: @input; color: @onSurface; border: 1px solid @inputBorder; border-radius: 14px;
    padding: 10px 14px; selection-background-color: @primary; selection-color: @onPrimary;
    lineedit-password-character: 8226;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus, QComboBox:focus { border: 1px solid @inputFocus; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled { color: @disabledText; }
QLineEdit#SearchBox { border: none; padding: 7px 12px; border-radius: 14px; }
QLineEdit#SearchBox:focus { border: none; }

QPushButton { background: transparent; color: @primary; border: none; border-radius: 18px;
    min-height: 22px; padding: 7px 18px; font-weight: 600; }
QPushButton:hover { background: @primaryHover; }
QPushButton:pressed { background: @primaryPressed; }
QPushButton:disabled { color: @disabledText; }
QPushButton:focus { outline: none; }
QPushButton[primary="true"] { background: @primary; color: @onPrimary; padding: 7px 22px; }
QPushButton[primary="true"]:hover { background: @primaryLight; }
QPushButton[primary="true"]:disabled { background: @disabledFill; color: @disabledText; }
QPushButton[tonal="true"] { background: @tonal; color: @onTonal; }
QPushButton[tonal="true"]:hover { background: @tonalHover; }
QPushButton[tonal="true"]:disabled { background: @disabledFill; color: @disabledText; }
QPushButton[outlined="true"] { border: 1px solid @outline; padding: 6px 17px; }
QPushButton[danger="true"] { color: @danger; }
QPushButton[outlined="true"] { border: 1px solid @outline; }
QPushButton[outlined="true"]:disabled { border-color: @disabledFill; }
QPushButton[danger="true"][tonal="true"] { background: @dangerContainer; color: @onDangerContainer; }
QPushButton[listEntry="true"] { color: @onSurface; font-weight: 500; border-radius: 14px; padding: 9px 14px; }
QPushButton[listEntry="true"]:hover, QPushButton[listEntry="true"]:focus { background: @onSurfaceHover; }
QPushButton#Fab { background: @primaryContainer; color: @onPrimaryContainer; border-radius: 16px;
    min-height: 24px; padding: 16px 22px 16px 18px; font-weight: 600; }
QPushButton#Fab:hover { background: @primaryContainerHover; }

QToolButton[iconButton="true"] { background: transparent; color: @onSurface; border: none; border-radius: 20px;
    padding: 6px; }
QToolButton[iconButton="true"]:hover { background: @onSurfaceHover; }
QToolButton[iconButton="true"]:checked { color: @primary; }

QWidget#TopBar { background: @topBar; }
QLabel#TopBarTitle { font-size: 18px; font-weight: 600; }

QWidget#Navigation { background: @navigation; }
QLabel#NavigationHeading { color: @navigationMuted; font-size: 12px; font-weight: 700; }
QLabel#NavigationVersion { color: @navigationMuted; font-size: 11px; }

QWidget#LockCover { background: @window; }
QLabel#LockCoverIcon { color: @muted; }

QFrame#Notice { background: @notice; border-radius: 8px; }
QLabel#NoticeText { color: @onNotice; }
QFrame#Notice QPushButton { color: @noticeAction; padding: 6px 12px; }
QFrame#Notice QPushButton:hover { background: @noticeHover; }
QFrame#Notice QToolButton { color: @onNotice; }

/* drop-down lists, calendars and sliders */
QComboBox QAbstractItemView { background: @card; color: @onSurface; border: 1px solid @cardBorder; border-radius: 10px;
    padding: 4px; selection-background-color: @tonal; selection-color: @onTonal; outline: none; }
QCalendarWidget QWidget#qt_calendar_navigationbar { background: @card; }
QCalendarWidget QToolButton { color: @onSurface; background: transparent; border: none; border-radius: 10px;
    padding: 4px 8px; font-weight: 600; }
QCalendarWidget QToolButton:hover { background: @onSurfaceHover; }
QCalendarWidget QToolButton::menu-indicator { image: none; }
QCalendarWidget QAbstractItemView { background: @card; color: @onSurface; selection-background-color: @primary;
    selection-color: @onPrimary; outline: none; }
QCalendarWidget QAbstractItemView:disabled { color: @disabledText; }
QSlider::groove:horizontal { height: 4px; background: @sliderTrack; border-radius: 2px; }
QSlider::sub-page:horizontal { height: 4px; background: @primary; border-radius: 2px; }
QSlider::add-page:horizontal { height: 4px; background: @sliderTrack; border-radius: 2px; }
QSlider::handle:horizontal { background: @primary; width: 18px; height: 18px; margin: -7px 0; border-radius: 9px; }
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:pressed { background: @primaryLight; }
QSlider::sub-page:horizontal:disabled, QSlider::handle:horizontal:disabled { background: @disabledText; }
QProgressBar { background: @sliderTrack; border: none; border-radius: 3px; min-height: 6px; max-height: 6px; }
QProgressBar::chunk { background: @primary; border-radius: 3px; }
)");
    // A list and not a map, because replacement runs in this order. With @primary first,
    // @primaryHover would become "rgba(...)Hover". The @on names are not at risk, as the @ is part
    // of the match. Hover and pressed shades are computed here, not stored in ThemeColors. The
    // input border is transparent or the fill colour, so it stays unseen yet reserves the pixel
    // that the focus border colours.
    const QList<std::pair<QString, QColor>> values = {
        {QStringLiteral("@primaryContainerHover"), c.primaryContainer.lighter(112)},
        {QStringLiteral("@primaryContainer"), c.primaryContainer},
        {QStringLiteral("@onPrimaryContainer"), c.onPrimaryContainer},
        {QStringLiteral("@primaryHover"), withAlpha(c.primary, 0.10)},
        {QStringLiteral("@primaryPressed"), withAlpha(c.primary, 0.18)},
        {QStringLiteral("@primaryLight"), c.dark ? c.primary.lighter(108) : c.primary.lighter(118)},
        {QStringLiteral("@primary"), c.primary},
        {QStringLiteral("@onPrimary"), c.onPrimary},
        {QStringLiteral("@tonalHover"), c.dark ? c.tonal.lighter(118) : c.tonal.darker(105)},
        {QStringLiteral("@tonal"), c.tonal},
        {QStringLiteral("@onTonal"), c.onTonal},
        {QStringLiteral("@onSurfaceHover"), withAlpha(c.onSurface, 0.08)},
        {QStringLiteral("@onSurface"), c.onSurface},
        {QStringLiteral("@muted"), c.muted},
        {QStringLiteral("@window"), c.window},
        {QStringLiteral("@cardBorder"), c.cardBorder},
        {QStringLiteral("@card"), c.card},
        {QStringLiteral("@inputBorder"), c.dark ? QColor(Qt::transparent) : c.input},
        {QStringLiteral("@inputFocus"), c.inputFocus},
        {QStringLiteral("@input"), c.input},
        {QStringLiteral("@topBar"), c.topBar},
        {QStringLiteral("@navigationMuted"), withAlpha(c.onNavigation, 0.55)},
        {QStringLiteral("@navigation"), c.navigation},
        {QStringLiteral("@divider"), c.divider},
        {QStringLiteral("@outline"), c.outline},
        {QStringLiteral("@dangerContainer"), c.dangerContainer},
        {QStringLiteral("@onDangerContainer"), c.onDangerContainer},
        {QStringLiteral("@danger"), c.danger},
        {QStringLiteral("@noticeAction"), c.noticeAction},
        {QStringLiteral("@noticeHover"), withAlpha(c.noticeAction, 0.12)},
        {QStringLiteral("@onNotice"), c.onNotice},
        {QStringLiteral("@notice"), c.notice},
        {QStringLiteral("@scrollHandle"), withAlpha(c.onSurface, 0.22)},
        {QStringLiteral("@sliderTrack"), withAlpha(c.onSurface, 0.16)},
        {QStringLiteral("@scrollHover"), withAlpha(c.onSurface, 0.36)},
        {QStringLiteral("@disabledFill"), withAlpha(c.onSurface, 0.12)},
        {QStringLiteral("@outline"), withAlpha(c.onSurface, 0.30)},
        {QStringLiteral("@disabledText"), withAlpha(c.onSurface, 0.38)},
    };
    // Longer names come first where one name is the prefix of another.
    for (const auto& [name, color] : values)
        sheet.replace(name, css(color));
    // A name used in the template but absent from the list would remain as literal text, so add
    // new names in both places.
    return sheet;
}

// ---- Applying ----

namespace {

// Read before the first theme replaces it: the platform theme's own palette.
bool platformPaletteIsDark()
{
    // The static freezes the first answer, so later calls are unaffected by setPalette. Lightness
    // runs from 0 to 255: a window of #F0F0F0 gives 240 and counts as light.
    static const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark;
}

} // namespace

bool systemPrefersDark()
{
    // The optional separates "no answer" from "prefers light": a contained false is returned as it
    // is, and only an empty result reaches the palette fallback.
    if (const auto preference = platform::systemPrefersDarkWindows())
        return *preference;
    return platformPaletteIsDark();
}

// Reduces a mode to the flag themeColors takes. System is resolved at the time of the call, so the
// result has to be asked for again to notice a change in the system setting.
bool isDark(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light: return false;
    case ThemeMode::System: return systemPrefersDark();
    case ThemeMode::Dark: break;
    }
    return true;
}

namespace {

ThemeColors& lastTheme()
{
    // Starts as the dark theme with the default accent, so currentTheme returns usable colours
    // even before the first applyTheme.
    static ThemeColors colors = themeColors(QColor::fromRgba(defaultAccentColor), true);
    return colors;
}

} // namespace

// The reference is to the shared object that applyTheme overwrites in place. A kept reference
// shows the new colours after a switch; copy the value to keep the old ones.
const ThemeColors& currentTheme()
{
    return lastTheme();
}

// Everything is computed and compared first and installed last, so a call that changes nothing
// costs no restyling and starts no fade. Pass null for animatedWindow to switch without a fade.
void applyTheme(const ThemeColors& colors, QWidget* animatedWindow)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The cast gives null when no application exists or it is not a QApplication; the stored theme
    // then stays unchanged too.
    if (!application)
        return;
    // Called only to fix the cached answer while the platform's palette is still in place. Read
    // after a dark theme was set, the window colour #101016 has lightness 19, and the fallback
    // would report dark on a light system.
    platformPaletteIsDark();
    // Fusion draws from the palette on every platform, where native styles may ignore parts of it.
    // QApplication takes ownership of the created style.
    if (application->style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString sheet = themeStyleSheet(colors);
    const QPalette palette = themePalette(colors);
    // Both must match, because some palette roles, such as Light and Shadow, have no counterpart
    // in the sheet.
    if (sheet == application->styleSheet() && palette == QApplication::palette())
        return;
    // Has to run while the old palette and sheet are still active, so that the snapshot shows the
    // old look. A hidden window has nothing on screen to fade from.
    if (animatedWindow && animatedWindow->isVisible())
        fadeFromSnapshot(animatedWindow, themeFadeDuration);
    // Stored before the two setters, because they trigger change events in widgets, and a handler
    // that calls currentTheme should already get the new colours.
    lastTheme() = colors;
    QApplication::setPalette(palette);
    application->setStyleSheet(sheet);
}

} // namespace lorvane
