// Parsing CSV text and importing persons from it.
#include "data/errors.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;

namespace {

using CsvTable = QList<QStringList>;

// Puts the bytes unchanged into list.csv in the store's program folder. A second call with the
// same store replaces the file, since WriteOnly truncates. The QFile closes when the function
// returns, so the data is flushed before the caller hands the path to the importer.
QString writeCsv(TestStore& store, const QByteArray& bytes)
{
    const QString path = QDir(store.programFolder()).filePath(QStringLiteral("list.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the CSV file");
    file.write(bytes);
    return path;
}

// name | location | status name, for every person outside the trash, by name.
QStringList persons(AppDatabase& store)
{
    QStringList result;
    // The left join keeps persons without a status. Sorting by rowid gives the order of insertion,
    // so the expected lists start with the seeded Anna and continue in file order.
    for (const Row& row : sql::rows(store.db(), QStringLiteral(
             "SELECT p.name, p.location, s.name AS status FROM persons p LEFT JOIN statuses s ON s.id = p.status_id "
             "WHERE p.deleted_at IS NULL ORDER BY p.rowid"))) {
        const auto text = [&](const char* column) {
            const QVariant value = row.value(QString::fromLatin1(column));
            // NULL gets its own sign so that it differs from an empty string: a blank place stored
            // as '' instead of NULL would fail the comparison.
            return value.isNull() ? QStringLiteral("∅") : value.toString();
        };
        result.append(text("name") + QLatin1Char('|') + text("location") + QLatin1Char('|') + text("status"));
    }
    return result;
}

// Runs the action and returns the message of the LorvaneError it throws, or a null string if it
// throws nothing. A missing refusal therefore shows up as a mismatch with the expected text. Other
// exception types pass through.
QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LorvaneError& failure) {
        return failure.message();
    }
    return QString();
}

} // namespace

class CsvImportTest : public QObject {
    Q_OBJECT

private slots:
    void parserSplitsCellsAndRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CsvTable>("rows");

