/*
 * Turns a PIN into a key with PBKDF2 and looks after the bytes around it: random salts, their
 * stored text form and the comparison of two keys. The blocking and the worker-thread derivation
 * both pass the PIN's UTF-8 bytes to one helper, so the same PIN and salt give the same key on
 * either path. A failure inside OpenSSL becomes a StateError with a message for the user.
 */
#include "core/app_security.h"

#include "data/errors.h"

#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lorvane {

namespace {

// The fill is kept, so lengths are fixed: a 16-byte salt becomes 24 characters, a 32-byte key 44.
constexpr auto base64Options = QByteArray::Base64UrlEncoding | QByteArray::KeepTrailingEquals;

QByteArray deriveFromUtf8(QByteArray password, const QByteArray& salt)
{
    QByteArray key(AppSecurity::keyLength, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                                     AppSecurity::iterations, EVP_sha256(), AppSecurity::keyLength,
                                     reinterpret_cast<unsigned char*>(key.data()));
    // The PIN's bytes do not outlive the derivation.
    OPENSSL_cleanse(password.data(), static_cast<size_t>(password.size()));
    // OpenSSL reports success as 1. The key buffer starts uninitialized, so it must not be
    // returned after a failure.
    if (ok != 1)
        throw StateError(QStringLiteral("Die PIN konnte nicht verarbeitet werden."));
    return key;
}

} // namespace

QByteArray AppSecurity::deriveKey(const QString& pin, const QByteArray& salt)
{
    return deriveFromUtf8(pin.toUtf8(), salt);
}

QFuture<QByteArray> AppSecurity::derive(const QString& pin, const QByteArray& salt)
{
    // PIN bytes and salt are captured by value because the caller's strings may be gone when the
    // task runs. A StateError thrown here is kept in the future and rethrown to whoever asks for
    // the result.
    return QtConcurrent::run([password = pin.toUtf8(), salt]() {
        // The pool's thread outlives the task (possibly even OpenSSL's clean-up at exit), so
        // OpenSSL's state for this thread is released right away.
        const auto release = qScopeGuard([] { OPENSSL_thread_stop(); });
        return deriveFromUtf8(password, salt);
    });
}

QByteArray AppSecurity::randomSalt()
{
    return randomBytes(saltLength);
}

QByteArray AppSecurity::randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw StateError(QStringLiteral("Der Zufallsgenerator des Systems ist nicht verfügbar."));
    return bytes;
}

QString AppSecurity::encode(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(base64Options));
}

std::optional<QByteArray> AppSecurity::decode(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar character : text) {
        if (character.unicode() > 0x7f)
            return std::nullopt;
    }
    // Decoding alone is not strict enough, hence the comparison below: "QR==" decodes to the
    // single byte "A", but that byte encodes as "QQ==", so the text is refused.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                       QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    // Only the canonical text counts: no missing fill, no standard-alphabet characters, no blanks.
    if (encode(result.decoded) != text)
        return std::nullopt;
    return result.decoded;
}

bool AppSecurity::sameKey(const QByteArray& first, const QByteArray& second)
{
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must agree first.
    // Two empty keys do not count as equal.
    if (first.size() != second.size() || first.isEmpty())
        return false;
    return CRYPTO_memcmp(first.constData(), second.constData(), static_cast<size_t>(first.size())) == 0;
}

} // namespace lorvane
