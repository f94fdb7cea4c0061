/*
 * Runs the updater's check against a local HTTPS server and compares the result's message, fields
 * and the requests the server saw. Each test sets up its own UpdateFixture, publishes an archive
 * or a listing, bends the server or the UpdaterConfig as needed, and then waits for the check to
 * finish. The expectations follow the check's path: read the listing, pick an archive, ask for its
 * headers with HEAD, then decide by version, by date or by a token. Server behaviour has to be set
 * before the check starts.
 */
#include "core/app_updater.h"
#include "core/update_format.h"
#include "core/update_listing.h"
#include "support/test_store.h"
#include "support/update_fixture.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTest>

using namespace lorvane;
using lorvane::test::UpdateFixture;
using lorvane::tools::UpdateServer;

namespace {

// Stands for "send no Last-Modified". Zero cannot serve for this, since it would mean the same
// time as the executable's.
constexpr int noOffset = std::numeric_limits<int>::min();

// A result that reports a failure carries its message and nothing else.
void verifyFailureShape(const UpdateCheck& check)
{
    // A failing QVERIFY leaves this helper but not its caller; the test is still recorded as
    // failed.
    QVERIFY(!check.available);
    QVERIFY(!check.publishedAt && !check.token && !check.downloadUri && !check.version && !check.size);
}

} // namespace

// The store is held by the class and renewed by init and cleanup, which QtTest runs around each
// data row, so no row sees what an earlier check stored.
class UpdateCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestStore> m_store;

    UpdateCheck runCheck(UpdateFixture& fixture) { return runCheck(fixture.config()); }

    UpdateCheck runCheck(const UpdaterConfig& config)
    {
        // The temporary updater lives until the end of this full expression and so outlasts the
        // wait. Keeping the future and waiting in a second statement would destroy the updater
        // while its check may still be running.
        return test::waitForResult(AppUpdater(m_store->store(), config).check());
    }

