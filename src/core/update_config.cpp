/*
 * Gathers the updater's settings from the compiled-in values and the running program, and checks
 * that updates can be offered with them.
 */
#include "core/update_config.h"

#include "core/platform.h"
#include "core/update_signature.h"

#include <QCoreApplication>

namespace lorvane {

UpdaterConfig UpdaterConfig::fromBuild()
{
    UpdaterConfig config;
    // StrictMode rejects stray spaces instead of repairing them, so the text is trimmed first.
    config.baseUrl = QUrl(QString::fromUtf8(buildUpdateBaseUrl).trimmed(), QUrl::StrictMode);
    config.publicKey = decodePublicKey(QString::fromLatin1(buildUpdatePublicKey));
    config.programFolder = platform::programFolder();
    // Needs an existing QCoreApplication, so fromBuild() has to be called after that is created.
    config.executablePath = QCoreApplication::applicationFilePath();
    config.quit = [] { QCoreApplication::exit(0); };
    return config;
}

QSslConfiguration UpdaterConfig::sslConfiguration() const
{
    return ssl ? *ssl : QSslConfiguration::defaultConfiguration();
}

bool UpdaterConfig::isComplete() const
{
    return baseUrl.isValid() && baseUrl.scheme() == QStringLiteral("https") && !baseUrl.host().isEmpty()
        && publicKey.size() == ed25519PublicKeySize;
}

} // namespace lorvane