        QTest::newRow("plain") << "a,b\nc,d" << CsvTable{{"a", "b"}, {"c", "d"}};
        QTest::newRow("final line break adds no row") << "a,b\r\n" << CsvTable{{"a", "b"}};
        // CRLF has to count as one break and a lone CR as a break too. The empty lines between
        // them give no rows, so four cells in four rows remain.
        QTest::newRow("CRLF, CR and blank lines") << "a\r\n\r\nb\rc\n\n\nd" << CsvTable{{"a"}, {"b"}, {"c"}, {"d"}};
        // A row is dropped when its cells are all empty, however many commas it has. The next case
        // is the counterpart: a single space is content, so that row stays with two cells.
        QTest::newRow("only commas is dropped") << "a\n,,,\nb" << CsvTable{{"a"}, {"b"}};
        QTest::newRow("a blank cell still counts") << " ,\n" << CsvTable{{" ", ""}};
        // Within quotes a doubled quote stands for one quote, and commas and line breaks belong to
        // the cell.
        QTest::newRow("quoted comma, quote, break") << "\"Anna, \"\"Ann\"\"\",\"two\nlines\"" << CsvTable{{"Anna, \"Ann\"", "two\nlines"}};
        // A quote also opens a quoted stretch in the middle of a cell: the comma between the two
        // quotes is kept as text and the quotes vanish, so ab"c,d"e becomes the one cell abc,de.
        QTest::newRow("quote in the middle of a cell") << "ab\"c,d\"e" << CsvTable{{"abc,de"}};
        QTest::newRow("unclosed quote runs to the end") << "a,\"b\nc,d" << CsvTable{{"a", "b\nc,d"}};
        QTest::newRow("semicolon is ordinary") << "name;ort\nAnna;Berlin" << CsvTable{{"name;ort"}, {"Anna;Berlin"}};
        QTest::newRow("cells are not trimmed") << "  a  , b" << CsvTable{{"  a  ", " b"}};
        QTest::newRow("empty text") << "" << CsvTable{};
        // Quoting does not turn an empty cell into content, so this row is dropped like one made
        // of commas.
        QTest::newRow("empty quoted cells make no row") << "\"\",\"\"\n" << CsvTable{};
    }
    void parserSplitsCellsAndRows()
    {
        QFETCH(QString, text);
        QFETCH(CsvTable, rows);
        QCOMPARE(csvRows(text), rows);
    }

    void importCreatesNewNamesAndSkipsTheRest_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("imported");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QStringList>("result");

        // The journal starts with "Anna" and, in the trash, "Tina".
        QTest::newRow("name, place, status in any case")
            << QByteArray("Name,Ort,Status\nBea,Berlin,dating\nCleo,,unbekannt\n")
            << 2 << 0 << QStringList{"Anna|∅|∅", "Bea|Berlin|Dating", "Cleo|∅|∅"};
        // Header cells are matched after trimming and without regard to case, and the first of two
        // name columns is used. The values are trimmed here as well, by the import: the parser
        // itself keeps the blanks, as the parser cases above show.
        QTest::newRow("header trimmed, columns in any order, first wins")
            << QByteArray("  ORT ,status, NAME ,name\r\n Köln , KONTAKT , Bea ,ignored\r\n")
            << 1 << 0 << QStringList{"Anna|∅|∅", "Bea|Köln|Kontakt"};
        QTest::newRow("byte-order mark before the header")
            << QByteArray("\xef\xbb\xbfname\nBea\n") << 1 << 0 << QStringList{"Anna|∅|∅", "Bea|∅|∅"};
        QTest::newRow("alias only")
            << QByteArray("Alias,Ort\nBea,Rom\n") << 1 << 0 << QStringList{"Anna|∅|∅", "Bea|Rom|∅"};
        // The alias column steps in when the name cell is empty. Cleo has both, so her name stays
        // Cleo and not Cleopatra.
        QTest::newRow("alias fills an empty name")
            << QByteArray("name,alias\n,Bea\nCleo,Cleopatra\n") << 2 << 0 << QStringList{"Anna|∅|∅", "Bea|∅|∅", "Cleo|∅|∅"};
        QTest::newRow("quoted comma and quote")
            << QByteArray("name,ort\n\"Bea \"\"B\"\", Jr.\",\"Rom, Italien\"\n") << 1 << 0
            << QStringList{"Anna|∅|∅", "Bea \"B\", Jr.|Rom, Italien|∅"};
        QTest::newRow("blank lines and final break count for nothing")
            << QByteArray("name\n\nBea\n\n\n") << 1 << 0 << QStringList{"Anna|∅|∅", "Bea|∅|∅"};
        // The first row's name is a space that trims to nothing, the second row ends before the
        // name column. Both count as skipped, unlike blank lines, which the parser drops before
        // anything is counted.
        QTest::newRow("single space name and missing cell are skipped")
            << QByteArray("ort,name\nRom, \nMailand\n") << 0 << 2 << QStringList{"Anna|∅|∅"};
        QTest::newRow("ASCII case duplicate of an existing name")
            << QByteArray("name\nANNA\nanna\n") << 0 << 2 << QStringList{"Anna|∅|∅"};
        QTest::newRow("trashed name does not block")
            << QByteArray("name\nTina\n") << 1 << 0 << QStringList{"Anna|∅|∅", "Tina|∅|∅"};
        // The duplicate check has to see rows inserted earlier in the same import, not just those
        // stored before it: Bea goes in, then BEA matches her.
        QTest::newRow("duplicate in the file: once imported, once skipped")
            << QByteArray("name\nBea\nBEA\n") << 1 << 1 << QStringList{"Anna|∅|∅", "Bea|∅|∅"};
        // SQLite's built-in case folding covers ASCII letters, so Ä and ä stay different and both
        // rows are imported. Folding with Qt instead would skip the second.
        QTest::newRow("non-ASCII case differs as in SQLite")
            << QByteArray("name\nÄnne\nänne\n") << 2 << 0 << QStringList{"Anna|∅|∅", "Änne|∅|∅", "änne|∅|∅"};
    }
    void importCreatesNewNamesAndSkipsTheRest()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, imported);
        QFETCH(int, skipped);
        QFETCH(QStringList, result);

        TestStore store;
        test::execSql(store.store(), QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at) VALUES ('a', 'Anna', 't', 't')"));
        test::execSql(store.store(), QStringLiteral(
            "INSERT INTO persons (id, name, created_at, updated_at, deleted_at) VALUES ('t', 'Tina', 't', 't', 't')"));
        // Attached after the two seed rows, so the count below covers the import alone.
        QSignalSpy changed(&store.store(), &AppDatabase::revisionChanged);

        const CsvImportResult counts = store->importPersonsCsv(writeCsv(store, csv));
        QCOMPARE(counts.imported, imported);
        QCOMPARE(counts.skipped, skipped);
        QCOMPARE(persons(store.store()), result);
        // One signal for the whole import, however many rows it adds, and none if it added
        // nothing.
        QCOMPARE(changed.count(), imported > 0 ? 1 : 0);
    }

    void importedRowsLookLikeNewPersons()
    {
        TestStore store;
        // The extra 456 supplies the microseconds, the last three digits of the .123456 expected
        // in created_at below.
        store.setLocalTime(test::defaultTestTime(), 456);
        store->importPersonsCsv(writeCsv(store, "name\nBea\n"));
        const Row row = sql::rows(store->db(), QStringLiteral("SELECT * FROM persons")).first();
        const QString id = row.value(u"id").toString();
        QVERIFY(QUuid::fromString(id).version() == QUuid::Random);
        QCOMPARE(id, id.toLower());
        // The file has no alias column, so the import fills in a placeholder that is unique
        // because it contains the person's id.
        QCOMPARE(row.value(u"alias").toString(), QStringLiteral("_anonymous_") + id);
        QCOMPARE(row.value(u"created_at").toString(), QStringLiteral("2026-03-07T21:15:04.123456"));
        QCOMPARE(row.value(u"updated_at"), row.value(u"created_at"));
        QCOMPARE(row.value(u"favorite").toInt(), 0);
        QVERIFY(row.isNull(u"deleted_at"));
        // No reward points for imports.
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM activity_log WHERE action NOT LIKE 'Startbonus%'")).toInt(), 0);
    }

    void unusableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        const QString noName = QStringLiteral("Die CSV-Datei benötigt mindestens die Spalte „Name“.");
        QTest::newRow("empty") << QByteArray() << noName;
        QTest::newRow("only blank lines") << QByteArray("\n\n") << noName;
        // With semicolons the whole header is the single cell "Name;Ort", which is not the name
        // column, so the file is refused instead of being split another way.
        QTest::newRow("semicolons") << QByteArray("Name;Ort\nAnna;Berlin\n") << noName;
        QTest::newRow("no name column") << QByteArray("Vorname,Ort\nAnna,Berlin\n") << noName;
        // The length is given because the constructor would otherwise stop at the NUL: 5 bytes for
        // the header line, then 2, the NUL, 2 and the line break make 11.
        QTest::newRow("NUL bytes") << QByteArray("name\nAn\0na\n", 11) << QStringLiteral("Die CSV-Datei enthält Nullbytes; sie ist keine Textdatei.");
        QTest::newRow("Latin-1, not UTF-8") << QByteArray("name\nJ\xfcrgen\n") << QStringLiteral("Die CSV-Datei ist nicht in UTF-8 gespeichert.");
        // The bytes C0 AF are an overlong form of the slash. UTF-8 forbids such forms, so a strict
        // decoder must reject them.
        QTest::newRow("overlong UTF-8") << QByteArray("name\n\xc0\xaf\n") << QStringLiteral("Die CSV-Datei ist nicht in UTF-8 gespeichert.");
    }
    void unusableFilesAreRefused()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        TestStore store;
        const int before = test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons")).toInt();
        QCOMPARE(messageOf([&] { store->importPersonsCsv(writeCsv(store, csv)); }), message);
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons")).toInt(), before);
    }

    // Rows go in batches, yet a failure keeps every person inserted before it, as row-by-row
    // inserts would, also when SQLite rolls the whole batch back itself (as on a full disk);
    // the result says how many were imported and why the import stopped.
    void failureKeepsTheRowsBeforeIt_data()
    {
        // The word is put into the trigger's RAISE(). ABORT undoes just the failing insert and
        // leaves the transaction open, while ROLLBACK ends the transaction and takes the batch's
        // earlier rows with it, so the import has to put those back.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the row is refused") << "ABORT";
        QTest::newRow("the batch is rolled back") << "ROLLBACK";
    }

    void failureKeepsTheRowsBeforeIt()
    {
        QFETCH(QString, refusal);
        TestStore store;
        test::execSql(store.store(), QStringLiteral("CREATE TRIGGER refuse_boom BEFORE INSERT ON persons WHEN NEW.name = 'Boom' "
                                                    "BEGIN SELECT RAISE(%1, 'refused'); END").arg(refusal));
        QByteArray csv("name\n");
        // P0 to P1202 are 1203 new names. P7 then repeats one and is skipped, Boom sets off the
        // trigger, and After must not be reached. Hence 1203 imported, 1 skipped.
        for (int index = 0; index < 1203; ++index)
            csv += "P" + QByteArray::number(index) + "\n";
        csv += "P7\nBoom\nAfter\n";
        QSignalSpy changed(&store.store(), &AppDatabase::revisionChanged);

        const CsvImportResult result = store->importPersonsCsv(writeCsv(store, csv));
        QCOMPARE(result.imported, 1203);
        QCOMPARE(result.skipped, 1);
        // If the import did not report a stop, value_or() gives an empty text, which fails the
        // prefix check.
        QVERIFY2(result.stoppedBy.value_or(QString()).startsWith(QStringLiteral("Datenbankfehler: refused")),
                 qPrintable(result.stoppedBy.value_or(QString())));
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons")).toInt(), 1203);
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons WHERE name = 'After'")).toInt(), 0);
        QCOMPARE(changed.count(), 1);
        // Counting again after the restart shows that the rows were committed, not merely visible
        // to the connection that inserted them.
        store.restart();
        QCOMPARE(test::scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM persons")).toInt(), 1203);
    }

    void largeImportReportsProgressAndNotifiesOnce()
    {
        TestStore store;
        QByteArray csv("name\n");
        // The remainder makes the last 300 of the 1500 rows repeat P0 to P299, so 1200 are
        // imported and 300 skipped.
        for (int index = 0; index < 1500; ++index)
            csv += "P" + QByteArray::number(index % 1200) + "\n";
        // Reading the file and importing the parsed rows are separate steps here. The other tests
        // pass the path and leave both to one call.
        const PersonsCsv parsed = AppDatabase::readPersonsCsv(writeCsv(store, csv));
        store->db();
        QSignalSpy changed(&store.store(), &AppDatabase::revisionChanged);
        QList<qint64> reported;
        const CsvImportResult counts = store->importPersonsCsv(parsed, [&](qint64 done, qint64 total) {
            // A failed comparison leaves just this callback, not the test function, but the test
            // is still recorded as failed. The total counts the skipped rows too.
            QCOMPARE(total, 1500);
            reported.append(done);
        });
        QCOMPARE(counts.imported, 1200);
        QCOMPARE(counts.skipped, 300);
        QCOMPARE(changed.count(), 1);
        // Three or more reports mean that progress also arrives during the import, not just at its
        // start and end.
        QVERIFY(reported.size() >= 3);
        QCOMPARE(reported.last(), 1500);
    }
};

QTEST_GUILESS_MAIN(CsvImportTest)
#include "csv_import_test.moc"
