/*
 * Writes XML to a chosen folder and fetches XML from an address, raising an Exception with a
 * readable reason on failure. The text overload of GravaArquivoXml encodes to UTF-8 and passes on
 * to the byte overload, which checks folder and name before opening the file. TrechoResposta
 * shortens foreign text for messages.
 */
#include "edoc/core/ExportaXml.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

QString NomeArquivoSeguro(const QString &nome)
{
    // Trimmed before the comparison, so ".." with spaces around it is refused too.
    const QString limpo = NomeArquivoValido(nome).trimmed();
    if (limpo.isEmpty() || limpo == QLatin1String(".") || limpo == QLatin1String(".."))
        throw Exception(QCoreApplication::translate("ExportaXml", "Nome de arquivo inválido: ") + nome);
    return limpo;
}

QString GravaArquivoXml(const QString &pasta, const QString &nome, const QByteArray &conteudo)
{
    // The empty test is needed because QDir takes an empty path as the current directory, which
    // exists.
    if (pasta.isEmpty() || !QDir(pasta).exists())
        throw Exception(QStringLiteral("Pasta inexistente: ") + pasta);
    const QString caminho = QDir(pasta).filePath(NomeArquivoSeguro(nome));
    QSaveFile arquivo(caminho);
    // Commit runs last and only after a full write, so a short write leaves an existing file
    // untouched.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Exception(
            QCoreApplication::translate("ExportaXml",
                                        "Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    return caminho;
}

QString GravaArquivoXml(const QString &pasta, const QString &nome, const QString &conteudo)
{
    return GravaArquivoXml(pasta, nome, conteudo.toUtf8());
}

QString BaixarTextoXml(const QString &endereco, int timeoutMs)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    if (!HttpClient::IsHttpUrl(url))
        throw Exception(
            QCoreApplication::translate("ExportaXml", "endereço do XML recusado (%1)").arg(TrechoResposta(endereco)));
    HttpRequest pedido;
    pedido.url = url;
    pedido.timeoutMs = timeoutMs;
    HttpClient cliente;
    const HttpResponse resposta = cliente.send(pedido);
    // A transport failure is reported with its own text before the status is looked at.
    if (!resposta.error.isEmpty())
        throw Exception(resposta.error);
    if (!resposta.ok())
        throw Exception(QStringLiteral("HTTP %1").arg(resposta.status));
    return QString::fromUtf8(resposta.body);
}

QString TrechoResposta(const QString &texto)
{
    const QString t = texto.simplified();
    return t.size() > 120 ? t.left(120) + QStringLiteral("...") : t;
}
