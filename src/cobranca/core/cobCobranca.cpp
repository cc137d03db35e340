#include "cobranca/core/cobCobranca.h"
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobBancoClasse.h"

#include <QFileInfo>

namespace {

const QString semClasse = QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível");

// A return holds a header, its details and a trailer: a shorter file
// fails naming what it lacks, instead of answering False with no word.
void exigirRegistros(const QString &nome, int linhas)
{
    if (linhas == 0)
        throw Exception(QStringLiteral("O arquivo %1 está vazio: faltam o header, os registros de detalhe e o trailer").arg(nome));
    if (linhas == 1)
        throw Exception(QStringLiteral("O arquivo %1 tem uma linha só: faltam os registros de detalhe e o trailer").arg(nome));
    if (linhas == 2)
        throw Exception(QStringLiteral("O arquivo %1 tem só duas linhas: faltam os registros de detalhe entre o header e o trailer")
                            .arg(nome));
}

// CNAB 240 wraps its segments in a batch: file header, batch header, the
// segments, batch trailer and file trailer.
void exigirSegmentos240(const QString &nome, int linhas)
{
    if (linhas < 5)
        throw Exception(QStringLiteral("O arquivo %1 tem só %2 linhas: faltam os segmentos do lote entre os headers e os trailers"
                                       " do layout CNAB240")
                            .arg(nome)
                            .arg(linhas));
}

} // namespace

bool TCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;

    const QString codigo = CobCodigoBanco(Titulos[0].Cedente.ContaBancaria.Banco.Codigo());
    QStringList remessa;
    const bool gerou = CobDespachar(codigo, codigo, TCobOperacao::GerarRemessa,
                                    {semClasse, QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível")},
                                    [&](const TCobBancoClasse &banco) { return banco.GerarRemessa(*this, remessa); });
    if (gerou)
        CobGravarLinhas(NomeArquivo, remessa);
    return gerou;
}

bool TCobranca::LerRetorno()
{
    Titulos.Clear();
    if (!QFileInfo(NomeArquivo).isFile())
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const QStringList retorno = CobLerLinhas(NomeArquivo);
    exigirRegistros(NomeArquivo, int(retorno.size()));

    const QString &primeira = retorno.first();
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira.at(142) != u'2')
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
        exigirSegmentos240(NomeArquivo, int(retorno.size()));
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;

    // The bank's own answer counts: banks without file support read nothing.
    return CobDespachar(codigo, codigo, TCobOperacao::LerRetorno,
                        {semClasse, QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível")},
                        [&](const TCobBancoClasse &banco) { return banco.LerRetorno(*this, retorno); });
}

QString CobTextoInstrucoes(const QStringList &instrucoes)
{
    QString texto;
    for (const QString &linha : instrucoes)
        texto += linha + u"\r\n";
    return texto;
}
