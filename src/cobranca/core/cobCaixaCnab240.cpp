/*
 * Writes and reads Caixa's 240-character CNAB240 collection files. Going out, a file header and a
 * batch header built from the first title are followed by a P and a Q record per title, then two
 * trailers whose counts come from the lines already in the list. Coming in, both headers are
 * checked and a three-line window walks the batch, where segments T and U fill one working title
 * that is then added to the collection. That title keeps the beneficiary from the file header, so
 * the headers must be read first. Bad input raises an exception.
 */
#include "cobranca/core/cobCaixaCnab240.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobLeiaute.h"
#include "cobranca/core/cobTexto.h"

#include <array>

using namespace cob;

namespace {

const QString ddmmyyyy = QStringLiteral("ddMMyyyy");

// Any type other than individual or company falls to "3" here but to "9" for the payer below; the
// two fallbacks are not interchangeable.
QString inscricaoCedente(TTipoInscricao tipo)
{
    return tipo == tiPessoaFisica ? QStringLiteral("1") : tipo == tiPessoaJuridica ? QStringLiteral("2") : QStringLiteral("3");
}

QString inscricaoSacado(TTipoInscricao tipo)
{
    return tipo == tiPessoaFisica ? QStringLiteral("1") : tipo == tiPessoaJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

// Reads back both writers' codes: "1" and "2" map to their types, while "3", "9", a blank or
// anything else becomes tiOutro.
TTipoInscricao lerInscricao(QStringView codigo)
{
    return codigo == u"1" ? tiPessoaFisica : codigo == u"2" ? tiPessoaJuridica : tiOutro;
}

// Agency, its digit, account, its digit and the agency-account digit: the
// same 20 positions in the headers and segment P.
void agenciaConta(TCobRegistroSaida &r, int posicao, const TCobContaBancaria &conta)
{
    // The widths 5 + 1 + 12 + 1 + 1 fill the 20 positions. The last digit is calculated here
    // rather than taken from the account: it covers the 17 zero-padded digits of agency and
    // account and leaves out their own check digits. The padding must match the printed fields, or
    // the digit would belong to another number.
    r.Zeros(posicao, conta.CodigoAgencia, 5, TCobCampo::Agencia)
        .Zeros(posicao + 5, conta.DigitoAgencia, 1, TCobCampo::DigitoAgencia)
        .Zeros(posicao + 6, conta.NumeroConta, 12, TCobCampo::Conta)
        .Zeros(posicao + 18, conta.DigitoConta, 1, TCobCampo::DigitoConta)
        .Em(posicao + 19, DigitoModulo11(Zeros(conta.CodigoAgencia, 5) + Zeros(conta.NumeroConta, 12), 9, false));
}

// Table C1.
const TCodigoOcorrencia ocorrenciasRemessa[] = {
    {toRemessaRegistrar, u"01"}, {toRemessaBaixar, u"02"}, {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"}, {toRemessaAlterarVencimento, u"06"}, {toRemessaConcederDesconto, u"07"},
    {toRemessaCancelarDesconto, u"08"}, {toRemessaProtestar, u"09"}, {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"31"}, {toRemessaAlterarNomeEnderecoSacado, u"31"},
};

// The P and Q records of a title both take their code from here, so the two cannot disagree about
// the instruction.
QString codigoOcorrencia(const TCobTitulo &t)
{
    return CodigoOcorrenciaRemessa(ocorrenciasRemessa, t);
}

// Table C2.
QString codigoEspecie(TEspecieDocumento especie)
{
    static const std::pair<TEspecieDocumento, const char16_t *> especies[] = {
        {edCheque, u"01"}, {edDuplicataMercantil, u"02"}, {edDuplicataMercantialIndicacao, u"03"},
        {edDuplicataServico, u"04"}, {edDuplicataServicoIndicacao, u"05"}, {edDuplicataRural, u"06"},
        {edLetraCambio, u"07"}, {edNotaCreditoComercial, u"08"}, {edNotaCreditoExportacao, u"09"},
        {edNotaCreditoIndustrial, u"10"}, {edNotaCreditoRural, u"11"}, {edNotaPromissoria, u"12"},
        {edNotaPromissoriaRural, u"13"}, {edTriplicataMercantil, u"14"}, {edTriplicataServico, u"15"},
        {edNotaSeguro, u"16"}, {edRecibo, u"17"}, {edFatura, u"18"}, {edNotaDebito, u"19"},
        {edApoliceSeguro, u"20"}, {edMensalidadeEscolar, u"21"}, {edParcelaConsorcio, u"22"},
    };
    // A linear search through the table; a kind that is not listed does not fail but is sent as
    // "99".
    for (const auto &[valor, codigo] : especies)
        if (valor == especie)
            return QString::fromUtf16(codigo);
    return QStringLiteral("99");
}

// Table C3.
QString codigoEmissao(const TCobTitulo &t)
{
    // There is no default branch: a value outside the four falls out of the switch and reaches the
    // exception, which names the title by both its numbers. A new enumerator therefore needs its
    // own case before it can be sent.
    switch (t.EmissaoBoleto) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    }
    throw Exception(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                        .arg(t.NossoNumero, t.SeuNumero));
}

// Code, date and value of interest or discount: the date only when set.
void encargo(TCobRegistroSaida &r, int posicao, Currency valor, const QDateTime &data, const QString &codigoSem,
             TCobCampo campoData, TCobCampo campoValor)
{
    // The group is 24 positions wide on either path: code 1, date 8, value 15. A zero or negative
    // value writes codigoSem and 23 zeros, so for interest, where codigoSem is "4", a date without
    // a value is dropped too.
    if (!valor.IsPositive()) {
        r.Em(posicao, codigoSem + QString(8 + 15, u'0'));
        return;
    }
    r.Em(posicao, QStringLiteral("1"));
    // A value with no date is still sent under code "1", with eight zeros in place of the date.
    if (data.isNull())
        r.Em(posicao + 1, QString(8, u'0'));
    else
        r.Data(posicao + 1, data, ddmmyyyy, campoData);
    r.Centavos(posicao + 9, valor, 15, campoValor);
}

// Strictly later: equal day counts give false.
bool posterior(const QDateTime &a, const QDateTime &b)
{
    return CobDiasDesdeOrigem(a) > CobDiasDesdeOrigem(b);
}

// Protest or write-off after the due date: the code and the days, which
// the bank reads in `largura` digits.
void prazo(TCobRegistroSaida &r, int posicao, const TCobTitulo &t, const QDateTime &data, const QString &codigoSem,
           int largura, TCobCampo campo)
{
    // A date on or before the due date means no instruction. Protest on the due date itself writes
    // "3" and "00", and a write-off then writes "2" and "000". Since this path is left behind, the
    // day count below starts at 1.
    if (!posterior(data, t.DataVencimento)) {
        r.Em(posicao, codigoSem + QString(largura, u'0'));
        return;
    }
    r.Em(posicao, QStringLiteral("1")).Zeros(posicao + 1, CobDiasEntre(t.DataVencimento, data), largura, campo);
}

// Applied to every title of a remittance, because the bank code in the records is a fixed 104 and
// a title of another bank would otherwise go out under it.
void exigirCaixa(const TCobTitulo &t)
{
    if (CobCodigoBanco(t.Cedente.ContaBancaria.Banco.Codigo()) != CobCodigoCaixa())
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, CobCodigoCaixa(), CobNomeCaixa()));
}

