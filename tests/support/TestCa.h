#pragma once
// The tests' own certificate authority, made once per process in memory:
// a CA certificate and, signed by it, a server certificate for 127.0.0.1
// and localhost (EC P-256, valid from an hour ago for a year). No trust
// store holds the CA; a client trusts the https fakes only with
// CaFilePath() configured (the setting "HttpCaFile").
#include <QString>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace TestCa {

// Owned by TestCa; alive until the process ends.
X509 *ServerCertificate();
EVP_PKEY *ServerKey();
// The CA certificate as a PEM file in a private temporary folder.
QString CaFilePath();

} // namespace TestCa
