// A journal killed at any moment opens again intact and keeps every write that had committed.
// A writer process (journal_writer) writes into one program folder and reports each committed
// write; it is killed (SIGKILL, TerminateProcess on Windows) after a random moment, the journal
// is reopened as the program would open it, and the reported writes are looked up.
#include "data/app_database.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>

using namespace lorvane;

namespace {

constexpr int killCount = 200;
constexpr quint32 seed = 20260307;

// Whether the write a writer line reports is in the journal.
bool isStored(const QSqlDatabase& db, const QStringList& fields)
{
    const QString& kind = fields.at(0);
    const auto exists = [&](const QString& statement, const QVariantList& params) {
        return sql::scalar(db, QStringLiteral("SELECT EXISTS (%1)").arg(statement), params).toBool();
    };
    if (kind == u"person" && fields.size() == 2)
        return exists(QStringLiteral("SELECT 1 FROM persons WHERE id = ?"), {fields[1]});
    if (kind == u"rating" && fields.size() == 4)
        return exists(QStringLiteral("SELECT 1 FROM ratings WHERE person_id = ? AND category_id = ? AND value = ?"),
                      {fields[1], fields[2], fields[3].toDouble()});
    if (kind == u"event" && fields.size() == 2)
        return exists(QStringLiteral("SELECT 1 FROM events WHERE id = ?"), {fields[1]});
    if (kind == u"goal" && fields.size() == 2)
        return exists(QStringLiteral("SELECT 1 FROM lorvane_entries WHERE id = ?"), {fields[1]});
    if (kind == u"answer" && fields.size() == 4)
        return exists(QStringLiteral("SELECT 1 FROM interview_answers WHERE person_id = ? AND question_id = ? AND answer = ?"),
                      {fields[1], fields[2], fields[3]});
    if (kind == u"setting" && fields.size() == 3)
        return exists(QStringLiteral("SELECT 1 FROM settings WHERE key = ? AND value = ?"), {fields[1], fields[2]});
    return false;
}

// A backup holding one person with a picture, and the person's id.
std::pair<QString, QString> backupWithPicture(const QString& target, const QString& name)
{
    test::TestStore source;
    const QString person = source->savePerson({{QStringLiteral("name"), name}});
    const QString picture = QDir(source.programFolder()).filePath(QStringLiteral("picture.jpg"));
    QFile file(picture);
    if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8().repeated(20000)) <= 0)
        return {};
    file.close();
    source->copyAvatar(picture, person);
    return {source->exportBackup(false, target), person};
}

// Runs a writer until `untilKill` returns (it may read the writer's output meanwhile and hands
// back what it read), kills it and returns the whole lines it reported. `untilKill` starts once
// the writer runs: starting a process takes a while on some systems, under Wine most of a second.
QStringList runUntilKilled(const QStringList& arguments, const std::function<QByteArray(QProcess&)>& untilKill, bool* killed)
{
    QProcess writer;
    writer.setProgram(QStringLiteral(LORVANE_JOURNAL_WRITER));
    writer.setArguments(arguments);
    writer.start();
    *killed = false;
    const auto notStarted = [&writer](const char* what) {
        writer.kill();
        writer.waitForFinished();
        qWarning("the writer %s (%s; exit code %d): %s", what, qPrintable(writer.errorString()), writer.exitCode(),
                 (writer.readAllStandardOutput() + writer.readAllStandardError()).constData());
        return QStringList();
    };
    if (!writer.waitForStarted())
        return notStarted("did not start");
    const QByteArray started = "started\n";
    while (writer.bytesAvailable() < started.size()) {
        if (!writer.waitForReadyRead(60000))
            return notStarted("did not say it started");
    }
    if (writer.peek(started.size()) != started)
        return notStarted("began with something else");
    writer.read(started.size());
    const QByteArray output = untilKill(writer);
    writer.kill();
    const bool finished = writer.waitForFinished();
    const QByteArray errors = writer.readAllStandardError();
    if (!finished || writer.exitStatus() != QProcess::CrashExit || !errors.isEmpty()) {
        qWarning("the writer ended before the kill (exit code %d): %s", writer.exitCode(), errors.constData());
        return {};
    }
    *killed = true;
    // Only whole lines were reported: the last one may have been cut by the kill.
    QStringList lines = QString::fromUtf8(output + writer.readAllStandardOutput()).split(u'\n');
    lines.removeLast();
    return lines;
}

