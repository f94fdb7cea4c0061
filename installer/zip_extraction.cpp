/*
 * Unpacks a ZIP archive with libzip on POSIX systems, in slices that the caller drives. The
 * constructor opens the archive, and each waitFor() call extracts entries until its time is used
 * up. An entry is written only after its type and its name have passed the checks. The first
 * EntryFailure ends the whole extraction: waitFor() hands its text to finish(), which closes the
 * archive, and an empty text there stands for success.
 */
#include "zip_extraction.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lorvane::updater {

namespace fs = std::filesystem;

namespace {

// Why extraction stops; the text ends up in update_error.log.
struct EntryFailure {
    // Must not be empty, because succeeded() takes an empty detail for success.
    std::string detail;
};

std::string inQuotes(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

std::string systemMessage(int error)
{
    return std::strerror(error);
}

// Closes the entry on every way out of extractEntry, exceptions included. get() is null when the
// entry could not be opened.
class OpenEntry {
public:
    OpenEntry(zip_t* archive, zip_int64_t index) : m_file(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0)) {}
    ~OpenEntry()
    {
        if (m_file)
            zip_fclose(m_file);
    }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;
    zip_file_t* get() const { return m_file; }

private:
    zip_file_t* m_file;
};

class OutputFile {
public:
    explicit OutputFile(int descriptor) : m_descriptor(descriptor) {}
    ~OutputFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    int get() const { return m_descriptor; }
    // Closing by hand makes the result available, which the destructor would drop. The descriptor
    // is set to -1 even after a failure so that the destructor does not close the same number
    // again.
    int close()
    {
        const int result = ::close(m_descriptor);
        m_descriptor = -1;
        return result;
    }

private:
    int m_descriptor;
};

// write() may take fewer bytes than offered, so the loop goes on with the rest: of 65536 bytes
// with 40000 written, 25536 are left for the next round. A call interrupted by a signal is
// repeated.
void writeAll(int descriptor, const char* data, std::size_t size, const fs::path& target)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw EntryFailure{"Writing " + inQuotes(target.string()) + " failed: " + systemMessage(errno) + "."};
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void makeFolders(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw EntryFailure{"Creating " + inQuotes(folder.string()) + " failed: " + error.message() + "."};
}

} // namespace

std::optional<fs::path> checkedEntryPath(std::string_view name, std::string& reason)
{
    if (name.empty()) {
        reason = "empty name";
        return std::nullopt;
    }
    if (name.find('\\') != std::string_view::npos) {
        reason = "backslash in the name";
        return std::nullopt;
    }
    if (name.front() == '/') {
        reason = "absolute path";
        return std::nullopt;
    }
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Looks at the start of the name only: "C:x" is refused, "ab:c" is not.
    if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':') {
        reason = "drive letter";
        return std::nullopt;
    }
    fs::path relative;
    std::size_t start = 0;
    // Splits at each slash and drops empty and "." components: "a/./b//c" becomes a/b/c. After the
    // last component `start` is size + 1, which ends the loop; a closing slash leaves one empty
    // component, which is dropped. A name such as "./" gives an empty path, not a refusal.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view component = name.substr(start, end - start);
        if (component == "..") {
            reason = "\"..\" component";
            return std::nullopt;
        }
        if (!component.empty() && component != ".")
            relative /= fs::path(std::string(component));
        start = end + 1;
    }
    return relative;
}

// A failed opening is not thrown but stored through finish(), so the first waitFor() returns true
// at once and succeeded() is false.
ZipExtraction::ZipExtraction(const fs::path& archive, const fs::path& destination) : m_destination(destination)
{
    int error = 0;
    m_archive = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        finish("Opening " + inQuotes(archive.string()) + " failed: " + zip_error_strerror(&details) + ".");
        zip_error_fini(&details);
        return;
    }
    m_count = zip_get_num_entries(m_archive, 0);
}

ZipExtraction::~ZipExtraction()
{
    if (m_archive)
        zip_discard(m_archive);
}

