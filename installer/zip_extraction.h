#pragma once

#include "platform.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace lorvane::updater {

// The relative path an archive entry may be written to, or nothing when the name could reach
// outside the extraction folder: absolute paths, drive letters, backslashes, ".." components.
// `reason` says why a name was refused.
std::optional<std::filesystem::path> checkedEntryPath(std::string_view name, std::string& reason);

// Extracts a ZIP archive in-process, a few entries per slice so that windows stay responsive.
// Every entry name is checked before anything is written; links and special files are refused;
// the Unix permission bits of entries are kept (plus the owner's read and write).
class ZipExtraction : public Extraction {
public:
    ZipExtraction(const std::filesystem::path& archive, const std::filesystem::path& destination);
    ~ZipExtraction() override;
    ZipExtraction(const ZipExtraction&) = delete;
    ZipExtraction& operator=(const ZipExtraction&) = delete;

    bool waitFor(std::chrono::milliseconds slice) override;
    bool succeeded() const override { return m_finished && m_detail.empty(); }
    std::string failureDetail() const override { return m_detail; }

private:
    void extractEntry(std::int64_t index);
    void finish(std::string detail);

    std::filesystem::path m_destination;
    struct zip* m_archive = nullptr;
    std::int64_t m_count = 0;
    std::int64_t m_next = 0;
    bool m_finished = false;
    std::string m_detail;
};

} // namespace lorvane::updater
