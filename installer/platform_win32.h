#pragma once

#include "platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace lorvane::updater {

// The installer on Windows: plain Win32 windows built in code, PowerShell's Expand-Archive
// for extraction, CreateProcess for the journal.
class Win32Platform : public Platform {
public:
    // `extractor` is the program started for the extraction command line; by default the
    // system's own PowerShell.
    explicit Win32Platform(HINSTANCE instance, std::wstring extractor = {});
    ~Win32Platform() override;

    void showArgumentError() override;
    bool confirmInstallation(Language language) override;
    void createProgressWindow(Language language) override;
    void setStatus(std::wstring_view text, int position) override;
    void handlePendingMessages() override;
    void destroyProgressWindow() override;
    bool showCompletion(Language language) override;

    std::unique_ptr<Waitable> openProcess(std::uint32_t processId) override;
    std::unique_ptr<Extraction> startExtraction(const std::filesystem::path& archive,
                                                const std::filesystem::path& destination) override;
    void copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                  std::error_code& error) override;
    void startJournal(const std::filesystem::path& programFolder) override;

    std::filesystem::path temporaryFolder(std::error_code& error) override;
    std::uint64_t tickCount() override;
    void sleep(std::chrono::milliseconds duration) override;

private:
    HINSTANCE m_instance;
    std::wstring m_extractor;
    HWND m_window = nullptr;
    HWND m_status = nullptr;
    HWND m_bar = nullptr;
};

// The command line that extracts `archive` into `destination` with Expand-Archive.
std::wstring extractionCommandLine(const std::filesystem::path& archive, const std::filesystem::path& destination);

// A PowerShell single-quoted literal: every quote character PowerShell accepts as a single
// quote (' and the typographic ‘ ’ ‚ ‛) is doubled, so a path can never end the literal.
std::wstring powerShellLiteral(const std::wstring& text);

} // namespace lorvane::updater
