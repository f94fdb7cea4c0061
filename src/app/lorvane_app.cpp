/*
 * Sets up the root widget: accent and theme first, then the shell that fills it. The shell reports
 * theme and language changes through callbacks, and each theme or accent change ends in
 * applyCurrentTheme(), which works from the current accent and m_themeMode.
 */
#include "app/lorvane_app.h"

#include "app/app_shell.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "data/rewards/reward_catalog.h"

#include <QTimer>
#include <QVBoxLayout>

namespace lorvane {

QColor equippedAccent(AppDatabase& store)
{
    const auto design = designById(store.setting(QStringLiteral("equipped_design_id")));
    return QColor::fromRgba(design ? design->color : defaultAccentColor);
}

LorvaneApp::LorvaneApp(AppDatabase& store, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LorvaneApp"));
    AppAccent::instance().setColor(equippedAccent(store));
    applyCurrentTheme(false);
    // Connected after the first colour is set, so that setting it cannot start a cross-fade.
    connect(&AppAccent::instance(), &AppAccent::changed, this, [this] { applyCurrentTheme(true); });

    AppShell::Callbacks callbacks;
    callbacks.onThemeModeChanged = [this](ThemeMode mode) { setThemeMode(mode); };
    callbacks.onLanguageChanged = [](const QString& code) { AppLanguage::instance().setCode(code); };
    m_shell = new AppShell(store, callbacks, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

void LorvaneApp::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    applyCurrentTheme(true);
}

void LorvaneApp::start()
{
    // Queued, so the tasks run from the event loop, and dropped if the shell is destroyed first.
    QTimer::singleShot(0, m_shell, &AppShell::postStart);
}

void LorvaneApp::applyCurrentTheme(bool animated)
{
    applyTheme(themeColors(AppAccent::instance().color(), isDark(m_themeMode)), animated ? window() : nullptr);
}

} // namespace lorvane
