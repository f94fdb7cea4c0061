/*
 * Decodes Base64 keys and signatures to raw bytes of fixed length and checks Ed25519 signatures
 * through OpenSSL. Failures are reported by value: nothing, an empty key or false. A key that
 * failed to decode can still be passed on, since verifyEd25519 refuses wrong lengths.
 */
#include "core/update_signature.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace lorvane {

namespace {

std::optional<QByteArray> strictBase64(QByteArrayView text, qsizetype expectedSize)
{
    // Without the abort option Qt skips illegal characters, and damaged text could still decode to
    // something.
    const auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedSize)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

std::optional<QByteArray> decodeSignatureFile(const QByteArray& text)
{
    // Strips one line break at most, "\n" before "\r" so that CR LF goes completely. Further white
    // space stays and makes the strict decoding fail.
    QByteArrayView body(text);
    if (body.endsWith('\n'))
        body.chop(1);
    if (body.endsWith('\r'))
        body.chop(1);
    return strictBase64(body, ed25519SignatureSize);
}

QByteArray decodePublicKey(const QString& base64)
{
    return strictBase64(base64.trimmed().toLatin1(), ed25519PublicKeySize).value_or(QByteArray());
}

bool verifyEd25519(QByteArrayView message, QByteArrayView signature, QByteArrayView publicKey)
{
    // OpenSSL receives bare pointers for both, so the lengths are settled first.
    if (signature.size() != ed25519SignatureSize || publicKey.size() != ed25519PublicKeySize)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.data()),
                                    static_cast<size_t>(publicKey.size())),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context)
        return false;
    // Ed25519 signs the message itself: no separate digest.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match. Errors can be negative, which would read as true if the result were
    // used as a bool.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.data()),
                            static_cast<size_t>(message.size()))
        == 1;
}

bool verifyFileSignature(const QString& path, QByteArrayView signature, QByteArrayView publicKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An empty file cannot be mapped, so it is checked as an empty message.
    if (file.size() == 0)
        return verifyEd25519(QByteArrayView(), signature, publicKey);
    const uchar* bytes = file.map(0, file.size());
    if (bytes == nullptr)
        return false;
    // The view points into the mapping, so verification must end before unmap.
    const bool valid = verifyEd25519(QByteArrayView(bytes, file.size()), signature, publicKey);
    file.unmap(const_cast<uchar*>(bytes));
    return valid;
}

} // namespace lorvane
