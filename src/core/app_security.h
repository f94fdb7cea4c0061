#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <optional>

namespace lorvane {

// Key derivation for the PIN lock. The PIN itself is never stored or logged: only a random salt
// and the key PBKDF2-HMAC-SHA256 derives from the PIN and that salt.
class AppSecurity {
public:
    static constexpr int iterations = 210000;
    static constexpr int keyLength = 32;
    static constexpr int saltLength = 16;

    // The derived key of the PIN's UTF-8 bytes; blocks for the whole derivation (~0.1-0.3 s).
    static QByteArray deriveKey(const QString& pin, const QByteArray& salt);
    // The same on a worker thread, so the window stays responsive while it runs.
    static QFuture<QByteArray> derive(const QString& pin, const QByteArray& salt);

    // saltLength bytes from OpenSSL's secure generator; throws StateError when it fails.
    static QByteArray randomSalt();
    // Any number of bytes from the same generator (keys).
    static QByteArray randomBytes(int count);

    // URL-safe Base64 with "=" fill, the form pin_salt and pin_hash are stored in.
    static QString encode(const QByteArray& bytes);
    // The bytes of a stored value; none unless it is exactly what encode would have written.
    static std::optional<QByteArray> decode(const QString& text);

    // Compares two keys in constant time (for keys of the same length).
    static bool sameKey(const QByteArray& first, const QByteArray& second);
};

} // namespace lorvane