// Registration, beneficiary code, account and name: the same run in both
// headers, the registration number one digit wider in the batch header.
void identificacaoCedente(TCobRegistroSaida &r, const TCobCedente &cedente, int larguraInscricao)
{
    // Everything after the registration number shifts with its width. With 14 the code starts at
    // 33, the account at 53 and the name at 73, ending at 102; with 15 each moves one position on
    // and the name ends at 103. The callers continue at 103 and 104 accordingly, so a changed
    // width must be followed there.
    const int codigo = 19 + larguraInscricao;
    r.Em(18, inscricaoCedente(cedente.TipoInscricao))
        .Zeros(19, cedente.NumeroCPFCGC, larguraInscricao, TCobCampo::InscricaoCedente)
        .Zeros(codigo, cedente.CodigoCedente, 16, TCobCampo::CodigoCedente)
        .Brancos(codigo + 16, 4);
    agenciaConta(r, codigo + 20, cedente.ContaBancaria);
    r.Esquerda(codigo + 40, cedente.Nome, 30);
}

QString cabecalhoArquivo(const TCobranca &c)
{
    // The first title's beneficiary stands for the whole file, so the list must not be empty;
    // CobRemessaCaixa240 checks that before calling.
    const TCobCedente &cedente = c.Titulos[0].Cedente;
    TCobRegistroSaida r(240);
    r.Em(1, QStringLiteral("10400000")).Brancos(9, 9);
    identificacaoCedente(r, cedente, 14);
    r.Esquerda(103, QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30)
        .Brancos(133, 10)
        .Em(143, QStringLiteral("1"))
        .Data(144, c.DataArquivo, ddmmyyyy, TCobCampo::DataArquivo)
        .Em(152, CobDataArquivo(c.DataArquivo, QStringLiteral("hhmmss")))
        .Zeros(158, c.NumeroArquivo, 6, TCobCampo::NumeroArquivo)
        .Em(164, QStringLiteral("03000000"))
        .Brancos(172, 20)
        .Em(192, c.TipoMovimento == tmRemessaTeste ? Esquerda(QStringLiteral("REMESSA-TESTE"), 20) : Brancos(20))
        .Brancos(212, 29);
    return r.Texto();
}

