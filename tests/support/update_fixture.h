#pragma once

#include "core/update_check.h"
#include "core/update_config.h"
#include "update_server/update_server.h"

#include <QDateTime>
#include <QFuture>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace lorvane::test {

// The surroundings of an update: a program folder (its path holds a space), an HTTPS update
// directory served in-process, and an Ed25519 key pair made for this test.
class UpdateFixture {
public:
    UpdateFixture();
    ~UpdateFixture();

    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const;
    QString updatesFolder() const;
    QString executablePath() const;
    QString serverRoot() const { return m_serverRoot.path(); }
    tools::UpdateServer& server() { return *m_server; }
    QUrl archiveUrl(const QString& name) const;
    QByteArray publicKey() const { return m_publicKey; }
    QString privateKeyPath() const;

    // Settings for an updater that talks to this fixture's server; the quit hook counts.
    UpdaterConfig config();
    int quitCount() const { return *m_quits; }

    // The installed build's manifest (nothing: no manifest at all).
    void writeInstalledManifest(const std::optional<QString>& appVersion);
    void writeStateFile(const QByteArray& bytes);
    // The executable's modification time (whole seconds).
    void setExecutableTime(const QDateTime& time);
    QDateTime executableTime() const;

    // Writes a ZIP archive with these entries into the update directory.
    void publishZip(const QString& name, const QList<std::pair<QString, QByteArray>>& entries);
    // An archive that holds a small program with a manifest naming this schema version and the
    // version in the archive's name (1.0.0 for a name without one).
    void publishProgram(const QString& name, const std::optional<int>& schemaVersion, qint64 paddingBytes = 0);
    // Signs a published file with the fixture's key (or another key file).
    void sign(const QString& name, const QString& keyPath = {});
    QByteArray publishedBytes(const QString& name) const;

    // Places the stand-in installer in the program folder under the installer's name.
    void installStandInInstaller();
    // Arguments the stand-in received when started from this copy (empty until then).
    QStringList standInArguments(const QString& copyPath) const;
    // The installer copies in portable_data/updates.
    QStringList installerCopies() const;

private:
    QTemporaryDir m_root;
    QTemporaryDir m_serverRoot;
    QString m_programFolder;
    std::unique_ptr<tools::UpdateServer> m_server;
    QByteArray m_publicKey;
    std::shared_ptr<int> m_quits = std::make_shared<int>(0);
};

// The bytes the installer writes as update_state.json.
QByteArray installerStateFile(const QString& lastInstalledAt, const QString& token);

// Waits for a future of the update feature (event loop running), at most a minute.
template <typename T>
T waitForResult(QFuture<T> future);

// A port on 127.0.0.1 on which nothing listens.
quint16 closedPort();

} // namespace lorvane::test

#include <QTest>

template <typename T>
T lorvane::test::waitForResult(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60'000))
        qFatal("The update check did not finish");
    return future.result();
}