// Runs a writer until a random moment, kills it and returns what it reported.
QStringList runAndKill(const QStringList& arguments, quint32 maxDelay, QRandomGenerator& random, bool* killed)
{
    return runUntilKilled(arguments, [&](QProcess&) {
        QThread::msleep(random.bounded(maxDelay));
        return QByteArray();
    }, killed);
}

// Runs a writer until its output so far says enough, kills it and returns what it reported.
QStringList runAndKillWhen(const QStringList& arguments, const std::function<bool(const QByteArray&)>& enough, bool* killed)
{
    return runUntilKilled(arguments, [&](QProcess& writer) {
        QByteArray output;
        while (!enough(output) && writer.waitForReadyRead(60'000))
            output += writer.readAllStandardOutput();
        return output;
    }, killed);
}

// Every file below a folder whose name holds ".json", as a path relative to it.
QStringList jsonFilesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (files.fileName().contains(QStringLiteral(".json")))
            found.append(QDir(folder).relativeFilePath(path));
    }
    return found;
}

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLosesNothingCommitted();
    void killedRestoreIsAppliedWholeOrNotAtAll();
    void killedExportLeavesNoCopyOfTheJournalBehind();
};

void CrashSafetyTest::killedWriterLosesNothingCommitted()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QRandomGenerator random(seed);
    int kills = 0;
    int verified = 0;
    QStringList allWrites;

    for (int run = 0; run < killCount; ++run) {
        bool killed = false;
        // Early kills land in opening and creating the journal, later ones between and inside writes.
        const QStringList lines = runAndKill({folder.path(), QString::number(run)}, run < 10 ? 60u : 250u, random, &killed);
        QVERIFY2(killed, "the writer failed before it was killed");
        ++kills;

        AppDatabase store(folder.path());
        const QSqlDatabase db = store.db();
        QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(!sql::exec(db, QStringLiteral("PRAGMA foreign_key_check")).next());
        for (const QString& line : std::as_const(lines)) {
            QVERIFY2(isStored(db, line.split(u'\t')), qPrintable(QStringLiteral("run %1 lost: %2").arg(run).arg(line)));
            ++verified;
        }
        allWrites += lines;
    }

    // Later runs changed nothing an earlier one had committed.
    AppDatabase store(folder.path());
    const QSqlDatabase db = store.db();
    for (const QString& line : std::as_const(allWrites))
        QVERIFY2(isStored(db, line.split(u'\t')), qPrintable(line));
    QVERIFY2(verified > killCount, "the writer hardly got to write before being killed");
    qInfo("%d kills, %d committed writes verified after their kill, all %lld again at the end", kills, verified,
          qlonglong(allWrites.size()));
}

