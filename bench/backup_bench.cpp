// Backup export, restore and CSV import over the heavy journal with 500 pictures of 1 MB.
// Export is compared with `zip -r` on the same files at the same Deflate level in the same
// run; restore reports its worker half and its UI-thread half apart; peak memory comes from a
// separate probe process per operation.
#include "heavy_fixture.h"

#include "data/backup/backup_archive.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/backup_format.h"
#include "data/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

// The folder is made on the first call and kept in a static, so the benchmarks in this file share
// it, and QTemporaryDir deletes it with its contents when the program exits. File names are
// therefore shared too: two benchmarks that used the same name would overwrite each other's
// archive.
QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// The picture journal's archive, written once per run.
const QString& pictureArchive()
{
    // The lambda runs on the first call only, and that caller pays for the whole export.
    // Benchmarks that need the archive therefore fetch it before their loop, where the time is not
    // counted.
    static const QString archive = [] {
        AppDatabase store(bench::pictureFolder());
        return store.exportBackup(false, QDir(scratchFolder()).filePath(QStringLiteral("pictures.lorvanebackup")));
    }();
    return archive;
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Runs a program to its end, with no time limit. A program that cannot start, crashes or returns a
// code other than 0 stops the whole benchmark run through qFatal, so a broken baseline cannot show
// up as a fast one.
void run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    // With an empty folder the child process starts in the benchmark's own working directory.
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
}

void BM_ExportPictureJournal_VsZip(benchmark::State& state)
{
    AppDatabase store(bench::pictureFolder());
    // Called before the loop so that what the first db() call does is not counted in the first
    // export.
    store.db();
    const QString target = QDir(scratchFolder()).filePath(QStringLiteral("export.lorvanebackup"));
    const QString baseline = QDir(scratchFolder()).filePath(QStringLiteral("baseline.zip"));
    const QString dataCopy = QDir(scratchFolder()).filePath(QStringLiteral("backup.json"));
    // zip runs inside this folder, which is why the media folder can be passed to it by its
    // relative name, while the JSON copy and the target are given by full path.
    const QString storage = QDir(bench::pictureFolder()).filePath(QStringLiteral("portable_data"));

    double exportSeconds = 0;
    double zipSeconds = 0;
    for (auto _ : state) {
        // The old archive goes before the timer starts, so deleting it costs the export nothing.
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        store.exportBackup(false, target);
        const double exported = seconds(timer);
        // Under UseManualTime the reported time is what is passed here, so it covers the export
        // alone. The zip run appears only in the counters.
        state.SetIterationTime(exported);
        exportSeconds += exported;

        // The baseline zips the same files: this export's backup.json and the media folder.
        state.PauseTiming();
        {
            // The inner block matters: its end closes the QFile and flushes the buffered bytes, so
            // that zip reads a complete backup.json below.
            archive::ZipReader zip(target, std::numeric_limits<qint64>::max(), {});
            QFile out(dataCopy);
            out.open(QIODevice::WriteOnly);
            zip.readAll(*zip.find(backup::dataEntry), [&](const char* data, qint64 size) { out.write(data, size); });
        }
        // zip updates an archive that already exists instead of starting a new one, so a leftover
        // from the previous iteration would change the work being timed.
        QFile::remove(baseline);
        state.ResumeTiming();
        timer.restart();
        run(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-%1").arg(backup::compressionLevel), QStringLiteral("-q"), baseline,
                                    QStringLiteral("media"), dataCopy},
            storage);
        zipSeconds += seconds(timer);
    }
    const double iterations = double(state.iterations());
    state.counters["zip_r_s"] = zipSeconds / iterations;
    state.counters["export_s"] = exportSeconds / iterations;
    // Both sums cover the same iterations, so their ratio equals the ratio of the means. With 12 s
    // of exports and 15 s of zip runs it is 0.8, and a value below 1 means that the export was
    // faster.
    state.counters["export_over_zip"] = exportSeconds / zipSeconds;
    // Read after the loop, so this is the size of the last archive, in units of 1,000,000 bytes.
    state.counters["archive_MB"] = double(QFileInfo(target).size()) / 1e6;
    state.counters["json_MB"] = double(QFileInfo(dataCopy).size()) / 1e6;
}
BENCHMARK(BM_ExportPictureJournal_VsZip)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

