#pragma once

// Shared by the fuzz targets: the Qt application object the SQL driver and file names need,
// a scratch folder for the life of the process, and writing an input to a file there.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace lorvane::fuzz {

// Creates the application object once; call from LLVMFuzzerInitialize.
void initialize(int* argc, char*** argv);

// A folder that exists until the process ends.
QString scratchFolder();

// Writes the input to scratchFolder()/name and returns the path.
QString writeInput(const QString& name, const uint8_t* data, size_t size);

// Stops the run with a message: an expectation about the input's result failed.
[[noreturn]] void fail(const char* what);

} // namespace lorvane::fuzz
