/*
 * Writes and reads bank 104's 400-column files. For a remittance, the header is built from the
 * first title, one detail follows per title and the shared trailer closes the list, so the batch
 * needs at least one title. For a return, the first line is checked for width and handed back,
 * then LerRetorno400 works through the lines with two lambdas that know this bank's columns. Both
 * directions report a wrong bank or width by throwing, and the column positions in detalhe and
 * lerDetalhe have to agree with each other.
 */
#include "cobranca/core/cobCaixaCnab400.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobCaixaCnab240.h"
#include "cobranca/core/cobLeiaute.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {

// The case of the letters matters: Qt takes MM as the month and mm as minutes. 5 March 2024
// becomes 050324.
const QString ddmmyy = QStringLiteral("ddMMyy");

QString cabecalho(const TCobranca &c)
{
    // The whole file is headed by the first title's beneficiary and account; the header takes
    // nothing from later titles. An empty batch has no element 0, and TCobranca::GerarRemessa
    // refuses one before getting here.
    const TCobCedente &cedente = c.Titulos[0].Cedente;
    const TCobContaBancaria &conta = cedente.ContaBancaria;
    TCobRegistroSaida r(400);
    // Columns count from 1 and each field starts where the last one ends: 12 plus 15 gives 27, 27
    // plus 4 gives 31. Changing a width therefore moves every start after it, and the last six
    // columns must still end at 400.
    r.Em(1, QStringLiteral("01REMESSA01"))
        .Esquerda(12, QStringLiteral("COBRANCA"), 15)
        .Zeros(27, conta.CodigoAgencia, 4, TCobCampo::Agencia)
        .Zeros(31, conta.NumeroConta, 11, TCobCampo::Conta)
        .Esquerda(42, conta.DigitoConta, 1)
        .Brancos(43, 4)
        .Esquerda(47, cedente.Nome, 30)
        .Zeros(77, conta.Banco.Codigo(), 3, TCobCampo::CodigoBanco)
        .Esquerda(80, QStringLiteral("C ECON FEDERAL"), 15)
        .Data(95, c.DataArquivo, ddmmyy, TCobCampo::DataArquivo)
        .Brancos(101, 289)
        .Zeros(390, c.NumeroArquivo, 5, TCobCampo::NumeroArquivo)
        .Em(395, QStringLiteral("000001"));
    return r.Texto();
}

// Occurrence, kind and acceptance are fixed; interest, discount, IOF and
// rebate go as zeros whatever the title says.
QString detalhe(const TCobTitulo &t, int sequencia)
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    TCobRegistroSaida r(400, &t);
    // The literal at 143 covers three fields: 00000 up to 147, kind 09 at 148 and acceptance N at
    // 150. The run at 161 is 58 zeros: 13 for interest, 6 for the discount date and 39 for three
    // 13-digit amounts, which brings the next field to 219. SeuNumero goes out twice, in 25
    // columns at 38 and in 10 at 111.
    r.Em(1, QStringLiteral("1"))
        .Em(2, CodigoInscricao400(t.Cedente.TipoInscricao))
        .Zeros(4, t.Cedente.NumeroCPFCGC, 14, TCobCampo::InscricaoCedente)
        .Zeros(18, conta.CodigoAgencia, 4, TCobCampo::Agencia)
        .Zeros(22, conta.NumeroConta, 11, TCobCampo::Conta)
        .Esquerda(33, conta.DigitoConta, 1)
        .Em(34, QStringLiteral("  00"))
        .Esquerda(38, t.SeuNumero, 25)
        .Zeros(63, t.NossoNumero, 10, TCobCampo::NossoNumero)
        .Zeros(73, t.DigitoNossoNumero(), 1, TCobCampo::DigitoNossoNumero)
        .Brancos(74, 3)
        .Esquerda(77, CobTextoInstrucoes(t.Instrucoes), 30)
        .Zeros(107, t.Carteira, 2, TCobCampo::Carteira)
        .Em(109, QStringLiteral("01"))
        .Esquerda(111, t.SeuNumero, 10)
        .Data(121, t.DataVencimento, ddmmyy, TCobCampo::DataVencimento)
        .Centavos(127, t.ValorDocumento, 13, TCobCampo::ValorDocumento)
        .Zeros(140, conta.Banco.Codigo(), 3, TCobCampo::CodigoBanco)
        .Em(143, QStringLiteral("0000009N"))
        .Data(151, t.DataDocumento, ddmmyy, TCobCampo::DataDocumento)
        .Brancos(157, 4)
        .Em(161, QString(13 + 6 + 39, u'0'))
        .Em(219, CodigoInscricao400(t.Sacado.TipoInscricao))
        .Zeros(221, t.Sacado.NumeroCPFCGC, 14, TCobCampo::InscricaoSacado)
        .Esquerda(235, t.Sacado.Nome, 40);
    // The name ends at 274 and the zeros resume at 352, so columns 275 to 351 are left to this
    // shared helper.
    EnderecoSacado400(r, t.Sacado);
    r.Em(352, QString(6 + 10, u'0'))
        .Brancos(368, 22)
        .Em(390, QStringLiteral("00001"))
        .Zeros(395, sequencia, 6, TCobCampo::Sequencia);
    return r.Texto();
}

