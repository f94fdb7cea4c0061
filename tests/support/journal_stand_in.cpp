// The journal in the end-to-end update test: a program without windows that does what the
// journal's update dialogs do. It checks the update directory with AppUpdater; when a newer
// build is offered it downloads it with UpdateInstallation, confirms, and hands over to the
// installer, whose quit hook ends it with exit code 0 as it ends the journal. When nothing is
// offered it just ends. Either way it writes what happened, as JSON, to
// "<LORVANE_STAND_IN_REPORTS>/run-<pid>.json" (or to standard output) as the last thing
// before it ends.
//
// It starts from the journal's own settings (UpdaterConfig::fromBuild(): the compiled-in base
// URL and key, its own folder as the program folder, the quit hook). The environment, which
// the installer hands on to the program it restarts, may replace what a test needs:
//   LORVANE_STAND_IN_BASE_URL      the update directory
//   LORVANE_STAND_IN_PUBLIC_KEY    Base64 of the Ed25519 public key
//   LORVANE_STAND_IN_CERTIFICATE   PEM file with the certificates the server's certificate
//                                  must chain to (instead of the system's)
//   LORVANE_STAND_IN_REPORTS       folder for the reports
//   LORVANE_STAND_IN_SHUTDOWN_MS   how long closing takes after the hand-over (the journal
//                                  closes its windows and its database), so that a test sees
//                                  whether the installer waits for the end
//
// Exit codes: 0 handed over or nothing to install, 1 the update failed, 2 no complete update
// settings, 3 gave up after a minute.
#include "core/app_updater.h"
#include "core/platform.h"
#include "core/update_signature.h"
#include "core/update_state.h"
#include "data/app_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSslCertificate>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace lorvane;

namespace {

constexpr int handedOverOrCurrent = 0;
constexpr int updateFailed = 1;
constexpr int incompleteSettings = 2;
constexpr int gaveUp = 3;

// Everything the test looks at afterwards.
struct Report {
    QJsonObject check;
    QJsonArray progressMessages;
    int downloadReports = 0;
    qint64 downloadedBytes = -1;
    qint64 totalBytes = -1;
    bool progressMonotonic = true;
    QString failure;
    QString stage = QStringLiteral("checking");

    void addProgress(const UpdateDownloadProgress& progress)
    {
        if (progressMessages.isEmpty() || progressMessages.last().toString() != progress.message)
            progressMessages.append(progress.message);
        if (progress.message != QStringLiteral("Update wird heruntergeladen …"))
            return;
        progressMonotonic = progressMonotonic && progress.receivedBytes >= downloadedBytes;
        ++downloadReports;
        downloadedBytes = progress.receivedBytes;
        if (progress.totalBytes)
            totalBytes = *progress.totalBytes;
    }

    QJsonObject toJson(const QString& programFolder, int exitCode) const
    {
        return QJsonObject{
            {QStringLiteral("pid"), QCoreApplication::applicationPid()},
            {QStringLiteral("programFolder"), programFolder},
            {QStringLiteral("check"), check},
            {QStringLiteral("progressMessages"), progressMessages},
            {QStringLiteral("downloadReports"), downloadReports},
            {QStringLiteral("downloadedBytes"), downloadedBytes},
            {QStringLiteral("totalBytes"), totalBytes},
            {QStringLiteral("progressMonotonic"), progressMonotonic},
            {QStringLiteral("failure"), failure},
            {QStringLiteral("stage"), stage},
            {QStringLiteral("exitCode"), exitCode},
            // What the program folder says at the very end: still the old build while the
            // installer waits for this process.
            {QStringLiteral("versionAtEnd"), installedVersion(programFolder).value_or(QString())},
        };
    }
};

bool writeReport(const QString& folder, const QJsonObject& report)
{
    const QByteArray json = QJsonDocument(report).toJson();
    if (folder.isEmpty())
        return std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout) == static_cast<size_t>(json.size());
    QSaveFile file(QDir(folder).filePath(QStringLiteral("run-%1.json").arg(QCoreApplication::applicationPid())));
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit();
}

std::optional<UpdaterConfig> configFromEnvironment()
{
    UpdaterConfig config = UpdaterConfig::fromBuild();
    if (qEnvironmentVariableIsSet("LORVANE_STAND_IN_BASE_URL"))
        config.baseUrl = QUrl(qEnvironmentVariable("LORVANE_STAND_IN_BASE_URL"), QUrl::StrictMode);
    if (qEnvironmentVariableIsSet("LORVANE_STAND_IN_PUBLIC_KEY"))
        config.publicKey = decodePublicKey(qEnvironmentVariable("LORVANE_STAND_IN_PUBLIC_KEY"));
    if (const QString path = qEnvironmentVariable("LORVANE_STAND_IN_CERTIFICATE"); !path.isEmpty()) {
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
        if (certificates.isEmpty())
            return std::nullopt;
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(certificates);
        config.ssl = ssl;
    }
    if (!config.isComplete())
        return std::nullopt;
    return config;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString reports = qEnvironmentVariable("LORVANE_STAND_IN_REPORTS");
    const std::optional<UpdaterConfig> config = configFromEnvironment();
    if (!config) {
        std::fprintf(stderr, "journal_stand_in: no complete update settings (base URL, public key, certificate)\n");
        return incompleteSettings;
    }

    Report report;
    int exitCode = gaveUp;
    {
        AppDatabase store(config->programFolder);
        const AppUpdater updater(store, *config);
        // Owns the installation, which uses the store: both end before the report is written.
        QObject session;
        QTimer::singleShot(std::chrono::minutes(1), &application, [] { QCoreApplication::exit(gaveUp); });

        updater.check().then(&application, [&](const UpdateCheck& check) {
            report.check = QJsonObject{
                {QStringLiteral("available"), check.available},
                {QStringLiteral("message"), check.message},
                {QStringLiteral("version"), check.version.value_or(QString())},
            };
            if (!check.available) {
                report.stage = QStringLiteral("current");
                QCoreApplication::exit(handedOverOrCurrent);
                return;
            }
            report.stage = QStringLiteral("downloading");
            UpdateInstallation* installation = updater.downloadAndInstall(check, &session);
            QObject::connect(installation, &UpdateInstallation::progress, &application,
                             [&](const UpdateDownloadProgress& progress) { report.addProgress(progress); });
            QObject::connect(installation, &UpdateInstallation::readyToInstall, installation, [installation] {
                installation->confirm(false);
            });
            QObject::connect(installation, &UpdateInstallation::failed, &application, [&](const QString& error) {
                report.stage = QStringLiteral("failed");
                report.failure = error;
                QCoreApplication::exit(updateFailed);
            });
            installation->start();
        });
        exitCode = application.exec();

        if (auto* installation = session.findChild<UpdateInstallation*>();
            installation && installation->stage() == UpdateInstallation::Stage::HandedOver) {
            report.stage = QStringLiteral("handedOver");
            const int shutdownMs = qEnvironmentVariableIntValue("LORVANE_STAND_IN_SHUTDOWN_MS");
            std::this_thread::sleep_for(std::chrono::milliseconds(shutdownMs));
        }
    }
    if (!writeReport(reports, report.toJson(config->programFolder, exitCode)))
        return updateFailed;
    return exitCode;
}
