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

namespace {

// The return file's lines, the first few read ahead: the checks of the
// count and of the layout come before the bank reads a record.
class LinhasAntevistas : public TCobFonteLinhas
{
public:
    LinhasAntevistas(const QString &nomeArquivo, bool windows1252) : m_arquivo(nomeArquivo, windows1252)
    {
        QString linha;
        while (m_antevistas.size() < 5 && m_arquivo.Proxima(linha))
            m_antevistas << linha;
    }

    // The lines read ahead: all of them when fewer than five.
    const QStringList &Antevistas() const { return m_antevistas; }

    bool Proxima(QString &linha) override
    {
        if (m_entregues < m_antevistas.size()) {
            linha = m_antevistas[m_entregues++];
            return true;
        }
        return m_arquivo.Proxima(linha);
    }

private:
    TCobLinhasArquivo m_arquivo;
    QStringList m_antevistas;
    qsizetype m_entregues = 0;
};

} // namespace

bool TCobranca::LerRetorno()
{
    Titulos.Clear();
    if (!QFileInfo(NomeArquivo).isFile())
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    // Read as Windows-1252 from the start when a later line shows it is
    // (also after a failure: the earlier lines read as UTF-8 may have failed
    // a length that the whole file's decoding keeps).
    try {
        return lerRetorno(false);
    } catch (const TCobRelerWindows1252 &) {
    } catch (const Exception &) {
        if (!CobRetornoEmWindows1252(NomeArquivo))
            throw;
    }
    Titulos.Clear();
    return lerRetorno(true);
}

bool TCobranca::lerRetorno(bool windows1252)
{
    LinhasAntevistas retorno(NomeArquivo, windows1252);
    const QStringList &inicio = retorno.Antevistas();
    exigirRegistros(NomeArquivo, int(inicio.size()));

    const QString &primeira = inicio.first();
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira.at(142) != u'2')
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
        exigirSegmentos240(NomeArquivo, int(inicio.size()));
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
                        [&](const TCobBancoClasse &banco) { return banco.LerRetornoLinhas(*this, retorno); });
}

QString CobTextoInstrucoes(const QStringList &instrucoes)
{
    QString texto;
    for (const QString &linha : instrucoes)
        texto += linha + u"\r\n";
    return texto;
}