// Table D1.
TTipoOcorrencia ocorrenciaRetorno(int codigo)
{
    // Several codes share one result, so the mapping can't be reversed: 21 and 22 both give
    // toRetornoLiquidado. A code not listed falls to toRetornoOutrasOcorrencias instead of
    // failing.
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

} // namespace

bool CobRemessaCaixa400(TCobranca &cobranca, QStringList &remessa)
{
    remessa.clear();
    remessa << cabecalho(cobranca);
    TCobTitulo trabalho;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TCobTitulo &t = cobranca.Titulos.Ler(i, trabalho);
        // Checked for each title, the first included, because the header carries only one bank
        // code. The throw leaves the earlier lines in remessa, but GerarRemessa writes the file
        // only after a normal return.
        if (CobCodigoBanco(t.Cedente.ContaBancaria.Banco.Codigo()) != CobCodigoCaixa())
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(CobCodigoCaixa(), CobNomeCaixa()));
        // The header is record 1, so the title at index 0 is record 2; three titles take 2, 3 and
        // 4.
        remessa << detalhe(t, i + 2);
    }
    remessa << TrailerRemessa400(cobranca.Titulos.Count());
    return true;
}

bool CobRetornoCaixa400(TCobranca &cobranca, const QStringList &retorno)
{
    TCobLinhasLista linhas(retorno);
    return CobRetornoCaixa400(cobranca, linhas);
}

bool CobRetornoCaixa400(TCobranca &cobranca, TCobFonteLinhas &retorno)
{
    cobranca.Titulos.Clear();
    QString primeira = PrimeiraLinhaRetorno(retorno);
    // The width has to be known before any column is read. LayoutArquivo is set to laOutro before
    // the throw, so a caller that catches it doesn't see the layout of an earlier read.
    if (primeira.size() != 400) {
        cobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    const auto lerCabecalho = [&](const TCobRegistroEntrada &r, TCobTitulo &t) {
        LerCabecalhoRetorno400(r, t, cobranca, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"),
                               CobCodigoCaixa(), CobNomeCaixa(), 390);
    };
    const auto lerDetalhe = [](const TCobRegistroEntrada &r, TCobTitulo &t) {
        TCobContaBancaria &conta = t.Cedente.ContaBancaria;
        t.Cedente.TipoInscricao = LerInscricao400(r.Campo(2, 3));
        // The beneficiary's fields repeat on every detail: the titles share one text of each.
        Atribuir(t.Cedente.NumeroCPFCGC, r.Campo(4, 17));
        Atribuir(conta.CodigoAgencia, r.Campo(18, 21));
        Atribuir(conta.NumeroConta, r.Campo(22, 32));
        Atribuir(conta.DigitoConta, r.Campo(33, 33));
        Atribuir(t.SeuNumero, r.Campo(38, 62));
        Atribuir(t.NossoNumero, r.Campo(63, 72));
        t.TipoOcorrencia = ocorrenciaRetorno(r.Inteiro(80, 82));
        Atribuir(t.MotivoRejeicaoComando, r.Campo(80, 82));
        Atribuir(t.Carteira, r.Campo(107, 108));
        LerValoresRetorno400(r, t);
        // LerValoresRetorno400 is shared between banks, but the credit date's column is not: it
        // starts at 294 here and at 296 in the reader of cobCnab400Comum.cpp.
        t.DataCredito = r.DataCurta(294);
    };
    // The width check already took the first line from the source, which only moves forward. This
    // wrapper puts it back in front, so LerRetorno400 still meets the header first. primeira has
    // been moved from and must not be used below.
    TCobLinhasDevolvida linhas(std::move(primeira), retorno);
    return LerRetorno400(cobranca, linhas, lerCabecalho, lerDetalhe);
}
