// Arbitrary bytes as a persons CSV file: parsing, reading and importing into a journal.
// Refusals are the store's own errors; an import accounts for every data row.
#include "fuzz_support.h"

#include "data/app_database.h"
#include "data/errors.h"
#include "data/sql.h"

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

    csvRows(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));

    const QString file = fuzz::writeInput(QStringLiteral("persons.csv"), data, size);
    PersonsCsv csv;
    try {
        csv = AppDatabase::readPersonsCsv(file);
    } catch (const StateError&) {
        return 0;
    }
    const CsvImportResult result = store.importPersonsCsv(csv);
    if (result.imported + result.skipped != csv.rows.size() - 1)
        fuzz::fail("imported and skipped rows do not add up to the data rows");
    const QSqlDatabase db = store.db();
    if (sql::count(db, QStringLiteral("SELECT COUNT(*) FROM persons")) != result.imported)
        fuzz::fail("the journal holds another number of persons than were imported");
    sql::exec(db, QStringLiteral("DELETE FROM persons"));
    sql::exec(db, QStringLiteral("DELETE FROM activity_log"));
    return 0;
}
