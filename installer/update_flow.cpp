/*
 * Carries one update from the command line to the restarted program. runUpdate checks the
 * arguments, asks for consent, waits until the calling process has ended and lets install() unpack
 * the archive into a new temporary folder, find the program in it and copy it into the program
 * folder. The helpers throw on failure, so the one catch in runUpdate leads to handleFailure,
 * which cleans up, writes the log and starts the program again. Windows, processes, file copies
 * and extraction go through Platform, and its pending messages are handled between the slices of
 * each long wait.
 */
#include "update_flow.h"

#include "texts.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace lorvane::updater {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using NativeString = fs::path::string_type;

constexpr auto waitSlice = 100ms;
constexpr auto keepUpSlice = 25ms;
// Measured with tickCount() from the moment the progress window was created; a quick installation
// would otherwise only flash by.
constexpr std::uint64_t progressMinimumMs = 3000;
// Keeps the failure status readable before the program is started again and the window goes.
constexpr auto failureDelay = 1400ms;

#ifdef _WIN32
constexpr const char* lineBreak = "\r\n";
#else
constexpr const char* lineBreak = "\n";
#endif

// A failure of the installation proper; its text goes into update_error.log.
class InstallFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Filled in runUpdate once the argument count and the process id have passed; the language stays
// German unless a seventh argument says otherwise.
struct Request {
    std::uint32_t processId = 0;
    fs::path archive;
    fs::path programFolder;
    fs::path dataFolder;
    std::string token;
    std::string installedAt;
    Language language = Language::German;
};