// The encrypted export next to the plain one: the same job, once as it is and once sealed in
// the envelope, alternating so that both meet the same machine load. Goal: at most 1.1 times
// the plain export's time.
void BM_ExportPictureJournal_EncryptedVsPlain(benchmark::State& state)
{
    AppDatabase store(bench::pictureFolder());
    store.db();
    const QString target = QDir(scratchFolder()).filePath(QStringLiteral("encrypted.lorvanebackup"));
    const QByteArray key = envelope::newKey();
    double plainSeconds = 0;
    double encryptedSeconds = 0;
    for (auto _ : state) {
        for (const bool encrypted : {state.iterations() % 2 == 0, state.iterations() % 2 != 0}) {
            // The job is built before the timer starts, so both sums hold the time of writeBackup
            // alone. Setting the key on the job is the only difference between the two runs.
            BackupExport job = store.backupExport(false, target);
            if (encrypted)
                job.encryptionKey = key;
            QFile::remove(target);
            QElapsedTimer timer;
            timer.start();
            AppDatabase::writeBackup(job);
            const double elapsed = seconds(timer);
            (encrypted ? encryptedSeconds : plainSeconds) += elapsed;
            // Exactly one of the two exports in an iteration is encrypted, so the library gets one
            // time per iteration. The plain export's time reaches only the counters.
            if (encrypted)
                state.SetIterationTime(elapsed);
        }
    }
    const double iterations = double(state.iterations());
    state.counters["plain_s"] = plainSeconds / iterations;
    state.counters["encrypted_s"] = encryptedSeconds / iterations;
    state.counters["encrypted_over_plain"] = encryptedSeconds / plainSeconds;
    state.counters["archive_MB"] = double(QFileInfo(target).size()) / 1e6;
}
BENCHMARK(BM_ExportPictureJournal_EncryptedVsPlain)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(4);

// Restore into a fresh journal: the worker half (verify, stage rows, write pictures), the safety
// backup of the fresh journal, and the UI-thread half (one transaction, swap the pictures).
void BM_RestorePictureJournal(benchmark::State& state)
{
    // Fetched before the loop, because the first call may have to write the archive.
    const QString archive = pictureArchive();
    double prepareSeconds = 0;
    double applySeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the store, so that the store is destroyed first and the folder is
        // deleted after it.
        QTemporaryDir folder;
        AppDatabase store(folder.path());
        store.db();
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        PreparedRestore prepared = AppDatabase::prepareRestore(store.restoreSource(archive));
        prepareSeconds += seconds(timer);
        // This backup lies between the two halves. It counts in the iteration time the library
        // reports but in neither counter, so worker_s and ui_thread_s add up to less than that
        // time.
        store.exportBackup();
        timer.restart();
        store.applyRestore(prepared);
        applySeconds += seconds(timer);

        state.PauseTiming();
        benchmark::DoNotOptimize(prepared.info.recordCount);
        state.ResumeTiming();
    }
    state.counters["worker_s"] = prepareSeconds / double(state.iterations());
    state.counters["ui_thread_s"] = applySeconds / double(state.iterations());
}
BENCHMARK(BM_RestorePictureJournal)->Unit(benchmark::kSecond)->Iterations(2);