// Two archives restored in turn, the writer killed at random moments: the journal holds one
// archive's person and exactly that person's picture, and no scratch folder is left over.
void CrashSafetyTest::killedRestoreIsAppliedWholeOrNotAtAll()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto [archiveA, personA] = backupWithPicture(QDir(folder.path()).filePath(QStringLiteral("a.lorvanebackup")), QStringLiteral("Anna"));
    const auto [archiveB, personB] = backupWithPicture(QDir(folder.path()).filePath(QStringLiteral("b.lorvanebackup")), QStringLiteral("Bea"));
    QVERIFY(!archiveA.isEmpty() && !archiveB.isEmpty());
    const QString program = QDir(folder.path()).filePath(QStringLiteral("journal"));
    const QDir storage(QDir(program).filePath(QStringLiteral("portable_data")));

    QRandomGenerator random(seed + 1);
    int restores = 0;
    for (int run = 0; run < 60; ++run) {
        bool killed = false;
        restores += int(runAndKill({program, QString::number(run), archiveA, archiveB}, 400, random, &killed).size());
        QVERIFY2(killed, "the writer failed before it was killed");

        AppDatabase store(program);
        const QSqlDatabase db = store.db();
        QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QStringList persons;
        for (const Row& row : sql::rows(db, QStringLiteral("SELECT id FROM persons")))
            persons.append(row.value(u"id").toString());
        QStringList pictures = QDir(storage.filePath(QStringLiteral("media"))).entryList(QDir::Files);
        for (QString& picture : pictures)
            picture = QFileInfo(picture).completeBaseName();
        QCOMPARE(pictures, persons);
        QVERIFY(persons.isEmpty() || persons == QStringList{personA} || persons == QStringList{personB});
        QCOMPARE(storage.entryList({QStringLiteral("media.*")}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
    QVERIFY2(restores > 0, "no restore was applied before a kill");
    qInfo("60 kills during %d restores applied in turn", restores);
}

// Exports killed at many points, in the rows and in the pictures: no plain copy of the journal
// is ever on disk, and once the journal has opened again no temporary archive is left either.
// Every archive under its final name is complete.
void CrashSafetyTest::killedExportLeavesNoCopyOfTheJournalBehind()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = QDir(folder.path()).filePath(QStringLiteral("journal"));
    const QDir storage(QDir(program).filePath(QStringLiteral("portable_data")));
    {
        // Rows that take a while to write out, a PIN, and pictures that do not compress.
        AppDatabase store(program);
        const QSqlDatabase db = store.db();
        sql::Transaction transaction(db);
        for (int n = 0; n < 20000; ++n) {
            const QString id = QStringLiteral("person-%1").arg(n);
            sql::exec(db, QStringLiteral("INSERT INTO persons (id, name, notes, created_at, updated_at) VALUES (?, ?, ?, 't', 't')"),
                      {id, QStringLiteral("Person %1").arg(n), QString(200, QLatin1Char('x'))});
        }
        transaction.commit();
        store.setSetting(QStringLiteral("pin_hash"), QStringLiteral("c2VjcmV0"));
        QRandomGenerator bytes(seed + 2);
        for (int n = 0; n < 3; ++n) {
            QByteArray picture(512 * 1024, Qt::Uninitialized);
            bytes.fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
            QFile file(storage.filePath(QStringLiteral("media/p%1.jpg").arg(n)));
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(picture), picture.size());
        }
    }

    // Whole lines only: indexOf() matches a line exactly.
    const QRegularExpression exported(QStringLiteral("exported\\t.+"));
    const QRegularExpression finished(QStringLiteral("^auto_\\d+\\.lorvanebackup$"));
    const auto afterLines = [](int count) { return [count](const QByteArray& output) { return output.count('\n') >= count; }; };
    // One whole export first, to learn how many lines an export reports; then kills after a
    // random number of lines up to two exports' worth.
    bool killed = false;
    const QStringList whole = runAndKillWhen({program, QStringLiteral("0"), QStringLiteral("export")},
                                             [](const QByteArray& output) { return output.contains("\nexported\t"); }, &killed);
    QVERIFY2(killed, "the writer failed before it was killed");
    const int linesPerExport = int(whole.indexOf(exported)) + 1;
    QVERIFY2(linesPerExport > 30, qPrintable(whole.join(u'\n')));

    QRandomGenerator random(seed + 3);
    int exports = 0;
    for (int run = 1; run <= 30; ++run) {
        const int lines = 1 + int(random.bounded(quint32(2 * linesPerExport)));
        const QStringList reported = runAndKillWhen({program, QString::number(run), QStringLiteral("export")}, afterLines(lines), &killed);
        QVERIFY2(killed, "the writer failed before it was killed");
        exports += int(reported.filter(exported).size());
        QCOMPARE(jsonFilesBelow(program), QStringList());

        AppDatabase store(program);
        store.db();
        for (const QString& name : QDir(storage.filePath(QStringLiteral("backups"))).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(finished.match(name).hasMatch(), qPrintable(QStringLiteral("run %1 left %2").arg(run).arg(name)));
    }
    QVERIFY2(exports > 0, "no export was finished before a kill");

    AppDatabase store(program);
    for (const QString& name : QDir(storage.filePath(QStringLiteral("backups"))).entryList(QDir::Files))
        QVERIFY2(store.inspectBackup(storage.filePath(QStringLiteral("backups/") + name)).recordCount >= 20000, qPrintable(name));
    qInfo("30 kills at random points of automatic exports (%d lines each), %d exports finished before them", linesPerExport, exports);
}

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "crash_safety_test.moc"

