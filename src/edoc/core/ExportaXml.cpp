#include "edoc/core/ExportaXml.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QSaveFile>

QString NomeArquivoSeguro(const QString &nome)
{
    const QString limpo = NomeArquivoValido(nome).trimmed();
    if (limpo.isEmpty() || limpo == QLatin1String(".") || limpo == QLatin1String(".."))
        throw Exception(QStringLiteral("Nome de arquivo inválido: ") + nome);
    return limpo;
}

QString GravaArquivoXml(const QString &pasta, const QString &nome, const QByteArray &conteudo)
{
    if (pasta.isEmpty() || !QDir(pasta).exists())
        throw Exception(QStringLiteral("Pasta inexistente: ") + pasta);
    const QString caminho = QDir(pasta).filePath(NomeArquivoSeguro(nome));
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    return caminho;
}

QString GravaArquivoXml(const QString &pasta, const QString &nome, const QString &conteudo)
{
    return GravaArquivoXml(pasta, nome, conteudo.toUtf8());
}
