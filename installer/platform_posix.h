#pragma once

#include "platform.h"

#include <optional>

namespace lorvane::updater {

class ProgressWindow;

// Answers given in advance instead of asking, for runs without a person at the screen
// (automated tests, QT_QPA_PLATFORM=offscreen). Read from LORVANE_UPDATER_ANSWERS:
// "yes" or "no" for the confirmation, then optionally ",start" or ",nostart" for the
// completion window, e.g. "yes,nostart".
struct PresetAnswers {
    bool install = true;
    bool start = true;
};
std::optional<PresetAnswers> presetAnswersFromEnvironment();

// The installer on Linux and other POSIX systems: Qt windows, libzip extraction in-process,
// kill(pid, 0) to watch the journal, posix_spawn to start it again in its own session.
class PosixPlatform : public Platform {
public:
    explicit PosixPlatform(std::optional<PresetAnswers> answers = std::nullopt);
    ~PosixPlatform() override;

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

    // The progress window while it exists (for tests that look at it).
    ProgressWindow* progressWindow() const { return m_progress.get(); }

private:
    std::optional<PresetAnswers> m_answers;
    std::unique_ptr<ProgressWindow> m_progress;
};

} // namespace lorvane::updater