// The time is checked between entries, so one large entry can overrun the slice, and even a slice
// of zero extracts one entry. The end is noticed on the next round, so after the last entry one
// more call may be needed. An archive without entries succeeds.
bool ZipExtraction::waitFor(std::chrono::milliseconds slice)
{
    const auto deadline = std::chrono::steady_clock::now() + slice;
    while (!m_finished) {
        if (m_next >= m_count) {
            finish({});
            break;
        }
        try {
            extractEntry(m_next++);
        } catch (const EntryFailure& failure) {
            finish(failure.detail);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
    }
    return m_finished;
}

// Also called with no archive open. Setting the pointer to null keeps the destructor from
// discarding it a second time; nothing is ever written back to the archive.
void ZipExtraction::finish(std::string detail)
{
    m_finished = true;
    m_detail = std::move(detail);
    if (m_archive) {
        zip_discard(m_archive);
        m_archive = nullptr;
    }
}

void ZipExtraction::extractEntry(std::int64_t index)
{
    const auto entry = static_cast<zip_uint64_t>(index);
    const char* rawName = zip_get_name(m_archive, entry, ZIP_FL_ENC_GUESS);
    if (!rawName)
        throw EntryFailure{std::string("Reading the archive failed: ") + zip_strerror(m_archive) + "."};
    const std::string name = rawName;

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_archive, entry, 0, &system, &attributes) != 0)
        throw EntryFailure{"Reading the entry " + inQuotes(name) + " failed: " + zip_strerror(m_archive) + "."};
    // Unix archivers keep the file mode in the upper 16 bits: 0x81ED0000 gives 0100755, a regular
    // file with 0755. For other systems the mode is 0, and the name alone tells folders from
    // files.
    const mode_t mode = system == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attributes >> 16) : 0;
    const mode_t type = mode & S_IFMT;
    if (type == S_IFLNK)
        throw EntryFailure{"The entry " + inQuotes(name) + " was refused: symbolic link."};
    if (type != 0 && type != S_IFREG && type != S_IFDIR)
        throw EntryFailure{"The entry " + inQuotes(name) + " was refused: special file."};

    std::string reason;
    const std::optional<fs::path> relative = checkedEntryPath(name, reason);
    if (!relative)
        throw EntryFailure{"The entry " + inQuotes(name) + " was refused: " + reason + "."};

    // back() needs a name that is not empty, which checkedEntryPath has just ensured.
    const bool isFolder = name.back() == '/' || type == S_IFDIR;
    const fs::path target = m_destination / *relative;
    if (isFolder) {
        makeFolders(target);
        return;
    }
    // A name like "." leaves no path; as a file it would aim at the destination folder itself.
    if (relative->empty())
        throw EntryFailure{"The entry " + inQuotes(name) + " was refused: no file name."};
    makeFolders(target.parent_path());

    // Entries from non-Unix systems carry no permissions; the owner can always rewrite a file.
    const mode_t permissions = ((mode & 0777) != 0 ? (mode & 0777) : 0644) | 0600;
    OpenEntry source(m_archive, index);
    if (!source.get())
        throw EntryFailure{"Reading the entry " + inQuotes(name) + " failed: " + zip_strerror(m_archive) + "."};
    // O_NOFOLLOW makes the call fail if the target is already a symbolic link, so nothing is
    // written through it. The process's umask narrows the mode given here, which is one more
    // reason for the fchmod after the data. An entry with 0444 ends up as 0644, one without
    // permission bits as 0644 too.
    OutputFile output(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, permissions));
    if (output.get() < 0)
        throw EntryFailure{"Creating " + inQuotes(target.string()) + " failed: " + systemMessage(errno) + "."};

    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(source.get(), buffer, sizeof buffer);
        if (read < 0)
            throw EntryFailure{"Reading the entry " + inQuotes(name) + " failed: " + zip_file_strerror(source.get()) + "."};
        if (read == 0)
            break;
        writeAll(output.get(), buffer, static_cast<std::size_t>(read), target);
    }
    // The mode of an existing file survives open(); the entry's own mode wins.
    if (::fchmod(output.get(), permissions) != 0 || output.close() != 0)
        throw EntryFailure{"Writing " + inQuotes(target.string()) + " failed: " + systemMessage(errno) + "."};
}

} // namespace lorvane::updater
