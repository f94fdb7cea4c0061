// Serves an update directory over HTTPS for manual runs of the journal's update feature.
//
//   update_server --root <folder> [--port 8443] [--certificate-out cert.pem] [switches]
//
// The journal only trusts the server when its certificate is trusted by the system (or by
// the QSslConfiguration a test passes in): write it with --certificate-out and add it to the
// system's CA store for a manual run, and build the journal with
// -DLORVANE_UPDATE_BASE_URL=https://localhost:<port>/update/.
#include "update_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <functional>

using lorvane::tools::UpdateServer;

namespace {

// Cuts the text at its last equals sign, so the name may contain one itself. Without any sign it
// returns false and leaves name and value untouched. Either half may come out empty; checking that
// is left to the caller.
bool splitPair(const QString& text, QString& name, QString& value)
{
    // For example, a=b.zip=404 gives the name a=b.zip and the value 404.
    const qsizetype separator = text.lastIndexOf(QLatin1Char('='));
    if (separator < 0)
        return false;
    name = text.left(separator);
    value = text.mid(separator + 1);
    return true;
}

// Hands every name=bytes pair given for the option to apply; false at the first malformed one.
bool forEachByteCount(const QCommandLineParser& parser, const QString& option,
                      const std::function<void(const QString&, qint64)>& apply)
{
    // Pairs before a malformed one have already been applied when this returns false; main then
    // ends the program, so a half-applied option is not served.
    for (const QString& pair : parser.values(option)) {
        QString name, bytes;
        bool ok = false;
        // Without an equals sign ok stays false, and an empty or non-numeric count leaves it false
        // too. So x.zip and x.zip= are refused, x.zip=-1 fails the range check, and x.zip=0
        // passes.
        const qint64 count = splitPair(pair, name, bytes) ? bytes.toLongLong(&ok) : -1;
        if (!ok || count < 0)
            return false;
        apply(name, count);
    }
    return true;
}

// Returns the exit code so that main can report and leave in one statement. Unreadable files and a
// port that cannot be used end with the same code 2 as wrong switches.
int usageError(const QString& message)
{
    std::fprintf(stderr, "update_server: %s\n", qPrintable(message));
    return 2;
}

} // namespace