QString cabecalhoLote(const TCobranca &c)
{
    // Takes the beneficiary from the same title as the file header, so both headers name the same
    // account. The file number has 8 positions here against 6 in the file header.
    const TCobCedente &cedente = c.Titulos[0].Cedente;
    TCobRegistroSaida r(240);
    r.Em(1, QStringLiteral("10400011R0100020")).Brancos(17, 1);
    identificacaoCedente(r, cedente, 15);
    r.Brancos(104, 80)
        .Zeros(184, c.NumeroArquivo, 8, TCobCampo::NumeroArquivo)
        .Data(192, c.DataArquivo, ddmmyyyy, TCobCampo::DataArquivo)
        .Brancos(200, 41);
    return r.Texto();
}

// k counts titles from 1. Each title takes two sequence numbers within the batch, an odd one for P
// and the next even one for Q: the third title gets 5 and 6.
QString segmentoP(const TCobTitulo &t, int k)
{
    TCobRegistroSaida r(240, &t);
    r.Em(1, QStringLiteral("10400013"))
        .Zeros(9, 2 * k - 1, 5, TCobCampo::Sequencia)
        .Em(14, QStringLiteral("P "))
        .Em(16, codigoOcorrencia(t));
    agenciaConta(r, 18, t.Cedente.ContaBancaria);
    r.Brancos(38, 9)
        .Zeros(47, t.NossoNumero, 11, TCobCampo::NossoNumero)
        .Em(58, QStringLiteral("111"))
        .Em(61, codigoEmissao(t))
        .Zeros(63, t.SeuNumero, 11, TCobCampo::SeuNumero)
        .Brancos(74, 4)
        .Data(78, t.DataVencimento, ddmmyyyy, TCobCampo::DataVencimento)
        .Centavos(86, t.ValorDocumento, 15, TCobCampo::ValorDocumento)
        .Em(101, QStringLiteral("00000 "))
        .Em(107, codigoEspecie(t.EspecieDocumento))
        .Em(109, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .Data(110, t.DataDocumento, ddmmyyyy, TCobCampo::DataDocumento);
    // The two 24-position groups cover 118 to 141 and 142 to 165, which is why the next field
    // starts at 166. Their "none" codes differ: "4" for interest, "0" for discount.
    encargo(r, 118, t.ValorMoraJuros, t.DataMoraJuros, QStringLiteral("4"), TCobCampo::DataMoraJuros,
            TCobCampo::ValorMoraJuros);
    encargo(r, 142, t.ValorDesconto, t.DataDesconto, QStringLiteral("0"), TCobCampo::DataDesconto,
            TCobCampo::ValorDesconto);
    r.Centavos(166, t.ValorIOF, 15, TCobCampo::ValorIOF)
        .Centavos(181, t.ValorAbatimento, 15, TCobCampo::ValorAbatimento)
        .Esquerda(196, t.SeuNumero, 25);
    // One code position plus the days: protest fills 221 to 223 and write-off 224 to 227. Changing
    // a width here moves the start of whatever follows.
    prazo(r, 221, t, t.DataProtesto, QStringLiteral("3"), 2, TCobCampo::PrazoProtesto);
    prazo(r, 224, t, t.DataBaixa, QStringLiteral("2"), 3, TCobCampo::PrazoBaixa);
    r.Em(228, QStringLiteral("09")).Brancos(230, 11);
    return r.Texto();
}

// Must be written straight after segment P with the same k, since its number 2k continues P's 2k -
// 1.
QString segmentoQ(const TCobTitulo &t, int k)
{
    const TCobPessoa &sacado = t.Sacado;
    TCobRegistroSaida r(240, &t);
    r.Em(1, QStringLiteral("10400013"))
        .Zeros(9, 2 * k, 5, TCobCampo::Sequencia)
        .Em(14, QStringLiteral("Q "))
        .Em(16, codigoOcorrencia(t))
        .Em(18, inscricaoSacado(sacado.TipoInscricao))
        .Zeros(19, sacado.NumeroCPFCGC, 15, TCobCampo::InscricaoSacado)
        .Esquerda(34, sacado.Nome, 40)
        .Esquerda(74, EnderecoLinha(sacado.Endereco), 40)
        .Esquerda(114, sacado.Endereco.Bairro, 15)
        .ZerosDireita(129, sacado.Endereco.CEP, 8, TCobCampo::CEPSacado)
        .Esquerda(137, sacado.Endereco.Cidade, 15)
        .Direita(152, sacado.Endereco.Estado, 2)
        .Em(154, QString(16, u'0'))
        .Brancos(170, 71);
    return r.Texto();
}

// linhas is the batch's own record count, with both batch header and this trailer included; the
// caller's list size happens to equal it.
QString trailerLote(int linhas)
{
    TCobRegistroSaida r(240);
    r.Em(1, QStringLiteral("10400015"))
        .Brancos(9, 9)
        .Zeros(18, linhas, 6, TCobCampo::QuantidadeRegistros)
        .Em(24, QString(6 + 17, u'0'))
        .Brancos(47, 23)
        .Em(70, QString(6 + 17, u'0'))
        .Brancos(93, 148);
    return r.Texto();
}

// linhas counts every line of the file, this trailer included.
QString trailerArquivo(int linhas)
{
    return TCobRegistroSaida(240)
        .Em(1, QStringLiteral("10499999"))
        .Brancos(9, 9)
        .Em(18, QStringLiteral("000001"))
        .Zeros(24, linhas, 6, TCobCampo::QuantidadeRegistros)
        .Brancos(30, 211)
        .Texto();
}

// Table C4.
TTipoOcorrencia ocorrenciaRetorno(int codigo)
{
    // Some codes share a result: 3 and 30 are both a refused registration, 6 and 17 both a
    // settlement. An unlisted code does not stop the reading; the title comes in as
    // toRetornoOutrasOcorrencias.
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: case 30: return toRetornoRegistroRecusado;
    case 6: case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

void lerCabecalhoArquivo(const TCobranca &c, const TCobRegistroEntrada &r, TCobTitulo &t)
{
    const QStringView linha = r.Linha();
    // mid counts from 0 while the record positions count from 1, so this is position 143, where
    // the remittance header writes "1" and a return carries "2". The checks come before any field
    // is read, so a rejected file leaves the working title untouched.
    if (linha.mid(142, 1) != u"2")
        throw Exception(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (linha.left(3) != CobCodigoCaixa())
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(CobCodigoCaixa(), CobNomeCaixa()));
    if (linha.mid(7, 1) != u"0")
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // The positions mirror those of the remittance's file header with its 14-digit registration
    // number. These fields are read once and the segment readers never write them, so they stay in
    // the working title for the entire batch.
    TCobCedente &cedente = t.Cedente;
    cedente.ContaBancaria.Banco.SetCodigo(r.Texto(1, 3));
    cedente.TipoInscricao = lerInscricao(r.Campo(18, 18));
    cedente.NumeroCPFCGC = r.Texto(19, 32);
    cedente.CodigoCedente = r.Texto(33, 48);
    cedente.ContaBancaria.CodigoAgencia = r.Texto(53, 57);
    cedente.ContaBancaria.DigitoAgencia = r.Texto(58, 58);
    cedente.ContaBancaria.NumeroConta = r.Texto(59, 70);
    cedente.ContaBancaria.DigitoConta = r.Texto(71, 71);
    cedente.Nome = r.Aparado(73, 102);
}

void lerCabecalhoLote(TCobranca &c, const TCobRegistroEntrada &r)
{
    // Positions 9 to 11: a return batch has "T01" where the remittance's batch header writes
    // "R01". The file number and date of the collection come from this record, not from the file
    // header.
    if (r.Linha().mid(8, 3) != u"T01")
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    c.NumeroArquivo = r.Inteiro(184, 191);
    c.DataArquivo = r.DataLonga(192);
}

void lerSegmentoT(const TCobRegistroEntrada &r, TCobTitulo &t)
{
    // What segment U brings belongs to this title alone: a T without its U
    // must not inherit the previous title's amounts.
    t.ValorMoraJuros = t.ValorDesconto = t.ValorAbatimento = t.ValorIOF = Currency();
    t.ValorOutrasDespesas = t.ValorOutrosCreditos = Currency();
    t.DataCredito = QDateTime();

    // An unknown occurrence code is accepted here and classified as other occurrences.
    t.TipoOcorrencia = ocorrenciaRetorno(r.Inteiro(16, 17));
    Atribuir(t.NossoNumero, r.Campo(47, 56));
    Atribuir(t.SeuNumero, r.Campo(59, 69));
    t.DataVencimento = r.DataLonga(74);
    t.ValorDocumento = r.Centavos(82, 96);
    t.Sacado.TipoInscricao = lerInscricao(r.Campo(133, 133));
    Atribuir(t.Sacado.NumeroCPFCGC, r.Campo(134, 148));
    t.Sacado.Nome = r.Aparado(149, 188);
    t.ValorDespesaCobranca = r.Centavos(199, 213);
    Atribuir(t.MotivoRejeicaoComando, r.Campo(214, 223));
}

void lerSegmentoU(const TCobRegistroEntrada &r, TCobTitulo &t)
{
    // These amounts and the credit date replace the blanks that segment T has just put in the same
    // title, so U has to be read after its T.
    t.ValorMoraJuros = r.Centavos(18, 32);
    t.ValorDesconto = r.Centavos(33, 47);
    t.ValorAbatimento = r.Centavos(48, 62);
    t.ValorIOF = r.Centavos(63, 77);
    t.ValorOutrasDespesas = r.Centavos(108, 122);
    t.ValorOutrosCreditos = r.Centavos(123, 137);
    t.DataCredito = r.DataLonga(146);
}

// The batch's records, from the third line on, each taken once the two
// lines after it are there: the batch and file trailers close the file.
class TSegmentos240
{
public:
    // Fills the window up to three lines and stops at the first failed read. The source must
    // already be past the two headers, as the numbering from 3 assumes.
    explicit TSegmentos240(TCobFonteLinhas &fonte) : m_fonte(fonte)
    {
        while (m_lidas < 3 && m_fonte.Proxima(m_linhas[size_t(m_lidas)]))
            ++m_lidas;
    }
    // With three lines held, the current one still has two after it and so is not a trailer. For
    // T, U and two trailers the window serves T, then U, and is then down to the two trailers and
    // ends.
    bool Tem() const { return m_lidas == 3; }
    const QString &Atual() const { return m_linhas[0]; }
    int Numero() const { return m_numero; }
    void Avancar()
    {
        // The two swaps move each line one place forward and leave the used one in the last slot,
        // which the next read overwrites. Swapping in the other order would put the wrong line in
        // front.
        m_linhas[0].swap(m_linhas[1]);
        m_linhas[1].swap(m_linhas[2]);
        ++m_numero;
        // Once the source runs out, the count falls by one at each step, so the stale string in
        // the last slot is never taken for a record. Call this only while Tem() is true.
        if (m_lidas == 3 && !m_fonte.Proxima(m_linhas[2]))
            --m_lidas;
        else if (m_lidas < 3)
            --m_lidas;
    }

private:
    TCobFonteLinhas &m_fonte;
    std::array<QString, 3> m_linhas;
    int m_lidas = 0;
    int m_numero = 3;
};

// The letter is position 14, index 13. The size is tested first so that a short line answers false
// instead of being indexed past its end.
bool segmento(const QString &linha, QChar tipo)
{
    return linha.size() >= 14 && linha[13] == tipo;
}

} // namespace

bool CobRemessaCaixa240(TCobranca &cobranca, QStringList &remessa)
{
    // Old contents are dropped before any check, so an empty collection raises with the list
    // already cleared.
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // The first title is checked ahead of the loop because the headers are built from it.
    exigirCaixa(cobranca.Titulos[0]);
    remessa << cabecalhoArquivo(cobranca) << cabecalhoLote(cobranca);
    TCobTitulo trabalho;
    for (int k = 1; k <= cobranca.Titulos.Count(); ++k) {
        // One working title serves every read, so both segments are written before the next title
        // is fetched.
        const TCobTitulo &t = cobranca.Titulos.Ler(k - 1, trabalho);
        exigirCaixa(t);
        remessa << segmentoP(t, k) << segmentoQ(t, k);
    }
    // The file header already in the list makes up for the trailer not yet added. With one title
    // the list holds 4 lines, and the batch also has 4: header, P, Q and trailer.
    remessa << trailerLote(int(remessa.size()));
    // Here the trailer being built is added explicitly: with one title, 5 lines plus 1 gives 6.
    // The batch trailer must already be in the list.
    remessa << trailerArquivo(int(remessa.size()) + 1);
    return true;
}

bool CobRetornoCaixa240(TCobranca &cobranca, const QStringList &retorno)
{
    // Wraps the list as a line source so that both overloads share one reader.
    TCobLinhasLista linhas(retorno);
    return CobRetornoCaixa240(cobranca, linhas);
}

bool CobRetornoCaixa240(TCobranca &cobranca, TCobFonteLinhas &retorno)
{
    TCobTitulo trabalho;
    // The collection is emptied before the file is checked, so a rejected file does not leave the
    // previous titles behind.
    cobranca.Titulos.Clear();
    QString linha = PrimeiraLinhaRetorno(retorno);
    // The layout is set to laOutro before raising, so a caller that catches the exception can
    // still see that the file was not CNAB240.
    if (linha.size() != 240) {
        cobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(linha.size()));
    }
    cobranca.LayoutArquivo = laCNAB240;
    lerCabecalhoArquivo(cobranca, TCobRegistroEntrada(linha, 1, 240), trabalho);
    // A file with nothing after its header is accepted: no titles are added, and the collection's
    // file number and date are not read.
    if (!retorno.Proxima(linha))
        return true;
    lerCabecalhoLote(cobranca, TCobRegistroEntrada(linha, 2, 240));

    TSegmentos240 segmentos(retorno);
    while (segmentos.Tem()) {
        // Every record of the batch first, whatever its segment: a shifted
        // segment letter would otherwise pass a detail over unread.
        const TCobRegistroEntrada registro(segmentos.Atual(), segmentos.Numero(), 240);
        bool leu = false;
        if (segmento(segmentos.Atual(), u'T')) {
            lerSegmentoT(registro, trabalho);
            segmentos.Avancar();
            leu = true;
        }
        // The window may have closed after the T was taken, so Tem() is asked again before looking
        // for its U. A T followed by something else is still added, with the amounts segment U
        // would bring left at zero.
        if (segmentos.Tem() && segmento(segmentos.Atual(), u'U')) {
            lerSegmentoU(TCobRegistroEntrada(segmentos.Atual(), segmentos.Numero(), 240), trabalho);
            segmentos.Avancar();
            leu = true;
        }
        // Every path through the loop advances at least once, which is what guarantees that it
        // ends. A T and its U advance twice but add a single title.
        if (leu)
            cobranca.Titulos.Add(trabalho);
        else
            segmentos.Avancar(); // neither T nor U: passed over
    }
    return true;
}
