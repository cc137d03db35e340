/*
 * Sends a document through the envioXML function of an external library, loaded for the call and
 * released afterwards. CaminhoBibliotecaSafeTrace chooses the file; a missing file, a failed load
 * or a missing function each raises an Exception.
 */
#include "integrations/core/BibliotecaSafeTrace.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(BibliotecaSafeTrace)
};

using EnvioXml = const char *(*)(const char *, const char *, const char *, const char *);

// Unloads the library whatever happens after it was loaded.
struct Carregada
{
    QLibrary &biblioteca;
    ~Carregada() { biblioteca.unload(); }
};

} // namespace

QString CaminhoBibliotecaSafeTrace()
{
    const std::optional<QString> configurado = Settings::Value(kConfiguracaoBibliotecaSafeTrace);
    // A missing or blank setting falls back to the library beside the executable.
    if (!configurado || configurado->trimmed().isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libDLLSafeTrace.so"));
    const QString caminho = configurado->trimmed();
    // A relative path would depend on the process's current directory, so it is refused.
    if (QDir::isRelativePath(caminho))
        throw Exception(Textos::tr("A configuração %1 deve ser um caminho absoluto: %2")
                            .arg(kConfiguracaoBibliotecaSafeTrace, caminho));
    return caminho;
}

QString ChamarEnvioXML(const QByteArray &url, const QByteArray &documento, const QByteArray &usuario,
                       const QByteArray &senha)
{
    const QString caminho = CaminhoBibliotecaSafeTrace();
    if (!QFileInfo(caminho).isFile())
        throw Exception(Textos::tr("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique."));
    QLibrary biblioteca(caminho);
    if (!biblioteca.load())
        throw Exception(biblioteca.errorString());
    // Created only after a successful load, so each later exit, the throw below included, releases
    // it.
    Carregada carregada{biblioteca};
    const auto envioXML = reinterpret_cast<EnvioXml>(biblioteca.resolve("envioXML"));
    if (!envioXML)
        throw Exception(Textos::tr("Falha na comunicação com o WebService Safe Trace ")
                        + Textos::tr("(a biblioteca %1 não exporta envioXML).").arg(caminho));
    const char *resposta = envioXML(url.constData(), documento.constData(), usuario.constData(), senha.constData());
    // The reply is copied and converted before carregada unloads the library, so the result does
    // not point into it. A null reply becomes an empty text.
    return resposta ? FromWindows1252(QByteArray(resposta)) : QString();
}
