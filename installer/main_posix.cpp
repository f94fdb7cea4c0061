#include "platform_posix.h"
#include "update_flow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Taken before QApplication, which removes the options it knows from argv.
    const lorvane::updater::Arguments arguments(argv + 1, argv + argc);
    QApplication application(argc, argv);
    lorvane::updater::PosixPlatform platform(lorvane::updater::presetAnswersFromEnvironment());
    return lorvane::updater::runUpdate(arguments, platform);
}
