#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

// What the installer needs from the operating system. The flow in update_flow.* is the same on
// every system; platform_win32.cpp and platform_posix.cpp implement this interface.
namespace lorvane::updater {

enum class Language { German, Italian };

// The journal's executable, found in the extracted archive and started again at the end.
#ifdef _WIN32
inline constexpr std::wstring_view journalExecutableName = L"lorvane.exe";
#else
inline constexpr std::string_view journalExecutableName = "lorvane";
#endif

// Something the flow waits for in slices, handling window messages between them.
class Waitable {
public:
    virtual ~Waitable() = default;
    // Waits at most `slice`; true once it has finished (or waiting itself failed).
    virtual bool waitFor(std::chrono::milliseconds slice) = 0;
};

// A running extraction of the update archive into the extraction folder.
class Extraction : public Waitable {
public:
    // After waitFor has returned true: whether the archive was extracted completely.
    virtual bool succeeded() const = 0;
    // Why it failed, in English, when the extractor can tell; empty otherwise.
    virtual std::string failureDetail() const { return {}; }
};

class Platform {
public:
    virtual ~Platform() = default;

    // The four surfaces. Texts come from installer/texts.h in the chosen language.
    virtual void showArgumentError() = 0;
    virtual bool confirmInstallation(Language language) = 0;
    virtual void createProgressWindow(Language language) = 0;
    // Sets the status line and the bar (0..100), repaints, handles pending messages.
    // Does nothing when the progress window does not exist.
    virtual void setStatus(std::wstring_view text, int position) = 0;
    virtual void handlePendingMessages() = 0;
    virtual void destroyProgressWindow() = 0;
    // True when the journal shall be started.
    virtual bool showCompletion(Language language) = 0;

    // The journal's process; null when it cannot be opened (it has already ended).
    virtual std::unique_ptr<Waitable> openProcess(std::uint32_t processId) = 0;
    // Starts extracting `archive` into the existing folder `destination`; null when the
    // extractor cannot be started.
    virtual std::unique_ptr<Extraction> startExtraction(const std::filesystem::path& archive,
                                                        const std::filesystem::path& destination) = 0;
    // Copies a file over an existing one with the system's own file copy.
    virtual void copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::error_code& error) = 0;
    // Starts the journal from the program folder without waiting; failures are ignored.
    virtual void startJournal(const std::filesystem::path& programFolder) = 0;

    // The per-user temporary folder.
    virtual std::filesystem::path temporaryFolder(std::error_code& error) = 0;
    // Milliseconds since boot.
    virtual std::uint64_t tickCount() = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

} // namespace lorvane::updater
