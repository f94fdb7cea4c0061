#pragma once

#include "core/update_state.h"

#include <QString>
#include <optional>

// Checks on a downloaded update archive. Each reads the file itself and may take a while on
// a large archive: run them off the UI thread.
namespace lorvane {

// The file exists, has at least 4 bytes and begins with a ZIP local file header.
bool isZipFile(const QString& path);

// The update manifest inside the archive: whatever of its members it holds with the right
// type; empty when the archive, the entry or its JSON cannot be read.
UpdateManifest archivedUpdateManifest(const QString& archivePath);

// Why a verified archive must not be installed, or nothing. Its manifest must name the version
// that was offered (when the offer named one), and that version must be newer than the
// installed one (when both are known): a signed older build served under a higher number, or
// found by its date, would otherwise roll the program back.
std::optional<QString> archivedVersionRefusal(const std::optional<QString>& archived, const std::optional<QString>& offered,
                                              const std::optional<QString>& installed);

// "content:" + SHA-256 of the file's bytes (streamed); nothing when it cannot be read.
std::optional<QString> digestOfFile(const QString& path);

} // namespace lorvane
