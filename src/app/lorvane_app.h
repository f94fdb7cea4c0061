#pragma once

#include "app/theme.h"

#include <QWidget>

namespace lorvane {

class AppDatabase;
class AppShell;

// The application root: it carries the theme mode and the accent, applies the theme to the
// whole program (again whenever either changes) and hosts the shell. It reads the equipped
// design's accent when it is created; the start gate applies the stored language.
class LorvaneApp : public QWidget {
    Q_OBJECT

public:
    explicit LorvaneApp(AppDatabase& store, QWidget* parent = nullptr);

    AppShell* shell() const { return m_shell; }
    ThemeMode themeMode() const { return m_themeMode; }
    // The shell's onThemeModeChanged: switches the whole program with a short cross-fade.
    void setThemeMode(ThemeMode mode);
    // Starts the shell's start tasks (once, after the root is shown).
    void start();

private:
    void applyCurrentTheme(bool animated);

    AppShell* m_shell = nullptr;
    ThemeMode m_themeMode = ThemeMode::Dark;
};

// The accent of the equipped design, or the default accent for none or an unknown design.
QColor equippedAccent(AppDatabase& store);

} // namespace lorvane
