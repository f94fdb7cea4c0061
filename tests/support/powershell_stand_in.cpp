// Stand-in for Windows PowerShell in the installer's tests (Wine has none). It accepts only the
// command line the installer builds for Expand-Archive, records it in UTF-16 to
// "<its own path>.commandline", reads the two single-quoted literals as PowerShell does and
// extracts the archive as Expand-Archive would: entries that leave the destination are refused
// and fail the run with exit code 1.
#include <windows.h>

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The ASCII apostrophe and the four typographic ones count alike, so a literal may open with one
// kind and close with another.
bool isQuote(wchar_t c)
{
    return c == L'\'' || c == L'\u2018' || c == L'\u2019' || c == L'\u201A' || c == L'\u201B';
}

// Consumes the expected text only on a full match; otherwise the view stays as it was. substr
// shortens itself at the end, so a text shorter than the expected one simply fails to match.
bool take(std::wstring_view& text, std::wstring_view expected)
{
    if (text.substr(0, expected.size()) != expected)
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// A single-quoted literal: any of PowerShell's quote characters ends it unless it is doubled.
std::optional<std::wstring> literal(std::wstring_view& text)
{
    if (text.empty() || !isQuote(text.front()))
        return std::nullopt;
    std::wstring value;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!isQuote(text[i])) {
            value += text[i];
        } else if (i + 1 < text.size() && isQuote(text[i + 1])) {
            // Of a doubled quote the first character is kept and the second skipped: 'It''s' gives
            // It's.
            value += text[i];
            ++i;
        } else {
            // Drops the literal with its closing quote, so the caller goes on with the text right
            // behind it.
            text.remove_prefix(i + 1);
            return value;
        }
    }
    // The text ended before a closing quote; the view has not been moved.
    return std::nullopt;
}

std::string utf8(const std::wstring& text)
{
    // A length of -1 makes the size include the terminating null, hence the size - 1 below: "ä"
    // reports 3 and gives a string of 2 bytes. A failed conversion reports 0 and gives an empty
    // string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring wide(const char* text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring value(size > 0 ? size - 1 : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, value.data(), size);
    return value;
}

void record(const std::wstring& commandLine)
{
    // 32768 characters hold the longest path Windows allows; the string is then cut to the length
    // the call returns.
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    if (std::FILE* file = _wfopen((self + L".commandline").c_str(), L"wb")) {
        // Writes the bare UTF-16 units, without byte order mark or terminator.
        std::fwrite(commandLine.data(), sizeof(wchar_t), commandLine.size(), file);
        std::fclose(file);
    }
}

bool extract(const fs::path& archivePath, const fs::path& destination)
{
    int error = 0;
    zip_t* archive = zip_open(utf8(archivePath.wstring()).c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return false;
    // Both the root and each target are made canonical, so the comparison below works on paths
    // with "." and ".." already resolved.
    const fs::path root = fs::weakly_canonical(destination);
    bool extracted = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; extracted && index < count; ++index) {
        const std::wstring name = wide(zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS));
        // relative_path strips a drive or leading slash first, because joining an absolute path
        // would replace the root.
        const fs::path target = fs::weakly_canonical(root / fs::path(name).relative_path());
        const std::wstring relative = target.lexically_relative(root).wstring();
        // With root C:\t the entry "a/../../x" resolves to C:\x, whose relative path is "..\x", so
        // it is refused. Entries before it stay extracted.
        if (fs::path(name).has_root_path() || relative.empty() || relative.starts_with(L"..")) {
            extracted = false;
            break;
        }
        std::error_code ignored;
        if (name.ends_with(L'/')) {
            fs::create_directories(target, ignored);
            continue;
        }
        fs::create_directories(target.parent_path(), ignored);
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
        std::FILE* out = entry ? _wfopen(target.c_str(), L"wb") : nullptr;
        char buffer[65536];
        zip_int64_t read = 0;
        while (out && (read = zip_fread(entry, buffer, sizeof buffer)) > 0)
            std::fwrite(buffer, 1, static_cast<size_t>(read), out);
        // zip_fread returns 0 at the end of an entry and -1 on an error. An entry or output file
        // that could not be opened leaves out null, which also ends the loop with a failure.
        extracted = out && read == 0;
        if (out)
            std::fclose(out);
        if (entry)
            zip_fclose(entry);
    }
    zip_discard(archive);
    return extracted;
}

} // namespace

int main()
{
    const std::wstring commandLine = GetCommandLineW();
    // Recorded before any parsing, so a command line that is refused below can be read back too.
    record(commandLine);
    std::wstring_view rest = commandLine;
    if (!take(rest, L"powershell.exe -NoProfile -ExecutionPolicy Bypass -Command \"Expand-Archive -LiteralPath "))
        return 2;
    const std::optional<std::wstring> archive = literal(rest);
    if (!archive || !take(rest, L" -DestinationPath "))
        return 2;
    const std::optional<std::wstring> destination = literal(rest);
    // The remainder must match to the last character, closing double quote included. A command
    // line of another form exits with 2, which keeps it apart from a failed extraction with 1.
    if (!destination || rest != L" -Force\"")
        return 2;
    return extract(*archive, *destination) ? 0 : 1;
}
