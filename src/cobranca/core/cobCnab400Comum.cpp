/*
 * Writes and reads one 400-column layout for more than one bank, with the bank's code and name
 * arriving as arguments. The remittance side builds a header from the first title, a detail for
 * each title and the shared trailer, and throws at a title of another bank. The return side hands
 * its line source straight to LerRetorno400, with one lambda for the header and one for the
 * details. The code tables translate between the program's enums and the file's codes, and the
 * ones for document kinds must be kept in step in both directions.
 */
#include "cobranca/core/cobCnab400Comum.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobLeiaute.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {

// Table R1: the remittance commands these banks accept.
const TCodigoOcorrencia ocorrenciasRemessa[] = {
    {toRemessaRegistrar, u"01"}, {toRemessaBaixar, u"02"}, {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"}, {toRemessaAlterarVencimento, u"06"}, {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"}, {toRemessaCancelarInstrucaoProtesto, u"18"}, {toRemessaDispensarJuros, u"47"},
};

// Table R2.
QString codigoEspecie(TEspecieDocumento especie)
{
    // Three pairs share a code, so a round trip loses the difference: edDuplicataServicoIndicacao
    // goes out as 08 and especieRetorno reads 08 as edDuplicataServico. A kind without a case goes
    // out as 99, which comes back as edOutros.
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

// Table T1.
TTipoOcorrencia ocorrenciaRetorno(int codigo)
{
    // These numbers are not interchangeable with the table in cobCaixaCnab400.cpp: code 2 is a
    // confirmed registration here and a write-off there. The long group gathers the fee codes into
    // one result; 34 and 45, and 35 and 46, stay apart as protest and protest-stay expenses.
    // Unlisted codes, such as 31 or 47, give toRetornoOutrasOcorrencias.
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16: case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34: case 45: return toRetornoDespesasProtesto;
    case 35: case 46: return toRetornoDespesasSustacaoProtesto;
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40: case 41:
    case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Table T2.
TEspecieDocumento especieRetorno(QStringView codigo)
{
    // The views point at string literals, which live as long as the program, so the table can be
    // static.
    static const std::pair<QStringView, TEspecieDocumento> especies[] = {
        {u"01", edDuplicataMercantil}, {u"02", edNotaPromissoria}, {u"03", edNotaSeguro}, {u"04", edMensalidadeEscolar},
        {u"05", edRecibo}, {u"06", edContrato}, {u"07", edCosseguros}, {u"08", edDuplicataServico},
        {u"09", edLetraCambio}, {u"13", edNotaDebito},
    };
    // The match is on the exact text, both digits included: 01 is found, while a 1 with a blank
    // beside it ends as edOutros.
    for (const auto &[texto, especie] : especies)
        if (texto == codigo)
            return especie;
    return edOutros;
}

QString cabecalho(const TCobranca &cobranca, const QString &nome)
{
    // Needs a batch with at least one title. The bank code in the header also comes from this
    // title and not from an argument; the check in CobRemessaCnab400Comum then compares it with
    // the expected code.
    const TCobTitulo &primeiro = cobranca.Titulos[0];
    const TCobContaBancaria &conta = primeiro.Cedente.ContaBancaria;
    TCobRegistroSaida r(400);
    // The account takes five digits at 33 after a literal 00, with its digit at 38. In the details
    // the same group starts at 22, which puts the account at 24 and the digit at 29.
    r.Em(1, QStringLiteral("01REMESSA01"))
        .Esquerda(12, QStringLiteral("COBRANCA"), 15)
        .Zeros(27, conta.CodigoAgencia, 4, TCobCampo::Agencia)
        .Em(31, QStringLiteral("00"))
        .Zeros(33, conta.NumeroConta, 5, TCobCampo::Conta)
        .Esquerda(38, conta.DigitoConta, 1)
        .Brancos(39, 8)
        .Esquerda(47, primeiro.Cedente.Nome, 30)
        .Zeros(77, conta.Banco.Codigo(), 3, TCobCampo::CodigoBanco)
        .Esquerda(80, nome, 15)
        .Data(95, cobranca.DataArquivo, QStringLiteral("ddMMyy"), TCobCampo::DataArquivo)
        .Brancos(101, 294)
        .Em(395, QStringLiteral("000001"));
    return r.Texto();
}

QString detalhe(const TCobTitulo &t, int sequencia)
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString ddmmyy = QStringLiteral("ddMMyy");
    TCobRegistroSaida r(400, &t);
    // Each start is the previous start plus its width: the 13 zeros at 71 end at 83, so the
    // three-digit Carteira begins at 84. Only adSim gives A at 150; every other acceptance value
    // goes out as N. Unlike the Caixa detail, the command at 109 follows the title's occurrence,
    // and interest, discount, IOF and rebate carry the title's own amounts.
    r.Em(1, QStringLiteral("1"))
        .Em(2, CodigoInscricao400(t.Cedente.TipoInscricao))
        .Zeros(4, t.Cedente.NumeroCPFCGC, 14, TCobCampo::InscricaoCedente)
        .Zeros(18, conta.CodigoAgencia, 4, TCobCampo::Agencia)
        .Em(22, QStringLiteral("00"))
        .Zeros(24, conta.NumeroConta, 5, TCobCampo::Conta)
        .Esquerda(29, conta.DigitoConta, 1)
        .Brancos(30, 8)
        .Esquerda(38, t.SeuNumero, 25)
        .Zeros(63, t.NossoNumero, 8, TCobCampo::NossoNumero)
        .Em(71, QString(13, u'0'))
        .Zeros(84, t.Carteira, 3, TCobCampo::Carteira)
        .Brancos(87, 21)
        .Em(108, QStringLiteral("I"))
        .Em(109, CodigoOcorrenciaRemessa(ocorrenciasRemessa, t))
        .Esquerda(111, t.NumeroDocumento, 10)
        .Data(121, t.DataVencimento, ddmmyy, TCobCampo::DataVencimento)
        .Centavos(127, t.ValorDocumento, 13, TCobCampo::ValorDocumento)
        .Zeros(140, conta.Banco.Codigo(), 3, TCobCampo::CodigoBanco)
        .Em(143, QStringLiteral("00000"))
        .Em(148, codigoEspecie(t.EspecieDocumento))
        .Em(150, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .Data(151, t.DataDocumento, ddmmyy, TCobCampo::DataDocumento)
        .Brancos(157, 4)
        .Centavos(161, t.ValorMoraJuros, 13, TCobCampo::ValorMoraJuros);
    // A title without a discount date gets six zeros at 174, so the null date never reaches Data.
    // The discount amount at 180 is written in both cases.
    if (t.DataDesconto.isNull())
        r.Em(174, QStringLiteral("000000"));
    else
        r.Data(174, t.DataDesconto, ddmmyy, TCobCampo::DataDesconto);
    r.Centavos(180, t.ValorDesconto, 13, TCobCampo::ValorDesconto)
        .Centavos(193, t.ValorIOF, 13, TCobCampo::ValorIOF)
        .Centavos(206, t.ValorAbatimento, 13, TCobCampo::ValorAbatimento)
        .Em(219, CodigoInscricao400(t.Sacado.TipoInscricao))
        .Zeros(221, t.Sacado.NumeroCPFCGC, 14, TCobCampo::InscricaoSacado)
        .Esquerda(235, t.Sacado.Nome, 30)
        .Brancos(265, 10);
    // The name's 30 columns and the 10 blanks end at 274, the same column as Caixa's 40-column
    // name. That lets both layouts use this helper for 275 to 351.
    EnderecoSacado400(r, t.Sacado);
    r.Brancos(352, 43).Zeros(395, sequencia, 6, TCobCampo::Sequencia);
    return r.Texto();
}

} // namespace

bool CobRemessaCnab400Comum(TCobranca &cobranca, QStringList &remessa, const QString &codigo, const QString &nome)
{
    remessa.clear();
    remessa << cabecalho(cobranca, nome);
    TCobTitulo trabalho;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TCobTitulo &t = cobranca.Titulos.Ler(i, trabalho);
        // Runs after the header was built, and starts with the title that supplied it, so a header
        // for the wrong bank is stopped at index 0. An exception leaves remessa partly filled; its
        // lines are of use only after a normal return.
        if (CobCodigoBanco(t.Cedente.ContaBancaria.Banco.Codigo()) != codigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
        // The header holds number 1, so index 0 becomes record 2 and index 9 record 11.
        remessa << detalhe(t, i + 2);
    }
    remessa << TrailerRemessa400(cobranca.Titulos.Count());
    return true;
}

bool CobRetornoCnab400Comum(TCobranca &cobranca, TCobFonteLinhas &retorno, const QString &codigo, const QString &nome)
{
    // Captures by reference, which holds because LerRetorno400 is called before this function
    // returns. The last argument is this layout's own: 109 here, 390 for Caixa.
    const auto lerCabecalho = [&](const TCobRegistroEntrada &r, TCobTitulo &t) {
        LerCabecalhoRetorno400(r, t, cobranca, QStringLiteral(" não é um arquivo de retorno de cobrança"), codigo, nome, 109);
    };
    const auto lerDetalhe = [](const TCobRegistroEntrada &r, TCobTitulo &t) {
        TCobContaBancaria &conta = t.Cedente.ContaBancaria;
        t.Cedente.TipoInscricao = LerInscricao400(r.Campo(2, 3));
        // The beneficiary's fields repeat on every detail: the titles share one text of each.
        Atribuir(t.Cedente.NumeroCPFCGC, r.Campo(4, 17));
        Atribuir(conta.CodigoAgencia, r.Campo(18, 21));
        Atribuir(conta.NumeroConta, r.Campo(24, 28));
        // In this layout the account number doubles as the beneficiary's code, so columns 24 to 28
        // fill both fields and the digit at 29 fills both digits.
        Atribuir(t.Cedente.CodigoCedente, r.Campo(24, 28));
        Atribuir(conta.DigitoConta, r.Campo(29, 29));
        Atribuir(t.Cedente.DigitoCodigoCedente, r.Campo(29, 29));
        Atribuir(t.SeuNumero, r.Campo(38, 62));
        Atribuir(t.NossoNumero, r.Campo(63, 70));
        // Return columns don't all mirror detalhe: Carteira is read from 83 to 85 but written from
        // 84 to 86, and the document kind is read at 174 but written at 148. Don't derive one side
        // from the other.
        Atribuir(t.Carteira, r.Campo(83, 85));
        t.TipoOcorrencia = ocorrenciaRetorno(r.Inteiro(109, 110));
        t.EspecieDocumento = especieRetorno(r.Campo(174, 175));
        LerValoresRetorno400(r, t);
        t.DataCredito = r.DataCurta(296);
        // No payer registration type is taken from the record here, so the field gets a definite
        // value instead of whatever the title held.
        t.Sacado.TipoInscricao = tiOutro;
    };
    return cob::LerRetorno400(cobranca, retorno, lerCabecalho, lerDetalhe);
}
