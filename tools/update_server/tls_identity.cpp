/*
 * Builds a key and a self-signed certificate with OpenSSL and hands both to Qt. The certificate is
 * filled in field by field and signed, then written out with the key as PEM text, which Qt parses
 * into its own types. The key, the certificate and the PEM buffers sit in owning pointers, so an
 * exception from a failed check midway still frees them.
 */
#include "tls_identity.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace lorvane::tools {

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL failed: ") + what);
}

void addExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, value);
    const int added = X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so the extension is freed here on success and failure alike,
    // before check can throw.
    X509_EXTENSION_free(extension);
    check(added == 1, value);
}

QByteArray pemOf(int (*write)(BIO*, const void*), const void* object)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(bio != nullptr && write(bio.get(), object) == 1, "PEM output");
    char* data = nullptr;
    // data points into memory owned by bio; the QByteArray copies it before bio is freed on
    // return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

} // namespace

TlsIdentity makeSelfSignedIdentity()
{
    // RSA rather than P-256: Wine's certificate check rejects an ECDSA signature whose r or s
    // happens to be shorter than 32 bytes (about one certificate in a hundred).
    KeyPtr key(EVP_RSA_gen(2048));
    check(key != nullptr, "RSA key");

    CertificatePtr certificate(X509_new());
    check(certificate != nullptr, "X509_new");
    // Versions count from zero: 2 means X.509 v3, the version that permits extensions.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the serial positive and within 16 bytes once encoded: 0xff
    // becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(certificate.get()));
    BN_free(serialNumber);
    // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    check(X509_set_pubkey(certificate.get(), key.get()) == 1, "public key");
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    addExtension(certificate.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    // "hash" is computed from the public key, which therefore has to be set already.
    addExtension(certificate.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the fields set above. X509_sign returns the
    // signature's size, hence the test for > 0.
    check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");

    const QByteArray certificatePem = pemOf(
        [](BIO* bio, const void* object) { return PEM_write_bio_X509(bio, static_cast<X509*>(const_cast<void*>(object))); },
        certificate.get());
    const QByteArray keyPem = pemOf(
        [](BIO* bio, const void* object) {
            return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(const_cast<void*>(object)), nullptr, nullptr, 0,
                                            nullptr, nullptr);
        },
        key.get());

    TlsIdentity identity{QSslCertificate(certificatePem, QSsl::Pem), QSslKey(keyPem, QSsl::Rsa, QSsl::Pem)};
    // Qt reports PEM it cannot parse as a null object, not as an exception.
    check(!identity.certificate.isNull() && !identity.key.isNull(), "Qt import");
    return identity;
}

} // namespace lorvane::tools