// UTF-8 bytes of a path or of an argument (arguments are plain ASCII in practice).
std::string utf8(const fs::path& path)
{
    // u8string() yields char8_t, which does not convert to std::string, hence the copy by
    // iterators.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Works for wide and narrow native strings alike, as an ASCII character has the same value in
// both. The sizes are compared first so that std::equal cannot read past the end of `ascii`. Case
// matters: "IT" is not "it".
bool equalsAscii(const NativeString& text, std::string_view ascii)
{
    return text.size() == ascii.size() && std::equal(text.begin(), text.end(), ascii.begin());
}

// Accepts decimal digits only: no sign, no spaces. Ten digits are enough for 4294967295, the
// largest 32-bit value, and even 9999999999 fits the 64-bit accumulator, so the sum cannot
// overflow before the range check at the end refuses it.
std::optional<std::uint32_t> parseProcessId(const NativeString& text)
{
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const auto c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "operation: system message: "path", "path"" — one line, as the log wants it.
[[noreturn]] void fail(std::string_view operation, const std::error_code& error,
                       std::initializer_list<fs::path> paths)
{
    std::string text(operation);
    text += ": ";
    text += error.message();
    // The first path follows a colon and later ones a comma, as in copy: message: "a", "b". With
    // no paths the text ends after the system message.
    const char* separator = ": \"";
    for (const fs::path& path : paths) {
        text += separator;
        text += utf8(path);
        text += '"';
        separator = ", \"";
    }
    throw InstallFailure(text);
}

std::string jsonString(std::string_view value)
{
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string stateFileBytes(const Request& request)
{
    std::string bytes = "{";
    bytes += lineBreak;
    bytes += "  \"lastInstalledAt\": " + jsonString(request.installedAt) + ",";
    bytes += lineBreak;
    bytes += "  \"lastInstalledToken\": " + jsonString(request.token);
    bytes += lineBreak;
    bytes += "}";
    return bytes;
}

// Writes beside the target and renames over it, so a crash never leaves half a file behind.
bool writeReplacing(const fs::path& target, const std::string& bytes)
{
    fs::path temporary = target;
    temporary += ".new";
    std::FILE* file = nullptr;
#ifdef _WIN32
    file = _wfopen(temporary.c_str(), L"wb");
#else
    file = std::fopen(temporary.c_str(), "wb");
#endif
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only here, so a failing close counts as a failed write and
    // the target is not replaced.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        fs::rename(temporary, target, error);
        if (error) {
            // Some systems refuse to rename over an existing file.
            error.clear();
            fs::remove(target, error);
            if (!error)
                fs::rename(temporary, target, error);
        }
        if (!error)
            return true;
    }
    // The write or the rename failed: the .new file goes, and the caller learns of it only through
    // the result.
    fs::remove(temporary, error);
    return false;
}

// Reads the whole folder before anything is done with it, which also gives copyProgram its total
// for the progress.
std::vector<fs::path> listFolder(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    std::string_view operation = "directory_iterator::directory_iterator";
    // A failed step turns the iterator into the end iterator, so the error is looked at first;
    // otherwise a broken listing would pass for a complete one. `operation` changes after the
    // first entry so that the log names the step that failed.
    for (fs::directory_iterator it(folder, error), end;; it.increment(error)) {
        if (error)
            fail(operation, error, {folder});
        if (it == end)
            break;
        entries.push_back(it->path());
        operation = "directory_iterator::operator++";
    }
    return entries;
}

// The name is predictable, so the folder must be a new one of our own, closed to other users;
// `made` is set once it exists, so that a failure removes only what this run created.
void makeExtractionFolder(const fs::path& folder, std::optional<fs::path>& made)
{
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (error)
        fail("create_directories", error, {folder.parent_path()});
    // create_directory returns false without an error when the folder already exists. That case is
    // made an error here, so a folder left by someone else is never used.
    if (!fs::create_directory(folder, error)) {
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        fail("create_directory", error, {folder});
    }
    made = folder;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error)
        fail("permissions", error, {folder});
}

// Returns only after a successful extraction; a missing extractor and a failed one both end in
// InstallFailure, the latter with the extractor's own detail if it has one.
void extract(Platform& platform, const fs::path& archive, const fs::path& folder)
{
    const std::unique_ptr<Extraction> extraction = platform.startExtraction(archive, folder);
    if (!extraction)
        throw InstallFailure("Updater could not start the archive extractor.");
    while (!extraction->waitFor(waitSlice))
        platform.handlePendingMessages();
    if (!extraction->succeeded()) {
        std::string text = "The update archive could not be extracted.";
        if (const std::string detail = extraction->failureDetail(); !detail.empty())
            text += " " + detail;
        throw InstallFailure(text);
    }
}

// The folder of the first regular file named exactly like the journal, depth first.
fs::path locateProgramRoot(const fs::path& folder)
{
    std::error_code error;
    std::string_view operation = "recursive_directory_iterator::recursive_directory_iterator";
    for (fs::recursive_directory_iterator it(folder, error), end;; it.increment(error)) {
        if (error)
            fail(operation, error, {folder});
        if (it == end)
            break;
        operation = "recursive_directory_iterator::operator++";
        if (it->path().filename().native() != journalExecutableName)
            continue;
        // Does not follow links, so a link or a folder bearing the executable's name is passed
        // over and the search goes on.
        const fs::file_status status = it->symlink_status(error);
        if (error)
            fail("status", error, {it->path()});
        if (fs::is_regular_file(status))
            return it->path().parent_path();
    }
    throw InstallFailure("The update ZIP does not contain the program.");
}

// Files go over existing files; folders merge into existing folders. Nothing is deleted.
void copyEntry(Platform& platform, const fs::path& from, const fs::path& to)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(from, error);
    if (error)
        fail("status", error, {from});
    // The status is that of the entry itself, so a link to a folder takes this branch and is not
    // walked into.
    if (!fs::is_directory(status)) {
        platform.copyFile(from, to, error);
        if (error)
            fail("copy", error, {from, to});
        return;
    }
    fs::create_directory(to, error);
    // An existing folder is fine, but anything else of that name in the way must stop the copy
    // before its children are tried.
    if (!error && !fs::is_directory(to, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        fail("create_directories", error, {to});
    for (const fs::path& child : listFolder(from))
        copyEntry(platform, child, to / child.filename());
}

void copyProgram(Platform& platform, const fs::path& root, const fs::path& programFolder, const Texts& texts)
{
    const std::vector<fs::path> entries = listFolder(root);
    const int counted = static_cast<int>(entries.size());
    platform.setStatus(texts.statusCopying, 58);
    int copied = 0;
    for (const fs::path& entry : entries) {
        // Skipped at the top level only, so the update leaves that folder of the installation as
        // it is; a portable_data deeper down is copied like the rest.
        if (equalsAscii(entry.filename().native(), "portable_data"))
            continue;
        copyEntry(platform, entry, programFolder / entry.filename());
        ++copied;
        // Copying moves the bar from 58 to 88: with four entries it shows 65, 73, 80 and 88. A
        // skipped portable_data still counts in the total, so the bar then stops short of 88. An
        // empty root never gets to the division.
        platform.setStatus(texts.statusCopying, 58 + copied * 30 / counted);
        platform.handlePendingMessages();
    }
}

// `extractionFolder` is an output that must outlive an exception, as handleFailure uses it to
// clean up. The state file is written after the copy, so an installation that failed while copying
// is not recorded as done.
void install(Platform& platform, const Request& request, const Texts& texts,
             std::optional<fs::path>& extractionFolder)
{
    std::error_code error;
    const fs::path temporary = platform.temporaryFolder(error);
    if (error)
        fail("temp_directory_path", error, {});
    const fs::path folder = temporary / ("lorvane-update-" + std::to_string(platform.tickCount()));
    makeExtractionFolder(folder, extractionFolder);

    platform.setStatus(texts.statusExtracting, 35);
    extract(platform, request.archive, folder);

    const fs::path root = locateProgramRoot(folder);
    copyProgram(platform, root, request.programFolder, texts);

    platform.setStatus(texts.statusFinishing, 92);
    fs::create_directories(request.dataFolder, error);
    if (error)
        fail("create_directories", error, {request.dataFolder});
    // A state file that cannot be written is simply lost: the journal will offer the update again.
    writeReplacing(request.dataFolder / "update_state.json", stateFileBytes(request));
    fs::remove_all(folder, error);
    if (error)
        fail("remove_all", error, {folder});
}

// Line breaks become spaces, one for each character, and spaces at the end are dropped: "a\r\nb\n"
// gives "a", two spaces and "b".
std::string singleLine(std::string text)
{
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Errors of the cleanup and of the log are ignored, because the program must be started again in
// any case. The log is replaced, so it holds the latest failure only. The result is the exit code.
int handleFailure(Platform& platform, const Request& request, const Texts& texts,
                  const std::optional<fs::path>& extractionFolder, const std::string& description)
{
    std::error_code ignored;
    if (extractionFolder)
        fs::remove_all(*extractionFolder, ignored);
    fs::create_directories(request.dataFolder, ignored);
    writeReplacing(request.dataFolder / "update_error.log", singleLine(description));
    platform.setStatus(texts.statusFailed, 100);
    platform.handlePendingMessages();
    platform.sleep(failureDelay);
    platform.startJournal(request.programFolder);
    platform.destroyProgressWindow();
    return 1;
}

// Files of a running program may be locked, so the copy has to wait for its end. No process to
// open means there is nothing to wait for; otherwise the wait has no time limit.
void waitForJournal(Platform& platform, std::uint32_t processId)
{
    const std::unique_ptr<Waitable> journal = platform.openProcess(processId);
    if (!journal)
        return;
    while (!journal->waitFor(waitSlice))
        platform.handlePendingMessages();
}

} // namespace

int runUpdate(const Arguments& arguments, Platform& platform)
{
    if (arguments.size() < 6 || arguments.size() > 7) {
        platform.showArgumentError();
        return 2;
    }
    // The journal always passes its own id; anything else is not a command line from it.
    const std::optional<std::uint32_t> processId = parseProcessId(arguments[0]);
    if (!processId) {
        platform.showArgumentError();
        return 2;
    }
    Request request;
    request.processId = *processId;
    request.archive = arguments[1];
    request.programFolder = arguments[2];
    request.dataFolder = arguments[3];
    request.token = utf8(arguments[4]);
    request.installedAt = utf8(arguments[5]);
    if (arguments.size() == 7 && equalsAscii(arguments[6], "it"))
        request.language = Language::Italian;
    const Texts& texts = textsFor(request.language);

    // Declining changes nothing on disk; the program is started again and the run counts as a
    // success.
    if (!platform.confirmInstallation(request.language)) {
        platform.startJournal(request.programFolder);
        return 0;
    }

    platform.createProgressWindow(request.language);
    const std::uint64_t shownAt = platform.tickCount();
    platform.setStatus(texts.statusClosing, 10);
    waitForJournal(platform, request.processId);

    // Declared outside the try block so that the handler still knows which folder to remove; it
    // stays empty if the failure came before the folder was made.
    std::optional<fs::path> extractionFolder;
    try {
        install(platform, request, texts, extractionFolder);
    } catch (const std::exception& failure) {
        return handleFailure(platform, request, texts, extractionFolder, failure.what());
    }

    platform.setStatus(texts.statusDone, 100);
    // After an installation of 1200 ms the window stays for about 1800 ms more; after one of 3000
    // ms or longer the loop does not run.
    while (platform.tickCount() - shownAt < progressMinimumMs) {
        platform.handlePendingMessages();
        platform.sleep(keepUpSlice);
    }
    platform.destroyProgressWindow();

    if (platform.showCompletion(request.language))
        platform.startJournal(request.programFolder);
    return 0;
}

} // namespace lorvane::updater
