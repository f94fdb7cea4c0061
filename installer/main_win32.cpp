/*
 * Hands the command line's arguments, without the program name, to runUpdate on Win32.
 */
#include "platform_win32.h"
#include "update_flow.h"

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t** values = CommandLineToArgvW(GetCommandLineW(), &count);
    lorvane::updater::Arguments arguments;
    // A failed parse leaves values null and the list empty.
    for (int i = 1; values && i < count; ++i)
        arguments.emplace_back(values[i]);
    LocalFree(values);
    lorvane::updater::Win32Platform platform(instance);
    return lorvane::updater::runUpdate(arguments, platform);
}
