// Writes to the journal in a program folder until it is stopped: persons, ratings, events,
// goals, interview answers and settings in turn, through the store as the screens write them.
// It prints "started" once it runs (before the journal is opened). After each write has
// returned (its transaction committed) it prints one line, tab-separated, that names what was
// written, and flushes:
//   person <id> | rating <person> <category> <value> | event <id> | goal <id>
//   answer <person> <question> <text> | setting <key> <value>
// Given two backup archives, it restores them in turn instead and prints "restored <archive>"
// after each restore has been applied. Given "export", it writes automatic backups one after
// another instead, printing "progress <done> <total>" whenever an export reports progress and
// "exported <archive>" after each.
// Usage: journal_writer <program folder> <run number> [<archive> <archive> | export].
// Exit code 1 when a write fails.
#include "data/app_database.h"
#include "data/errors.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace lorvane;

namespace {

void report(const QStringList& fields)
{
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

QStringList idsOf(const Rows& rows)
{
    QStringList ids;
    for (const Row& row : rows)
        ids.append(row.value(u"id").toString());
    return ids;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
#ifdef Q_OS_WIN
    // The lines end in "\n" alone, as the test reads them.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3 || arguments.size() > 5) {
        std::fputs("usage: journal_writer <program folder> <run number> [<archive> <archive> | export]\n", stderr);
        return 2;
    }
    const QString run = arguments.at(2);
    report({QStringLiteral("started")});

    try {
        AppDatabase store(arguments.at(1));
        if (arguments.size() == 4) {
            for (;;) {
                const BackupExport job = store.backupExport(true);
                AppDatabase::writeBackup(job, [](qint64 done, qint64 total) {
                    report({QStringLiteral("progress"), QString::number(done), QString::number(total)});
                });
                report({QStringLiteral("exported"), job.target});
            }
        }
        if (arguments.size() == 5) {
            for (int n = 0;; ++n) {
                const QString archive = arguments.at(3 + n % 2);
                PreparedRestore prepared = AppDatabase::prepareRestore(store.restoreSource(archive));
                store.applyRestore(prepared);
                report({QStringLiteral("restored"), archive});
            }
        }
        const QStringList categories = idsOf(store.table(QStringLiteral("rating_categories")));
        const QStringList tags = idsOf(store.table(QStringLiteral("tags")));
        QStringList questions;
        for (const InterviewQuestion& question : store.interviewQuestions())
            questions.append(question.id);
        if (categories.isEmpty() || questions.isEmpty())
            throw StateError(QStringLiteral("The seeded journal has no rating categories or questions"));

        for (int n = 0;; ++n) {
            const QString name = QStringLiteral("Run %1 person %2").arg(run).arg(n);
            const QString person = store.savePerson({{QStringLiteral("name"), name}});
            report({QStringLiteral("person"), person});

            const QString category = categories.at(n % categories.size());
            const double value = n % 11;
            store.saveRating(person, category, value);
            report({QStringLiteral("rating"), person, category, QString::number(value)});

            EventInput event;
            event.title = QStringLiteral("Run %1 event %2").arg(run).arg(n);
            event.description = QStringLiteral("written before a kill");
            event.happenedAt = store.now();
            event.rating = 1 + n % 5;
            report({QStringLiteral("event"), store.addEvent(person, event, tags.mid(0, n % 3))});

            LorvaneGoalDraft goal;
            goal.title = QStringLiteral("Run %1 goal %2").arg(run).arg(n);
            goal.personId = person;
            goal.tagIds = tags.mid(0, n % 2);
            if (const std::optional<QString> id = store.addLorvane(goal))
                report({QStringLiteral("goal"), *id});

            const QString question = questions.at(n % questions.size());
            const QString answer = QStringLiteral("Run %1 answer %2").arg(run).arg(n);
            store.saveInterviewAnswer(person, question, answer, 1 + n % 5);
            report({QStringLiteral("answer"), person, question, answer});

            const QString key = QStringLiteral("crash_probe_%1_%2").arg(run).arg(n);
            const QString setting = QString::number(n);
            store.setSetting(key, setting);
            report({QStringLiteral("setting"), key, setting});
        }
    } catch (const LorvaneError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
