#pragma once

#include "platform.h"

#include <filesystem>
#include <vector>

namespace lorvane::updater {

// The arguments after the program name, as the system hands them over.
using Arguments = std::vector<std::filesystem::path::string_type>;

// Runs one installation: confirm, wait for the journal, extract, copy, record, restart.
// Returns the exit code: 0 installed or declined, 1 failed, 2 wrong command line.
int runUpdate(const Arguments& arguments, Platform& platform);

} // namespace lorvane::updater
