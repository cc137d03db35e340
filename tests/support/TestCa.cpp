/*
 * Builds a two-certificate chain with OpenSSL and hands out the server half, its key and the path
 * of the CA's PEM file. The accessors share one function-local static, so whichever is called
 * first does all the work: keys, self-signed CA, server certificate signed by it, then the file. A
 * failed check throws out of that first call, and the next call starts over.
 */
#include "support/TestCa.h"

#include <QFile>
#include <QTemporaryDir>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test CA: ") + what);
}

// A self-signed certificate is passed as its own issuer. X509_add_ext stores a copy, so the
// extension built here is freed either way.
void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A null issuer gives a self-signed CA; otherwise a server certificate signed with issuerKey. The
// public key must be set before the extensions, because "hash" derives the subject key identifier
// from it.
X509 *makeCertificate(EVP_PKEY *key, const char *commonName, long serial, X509 *issuer, EVP_PKEY *issuerKey)
{
    X509 *cert = X509_new();
    check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Kaldo tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509 *signer = issuer ? issuer : cert;
    addExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        // Copies the issuer's subject key identifier, so the CA must already carry one.
        addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers every field set above; the result is its
    // size, 0 on failure.
    check(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return cert;
}

struct Authority
{
    EVP_PKEY *caKey = nullptr;
    X509 *ca = nullptr;
    EVP_PKEY *serverKey = nullptr;
    X509 *server = nullptr;
    QTemporaryDir folder;
    QString caFile;

    Authority()
    {
        caKey = EVP_EC_gen("P-256");
        serverKey = EVP_EC_gen("P-256");
        check(caKey && serverKey, "keys");
        ca = makeCertificate(caKey, "Kaldo Test CA", 1, nullptr, nullptr);
        server = makeCertificate(serverKey, "127.0.0.1", 2, ca, caKey);

        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, ca);
        char *data = nullptr;
        // data points into the BIO's own buffer, so the BIO is freed only after the write.
        const long size = BIO_get_mem_data(bio, &data);
        caFile = folder.filePath(QStringLiteral("kaldo-test-ca.pem"));
        QFile file(caFile);
        check(file.open(QIODevice::WriteOnly) && file.write(data, size) == size, "CA file");
        BIO_free(bio);
    }
};

Authority &authority()
{
    static Authority a;
    return a;
}

} // namespace

namespace TestCa {

X509 *ServerCertificate()
{
    return authority().server;
}

EVP_PKEY *ServerKey()
{
    return authority().serverKey;
}

QString CaFilePath()
{
    return authority().caFile;
}

} // namespace TestCa