// Applies all switches to the server before it starts to listen, so no request meets a
// half-configured one. The certificate and the address are given out only after listening has
// succeeded.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("HTTPS update directory for the Lorvane journal"));
    parser.addHelpOption();
    // Entries with a third string take a value, the others are plain switches. Only port has a
    // default, so its value can be read without asking isSet first.
    parser.addOptions({
        {QStringLiteral("root"), QStringLiteral("Folder whose files are served below /update/."), QStringLiteral("folder")},
        {QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8443)."), QStringLiteral("port"), QStringLiteral("8443")},
        {QStringLiteral("certificate-out"), QStringLiteral("Writes the server's certificate (PEM) here."), QStringLiteral("file")},
        {QStringLiteral("listing"), QStringLiteral("Serves this file as the listing page."), QStringLiteral("file")},
        {QStringLiteral("no-last-modified"), QStringLiteral("Sends no Last-Modified header.")},
        {QStringLiteral("last-modified"), QStringLiteral("Sends this fixed time (ISO 8601) as Last-Modified."), QStringLiteral("time")},
        {QStringLiteral("etag"), QStringLiteral("Sends this ETag value, exactly as given."), QStringLiteral("value")},
        {QStringLiteral("no-content-length"), QStringLiteral("Sends files without Content-Length.")},
        {QStringLiteral("status"), QStringLiteral("Answers a name below /update/ with a status."), QStringLiteral("name=code")},
        {QStringLiteral("html"), QStringLiteral("Answers a name with an HTML page and status 200."), QStringLiteral("name")},
        {QStringLiteral("truncate"), QStringLiteral("Closes the connection after so many bytes of a file."), QStringLiteral("name=bytes")},
        {QStringLiteral("stall"), QStringLiteral("Sends only so many bytes of the answer to a name (headers included), "
                                                 "then nothing more, keeping the connection open."), QStringLiteral("name=bytes")},
    });
    // Ends the program by itself for --help and for unknown options, so the code below sees only
    // options declared above.
    parser.process(application);

    if (!parser.isSet(QStringLiteral("root")))
        return usageError(QStringLiteral("--root is required"));
    UpdateServer server(parser.value(QStringLiteral("root")));

    if (parser.isSet(QStringLiteral("listing"))) {
        // Read once at the start: later edits to the file do not show until the server is
        // restarted.
        QFile listing(parser.value(QStringLiteral("listing")));
        if (!listing.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read ") + listing.fileName());
        server.setListing(listing.readAll());
    }
    if (parser.isSet(QStringLiteral("no-last-modified")))
        server.setLastModified(UpdateServer::LastModified::Off);
    // Handled after no-last-modified, so with both switches given the fixed time is the last
    // setting made.
    if (parser.isSet(QStringLiteral("last-modified"))) {
        // A time without an offset is read as local time; one ending in Z is UTC.
        const QDateTime time = QDateTime::fromString(parser.value(QStringLiteral("last-modified")), Qt::ISODate);
        if (!time.isValid())
            return usageError(QStringLiteral("--last-modified needs an ISO 8601 time"));
        server.setLastModified(UpdateServer::LastModified::Fixed, time);
    }
    // No quotes are added, so those that belong to the ETag have to be part of the argument.
    // Characters outside Latin-1 do not survive the conversion.
    if (parser.isSet(QStringLiteral("etag")))
        server.setETag(parser.value(QStringLiteral("etag")).toLatin1());
    if (parser.isSet(QStringLiteral("no-content-length")))
        server.setContentLength(false);
    // The option may be repeated, once per name. toInt gives 0 for text that is no number, so the
    // range check also refuses x.zip=abc.
    for (const QString& pair : parser.values(QStringLiteral("status"))) {
        QString name, code;
        if (!splitPair(pair, name, code) || code.toInt() < 100 || code.toInt() > 599)
            return usageError(QStringLiteral("--status needs name=code"));
        server.setStatus(name, code.toInt());
    }
    // The whole value is the name here; it is not split at an equals sign.
    for (const QString& name : parser.values(QStringLiteral("html")))
        server.setBody(name, "<!DOCTYPE html><html><body><h1>Wartungsarbeiten</h1></body></html>");
    if (!forEachByteCount(parser, QStringLiteral("truncate"), [&](const QString& name, qint64 bytes) { server.setTruncateAfter(name, bytes); }))
        return usageError(QStringLiteral("--truncate needs name=bytes"));
    if (!forEachByteCount(parser, QStringLiteral("stall"), [&](const QString& name, qint64 bytes) { server.setStallAfter(name, bytes); }))
        return usageError(QStringLiteral("--stall needs name=bytes"));

    bool portOk = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    // The range is checked before the cast, which would otherwise turn 70000 into 4464. Port 0
    // passes the check and is handed to listen.
    if (!portOk || port > 65535 || !server.listen(static_cast<quint16>(port)))
        return usageError(QStringLiteral("cannot listen on port ") + parser.value(QStringLiteral("port")));
    // Written only once the port is taken, so a failed start leaves an existing certificate file
    // as it was.
    if (parser.isSet(QStringLiteral("certificate-out"))) {
        QFile out(parser.value(QStringLiteral("certificate-out")));
        if (!out.open(QIODevice::WriteOnly) || out.write(server.certificate().toPem()) < 0)
            return usageError(QStringLiteral("cannot write ") + out.fileName());
    }
    std::printf("Serving %s at %s\n", qPrintable(parser.value(QStringLiteral("root"))),
                qPrintable(server.baseUrl().toString()));
    // Output to a pipe or file is buffered and exec keeps running, so without the flush a waiting
    // script would not see the address.
    std::fflush(stdout);
    return application.exec();
}
