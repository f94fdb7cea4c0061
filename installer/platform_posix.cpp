/*
 * Does the installer's system work on POSIX: it asks the user through Qt windows or takes preset
 * answers, watches a process by its id and starts the journal as a separate process. Preset
 * answers come from the environment through the constructor and replace the confirmation, the
 * completion window and the error box, while the progress window appears either way. Status
 * updates have an effect only between createProgressWindow and destroyProgressWindow.
 */
#include "platform_posix.h"

#include "posix_windows.h"
#include "texts.h"
#include "zip_extraction.h"

#include <QCoreApplication>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <thread>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace lorvane::updater {

namespace fs = std::filesystem;

namespace {

// A zombie still answers kill(pid, 0) until its parent reaps it, but it has ended.
bool isZombie(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // Without a readable stat file, as on systems without /proc, the result of kill alone decides.
    if (!std::getline(stat, line))
        return false;
    // The name in parentheses may itself contain spaces and ')', so the state is taken after the
    // last ')'. In "42 (a) b) Z 1" that is index 8, and the state Z stands at index 10.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size())
        return false;
    const char state = line[nameEnd + 2];
    return state == 'Z' || state == 'X';
}

bool isRunning(pid_t pid)
{
    // Signal 0 delivers nothing and only tests whether the pid exists. EPERM means that it exists
    // but may not be signalled, so it still counts as running.
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    return !isZombie(pid);
}

class ProcessWatch : public Waitable {
public:
    explicit ProcessWatch(pid_t pid) : m_pid(pid) {}

    bool waitFor(std::chrono::milliseconds slice) override
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + slice;
        // The process is tested before the deadline, so even a slice of zero checks it once.
        while (isRunning(m_pid)) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

private:
    pid_t m_pid;
};

} // namespace

std::optional<PresetAnswers> presetAnswersFromEnvironment()
{
    const QString value = qEnvironmentVariable("LORVANE_UPDATER_ANSWERS");
    if (value.isEmpty())
        return std::nullopt;
    const QStringList parts = value.split(QLatin1Char(','));
    PresetAnswers answers;
    // Only "yes" installs, and only "nostart" prevents the start: "yes" alone gives install and
    // start. A missing second part reads as an empty string, which counts as start.
    answers.install = parts.value(0).trimmed() == QLatin1String("yes");
    answers.start = parts.value(1).trimmed() != QLatin1String("nostart");
    return answers;
}

PosixPlatform::PosixPlatform(std::optional<PresetAnswers> answers) : m_answers(answers) {}

PosixPlatform::~PosixPlatform() = default;

void PosixPlatform::showArgumentError()
{
    std::fprintf(stderr, "%s\n", toQString(argumentErrorText).toUtf8().constData());
    if (!m_answers)
        showArgumentErrorBox();
}

bool PosixPlatform::confirmInstallation(Language language)
{
    return m_answers ? m_answers->install : askInstallConfirmation(language);
}

void PosixPlatform::createProgressWindow(Language language)
{
    m_progress = std::make_unique<ProgressWindow>(language);
    m_progress->show();
    m_progress->repaint();
    handlePendingMessages();
}

void PosixPlatform::setStatus(std::wstring_view text, int position)
{
    if (!m_progress)
        return;
    m_progress->setStatus(toQString(text), position);
    handlePendingMessages();
}

void PosixPlatform::handlePendingMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void PosixPlatform::destroyProgressWindow()
{
    m_progress.reset();
}

bool PosixPlatform::showCompletion(Language language)
{
    if (m_answers)
        return m_answers->start;
    CompletionDialog dialog(language);
    dialog.exec();
    return dialog.startJournal();
}

std::unique_ptr<Waitable> PosixPlatform::openProcess(std::uint32_t processId)
{
    // 0 and values beyond pid_t would name process groups, not a process.
    if (processId == 0 || processId > static_cast<std::uint32_t>(INT_MAX))
        return nullptr;
    const auto pid = static_cast<pid_t>(processId);
    if (!isRunning(pid))
        return nullptr;
    return std::make_unique<ProcessWatch>(pid);
}

std::unique_ptr<Extraction> PosixPlatform::startExtraction(const fs::path& archive, const fs::path& destination)
{
    return std::make_unique<ZipExtraction>(archive, destination);
}

void PosixPlatform::copyFile(const fs::path& from, const fs::path& to, std::error_code& error)
{
    // Without overwrite_existing a target that is already there would be reported as an error.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

void PosixPlatform::startJournal(const fs::path& programFolder)
{
    std::string program = (programFolder / journalExecutableName).string();
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return;
    }
    sigset_t noSignals;
    sigemptyset(&noSignals);
    // Makes the program folder the journal's working directory without changing the installer's
    // own.
    posix_spawn_file_actions_addchdir_np(&actions, programFolder.c_str());
    // Its own session: the journal outlives the installer and any terminal it came from.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    // A signal mask is inherited, so the empty one keeps signals blocked in the installer from
    // staying blocked in the journal.
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    // The argument array needs writable char pointers, which is why program is not const; the null
    // ends the array.
    char* arguments[] = {program.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

fs::path PosixPlatform::temporaryFolder(std::error_code& error)
{
    return fs::temp_directory_path(error);
}

std::uint64_t PosixPlatform::tickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Both parts are cut to whole milliseconds: 2 s and 345678901 ns give 2000 + 345 = 2345.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

void PosixPlatform::sleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace lorvane::updater
