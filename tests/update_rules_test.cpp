/*
 * Feeds fixed inputs to the update feature's parsing, formatting and decision functions and
 * compares the results, without network or installer. A function ending in _data fills a table,
 * and Qt Test runs the function of the same name once per row, fetching the columns by name.
 * Optional results are flattened for the comparison, a missing text to an empty string and a
 * missing number to -1. One test goes beyond pure input: it reads the manifest in the folder named
 * by LORVANE_PROGRAM_DIR and needs that variable to be set.
 */
#include "core/assets.h"
#include "core/http_date.h"
#include "core/update_archive.h"
#include "core/update_check.h"
#include "core/update_config.h"
#include "core/update_format.h"
#include "core/update_listing.h"
#include "core/update_signature.h"
#include "core/update_state.h"
#include "data/app_database.h"

#include <QFile>
#include <QTest>

using namespace lorvane;

// The pure rules of the update feature: version numbers, texts, identifiers, the manifest.
class UpdateRulesTest : public QObject {
    Q_OBJECT

private slots:
    void versionNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("versionText");

        // The number is major × 1,000,000 + minor × 1,000 + patch, here 1,000,000 + 4,000 + 0.
        QTest::newRow("plain") << "1.4.0" << qint64(1'004'000) << "1.4.0";
        // Compared as text, 1.10.2 would sort before 1.9.0. As numbers, 1,010,002 is above
        // 1,009,000.
        QTest::newRow("two-digit minor beats one-digit") << "1.10.2" << qint64(1'010'002) << "1.10.2";
        QTest::newRow("in a path") << "/update/lorvane-2.3.45.zip" << qint64(2'003'045) << "2.3.45";
        QTest::newRow("first match counts") << "lorvane-1.2.3-from-9.9.9" << qint64(1'002'003) << "1.2.3";
        // 1,000,000 + 1000 × 1,000 gives 2,000,000, the same number as 2.0.0. Components from 1000
        // up carry into the next place, while the text keeps its original form.
        QTest::newRow("components spill over") << "1.1000.0" << qint64(2'000'000) << "1.1000.0";
        // Without three groups of digits there is no version text, and the number falls to 0.
        QTest::newRow("no version") << "lorvane.zip" << qint64(0) << QString();
        QTest::newRow("two groups only") << "lorvane-1.4.zip" << qint64(0) << QString();
        // Twenty digits do not fit into a qint64. The number stops at the maximum instead of
        // wrapping to a small or negative one, and the text is kept.
        QTest::newRow("huge saturates") << "99999999999999999999.0.0" << std::numeric_limits<qint64>::max()
                                        << "99999999999999999999.0.0";
    }

    void versionNumbers()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        QFETCH(QString, versionText);
        QCOMPARE(versionOf(text), number);
        QCOMPARE(versionTextOf(text).value_or(QString()), versionText);
    }

    void fileSizeTexts_data()
    {
        QTest::addColumn<std::optional<qint64>>("bytes");
        QTest::addColumn<QString>("text");

        // A size that is absent, zero or negative tells the user nothing, so the three share one
        // text.
        const QString unknown = QStringLiteral("Größe wird vom Server nicht angegeben");
        QTest::newRow("absent") << std::optional<qint64>() << unknown;
        QTest::newRow("zero") << std::optional<qint64>(0) << unknown;
        QTest::newRow("negative") << std::optional<qint64>(-5) << unknown;
        // 512 / 1024 is 0.5, which rounds up, so a small file is not shown as 0 KB.
        QTest::newRow("half a kilobyte rounds up") << std::optional<qint64>(512) << "1 KB";
        // The unit is chosen by the byte count before rounding: 1,048,575 is below 1,048,576, so
        // it stays in KB although 1023.999 rounds to 1024.
        QTest::newRow("just below a megabyte") << std::optional<qint64>(1'048'575) << "1024 KB";
        QTest::newRow("one megabyte") << std::optional<qint64>(1'048'576) << "1.0 MB";
        // 12.3 × 1,048,576 is 12,897,484.8, so this is the first whole byte count to reach 12.3.
        QTest::newRow("12.3 MB") << std::optional<qint64>(12'897'485) << "12.3 MB";
    }

    void fileSizeTexts()
    {
        QFETCH(std::optional<qint64>, bytes);
        QFETCH(QString, text);
        QCOMPARE(fileSizeText(bytes), text);
    }

    void timeTexts()
    {
        // The 59 seconds are cut off, not rounded up to 08:06. Input in local time keeps the
        // expected text independent of the machine's time zone.
        QCOMPARE(updateDateText(QDateTime(QDate(2025, 3, 1), QTime(8, 5, 59), Qt::LocalTime)), "01.03.2025 08:05");
        // Day and month are padded to two digits, the year is not padded to four.
        QCOMPARE(updateDateText(QDateTime(QDate(987, 12, 31), QTime(23, 0), Qt::LocalTime)), "31.12.987 23:00");

        const QDateTime utc(QDate(2025, 3, 1), QTime(18, 4, 11), Qt::UTC);
        QCOMPARE(utcTimestamp(utc), "2025-03-01T18:04:11.000Z");
        // Milliseconds times 1000 gives microseconds, and 250,017 more is a fraction that
        // milliseconds cannot hold. The text then has six decimals, against three for the value
        // above.
        const TimePoint withMicros(std::chrono::microseconds(utc.toMSecsSinceEpoch() * 1000 + 250'017));
        QCOMPARE(utcTimestamp(withMicros), "2025-03-01T18:04:11.250017Z");
    }

    // The three forms HTTP/1.1 allows; a two-digit year is placed at most 50 years ahead.
    void httpDates_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QString>("utc");

        QTest::newRow("IMF-fixdate") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << 2026 << "1994-11-06T08:49:37Z";
        // asctime pads a one-digit day with a blank, so two blanks in a row have to be accepted.
        QTest::newRow("asctime, one-digit day") << QByteArray("Sun Nov  6 08:49:37 1994") << 2026 << "1994-11-06T08:49:37Z";
        QTest::newRow("RFC 850, next year") << QByteArray("Friday, 01-Jan-27 00:00:00 GMT") << 2026 << "2027-01-01T00:00:00Z";
        QTest::newRow("RFC 850, last century") << QByteArray("Sunday, 06-Nov-94 08:49:37 GMT") << 2026 << "1994-11-06T08:49:37Z";
        // 2076 is exactly 50 years after 2026 and still counts as the future; the next row is one
        // year over and falls back a century. The two pin the limit from both sides.
        QTest::newRow("RFC 850, 50 years ahead") << QByteArray("Monday, 01-Jan-76 00:00:00 GMT") << 2026 << "2076-01-01T00:00:00Z";
        // 1 January 1977 was a Saturday, so the weekday in the text is not held against the date.
        QTest::newRow("RFC 850, 51 years ahead") << QByteArray("Monday, 01-Jan-77 00:00:00 GMT") << 2026 << "1977-01-01T00:00:00Z";
        // Adding the current century would give 2002. Seen from 2096, the year 2102 is only six
        // years ahead, so the century after is chosen.
        QTest::newRow("RFC 850, next century") << QByteArray("Tuesday, 01-Jan-02 00:00:00 GMT") << 2096 << "2102-01-01T00:00:00Z";
        QTest::newRow("surrounding blanks") << QByteArray(" Sat, 01 Mar 2025 18:04:11 GMT ") << 2026 << "2025-03-01T18:04:11Z";
        // The form is right, but the date does not exist; it is refused rather than moved into
        // March.
        QTest::newRow("impossible day") << QByteArray("Mon, 31 Feb 2025 10:00:00 GMT") << 2026 << "";
        QTest::newRow("another zone") << QByteArray("Sat, 01 Mar 2025 18:04:11 CET") << 2026 << "";
        QTest::newRow("RFC 850 with a four-digit year") << QByteArray("Saturday, 01-Mar-2025 18:04:11 GMT") << 2026 << "";
        QTest::newRow("words") << QByteArray("gestern gegen Mittag") << 2026 << "";
        QTest::newRow("empty") << QByteArray() << 2026 << "";
    }

    void httpDates()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, currentYear);
        QFETCH(QString, utc);
        // The reference time is passed in, so the rows with two-digit years give the same result
        // whenever the test runs.
        const std::optional<QDateTime> parsed = parseHttpDate(text, QDateTime(QDate(currentYear, 6, 15), QTime(12, 0), Qt::UTC));
        QCOMPARE(parsed ? parsed->toString(Qt::ISODate) : QString(), utc);
    }

    // What a verified archive's own manifest must say before it is installed.
    void archivedVersions_data()
    {
        QTest::addColumn<QString>("archived");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("refusal");

        QTest::newRow("the offered, newer build") << "1.1.0" << "1.1.0" << "1.0.0" << "";
        // A valid signature does not prove that the archive is the build its file name promises.
        // The archive's own manifest has to match the offer, which stops an old release served
        // under a higher number.
        QTest::newRow("an old build under a higher number")
            << "1.0.0" << "9.9.9" << "1.0.0"
            << "Das Update enthält Version 1.0.0 statt der angebotenen Version 9.9.9. Es wird nicht installiert.";
        QTest::newRow("no version in the archive")
            << "" << "1.1.0" << "1.0.0" << "Das Update nennt keine Version, angeboten wurde Version 1.1.0. Es wird nicht installiert.";
        // Without an offered version there is nothing to match, so the archive must be strictly
        // newer than the installed one. The next row shows that an equal version is refused too.
        QTest::newRow("found by date, older than installed")
            << "1.0.0" << "" << "1.2.0"
            << "Das Update enthält Version 1.0.0 und ist nicht neuer als die installierte Version 1.2.0. Es wird nicht installiert.";
        QTest::newRow("found by date, the installed build again")
            << "1.2.0" << "" << "1.2.0"
            << "Das Update enthält Version 1.2.0 und ist nicht neuer als die installierte Version 1.2.0. Es wird nicht installiert.";
        // With no installed version to compare against, the archive is accepted; the row below
        // does the same where the archive names none and none was offered.
        QTest::newRow("found by date, nothing installed known") << "1.0.0" << "" << "" << "";
        QTest::newRow("no versions anywhere") << "" << "" << "1.2.0" << "";
    }

    void archivedVersions()
    {
        QFETCH(QString, archived);
        QFETCH(QString, offered);
        QFETCH(QString, installed);
        QFETCH(QString, refusal);
        // Table columns hold plain strings, so an empty cell stands for a version that is not
        // known.
        const auto given = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
        QCOMPARE(archivedVersionRefusal(given(archived), given(offered), given(installed)).value_or(QString()), refusal);
    }

    void identifiers_data()
    {
        QTest::addColumn<UpdateCheck>("check");
        QTest::addColumn<QString>("identifier");

        const QUrl url(QStringLiteral("https://updates.example/update/lorvane.zip"));
        UpdateCheck versioned;
        // This check carries all three candidates, the next one token and URL, the last the URL
        // alone. Each row therefore shows which candidate wins over those left.
        versioned.version = QStringLiteral("1.4.0");
        versioned.token = QStringLiteral("etag:\"x\"");
        versioned.downloadUri = url;
        UpdateCheck tokened;
        tokened.token = QStringLiteral("etag:W/\"5f2a\"");
        tokened.downloadUri = url;
        UpdateCheck bare;
        bare.downloadUri = url;

        QTest::newRow("version first") << versioned << "1.4.0";
        QTest::newRow("then the token") << tokened << "etag:W/\"5f2a\"";
        QTest::newRow("then the URL") << bare << url.toString();
        // A failed check has nothing to identify, and its message is not used in place of an
        // identifier.
        QTest::newRow("failure") << UpdateCheck::failure(QStringLiteral("x")) << "";
    }

    void identifiers()
    {
        QFETCH(UpdateCheck, check);
        QFETCH(QString, identifier);
        QCOMPARE(check.identifier(), identifier);
    }

    void manifests_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<int>("schema");

        // The unknown entry x is ignored, so a manifest may gain entries without becoming
        // unreadable.
        QTest::newRow("complete") << QByteArray("{\"appVersion\":\"1.2.3\",\"databaseSchemaVersion\":14,\"x\":1}") << "1.2.3" << 14;
        // The entries are judged one by one: the schema version is dropped for its type while the
        // app version stays.
        QTest::newRow("schema as text") << QByteArray("{\"appVersion\":\"1.2.3\",\"databaseSchemaVersion\":\"14\"}") << "1.2.3" << -1;
        // The number must be written as an integer; 14.0 is refused although its value is whole.
        QTest::newRow("schema as decimal") << QByteArray("{\"databaseSchemaVersion\":14.0}") << QString() << -1;
        // 99,999,999,999 is beyond the largest 32-bit int, 2,147,483,647, and counts as missing
        // instead of being cut down.
        QTest::newRow("schema too big") << QByteArray("{\"databaseSchemaVersion\":99999999999}") << QString() << -1;
        QTest::newRow("version as number") << QByteArray("{\"appVersion\":1}") << QString() << -1;
        QTest::newRow("array") << QByteArray("[1,2]") << QString() << -1;
        QTest::newRow("broken") << QByteArray("{\"appVersion\":") << QString() << -1;
        // The byte FF does not occur in UTF-8. The whole manifest is dropped, not read with a
        // replacement character in the version.
        QTest::newRow("malformed UTF-8") << QByteArray("{\"appVersion\":\"1.0.0\xff\"}") << QString() << -1;
    }

    void manifests()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, appVersion);
        QFETCH(int, schema);
        const UpdateManifest manifest = parseUpdateManifest(json);
        QCOMPARE(manifest.appVersion.value_or(QString()), appVersion);
        QCOMPARE(manifest.databaseSchemaVersion.value_or(-1), schema);
    }

    // The build writes the manifest that the installed program and its archives carry.
    void buildWritesItsManifest()
    {
        const QString programFolder = qEnvironmentVariable("LORVANE_PROGRAM_DIR");
        QVERIFY(!programFolder.isEmpty());
        QFile file(updateManifestPath(programFolder));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const UpdateManifest manifest = parseUpdateManifest(file.readAll());
        // Ties the manifest to the version and schema compiled into this test, so a manifest left
        // over from an earlier build fails here. installedVersion() has to give the same answer
        // from the folder alone.
        QCOMPARE(manifest.appVersion.value_or(QString()), QStringLiteral(LORVANE_VERSION));
        QCOMPARE(manifest.databaseSchemaVersion.value_or(-1), AppDatabase::schemaVersion);
        QCOMPARE(installedVersion(programFolder).value_or(QString()), QStringLiteral(LORVANE_VERSION));
    }

    void signatureFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");

        // 64 bytes become 88 Base64 characters, two of them padding.
        const QByteArray base64 = QByteArray(64, '\x5a').toBase64();
        QTest::newRow("bare") << base64 << true;
        QTest::newRow("line break") << base64 + "\n" << true;
        // One line break at the end is tolerated in either style, as editors and tools add it; the
        // row below shows that a second one is not.
        QTest::newRow("Windows line break") << base64 + "\r\n" << true;
        QTest::newRow("two line breaks") << base64 + "\n\n" << false;
        // 63 bytes give flawless Base64 of 84 characters, so it is the decoded length that refuses
        // this one.
        QTest::newRow("too short") << QByteArray(63, '\x5a').toBase64() << false;
        // Bytes of FB produce - and _ in the URL-safe alphabet, where the standard one has + and
        // /. A value without these characters would look the same in both and prove nothing.
        QTest::newRow("URL-safe alphabet") << QByteArray(64, '\xfb').toBase64(QByteArray::Base64UrlEncoding) << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A server may answer with an error page where the signature file should be.
        QTest::newRow("HTML") << QByteArray("<html><body>404</body></html>") << false;
    }

    void signatureFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(decodeSignatureFile(text).has_value(), valid);
    }

    void buildSettingsNeedHttpsAndAKey_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("publicKey");
        QTest::addColumn<bool>("complete");

        // 32 bytes is the accepted key length; the row with 31 is correct Base64 and fails by its
        // length alone.
        const QString key = QString::fromLatin1(QByteArray(32, '\x01').toBase64());
        QTest::newRow("both") << "https://updates.example/update/" << key << true;
        QTest::newRow("no key") << "https://updates.example/update/" << "" << false;
        QTest::newRow("short key") << "https://updates.example/update/" << QString::fromLatin1(QByteArray(31, '\x01').toBase64()) << false;
        QTest::newRow("not Base64") << "https://updates.example/update/" << "not a key" << false;
        // The key is good here, so the scheme alone makes the settings incomplete.
        QTest::newRow("plain http") << "http://updates.example/update/" << key << false;
        QTest::newRow("no URL") << "" << key << false;
    }

    void buildSettingsNeedHttpsAndAKey()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, publicKey);
        QFETCH(bool, complete);
        UpdaterConfig config;
        config.baseUrl = QUrl(baseUrl);
        // Text that gives no key is not an error at this point; it shows up as incomplete settings
        // in the check below.
        config.publicKey = decodePublicKey(publicKey);
        QCOMPARE(config.isComplete(), complete);
    }
};

QTEST_GUILESS_MAIN(UpdateRulesTest)
#include "update_rules_test.moc"
