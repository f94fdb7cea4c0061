/*
 * Sets up the Qt application object, then shows the start gate over the shared store and runs the
 * event loop.
 */
#include "app/application.h"

#include "app/startup_gate.h"
#include "app/wheel_guard.h"
#include "core/assets.h"
#include "core/platform.h"
#include "data/app_database.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>

namespace lorvane {

void prepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Lorvane"));
    QApplication::setApplicationVersion(QStringLiteral(LORVANE_VERSION));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFont font = QApplication::font();
    // A pixel size, unlike a point size, does not change with the screen's logical DPI.
    font.setPixelSize(14);
    QApplication::setFont(font);
    WheelGuard::install();
    const QString icon = assetFilePath(platform::programFolder(), QStringLiteral("assets/app_icon.png"));
    if (QFileInfo::exists(icon))
        application.setWindowIcon(QIcon(icon));
}

int runJournal(int argc, char* argv[])
{
    // The application object must exist before any widget, and the base font must be set before
    // the gate is built with it. Locals are destroyed in reverse, so the gate goes first.
    QApplication application(argc, argv);
    prepareApplication(application);
    StartupGate gate(AppDatabase::instance());
    gate.show();
    return application.exec();
}

} // namespace lorvane
