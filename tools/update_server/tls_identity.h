#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace lorvane::tools {

// A throw-away TLS identity for a local server: a 2048-bit RSA key and a self-signed certificate
// for "localhost" and 127.0.0.1, valid for 30 days. Clients trust it by adding the
// certificate to their CA list.
struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

// Made fresh with OpenSSL on every call; throws std::runtime_error when OpenSSL fails.
TlsIdentity makeSelfSignedIdentity();

} // namespace lorvane::tools
