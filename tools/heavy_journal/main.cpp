// Writes the benchmarks' heavy journal: heavy_journal <program folder> [--pictures=N]
#include "heavy_journal/heavy_journal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    if (arguments.size() < 2) {
        out << "usage: heavy_journal <program folder> [--pictures=N]\n";
        return 2;
    }
    lorvane::HeavyJournalSize size;
    // The first two arguments are the program and the folder. Unknown options are ignored.
    // Everything after the first "=" is the value, so --pictures=300 gives 300, while text that is
    // no number gives 0 and thus no pictures.
    for (const QString& argument : arguments.mid(2)) {
        if (argument.startsWith(QStringLiteral("--pictures=")))
            size.pictures = argument.section(QLatin1Char('='), 1).toInt();
    }
    QElapsedTimer timer;
    timer.start();
    lorvane::writeHeavyJournal(arguments.at(1), size);
    out << "heavy journal written to " << arguments.at(1) << " in " << timer.elapsed() << " ms\n";
    return 0;
}
