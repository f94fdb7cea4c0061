// Renders every registered surface in German and Italian (dark and light where it matters) to
// PNG files: screenshots [--out <folder>] [--only <name part>]. Runs on the offscreen platform.
#include "shooter.h"

#include "app/application.h"
#include "app/localization.h"
#include "app/theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

using namespace lorvane;

// Returns 0 if every requested picture was written and 1 if the folder could not be created or any
// picture failed.
int main(int argc, char* argv[])
{
    // Has to happen before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);

    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), QStringLiteral("folder"),
                      QStringLiteral("screenshots")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Only surfaces whose name contains this."), QStringLiteral("text")});
    // Ends the program with a message if an unknown option is given.
    parser.process(application);
    const QString folder = parser.value(QStringLiteral("out"));
    // Also succeeds if the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "screenshots: cannot create %s\n", qPrintable(folder));
        return 1;
    }

    Shooter shooter(folder);
    int written = 0;
    int failed = 0;
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("it")}) {
        AppLanguage::instance().setCode(language);
        for (const bool dark : {true, false}) {
            // Applied before the surfaces of this pass, so their pages are built in the right
            // colours.
            applyTheme(themeColors(AppAccent::instance().color(), dark));
            for (const Surface& surface : surfaces()) {
                // A surface without bothThemes is taken in the dark pass only, giving two
                // pictures, one per language, instead of four.
                if (!surface.bothThemes && !dark)
                    continue;
                // Case-sensitive, and compared with the bare surface name without language or
                // theme.
                if (parser.isSet(QStringLiteral("only")) && !surface.name.contains(parser.value(QStringLiteral("only"))))
                    continue;
                // Gives names such as rankings_plain_de_dark, or rankings_commentary_it for a
                // surface with one theme.
                const QString name = surface.name + QLatin1Char('_') + language +
                                     (surface.bothThemes ? (dark ? QStringLiteral("_dark") : QStringLiteral("_light")) : QString());
                if (shooter.shoot(name, surface.shoot)) {
                    ++written;
                } else {
                    // A failure is counted and reported, but the remaining surfaces are still
                    // taken.
                    ++failed;
                    std::fprintf(stderr, "screenshots: %s was not written\n", qPrintable(name));
                }
            }
        }
    }
    std::printf("screenshots: %d pictures in %s\n", written, qPrintable(QDir(folder).absolutePath()));
    // A filter that matches nothing ends with 0 pictures and still counts as success.
    return failed == 0 ? 0 : 1;
}
