#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace lorvane {

// The base URL and the public key given to CMake (LORVANE_UPDATE_BASE_URL,
// LORVANE_UPDATE_PUBLIC_KEY), compiled into the program.
extern const char* const buildUpdateBaseUrl;
extern const char* const buildUpdatePublicKey;

// Everything the update feature needs to know about its surroundings. The program uses
// fromBuild(); tests fill in their own server, key, folders and quit hook.
struct UpdaterConfig {
    // The update directory's listing page: an https URL whose path ends in "/update/".
    QUrl baseUrl;
    // The raw 32-byte Ed25519 public key that update archives must be signed with.
    QByteArray publicKey;
    // The folder of the journal's executable (portable_data lives in it).
    QString programFolder;
    // The journal's executable, whose modification time tells when it was installed.
    QString executablePath;
    // TLS settings of every request; the peer's certificate is always verified. Unset: the
    // system's defaults, read when the first request is made - on Windows that reads the whole
    // root certificate store, which a journal that checks nothing should not wait for.
    std::optional<QSslConfiguration> ssl;
    std::chrono::milliseconds checkConnectTimeout{12'000};
    std::chrono::milliseconds downloadConnectTimeout{20'000};
    // Once connected, a request fails when the server sends nothing for this long (listing,
    // HEAD, downloads), and the listing when it takes longer than its time limit in all.
    std::chrono::milliseconds inactivityTimeout{30'000};
    std::chrono::milliseconds listingTimeLimit{60'000};
    // Ends the journal once the installer runs (QCoreApplication::exit(0) by default).
    std::function<void()> quit;

    // The compiled-in settings for the running executable.
    static UpdaterConfig fromBuild();

    // Updates are offered only with an https base URL and a valid public key: a build
    // without a key would have to install unverified archives.
    bool isComplete() const;
    QSslConfiguration sslConfiguration() const;
};

} // namespace lorvane
