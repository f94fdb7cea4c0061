// Arbitrary bytes as a backup archive to verify. A defect is one of the store's errors with a
// message; nothing else may escape, and nothing is written beside the archive.
#include "fuzz_support.h"

#include "data/app_database.h"
#include "data/errors.h"

#include <QDir>

using namespace lorvane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Never destroyed: it would outlive the application object it needs.
    static AppDatabase& store = *new AppDatabase(QDir(fuzz::scratchFolder()).filePath(QStringLiteral("journal")));
    static const RestoreSource source =
        store.restoreSource(QDir(fuzz::scratchFolder()).filePath(QStringLiteral("input.lorvanebackup")));

    fuzz::writeInput(QStringLiteral("input.lorvanebackup"), data, size);
    try {
        const BackupInfo info = AppDatabase::checkBackup(source);
        if (info.recordCount < 0 || info.mediaCount < 0)
            fuzz::fail("negative counts");
    } catch (const LorvaneError& error) {
        if (error.message().isEmpty())
            fuzz::fail("a refusal without a message");
    }
    return 0;
}
