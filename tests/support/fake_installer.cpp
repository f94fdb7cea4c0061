// Stand-in for lorvane_updater in tests: writes the arguments it was started with, one per
// line, to "<its own path>.args" (complete or not at all), then ends.
#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    const std::string target = std::string(argv[0]) + ".args";
    const std::string partial = target + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 1;
}
