// A journal killed at any moment opens again intact and keeps every write that had committed.
// A writer process (journal_writer) writes into one program folder and reports each committed
// write; it is killed with SIGKILL after a random moment, the journal is reopened as the program
// would open it, and the reported writes are looked up.
#include "data/app_database.h"
#include "data/sql.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLosesNothingCommitted();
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
        QProcess writer;
        writer.setProgram(QStringLiteral(LORVANE_JOURNAL_WRITER));
        writer.setArguments({folder.path(), QString::number(run)});
        writer.start();
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        // Early kills land in opening and creating the journal, later ones between and inside writes.
        QThread::msleep(random.bounded(run < 10 ? 60u : 250u));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        QVERIFY2(writer.readAllStandardError().isEmpty(), "the writer failed before it was killed");
        ++kills;

        // Only whole lines were reported: the last one may have been cut by the kill.
        const QString output = QString::fromUtf8(writer.readAllStandardOutput());
        QStringList lines = output.split(u'\n');
        lines.removeLast();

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

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "crash_safety_test.moc"
