#include "support/update_fixture.h"

#include "core/platform.h"
#include "core/update_listing.h"
#include "core/update_state.h"
#include "release_packer/release_packer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <list>
#include <nlohmann/json.hpp>
#include <zip.h>

namespace lorvane::test {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created on demand, so callers can write into the updates or data folder
    // before anything else has made it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray manifestJson(const QString& appVersion, const std::optional<int>& schemaVersion)
{
    // The ordered variant keeps the keys in insertion order, where plain json would sort them.
    // Without a schema version the key is left out altogether, not written as null.
    nlohmann::ordered_json manifest;
    manifest["appVersion"] = appVersion.toStdString();
    if (schemaVersion)
        manifest["databaseSchemaVersion"] = *schemaVersion;
    return QByteArray::fromStdString(manifest.dump(2));
}

} // namespace

UpdateFixture::UpdateFixture()
{
    m_programFolder = QDir(m_root.path()).filePath(QStringLiteral("Lorvane Portable"));
    QDir().mkpath(m_programFolder);
    // The content is never run; the file has to exist so that its modification time can be set and
    // read.
    writeFile(executablePath(), "journal");
    m_server = std::make_unique<tools::UpdateServer>(m_serverRoot.path());
    // The server must be listening before archiveUrl or config asks for its base URL.
    if (!m_server->listen())
        qFatal("The update server cannot listen");
    // Writes the private key to the given path and keeps the public half for config().
    m_publicKey = tools::generateSigningKey(privateKeyPath());
}

UpdateFixture::~UpdateFixture() = default;

QString UpdateFixture::dataFolder() const
{
    return QDir(m_programFolder).filePath(QStringLiteral("portable_data"));
}

QString UpdateFixture::updatesFolder() const
{
    return QDir(dataFolder()).filePath(QStringLiteral("updates"));
}

QString UpdateFixture::executablePath() const
{
    return QDir(m_programFolder).filePath(platform::journalExecutableName());
}

QString UpdateFixture::privateKeyPath() const
{
    // Outside the program folder and the update directory, like a real release key.
    return QDir(m_root.path()).filePath(QStringLiteral("release_key.pem"));
}

QUrl UpdateFixture::archiveUrl(const QString& name) const
{
    return m_server->baseUrl().resolved(QUrl(name));
}

UpdaterConfig UpdateFixture::config()
{
    UpdaterConfig config;
    config.baseUrl = m_server->baseUrl();
    config.publicKey = m_publicKey;
    config.programFolder = m_programFolder;
    config.executablePath = executablePath();
    config.ssl = m_server->clientConfiguration();
    // The hook holds the counter by shared pointer, so it may still be called after the fixture is
    // gone. Configurations from several calls count into the same number.
    config.quit = [quits = m_quits] { ++*quits; };
    return config;
}

void UpdateFixture::writeInstalledManifest(const std::optional<QString>& appVersion)
{
    const QString path = updateManifestPath(m_programFolder);
    // Without a version the manifest is removed, so a test can go from an installed build with a
    // manifest to one without.
    if (!appVersion) {
        QFile::remove(path);
        return;
    }
    writeFile(path, manifestJson(*appVersion, 13));
}

void UpdateFixture::writeStateFile(const QByteArray& bytes)
{
    writeFile(updateStatePath(m_programFolder), bytes);
}

void UpdateFixture::setExecutableTime(const QDateTime& time)
{
    // setFileTime needs an open file. ReadWrite does not truncate, so the content stays.
    QFile file(executablePath());
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        qFatal("Cannot set the executable's time");
}

QDateTime UpdateFixture::executableTime() const
{
    return QFileInfo(executablePath()).lastModified();
}

