// Stand-in for lorvane_updater in tests: writes the arguments it was started with, one per
// line in UTF-8, to "<its own path>.args" (complete or not at all), then ends. On Windows it
// reads its command line as the real installer does (CommandLineToArgvW), so the test sees
// exactly what the installer would receive.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

#ifdef _WIN32
std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::vector<std::string> arguments(int, char*[])
{
    int count = 0;
    wchar_t** values = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> list;
    for (int i = 1; values && i < count; ++i)
        list.push_back(utf8(values[i]));
    LocalFree(values);
    return list;
}

std::filesystem::path self(char*[])
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}
#else
std::vector<std::string> arguments(int argc, char* argv[])
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path self(char* argv[])
{
    return argv[0];
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    std::filesystem::path target = self(argv);
    target += ".args";
    std::filesystem::path partial = target;
    partial += ".partial";
#ifdef _WIN32
    std::FILE* file = _wfopen(partial.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(partial.c_str(), "wb");
#endif
    if (file == nullptr)
        return 1;
    for (const std::string& argument : arguments(argc, argv))
        std::fprintf(file, "%s\n", argument.c_str());
    std::fclose(file);
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    return error ? 1 : 0;
}
