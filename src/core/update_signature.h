#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Ed25519 signatures of update archives. The signature sits beside the archive on the
// server as "<archive URL>.sig": the 64-byte signature of the archive's bytes as standard
// Base64 text, optionally followed by a line break.
namespace lorvane {

inline constexpr qsizetype ed25519PublicKeySize = 32;
inline constexpr qsizetype ed25519SignatureSize = 64;

// The raw signature from the text of a .sig file; nothing unless it is exactly 64 bytes of
// standard Base64.
std::optional<QByteArray> decodeSignatureFile(const QByteArray& text);

// The raw public key from its Base64 text; empty unless it decodes to exactly 32 bytes.
QByteArray decodePublicKey(const QString& base64);

// True when signature is a valid Ed25519 signature of message under the raw public key.
bool verifyEd25519(QByteArrayView message, QByteArrayView signature, QByteArrayView publicKey);

// verifyEd25519 over the bytes of a file (mapped, not read into memory).
bool verifyFileSignature(const QString& path, QByteArrayView signature, QByteArrayView publicKey);

} // namespace lorvane