void UpdateFixture::publishZip(const QString& name, const QList<std::pair<QString, QByteArray>>& entries)
{
    const QString path = QDir(serverRoot()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // ZIP_EXCL makes zip_open fail on an existing file, so an archive published earlier under this
    // name has to go first.
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (archive == nullptr)
        qFatal("Cannot create %s", qPrintable(path));
    // libzip reads the bytes only in zip_close, and the final 0 in zip_source_buffer leaves their
    // ownership here. The copies must therefore live until the archive is closed; a list does not
    // move its elements as it grows.
    std::list<QByteArray> buffers;
    for (const auto& [entryName, bytes] : entries) {
        buffers.push_back(bytes);
        zip_source_t* source = zip_source_buffer(archive, buffers.back().constData(), buffers.back().size(), 0);
        if (source == nullptr || zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            qFatal("Cannot add %s", qPrintable(entryName));
    }
    // The archive is written to disk only here, so errors in reading the entries or writing the
    // file show up at this point.
    if (zip_close(archive) != 0)
        qFatal("Cannot write %s", qPrintable(path));
}

void UpdateFixture::publishProgram(const QString& name, const std::optional<int>& schemaVersion, qint64 paddingBytes)
{
    QList<std::pair<QString, QByteArray>> entries = {
        {platform::journalExecutableName(), QByteArrayLiteral("new journal")},
        {platform::updaterExecutableName(), QByteArrayLiteral("new installer")},
        {updateManifestEntryName(), manifestJson(versionTextOf(name).value_or(QStringLiteral("1.0.0")), schemaVersion)},
    };
    if (paddingBytes > 0) {
        // Random bytes do not compress: the archive grows by about this much.
        QList<quint32> words((paddingBytes + 3) / 4);
        // The fixed seed gives the same padding on each run.
        QRandomGenerator(20250301).fillRange(words.data(), words.size());
        // The word count was rounded up, so the surplus is cut here: 10 bytes need 3 words, or 12
        // bytes, of which the first 10 are taken.
        const QByteArray padding(reinterpret_cast<const char*>(words.constData()), paddingBytes);
        entries.append({QStringLiteral("data/padding.bin"), padding});
    }
    publishZip(name, entries);
}

// The file must already be published. A different key file lets a test produce a signature that
// does not match the public key in config().
void UpdateFixture::sign(const QString& name, const QString& keyPath)
{
    tools::signFile(QDir(serverRoot()).filePath(name), keyPath.isEmpty() ? privateKeyPath() : keyPath);
}

QByteArray UpdateFixture::publishedBytes(const QString& name) const
{
    return readFile(QDir(serverRoot()).filePath(name));
}

void UpdateFixture::installStandInInstaller()
{
    const QString target = QDir(m_programFolder).filePath(platform::updaterExecutableName());
    // QFile::copy refuses to overwrite, so an installer already in place is removed first.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(LORVANE_FAKE_INSTALLER), target))
        qFatal("Cannot place the stand-in installer");
}

QStringList UpdateFixture::standInArguments(const QString& copyPath) const
{
    const QByteArray text = readFile(copyPath + QStringLiteral(".args"));
    if (text.isEmpty())
        return {};
    QStringList arguments = QString::fromUtf8(text).split(QLatin1Char('\n'));
    // Each argument ends with a line feed, so "a\nb\n" splits into a, b and an empty piece, which
    // is dropped here.
    arguments.removeLast();
    return arguments;
}

QStringList UpdateFixture::installerCopies() const
{
    // The copies only: a started stand-in writes its arguments beside its copy, first under a
    // temporary name, at any moment of the test.
    const QRegularExpression copyName(
        QStringLiteral("^updater_\\d+%1$").arg(QRegularExpression::escape(platform::executableSuffix())));
    QStringList copies;
    for (const QString& name : QDir(updatesFolder()).entryList({QStringLiteral("updater_*")}, QDir::Files)) {
        // The wildcard also matches files beside a copy. Only digits may stand between "updater_"
        // and the platform's suffix: with ".exe", updater_12.exe passes and updater_12.exe.args
        // does not.
        if (copyName.match(name).hasMatch())
            copies.append(QDir(updatesFolder()).filePath(name));
    }
    return copies;
}

QByteArray installerStateFile(const QString& lastInstalledAt, const QString& token)
{
    // Put together by hand because dump(2) would end lines with a bare line feed. The values still
    // go through dump, which adds the quotes and escapes characters such as a backslash.
    return "{\r\n  \"lastInstalledAt\": " + QByteArray::fromStdString(nlohmann::json(lastInstalledAt.toStdString()).dump())
        + ",\r\n  \"lastInstalledToken\": " + QByteArray::fromStdString(nlohmann::json(token.toStdString()).dump())
        + "\r\n}";
}

quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port, whose number must be read before the socket is
    // closed.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace lorvane::test
