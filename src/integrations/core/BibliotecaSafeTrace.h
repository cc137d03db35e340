#pragma once
// The traceability service's sender library, outside this program: a
// shared library exporting
//   extern "C" const char *envioXML(const char *url, const char *documento,
//                                   const char *usuario, const char *senha)
// whose texts, in and out, are Windows-1252 and whose reply stays the
// library's. The reply alone tells the outcome: one holding "FALHA" in any
// letter case is a refusal, any other (the empty one too) an acceptance.
//
// The library's place is the deployment setting "BibliotecaSafeTrace", an
// absolute path; without it, "libDLLSafeTrace.so" in the host program's
// folder. It is loaded for one call and unloaded after it.
#include <QByteArray>
#include <QString>

inline const QString kConfiguracaoBibliotecaSafeTrace = QStringLiteral("BibliotecaSafeTrace");

// The library's path; a relative path in the setting raises.
QString CaminhoBibliotecaSafeTrace();

// One call of the library with the four texts already in Windows-1252; the
// reply is copied before the library is unloaded. Raises "DLLSafeTrace não
// localizada na raiz da aplicação! Por favor verifique." when the file is
// missing, the loader's text when it cannot be loaded, and "Falha na
// comunicação com o WebService Safe Trace " + a text naming the library when
// the export is missing.
QString ChamarEnvioXML(const QByteArray &url, const QByteArray &documento, const QByteArray &usuario,
                       const QByteArray &senha);