private slots:
    void init() { m_store = std::make_unique<test::TestStore>(); }
    void cleanup() { m_store.reset(); }

    void listing_data()
    {
        // In each row either chosen or message is empty: a path means that archive must be picked,
        // a message means the check must fail with it.
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");

        const QString noZip = QStringLiteral("Update-Prüfung fehlgeschlagen: Im Update-Verzeichnis wurde keine ZIP-Datei gefunden.");
        // Numbers are compared as numbers: 1.10.2 beats 1.4.0 because 10 is greater than 4,
        // although a text comparison would say otherwise. The unversioned link loses despite
        // standing first.
        QTest::newRow("numeric comparison, unversioned last")
            << QByteArray("<a href=\"lorvane.zip\">x</a> <a href=\"lorvane-1.4.0.zip\">a</a> <a href=\"lorvane-1.10.2.zip\">b</a>")
            << "/update/lorvane-1.10.2.zip" << "";
        QTest::newRow("unversioned only") << QByteArray("<a href=\"lorvane.zip\">") << "/update/lorvane.zip" << "";
        // On equal versions the position in the page decides, not the name: b-1.0.0.zip wins over
        // a-1.0.0.zip because it is listed first.
        QTest::newRow("same version: first listed")
            << QByteArray("<a href=\"b-1.0.0.zip\"> <a href=\"a-1.0.0.zip\">") << "/update/b-1.0.0.zip" << "";
        // Links with a query or fragment are passed over as a whole, not trimmed; otherwise 9.0.0
        // or 8.0.0 would win over 1.0.0.
        QTest::newRow("query and fragment ignored")
            << QByteArray("<a href=\"lorvane-9.0.0.zip?x=1\"> <a href=\"lorvane-8.0.0.zip#top\"> <a href=\"lorvane-1.0.0.zip\">")
            << "/update/lorvane-1.0.0.zip" << "";
        QTest::newRow("single quotes ignored")
            << QByteArray("<a href='lorvane-9.0.0.zip'> <a href=lorvane-8.0.0.zip> <a href=\"lorvane-1.0.0.zip\">")
            << "/update/lorvane-1.0.0.zip" << "";
        // Tag, attribute and extension match in either case, while the chosen path keeps its
        // capitals.
        QTest::newRow("capitals") << QByteArray("<A HREF=\"LORVANE-2.0.0.ZIP\">") << "/update/LORVANE-2.0.0.ZIP" << "";
        // The version may stand in a directory name: 1.10.2 from the first path beats 1.9.0 from
        // the file name in the second.
        QTest::newRow("root-relative and absolute https")
            << QByteArray("<a href=\"/update/1.10.2/lorvane.zip\"> <a href=\"https://localhost:{port}/update/lorvane-1.9.0.zip\">")
            << "/update/1.10.2/lorvane.zip" << "";
        QTest::newRow("http links ignored")
            << QByteArray("<a href=\"http://localhost:{port}/update/lorvane-9.0.0.zip\"> <a href=\"lorvane-1.0.0.zip\">")
            << "/update/lorvane-1.0.0.zip" << "";
        QTest::newRow("only http links") << QByteArray("<a href=\"http://localhost:{port}/update/lorvane-9.0.0.zip\">")
                                         << "" << noZip;
        // The extension has to end the path, so a .zip.sig file does not count as an archive.
        QTest::newRow("no ZIP link") << QByteArray("<a href=\"notes.txt\"> <a href=\"lorvane.zip.sig\">") << "" << noZip;
        QTest::newRow("empty page") << QByteArray() << "" << noZip;
        // The lone byte E9 is no valid UTF-8 sequence. The page is rejected as a whole, even
        // though it holds a usable link before that byte.
        QTest::newRow("malformed UTF-8")
            << QByteArray("<a href=\"lorvane-1.0.0.zip\">caf\xe9</a>") << ""
            << "Update-Prüfung fehlgeschlagen: Das Update-Verzeichnis liefert keinen gültigen UTF-8-Text.";

        // The old links run from 0.0.0 to 0.0.4999. The inserted 0.5.0 is higher because its
        // second number decides, and it stands in the middle so that neither the first nor the
        // last link wins by position.
        QByteArray many;
        for (int i = 0; i < 5000; ++i)
            many += "<a href=\"lorvane-0.0." + QByteArray::number(i) + ".zip\">old</a>\n";
        many.insert(many.size() / 2, "<a href=\"lorvane-0.5.0.zip\">newest</a>\n");
        QTest::newRow("thousands of links") << many << "/update/lorvane-0.5.0.zip" << "";
    }

    void listing()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, chosen);
        QFETCH(QString, message);

        UpdateFixture fixture;
        fixture.writeInstalledManifest(QStringLiteral("0.0.1"));
        // The server's port is known only at run time, so rows with absolute links carry a
        // placeholder for it.
        html.replace("{port}", QByteArray::number(fixture.server().port()));
        fixture.server().setListing(html);
        // The chosen archive must exist on the server, because the check asks for its headers
        // after the listing. Cutting the prefix turns /update/1.10.2/lorvane.zip into
        // 1.10.2/lorvane.zip.
        if (!chosen.isEmpty())
            fixture.publishProgram(chosen.mid(QStringLiteral("/update/").size()), 13);

        const UpdateCheck check = runCheck(fixture);
        if (chosen.isEmpty()) {
            QCOMPARE(check.message, message);
            verifyFailureShape(check);
            // The one request is the listing; without a usable link nothing further is asked for.
            QCOMPARE(fixture.server().requests().size(), 1);
            return;
        }
        QVERIFY2(check.downloadUri.has_value(), qPrintable(check.message));
        QCOMPARE(check.downloadUri->path(), chosen);
        QCOMPARE(check.downloadUri->scheme(), QStringLiteral("https"));
    }

    // The rules that decide whether the archive found is newer than the installed build.
    void decision_data()
    {
        // An empty installed means no manifest, an empty etag no ETag header, and an empty state
        // no state file.
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("installed");
        // Last-Modified in seconds after the executable's time (noOffset: none sent).
        QTest::addColumn<int>("lastModified");
        QTest::addColumn<QByteArray>("etag");
        // The state file: {before}/{after} stand for the executable's time -/+ one hour,
        // {content} for the archive's content token.
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("message");

        const QString current = QStringLiteral("Du verwendest bereits die aktuelle Version.");
        const QString newer = QStringLiteral("Neue Version ist verfügbar.");
        const QString newerOf = QStringLiteral("Neue Version vom {date} ist verfügbar.");

        // When the archive name and the manifest both carry a version, the versions decide alone.
        // Here the archive is an hour newer than the executable and still not offered; in the
        // third row it is an hour older and is offered.
        QTest::newRow("version equal") << "lorvane-1.4.0.zip" << "1.4.0" << 3600 << QByteArray() << QByteArray()
                                       << false << "Du verwendest bereits die aktuelle Version (1.4.0).";
        QTest::newRow("version lower") << "lorvane-1.3.9.zip" << "1.4.0" << 3600 << QByteArray() << QByteArray()
                                       << false << "Du verwendest bereits die aktuelle Version (1.4.0).";
        QTest::newRow("version higher") << "lorvane-1.10.0.zip" << "1.9.99" << -3600 << QByteArray() << QByteArray()
                                        << true << "Neue Version 1.10.0 ist verfügbar.";

        // A date must be more than two seconds after the executable's time to count as newer: +2
        // is still current, +3 is an update.
        QTest::newRow("date +2 s") << "lorvane.zip" << "1.4.0" << 2 << QByteArray() << QByteArray() << false << current;
        QTest::newRow("date +3 s") << "lorvane.zip" << "1.4.0" << 3 << QByteArray() << QByteArray() << true << newerOf;
        // The archive has a version but there is no installed one to compare it with, so the
        // decision falls back to the date.
        QTest::newRow("date, no manifest installed") << "lorvane-1.4.0.zip" << "" << 3 << QByteArray() << QByteArray()
                                                     << true << newerOf;
        // The later of the state's time and the executable's time is the reference. The archive,
        // at -1800, is newer than the state at -3600 but older than the executable at 0, so it is
        // not offered.
        QTest::newRow("date, state earlier than executable")
            << "lorvane.zip" << "" << -1800 << QByteArray() << test::installerStateFile("{before}", "etag:x") << false << current;
        // The counterpart: at +1800 the archive is newer than the executable, but the state at
        // +3600 is later still, so nothing is offered.
        QTest::newRow("date, state later than executable")
            << "lorvane.zip" << "" << 1800 << QByteArray() << test::installerStateFile("{after}", "etag:x") << false << current;
        // A state that cannot be parsed is ignored rather than reported, which leaves the
        // executable's time as reference: +1800 is then newer. The next row does the same with a
        // bad time inside valid JSON.
        QTest::newRow("date, garbage state") << "lorvane.zip" << "" << 1800 << QByteArray() << QByteArray("{\"lastInstalledAt\":")
                                             << true << newerOf;
        QTest::newRow("date, unparsable state time")
            << "lorvane.zip" << "" << 1800 << QByteArray() << test::installerStateFile("gestern", "etag:x") << true << newerOf;

        const QByteArray etag = "W/\"5f2a-19c\"";
        // With neither comparable versions nor a date, the token stored at installation is
        // compared with the server's. The quotes inside the ETag have to survive being written to
        // JSON and read back.
        QTest::newRow("etag round trip with quotes")
            << "lorvane.zip" << "1.4.0" << noOffset << etag << test::installerStateFile("{before}", "etag:W/\"5f2a-19c\"")
            << false << current;
        QTest::newRow("etag, no state file") << "lorvane.zip" << "1.4.0" << noOffset << etag << QByteArray() << true << newer;
        // Tokens are compared as whole text: the same tag without its W/ prefix counts as
        // different.
        QTest::newRow("etag, other token") << "lorvane.zip" << "1.4.0" << noOffset << etag
                                           << test::installerStateFile("{before}", "etag:\"5f2a-19c\"") << true << newer;
        QTest::newRow("etag, garbage state") << "lorvane.zip" << "1.4.0" << noOffset << etag << QByteArray("[]") << true << newer;
        // Without date and ETag, the token is a digest of the archive's content.
        QTest::newRow("content digest, same") << "lorvane-1.4.0.zip" << "" << noOffset << QByteArray()
                                              << test::installerStateFile("{before}", "{content}") << false << current;
        QTest::newRow("content digest, no state") << "lorvane-1.4.0.zip" << "" << noOffset << QByteArray() << QByteArray()
                                                  << true << newer;
    }

    void decision()
    {
        QFETCH(QString, archive);
        QFETCH(QString, installed);
        QFETCH(int, lastModified);
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, state);
        QFETCH(bool, available);
        QFETCH(QString, message);

        UpdateFixture fixture;
        const QDateTime executableTime = QDateTime::currentDateTimeUtc().addDays(-10);
        // Cut to whole seconds, because HTTP dates carry no fractions. A remainder would blur the
        // line between +2 and +3 seconds and break the comparison of publishedAt.
        fixture.setExecutableTime(QDateTime::fromSecsSinceEpoch(executableTime.toSecsSinceEpoch(), Qt::UTC));
        fixture.writeInstalledManifest(installed.isEmpty() ? std::nullopt : std::optional<QString>(installed));
        fixture.publishProgram(archive, 13);
        // Needs the published bytes, so it has to come after publishProgram.
        const QString contentToken = QStringLiteral("content:")
            + QString::fromLatin1(QCryptographicHash::hash(fixture.publishedBytes(archive), QCryptographicHash::Sha256).toHex());
        // The placeholders are filled in here because the executable's time and the content token
        // do not exist yet when the rows are built.
        if (!state.isEmpty()) {
            state.replace("{before}", utcTimestamp(fixture.executableTime().addSecs(-3600)).toLatin1());
            state.replace("{after}", utcTimestamp(fixture.executableTime().addSecs(3600)).toLatin1());
            state.replace("{content}", contentToken.toLatin1());
            fixture.writeStateFile(state);
        }
        // The marker must not be added as seconds, so it is replaced by 0; the header is switched
        // off in that case anyway.
        const QDateTime serverTime = fixture.executableTime().addSecs(lastModified == noOffset ? 0 : lastModified);
        fixture.server().setLastModified(lastModified == noOffset ? UpdateServer::LastModified::Off
                                                                  : UpdateServer::LastModified::Fixed,
                                         serverTime);
        if (!etag.isEmpty())
            fixture.server().setETag(etag);

        const UpdateCheck check = runCheck(fixture);
        QCOMPARE(check.message, QString(message).replace(QStringLiteral("{date}"), updateDateText(serverTime)));
        QCOMPARE(check.available, available);
        // The address, version and size are filled in for rows without an update too, not just
        // when one is available.
        QCOMPARE(check.downloadUri, fixture.archiveUrl(archive));
        QCOMPARE(check.version, versionTextOf(archive));
        // The size is expected even where the archive is never fetched, so it has to come from the
        // HEAD answer.
        QCOMPARE(check.size, fixture.publishedBytes(archive).size());
        if (lastModified == noOffset) {
            QVERIFY(!check.publishedAt);
            // An ETag takes precedence over the digest and is kept exactly as sent, with W/ and
            // quotes, behind the prefix "etag:".
            QCOMPARE(check.token.value_or(QString()), etag.isEmpty() ? contentToken : "etag:" + QString::fromLatin1(etag));
            // Only the token path without an ETag downloads the archive.
            QCOMPARE(fixture.server().requestCount("GET", archive), etag.isEmpty() ? 1 : 0);
        } else {
            // Equality of QDateTime compares the moment, not the time zone, so the UTC value
            // matches; the local time specification is checked separately below.
            QCOMPARE(check.publishedAt.value_or(QDateTime()), serverTime);
            QCOMPARE(check.publishedAt->timeSpec(), Qt::LocalTime);
            QVERIFY(!check.token);
            QCOMPARE(fixture.server().requestCount("GET", archive), 0);
        }
        QCOMPARE(fixture.server().requestCount("HEAD", archive), 1);
    }

    // Last-Modified in each of the three HTTP date forms, the obsolete one with a two-digit year.
    void lastModifiedInEveryHttpDateForm_data()
    {
        QTest::addColumn<QByteArray>("lastModified");
        QTest::newRow("IMF-fixdate") << QByteArray("Fri, 01 Jan 2027 00:00:00 GMT");
        // The year 27 has to be read as 2027; taken as 1927 it would fail the comparison and make
        // the archive look older than the executable.
        QTest::newRow("RFC 850") << QByteArray("Friday, 01-Jan-27 00:00:00 GMT");
        // This form pads the day with a second space and names no zone; it is read as UTC.
        QTest::newRow("asctime") << QByteArray("Fri Jan  1 00:00:00 2027");
    }

    void lastModifiedInEveryHttpDateForm()
    {
        QFETCH(QByteArray, lastModified);
        UpdateFixture fixture;
        // Earlier than the published date, so that a correctly read date also leads to an
        // available update.
        fixture.setExecutableTime(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
        fixture.publishProgram(QStringLiteral("lorvane.zip"), 13);
        fixture.server().setLastModifiedText(lastModified);

        const UpdateCheck check = runCheck(fixture);
        const QDateTime published(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
        QCOMPARE(check.publishedAt.value_or(QDateTime()), published);
        QVERIFY(check.available);
        QCOMPARE(check.message, QStringLiteral("Neue Version vom %1 ist verfügbar.").arg(updateDateText(published)));
    }

    // A server that stops sending ends the check with a failure instead of leaving it open.
    void silentServer_data()
    {
        // The path whose answer stalls, where empty means the listing. The next column is how many
        // bytes are sent before the silence, the last whether the check is led to the content
        // digest.
        QTest::addColumn<QString>("stalling");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("digest");

        QTest::newRow("listing: nothing after the request") << "" << qint64(0) << false;
        QTest::newRow("listing: stops in the middle") << "" << qint64(160) << false;
        QTest::newRow("HEAD: nothing") << "lorvane.zip" << qint64(0) << false;
        QTest::newRow("archive digest: stops in the middle") << "lorvane.zip" << qint64(20'000) << true;
    }

    void silentServer()
    {
        QFETCH(QString, stalling);
        QFETCH(qint64, bytes);
        QFETCH(bool, digest);
        UpdateFixture fixture;
        fixture.writeInstalledManifest(QStringLiteral("1.0.0"));
        fixture.publishProgram(QStringLiteral("lorvane.zip"), 13, 100'000);
        // Without Last-Modified and ETag the check has to download the archive to digest it, which
        // is the transfer that stalls in this row.
        if (digest)
            fixture.server().setLastModified(UpdateServer::LastModified::Off);
        fixture.server().setStallAfter(stalling, bytes);
        UpdaterConfig config = fixture.config();
        // Each row waits this time out, so it is kept short.
        config.inactivityTimeout = std::chrono::seconds(1);

        const UpdateCheck check = runCheck(config);
        QCOMPARE(check.message, QStringLiteral("Update-Prüfung fehlgeschlagen: Der Update-Server antwortet zu langsam."));
        verifyFailureShape(check);
        // Shows how far the check got: a stalled listing leads to no HEAD at all, the other rows
        // reach the archive with exactly one request of the expected kind.
        QCOMPARE(fixture.server().requestCount(digest ? "GET" : "HEAD", QStringLiteral("lorvane.zip")), stalling.isEmpty() ? 0 : 1);
    }

    // A listing that keeps the check waiting longer than its time limit ends it, whatever the
    // inactivity time-out.
    void slowListingHasATimeLimit()
    {
        UpdateFixture fixture;
        fixture.publishProgram(QStringLiteral("lorvane-2.0.0.zip"), 13);
        fixture.server().setStallAfter(QString(), 0);
        UpdaterConfig config = fixture.config();
        // Far too long to fire during the test, so the one-second limit on the listing is what
        // ends the check.
        config.inactivityTimeout = std::chrono::hours(1);
        config.listingTimeLimit = std::chrono::seconds(1);

        const UpdateCheck check = runCheck(config);
        QCOMPARE(check.message, QStringLiteral("Update-Prüfung fehlgeschlagen: Der Update-Server antwortet zu langsam."));
        verifyFailureShape(check);
    }

    void withoutContentLengthTheSizeIsAbsent()
    {
        UpdateFixture fixture;
        fixture.writeInstalledManifest(QStringLiteral("1.0.0"));
        fixture.publishProgram(QStringLiteral("lorvane-1.1.0.zip"), 13);
        fixture.server().setContentLength(false);
        const UpdateCheck check = runCheck(fixture);
        QVERIFY(check.available);
        QCOMPARE(check.message, QStringLiteral("Neue Version 1.1.0 ist verfügbar."));
        // The size is optional information: its absence neither fails the check nor changes the
        // decision by version.
        QVERIFY(!check.size);
    }

    void failures_data()
    {
        // An empty path with a non-zero status means the listing. Status 0 leaves the server's
        // answers alone.
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("lastModified");
        QTest::addColumn<bool>("executableExists");
        QTest::addColumn<QString>("message");

        QTest::newRow("listing 404") << "" << 404 << QByteArray() << true
                                     << "Update-Prüfung fehlgeschlagen: Das Update-Verzeichnis antwortet mit 404.";
        // Error answers to HEAD carry their own message, without the prefix the other failures
        // start with.
        QTest::newRow("HEAD 404") << "lorvane.zip" << 404 << QByteArray() << true << "Der Update-Server antwortet mit 404.";
        QTest::newRow("HEAD 503") << "lorvane.zip" << 503 << QByteArray() << true << "Der Update-Server antwortet mit 503.";
        // The header's text is repeated in the message as it was received.
        QTest::newRow("unparsable Last-Modified")
            << "" << 0 << QByteArray("gestern gegen Mittag") << true
            << "Update-Prüfung fehlgeschlagen: Der Update-Server sendet ein ungültiges Datum (Last-Modified: gestern gegen Mittag).";
        // The date is valid here; what fails is the other side of the comparison, the time of the
        // installed program.
        QTest::newRow("executable's time unreadable")
            << "" << 0 << QByteArray("Sat, 01 Mar 2025 18:04:11 GMT") << false
            << "Update-Prüfung fehlgeschlagen: Die Änderungszeit des Programms konnte nicht gelesen werden.";
    }

    void failures()
    {
        QFETCH(QString, failingPath);
        QFETCH(int, status);
        QFETCH(QByteArray, lastModified);
        QFETCH(bool, executableExists);
        QFETCH(QString, message);

        UpdateFixture fixture;
        fixture.writeInstalledManifest(QStringLiteral("1.0.0"));
        // Without a version in its name the archive is judged by date although a manifest is
        // installed, which is what makes both date failures reachable.
        fixture.publishProgram(QStringLiteral("lorvane.zip"), 13);
        if (status != 0)
            fixture.server().setStatus(failingPath, status);
        if (!lastModified.isEmpty())
            fixture.server().setLastModifiedText(lastModified);
        UpdaterConfig config = fixture.config();
        if (!executableExists)
            config.executablePath += QStringLiteral(".missing");

        const UpdateCheck check = runCheck(config);
        QCOMPARE(check.message, message);
        verifyFailureShape(check);
    }

    void remoteDigestFailures_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << true << "Update-Prüfung fehlgeschlagen: Der Download wurde mit 404 abgelehnt.";
        // Only the beginning is fixed for this row, which is why the test compares with
        // startsWith.
        QTest::newRow("broken off") << false << "Update-Prüfung fehlgeschlagen: ";
    }

    void remoteDigestFailures()
    {
        QFETCH(bool, refused);
        QFETCH(QString, message);
        UpdateFixture fixture;
        fixture.writeInstalledManifest(std::nullopt);
        fixture.publishProgram(QStringLiteral("lorvane.zip"), 13);
        // Leads the check to the content digest; with a date it would never fetch the archive.
        fixture.server().setLastModified(UpdateServer::LastModified::Off);
        // The HEAD request succeeds; fetching the archive itself does not.
        if (refused)
            fixture.server().setStatus(QStringLiteral("lorvane.zip"), 404, "GET");
        else
            fixture.server().setTruncateAfter(QStringLiteral("lorvane.zip"), 10);
        const UpdateCheck check = runCheck(fixture);
        QVERIFY2(check.message.startsWith(message), qPrintable(check.message));
        verifyFailureShape(check);
    }

    void unreachableServer_data()
    {
        QTest::addColumn<bool>("silentServer");
        QTest::newRow("nothing listens") << false;
        QTest::newRow("connection time-out") << true;
    }

    void unreachableServer()
    {
        QFETCH(bool, silentServer);
        UpdateFixture fixture;
        // Accepts connections and never answers, not even the TLS handshake.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        UpdaterConfig config = fixture.config();
        // The first case is refused at once because nothing listens on the port; the second
        // connects and then hears nothing. Both must end in the same message.
        config.baseUrl = QUrl(QStringLiteral("https://localhost:%1/update/")
                                  .arg(silentServer ? silent.serverPort() : test::closedPort()));
        // This limit has to cover the TLS handshake as well, because the silent server lets the
        // TCP connection succeed.
        config.checkConnectTimeout = std::chrono::milliseconds(300);

        const UpdateCheck check = runCheck(config);
        QCOMPARE(check.message, QStringLiteral("Der Update-Server ist gerade nicht erreichbar."));
        verifyFailureShape(check);
    }

    void untrustedCertificateIsRefused()
    {
        UpdateFixture fixture;
        fixture.writeInstalledManifest(QStringLiteral("1.0.0"));
        fixture.publishProgram(QStringLiteral("lorvane-2.0.0.zip"), 13);
        UpdaterConfig config = fixture.config();
        // The system's CAs only: the self-signed server is not trusted.
        config.ssl = QSslConfiguration::defaultConfiguration();

        const UpdateCheck check = runCheck(config);
        QVERIFY2(check.message.startsWith(QStringLiteral("Update-Prüfung fehlgeschlagen: ")), qPrintable(check.message));
        verifyFailureShape(check);
        // The handshake fails before any HTTP request is sent, so the server's log stays empty.
        // The published 2.0.0 would otherwise be offered over the installed 1.0.0.
        QVERIFY(fixture.server().requests().isEmpty());
    }

    void incompleteBuildSettingsCheckNothing_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("no public key") << false << "https";
        QTest::newRow("plain http") << true << "http";
    }

    void incompleteBuildSettingsCheckNothing()
    {
        QFETCH(bool, withKey);
        QFETCH(QString, scheme);
        UpdateFixture fixture;
        fixture.publishProgram(QStringLiteral("lorvane-2.0.0.zip"), 13);
        UpdaterConfig config = fixture.config();
        if (!withKey)
            config.publicKey.clear();
        // Changes nothing in the row without a key, where the scheme is already https, so each row
        // has a single setting wrong.
        config.baseUrl.setScheme(scheme);

        AppUpdater updater(m_store->store(), config);
        QVERIFY(!updater.isConfigured());
        // An updater that is not configured still delivers a result, so callers can wait for it as
        // for any other check.
        const UpdateCheck check = test::waitForResult(updater.check());
        QCOMPARE(check.message, QStringLiteral("Für diese Version sind keine Updates eingerichtet."));
        verifyFailureShape(check);
        // An archive is ready on the server, so the empty log shows that the check stopped before
        // using the network.
        QVERIFY(fixture.server().requests().isEmpty());
    }

    void checksMayOverlap()
    {
        UpdateFixture fixture;
        fixture.writeInstalledManifest(QStringLiteral("1.0.0"));
        fixture.publishProgram(QStringLiteral("lorvane-1.2.0.zip"), 13);
        AppUpdater updater(m_store->store(), fixture.config());
        // The second check starts before the first is waited for. Both belong to one updater, and
        // each future must deliver its own complete result.
        QFuture<UpdateCheck> first = updater.check();
        QFuture<UpdateCheck> second = updater.check();
        QCOMPARE(test::waitForResult(first).message, QStringLiteral("Neue Version 1.2.0 ist verfügbar."));
        QCOMPARE(test::waitForResult(second).message, QStringLiteral("Neue Version 1.2.0 ist verfügbar."));
    }
};

// The network code needs an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(UpdateCheckTest)
#include "update_check_test.moc"
