#pragma once

#include "core/update_check.h"
#include "core/update_config.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QSaveFile;

namespace lorvane {

class AppDatabase;
class HttpsExchange;

// One report from the download to the progress dialog.
struct UpdateDownloadProgress {
    // German status line.
    QString message;
    // Bytes received so far (the file's length once the download is complete).
    qint64 receivedBytes = 0;
    // The expected size; absent when unknown or unchanged (the dialog keeps the total it
    // shows, and shows an indeterminate bar while it has none).
    std::optional<qint64> totalBytes;
};

// What the downloaded archive says about the database, for the confirmation dialog.
struct UpdateInstallInfo {
    // user_version of the open database (0 when it reports none).
    int currentSchemaVersion = 0;
    // "databaseSchemaVersion" of the new build's manifest; absent when it cannot be read.
    std::optional<int> updateSchemaVersion;

    // The new build will extend the database: the dialog offers the desktop copy.
    bool schemaGrows() const { return updateSchemaVersion && *updateSchemaVersion > currentSchemaVersion; }
};

// Downloading, verifying and installing one update found by a check, in three steps with
// the user's decision in between:
//
//   1. start(): streams the archive to portable_data/updates/download.zip, reporting
//      progress(); makes sure it is a ZIP archive; fetches "<archive URL>.sig" and verifies
//      the archive's Ed25519 signature against the build's public key; reads the archive's
//      manifest, which must name the offered version, newer than the installed one, and
//      the schema version. Then readyToInstall(info).
//   2. The confirmation dialog shows info and the user decides:
//        confirm(desktopCopy) goes on (desktopCopy: the check box "Datenbankkopie auf dem
//        Desktop erstellen"; it only takes effect when info.schemaGrows());
//        decline() stops here and emits cancelled(); download.zip stays.
//   3. After confirm(): the optional desktop copy of the database, the content token, a
//      copy of the installer in the download folder started with its seven arguments, the
//      last progress() report, and the quit hook ends the journal with exit code 0.
//
// Any failure emits failed(error) once and ends the installation; nothing has been handed
// over and the journal keeps running. The dialog shows "Update fehlgeschlagen: " + error.
// A build without a public key fails at start() with the signature message and downloads
// nothing. Destroying the object cancels whatever is under way.
class UpdateInstallation : public QObject {
    Q_OBJECT

public:
    enum class Stage { Idle, Downloading, AwaitingConfirmation, HandingOver, HandedOver, Cancelled, Failed };

    UpdateInstallation(UpdaterConfig config, AppDatabase& store, UpdateCheck check, QObject* parent = nullptr);
    ~UpdateInstallation() override;

    void start();
    void confirm(bool desktopCopy);
    void decline();

    Stage stage() const { return m_stage; }
    const UpdateCheck& check() const { return m_check; }
    // Known from readyToInstall() on.
    const std::optional<UpdateInstallInfo>& installInfo() const { return m_info; }

    // portable_data/updates/download.zip of this program.
    QString downloadPath() const;

signals:
    void progress(const lorvane::UpdateDownloadProgress& report);
    void readyToInstall(const lorvane::UpdateInstallInfo& info);
    void cancelled();
    void failed(const QString& error);

private:
    QString dataFolder() const;
    QString downloadFolder() const;
    void report(const QString& message, qint64 received, std::optional<qint64> total);
    void onArchiveData(HttpsExchange& download);
    void onArchiveFinished(HttpsExchange& download);
    void fetchSignature();
    void verify(const QByteArray& signature);
    void handOver(const QString& token);
    void fail(const QString& error);

    UpdaterConfig m_config;
    AppDatabase& m_store;
    UpdateCheck m_check;
    Stage m_stage = Stage::Idle;
    std::unique_ptr<QSaveFile> m_file;
    QString m_writeError;
    bool m_bodyStarted = false;
    qint64 m_received = 0;
    std::optional<qint64> m_total;
    std::optional<UpdateInstallInfo> m_info;
};

} // namespace lorvane
