// Arbitrary bytes as the update manifest, the update state file and an update archive's manifest.
#include "fuzz_support.h"

#include "core/update_archive.h"
#include "core/update_state.h"

#include <QDir>

using namespace lorvane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initialize(argc, argv);
    // Made once here, because each input is later written to portable_data/update_state.json below
    // the scratch folder.
    QDir(fuzz::scratchFolder()).mkpath(QStringLiteral("portable_data"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    parseUpdateManifest(bytes);

    fuzz::writeInput(QStringLiteral("portable_data/update_state.json"), data, size);
    // Takes the folder above portable_data, not the path of the file just written.
    const UpdateState state = readUpdateState(fuzz::scratchFolder());
    // A missing time is accepted, but one that is present has to be valid.
    if (state.lastInstalledAt && !state.lastInstalledAt->isValid())
        fuzz::fail("an invalid installation time");

    const QString archive = fuzz::writeInput(QStringLiteral("update.zip"), data, size);
    // Input that isZipFile rejects never reaches the archive reader.
    if (isZipFile(archive))
        archivedUpdateManifest(archive);
    return 0;
}