// Peak resident memory above the idle process, each operation in a probe process of its own.
void BM_BackupPeakMemory(benchmark::State& state)
{
    // The probe program has to lie in the same folder as the benchmark program.
    const QString probe = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lorvane_backup_probe"));
    // Runs the probe once and returns its idle and peak memory, converted from kB by 1024:
    // peak_kb=204800 becomes 200. A probe that does not start or prints its usage text gives no
    // match, and qFatal ends the run with its output.
    const auto measure = [&](const QStringList& arguments) {
        QProcess process;
        process.start(probe, arguments);
        process.waitForFinished(-1);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("idle_kb=(\\d+) peak_kb=(\\d+)")).match(output);
        if (!match.hasMatch())
            qFatal("probe failed: %s %s", qPrintable(output), process.readAllStandardError().constData());
        return std::pair(match.captured(1).toDouble() / 1024, match.captured(2).toDouble() / 1024);
    };
    const QString archive = pictureArchive();
    for (auto _ : state) {
        // A process's high-water mark does not fall again, so two operations in one process would
        // hide the smaller one behind the larger. Hence one probe per operation.
        const auto [exportIdle, exportPeak] = measure({QStringLiteral("export"), bench::pictureFolder(),
                                                       QDir(scratchFolder()).filePath(QStringLiteral("probe.lorvanebackup"))});
        const auto [encryptedIdle, encryptedPeak] = measure({QStringLiteral("export-encrypted"), bench::pictureFolder(),
                                                             QDir(scratchFolder()).filePath(QStringLiteral("probe.lorvanebackup"))});
        // Restore gets an empty folder of its own, so the picture journal that the exports read
        // stays as it is.
        QTemporaryDir fresh;
        const auto [restoreIdle, restorePeak] = measure({QStringLiteral("restore"), fresh.path(), archive});
        state.counters["export_idle_MB"] = exportIdle;
        state.counters["export_over_idle_MB"] = exportPeak - exportIdle;
        state.counters["encrypted_export_over_idle_MB"] = encryptedPeak - encryptedIdle;
        state.counters["restore_idle_MB"] = restoreIdle;
        state.counters["restore_over_idle_MB"] = restorePeak - restoreIdle;
    }
}
// The result is in the counters, not in the time. They are assigned rather than summed, so further
// iterations would only replace the earlier values.
BENCHMARK(BM_BackupPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

// ---- CSV import ----

constexpr int csvRowCount = 100000;

const QString& hundredThousandRows()
{
    // The CSV file is built once per run, and the QFile closes when the lambda returns, before a
    // caller gets the path.
    static const QString path = [] {
        const QString file = QDir(scratchFolder()).filePath(QStringLiteral("persons.csv"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        const QStringList statuses = {"kennenlernen", "DATING", "Kontakt", "unbekannt"};
        // The text starts with the UTF-8 byte order mark. A hex escape takes in as many hex digits
        // as follow it, so this works because N is not one; a first column starting with A to F
        // would need the literal split.
        QByteArray text = "\xef\xbb\xbfName,Ort,Status\r\n";
        for (int index = 0; index < csvRowCount; ++index) {
            // The name contains a comma and so needs its quotes. The index makes each name unique,
            // while towns repeat after 97 rows and statuses after 4: row 98 is "Import, Person
            // 98", Stadt 1, Kontakt.
            text += QStringLiteral("\"Import, Person %1\",Stadt %2,%3\r\n").arg(index).arg(index % 97).arg(statuses.at(index % 4)).toUtf8();
        }
        out.write(text);
        return file;
    }();
    return path;
}

// A private copy of the heavy journal for one iteration.
QString heavyCopy(QTemporaryDir& folder)
{
    // SQLite creates a missing database file but not a missing folder.
    QDir(folder.path()).mkpath(QStringLiteral("portable_data"));
    const QString file = QDir(folder.path()).filePath(QStringLiteral("portable_data/lorvane.sqlite"));
    // VACUUM INTO writes a complete copy and leaves the source unchanged. It refuses a target that
    // already has content, so the caller must pass a fresh folder, which it also has to keep alive
    // as long as it uses the copy.
    sql::exec(bench::heavyStore().db(), QStringLiteral("VACUUM INTO ?"), {file});
    return folder.path();
}

void BM_CsvImport100k(benchmark::State& state)
{
    const QString csv = hundredThousandRows();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration imports into a new copy, since the previous import has already added the
        // same names to its own.
        QTemporaryDir folder;
        AppDatabase store(heavyCopy(folder));
        store.db();
        state.ResumeTiming();
        // Reading the CSV file is part of the measured time, as well as the import.
        const CsvImportResult result = store.importPersonsCsv(AppDatabase::readPersonsCsv(csv));
        // An import that leaves out rows would look faster than it is, so it is reported as an
        // error.
        if (result.imported != csvRowCount)
            state.SkipWithError("not every row was imported");
    }
}
BENCHMARK(BM_CsvImport100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same person rows (random UUIDs as id and in the alias, as every new person
// has) written by one prepared statement in one transaction, names unchecked.
void BM_CsvImport100k_Baseline_PlainInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        AppDatabase store(heavyCopy(folder));
        const QSqlDatabase db = store.db();
        state.ResumeTiming();
        // One transaction spans the whole loop. Without it SQLite would commit each of the 100,000
        // inserts separately, and the commits would dominate the time.
        sql::Transaction transaction(db);
        // Prepared once, so SQLite parses the statement a single time; the loop only binds new
        // values and runs it again.
        QSqlQuery insert = sql::prepare(db, QStringLiteral(
            "INSERT INTO persons (id, alias, name, location, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, '2026-01-01T00:00:00.000', '2026-01-01T00:00:00.000')"));
        for (int index = 0; index < csvRowCount; ++index) {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            insert.bindValue(0, id);
            insert.bindValue(1, QStringLiteral("_anonymous_") + id);
            // Names and towns follow the same pattern as the CSV rows. The status column has no
            // counterpart here.
            insert.bindValue(2, QStringLiteral("Import, Person %1").arg(index));
            insert.bindValue(3, QStringLiteral("Stadt %1").arg(index % 97));
            sql::run(insert);
        }
        // The commit is inside the measured time, because writing the rows out belongs to the
        // cost.
        transaction.commit();
    }
}
BENCHMARK(BM_CsvImport100k_Baseline_PlainInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
