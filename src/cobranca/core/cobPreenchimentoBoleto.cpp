/*
 * Fills the controls of a printed slip from one title, section by section. Executar drives it: it
 * checks the title's number, prepares the texts the sections share, then writes each section
 * through controls found by a base name plus the section's suffix. What differs between banks is
 * asked of small virtual methods, so a derived form changes an answer without touching the order.
 * The prepared members (nomeBanco, instrucoes, dataAtual, carteira and the like) stay empty until
 * Executar sets them, and the methods that read them rely on running after that.
 * PreencherFormularioBoleto picks the form and the filler for a title.
 */
#include "cobranca/core/cobPreenchimentoBoleto.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobPreencherBoleto.h"
#include "cobranca/core/cobTexto.h"

#include <QCoreApplication>

using namespace cob;

namespace {

// Eleven digit places, grouped 3-3-3-2; the CNPJ mask has fourteen (2-3-3-4-2) and the CEP mask
// eight (5-3).
const QString mascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString mascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString mascaraCEP = QStringLiteral("00000-000;0; ");

// A date of the title is set when it is not the suite's day 0.
bool definida(const QDateTime &data)
{
    return CobDiasDesdeOrigem(data) != 0;
}

QString reais(Currency valor)
{
    return u"R$ " + CobFormatarValor(valor);
}

// Zero and negative amounts give an empty text, so the box prints blank instead of "0,00".
QString valorPositivo(Currency valor)
{
    return valor.IsPositive() ? CobFormatarValor(valor) : QString();
}

// Where a section puts the beneficiary's name and caption: with the address
// line (name right of the caption) and without it (name under the caption).
struct TPosicaoNome
{
    // All four are Top positions, applied by posicionarCedente: the first pair when the address
    // line shows, the second when it does not.
    double nome, legenda, nomeSemEndereco, legendaSemEndereco;
};

// The default serves the payer's receipt. The delivery receipt does not come here, since its
// filling does not move the name.
TPosicaoNome posicaoNome(TSecaoBoleto secao)
{
    switch (secao) {
    case TSecaoBoleto::Ficha: return {59, 61, 68, 59};
    case TSecaoBoleto::Compensacao: return {63, 65, 72, 61};
    default: return {61, 63, 71, 61};
    }
}

} // namespace

// The initialisers follow the order of declaration in the class: conta must be bound before
// codigoBanco and correspondente, which are read from it. Title, form and account are held by
// reference and must outlive this object.
TPreenchimentoBoleto::TPreenchimentoBoleto(TCobTitulo &t, TBoleto &f)
    : titulo(t), form(f), conta(t.Cedente.ContaBancaria), codigoBanco(CobCodigoBanco(conta.Banco.Codigo())),
      correspondente(conta.BancoCorrespondente)
{
}

void TPreenchimentoBoleto::Executar()
{
    // Runs before anything is written, so a refused title leaves the form untouched.
    verificarNossoNumero();
    prepararTextos();
    instrucoes = LinhasInstrucao();
    // Must come before TituloRelatorio and the sections, which print the name. The instruction
    // lines are built earlier, so an override of LinhasInstrucao cannot count on nomeBanco.
    nomeBanco = conta.Banco.Nome();
    form.Relatorio.Name = TituloRelatorio();
    // Read once, so a filling that runs past midnight still prints one date in all its sections.
    dataAtual = CobFormatarData(CobAgora());

    // The two optional sections follow the title's flags: their bands are shown or hidden either
    // way, and a hidden one is not filled. The payer's receipt and the compensation slip have no
    // such switch.
    const bool entrega = titulo.ImprimeComprovanteEntrega == aSim;
    const bool ficha = titulo.ImprimeFichaRegistro == tSim;
    form.QRBandComprovanteEntrega().Visible = entrega;
    form.QRFichaRegistro().Visible = ficha;
    if (entrega)
        preencherComprovanteEntrega();
    preencherSecaoCompleta(TSecaoBoleto::Recibo);
    if (ficha)
        preencherSecaoCompleta(TSecaoBoleto::Ficha);
    preencherSecaoCompleta(TSecaoBoleto::Compensacao);
}

// Refuses a number that is empty, is not an integer or is worth zero: "000" parses well and is
// still refused. The value is parsed just for this test; the slip prints the text, with its
// leading zeros.
void TPreenchimentoBoleto::verificarNossoNumero() const
{
    const QString &nn = titulo.NossoNumero;
    const auto recusa = [&] {
        return Exception(QCoreApplication::translate("TCobTitulo", "Nosso Número em branco ou Inválido (%1)!").arg(nn));
    };
    if (nn.isEmpty())
        throw recusa();
    bool ok = false;
    // Letters and values above 9223372036854775807 both clear ok, so a number too long for 64 bits
    // is reported as a bad integer.
    const qlonglong valor = nn.toLongLong(&ok);
    if (!ok)
        CobFalhaInteiro(nn);
    if (valor == 0)
        throw recusa();
}

// Sets the defaults first, then lets the bank's class work on them. The agency text and the number
// come from virtual methods, so a derived form changes the starting values the bank receives. The
// document kind and the bank's-use box start blank.
void TPreenchimentoBoleto::prepararTextos()
{
    agenciaCodigoCedente = AgenciaCodigoCedenteInicial();
    nossoNumeroImpresso = NossoNumeroInicial();
    carteira = titulo.Carteira;
    especieDocumento.clear();
    usoBanco.clear();
    cip = conta.CIP;
    // A bank without the operation leaves the defaults, silently.
    const TCobFabricaBanco fabrica = CobLocalizarClasse(QString(u"TCobBanco" + codigoBanco));
    // For bank 001 the name looked up is "TCobBanco001"; an empty factory means there is no such
    // class to ask.
    if (!fabrica)
        return;
    const std::unique_ptr<TCobBancoClasse> banco = fabrica();
    // Finding the class is not enough: the operation is called just when the class publishes it.
    if (banco->Publica(CobNomeOperacao(TCobOperacao::FormatarBoleto)))
        banco->FormatarBoleto(titulo, agenciaCodigoCedente, nossoNumeroImpresso, carteira, especieDocumento, usoBanco);
}

// ---- prepared texts and instructions -------------------------------------------

QString TPreenchimentoBoleto::AgenciaCodigoCedenteInicial() const
{
    // Bank 399 prints the beneficiary's code alone; the others print agency and code, as in
    // "1234/56789".
    if (codigoBanco == u"399")
        return titulo.Cedente.CodigoCedente;
    return conta.CodigoAgencia + u'/' + titulo.Cedente.CodigoCedente;
}

QString TPreenchimentoBoleto::NossoNumeroInicial() const
{
    // With the account's flag at 1, number 123 with check digit 4 prints as "123-4"; otherwise the
    // digit is not asked for at all.
    if (conta.ImprimirDigitoBoleto == 1)
        return titulo.NossoNumero + u'-' + titulo.DigitoNossoNumero();
    return titulo.NossoNumero;
}

// Puts the standard lines before the title's own, except for bank 329, whose own lines lead. The
// assignment lines of correspondent 320 close the list in both cases.
QStringList TPreenchimentoBoleto::LinhasInstrucao() const
{
    QStringList linhas;
    const bool proprioPrimeiro = codigoBanco == u"329";
    if (proprioPrimeiro)
        linhas << titulo.Instrucoes;
    if (titulo.GeraObsevacaoPadraoVariaveis == 1)
        linhas << LinhasPadrao();
    if (!proprioPrimeiro)
        linhas << titulo.Instrucoes;
    if (correspondente == u"320")
        linhas << LinhasCessao320();
    return linhas;
}

// Each line appears just when its date or amount is set, in a fixed order: protest, rebate,
// discount, interest. A title with none of them gives an empty list.
QStringList TPreenchimentoBoleto::LinhasPadrao() const
{
    const TCobTitulo &t = titulo;
    QStringList linhas;
    if (definida(t.DataProtesto))
        linhas << u"Protestar em " + CobFormatarData(t.DataProtesto);
    // A rebate with no date of its own holds until the due date, so this line is printed with a
    // date in either case.
    if (!t.ValorAbatimento.IsZero())
        linhas << u"Conceder abatimento de " + reais(t.ValorAbatimento) + u" para pagamento até "
                + CobFormatarData(definida(t.DataAbatimento) ? t.DataAbatimento : t.DataVencimento);
    // Unlike the rebate, a discount without a date does not borrow the due date; the sentence just
    // ends after the amount.
    if (!t.ValorDesconto.IsZero()) {
        if (definida(t.DataDesconto))
            linhas << u"Conceder desconto de " + reais(t.ValorDesconto) + u" para pagamento até " + CobFormatarData(t.DataDesconto);
        else
            linhas << u"Conceder desconto de " + reais(t.ValorDesconto);
    }
    // The amount is per day of delay. The date, when set, says from which payment day it is
    // charged.
    if (!t.ValorMoraJuros.IsZero()) {
        if (definida(t.DataMoraJuros))
            linhas << u"Cobrar juros de " + reais(t.ValorMoraJuros) + u" por dia de atraso para pagamento a partir de "
                    + CobFormatarData(t.DataMoraJuros);
        else
            linhas << u"Cobrar juros de " + reais(t.ValorMoraJuros) + u" por dia de atraso";
    }
    return linhas;
}

// For derived forms that want the plain order: neither bank 329's inversion nor correspondent
// 320's lines are applied here.
QStringList TPreenchimentoBoleto::LinhasPadraoEProprias() const
{
    QStringList linhas;
    if (titulo.GeraObsevacaoPadraoVariaveis == 1)
        linhas << LinhasPadrao();
    return linhas << titulo.Instrucoes;
}

// Joins the parts as they are stored: the CEP gets no mask here, unlike the payer's, and an empty
// part still leaves its separators in the line.
QString TPreenchimentoBoleto::EnderecoCedente() const
{
    const TCobEndereco &e = titulo.Cedente.Endereco;
    return e.Rua + u", " + e.Numero + u" - " + e.CEP + u' ' + e.Bairro + u' ' + e.Cidade + u' ' + e.Estado;
}

QStringList TPreenchimentoBoleto::LinhasCessao320() const
{
    const TCobCedente &c = titulo.Cedente;
    return {u"Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial,
            c.RazaoSocial + u" CNPJ: " + c.NumeroCPFCGC, EnderecoCedente()};
}

// Reads nomeBanco, which Executar sets just before the call.
QString TPreenchimentoBoleto::TituloRelatorio() const
{
    return u" Cobrança - " + titulo.NumeroDocumento + u"  " + nomeBanco + u" - Sacado: " + titulo.Sacado.Nome;
}

// ---- bank header ----------------------------------------------------------------------

TPreenchimentoBoleto::TLogoSecao TPreenchimentoBoleto::LogoBanco() const
{
    // A bank with an entry shows a logo, and an empty image name in that entry means the form's
    // default one. A bank without an entry shows its name as text, at 10 points, or 8 for bank
    // 004.
    if (const TLogoBanco *logo = LogoDoBanco(codigoBanco))
        return {true, logo->imagem.toString(), logo->nome, logo->pontosNome};
    return {false, {}, TNomeSobLogo::Esvaziado, codigoBanco == u"004" ? 8.0 : 10.0};
}

// Fixed texts for the banks that do not print the account's own digit. For 237 the correspondent
// decides: 229 gives "237-2", 707 gives "237-4", and with any other it falls through to code plus
// digit.
QString TPreenchimentoBoleto::CodigoImpresso() const
{
    if (codigoBanco == u"237" && correspondente == u"229")
        return QStringLiteral("237-2");
    if (codigoBanco == u"094")
        return QStringLiteral("094-1");
    if (codigoBanco == u"237" && correspondente == u"707")
        return QStringLiteral("237-4");
    if (codigoBanco == u"748")
        return QStringLiteral("748-X");
    if (codigoBanco == u"329")
        return QStringLiteral("329-8");
    return CodigoComDigito();
}

// None of the answers here is null, so the general form has its caption replaced each time;
// leaving the caption alone is a choice for overrides. The last text needs nomeBanco already set.
QString TPreenchimentoBoleto::LegendaLocalPagamento() const
{
    if (codigoBanco == u"341")
        return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    if (codigoBanco == u"399")
        return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    if (codigoBanco == u"409")
        return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    if (codigoBanco == u"001" || codigoBanco == u"329")
        return QStringLiteral("Local de Pagamento");
    if (codigoBanco == u"237" && (correspondente == u"229" || correspondente == u"707"))
        return QStringLiteral("Local de Pagamento");
    return u"Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nomeBanco + u')';
}

QString TPreenchimentoBoleto::LocalPagamento() const
{
    // Bank 409 keeps the capitals and small letters of the title's text.
    return codigoBanco == u"409" ? titulo.LocalPagamento : titulo.LocalPagamento.toUpper();
}

double TPreenchimentoBoleto::PontosLocalPagamento() const
{
    return codigoBanco == u"001" ? 7 : 8;
}

void TPreenchimentoBoleto::cabecalhoBanco(TSecaoBoleto secao, bool regraTamanhoLocal)
{
    const QString s = Sufixo(secao);
    const QStringList imagens = form.ImagensLogotipo(s);
    // All the section's logos are hidden and emptied first, so the one chosen below is the only
    // one left showing, even if the form came with another visible.
    for (const QString &nome : imagens) {
        TReportElement &img = Controle(nome);
        img.Visible = false;
        img.Picture.clear();
    }
    // A form may lack this box: the pointer can be null, and each later use tests it.
    TReportElement *nome = form.ProcurarControle(u"txtNomeBanco" + s);
    if (nome)
        nome->Text = nomeBanco;
    const TLogoSecao logo = LogoBanco();
    if (logo.mostra) {
        // An empty image name selects the first image of the section; otherwise the control's name
        // is built from "img", the image name and the suffix.
        const bool padrao = logo.imagem.isEmpty();
        TReportElement &img = Controle(padrao ? imagens.value(0) : u"img" + logo.imagem + s);
        img.Picture = LogotipoGerado(padrao ? form.TextoLogotipoPadrao() : logo.imagem);
        img.Visible = true;
        // The logo takes the place of the written name. The size is changed just when the table
        // gives one, and a name that is not to be emptied stays beside its logo.
        if (nome && logo.nome == TNomeSobLogo::Esvaziado) {
            nome->Text.clear();
            if (logo.pontosNome > 0)
                nome->Font.Size = logo.pontosNome;
        }
    } else if (nome) {
        // With no logo the written name is the heading, hence bold, centred and at the size
        // LogoBanco gave.
        nome->Font.Bold = true;
        nome->Alignment = TReportAlignment::taCenter;
        nome->Font.Size = logo.pontosNome;
    }

    Definir(u"txtCodigoBanco" + s, CodigoImpresso());
    const QString legenda = LegendaLocalPagamento();
    // The delivery receipt's caption is spelled out in full instead of being built from the
    // suffix.
    const QString nomeLegenda = secao == TSecaoBoleto::Entrega ? QStringLiteral("lblLocalPagamentoEntrega") : u"lblLocalPagamento" + s;
    // Tests null, not empty: an empty text that is not null would blank the caption.
    if (!legenda.isNull())
        Definir(nomeLegenda, legenda);
    TReportElement &local = Controle(u"txtLocalPagamento" + s);
    local.Text = LocalPagamento();
    // The delivery receipt passes false and keeps the form's own size; so does an override that
    // answers 0.
    if (regraTamanhoLocal && PontosLocalPagamento() > 0)
        local.Font.Size = PontosLocalPagamento();
}

// ---- boxes ----------------------------------------------------------------------

QString TPreenchimentoBoleto::NomeCedente707() const
{
    // Upper-cased before the mark is added, so the mark prints exactly as written here. The
    // delivery receipt uses this name directly, without the CNPJ that correspondent 637 adds.
    QString nome = titulo.Cedente.Nome.toUpper();
    if (correspondente == u"707")
        nome += u" / BANCO DAYCOVAL S.A";
    return nome;
}

QString TPreenchimentoBoleto::NomeCedenteCorrespondentes() const
{
    // The account has one correspondent, so a name gets the mark of 707 or the CNPJ of 637, not
    // both.
    QString nome = NomeCedente707();
    if (correspondente == u"637" && !titulo.Cedente.NumeroCPFCGC.isEmpty())
        nome += u"      CNPJ: " + titulo.Cedente.NumeroCPFCGC;
    return nome;
}

QString TPreenchimentoBoleto::NomeCedente(TSecaoBoleto) const
{
    return NomeCedenteCorrespondentes();
}

bool TPreenchimentoBoleto::MostraEnderecoCedente(TSecaoBoleto) const
{
    // This is the beneficiary's ready-made address text, not the line that the method
    // EnderecoCedente composes. The answer also selects the layout in posicionarCedente.
    return !titulo.Cedente.EnderecoCedente.isEmpty();
}

QString TPreenchimentoBoleto::LegendaInstrucoes(TSecaoBoleto) const
{
    if (conta.BoletoResponsabilidade == u"S")
        return QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)");
    return QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
}

QString TPreenchimentoBoleto::EspecieDocumento() const
{
    // Bank 399 ignores the kind prepared by the bank's class.
    return codigoBanco == u"399" ? QStringLiteral("PD") : especieDocumento;
}

QString TPreenchimentoBoleto::Aceite() const
{
    return titulo.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
}

QString TPreenchimentoBoleto::DataProcessamento() const
{
    return dataAtual;
}

QString TPreenchimentoBoleto::CarteiraImpressa() const
{
    // Tests the prepared portfolio, so a value changed by the bank's FormatarBoleto decides, not
    // the title's original one.
    return codigoBanco == u"033" && carteira == u"101" ? QStringLiteral("RCR") : carteira;
}

QString TPreenchimentoBoleto::EspecieMoeda() const
{
    return codigoBanco == u"399" ? QStringLiteral("REAL") : QStringLiteral("R$");
}

bool TPreenchimentoBoleto::SemValoresCobranca() const
{
    return codigoBanco == u"341" && titulo.CobrancaRegistrada == 0;
}

QString TPreenchimentoBoleto::CodigoBaixa() const
{
    // PreencherFormularioBoleto sends unregistered 399 titles to another form; the blank matters
    // when the general filling is called directly for such a title.
    return codigoBanco == u"399" && titulo.CobrancaRegistrada == 0 ? QString() : nossoNumeroImpresso;
}

// Two headings exclude each other: the typeable line with its "Recibo Pagador" label, or the
// form's lblReciboSacado. Both sides are set each time. The bar code is built here just when the
// line prints.
void TPreenchimentoBoleto::CabecalhoRecibo()
{
    const bool linha = titulo.Cedente.LinhaDigitavelRecibPagador == u"1";
    TReportElement &txtLinha = Controle(QStringLiteral("txtLinhaDigitavel"));
    TReportElement &lblPagador = Controle(QStringLiteral("lblReciboPagador"));
    txtLinha.Visible = linha;
    txtLinha.Text = linha ? CodigoBarra().LinhaDigitavel() : QString();
    lblPagador.Visible = linha;
    lblPagador.Text = linha ? QStringLiteral("Recibo Pagador") : QString();
    Controle(QStringLiteral("lblReciboSacado")).Visible = !linha;
}

void TPreenchimentoBoleto::PreencherExtras(TSecaoBoleto) {}

QString TPreenchimentoBoleto::Sufixo(TSecaoBoleto secao)
{
    switch (secao) {
    case TSecaoBoleto::Entrega: return SufixoEntrega;
    case TSecaoBoleto::Ficha: return SufixoFicha;
    case TSecaoBoleto::Compensacao: return SufixoCompensacao;
    default: return SufixoRecibo;
    }
}

// ---- sections -------------------------------------------------------------------

void TPreenchimentoBoleto::preencherComprovanteEntrega()
{
    const QString &s = SufixoEntrega;
    // A short section with its own list of boxes. It calls NomeCedente707 and dataAtual directly,
    // so overrides of NomeCedente and DataProcessamento do not reach it.
    cabecalhoBanco(TSecaoBoleto::Entrega, false);
    Definir(u"txtDataVencimento" + s, CobFormatarData(titulo.DataVencimento));
    Definir(u"txtNomeCedente" + s, NomeCedente707());
    Definir(u"txtAgenciaCodigoCedente" + s, agenciaCodigoCedente);
    Definir(u"txtNumeroDocumento" + s, titulo.NumeroDocumento);
    Definir(u"txtDataProcessamento" + s, dataAtual);
    Definir(u"txtNossoNumero" + s, nossoNumeroImpresso);
    Definir(u"txtEspecieMoeda" + s, EspecieMoeda());
    Definir(u"txtValorDocumento" + s, CobFormatarValor(titulo.ValorDocumento));
    Definir(u"txtSacadoNome" + s, titulo.Sacado.Nome.toUpper());
}

void TPreenchimentoBoleto::posicionarCedente(TSecaoBoleto secao)
{
    const QString s = Sufixo(secao);
    const TPosicaoNome p = posicaoNome(secao);
    TReportElement &nome = Controle(u"txtNomeCedente" + s);
    TReportElement &legenda = Controle(u"lblNomeCedente" + s);
    TReportElement &endereco = Controle(u"txtEnderecoCedente" + s);
    nome.Text = NomeCedente(secao);
    // With an address the name moves right, to 48, level with its caption; without one it returns
    // to 8, below the caption. On the compensation slip that means name 63 and caption 65, against
    // name 72 and caption 61.
    if (MostraEnderecoCedente(secao)) {
        endereco.Visible = true;
        endereco.Text = titulo.Cedente.EnderecoCedente;
        nome.Left = 48;
        nome.Top = p.nome;
        legenda.Top = p.legenda;
    } else {
        endereco.Visible = false;
        nome.Left = 8;
        nome.Top = p.nomeSemEndereco;
        legenda.Top = p.legendaSemEndereco;
    }
}

// Must run after the portfolio box is filled, because the case without amounts blanks that box
// again.
void TPreenchimentoBoleto::valores(const QString &s)
{
    // These two boxes stay blank in every case: the discount is printed in the box without the B,
    // the other credits in the one with it.
    Definir(u"txtValorDescontoAbatimentoB" + s, {});
    Definir(u"txtValorMoraMulta" + s, {});
    // Blanks the two captions along with the amounts, then leaves before any value is written.
    if (SemValoresCobranca()) {
        for (const QString &nome : {QStringLiteral("txtCarteira"), QStringLiteral("txtValorDescontoAbatimento"),
                                    QStringLiteral("txtValorCobrado"), QStringLiteral("txtValorMoraMultaB"),
                                    QStringLiteral("lblOutrasDeducoes"), QStringLiteral("lblOutrosAcrescimos")})
            Definir(nome + s, {});
        return;
    }
    Definir(u"txtValorDescontoAbatimento" + s, valorPositivo(titulo.DescontoAbatimento));
    Definir(u"txtValorCobrado" + s, valorPositivo(titulo.ValorCobrado));
    Definir(u"txtValorMoraMultaB" + s, valorPositivo(titulo.ValorOutrosCreditos));
}

void TPreenchimentoBoleto::sacado(const QString &s)
{
    const TCobPessoa &p = titulo.Sacado;
    Definir(u"txtSacadoNome" + s, p.Nome.toUpper());
    QString inscricao = p.NumeroCPFCGC;
    // The kind of person picks the mask and prefix; a payer of any other kind has the number
    // printed as stored, without a label.
    if (p.TipoInscricao == tiPessoaFisica)
        inscricao = u"CPF: " + AplicarMascara(mascaraCPF, p.NumeroCPFCGC);
    else if (p.TipoInscricao == tiPessoaJuridica)
        inscricao = u"CNPJ: " + AplicarMascara(mascaraCNPJ, p.NumeroCPFCGC);
    Definir(u"txtSacadoCPFCGC" + s, inscricao);
    const TCobEndereco &e = p.Endereco;
    Definir(u"txtSacadoRuaNumeroComplemento" + s, (e.Rua + u", " + e.Numero + u"   " + e.Complemento).toUpper());
    Definir(u"txtSacadoCEPBairroCidadeEstado" + s,
            (AplicarMascara(mascaraCEP, e.CEP) + u"    " + e.Bairro + u"    " + e.Cidade + u"    " + e.Estado).toUpper());
}

void TPreenchimentoBoleto::avalista(const QString &s)
{
    const TCobPessoa &a = titulo.SacadoAvalista;
    // The name alone decides: a guarantor without one loses the caption too, even if a number is
    // filled in.
    if (!a.Nome.isEmpty()) {
        Definir(u"txtSacadoAvalistaNome" + s, a.Nome.toUpper());
        // Printed under the CNPJ mask whatever the guarantor's kind.
        Definir(u"txtSacadoAvalistaCPFCGC" + s, u"CNPJ: " + AplicarMascara(mascaraCNPJ, a.NumeroCPFCGC));
    } else {
        Definir(u"lblSacadoAvalista" + s, {});
        Definir(u"txtSacadoAvalistaNome" + s, {});
        Definir(u"txtSacadoAvalistaCPFCGC" + s, {});
    }
}

// Order matters at the end: valores follows the portfolio, and PreencherExtras comes after the
// common boxes, so a derived form can overwrite them.
void TPreenchimentoBoleto::preencherSecaoCompleta(TSecaoBoleto secao)
{
    const QString s = Sufixo(secao);
    cabecalhoBanco(secao, true);
    Definir(u"txtDataVencimento" + s, CobFormatarData(titulo.DataVencimento));
    posicionarCedente(secao);
    Definir(u"txtAgenciaCodigoCedente" + s, agenciaCodigoCedente);
    Definir(u"lblInstrucoes" + s, LegendaInstrucoes(secao));
    Definir(u"txtDataDocumento" + s, CobFormatarData(titulo.DataDocumento));
    Definir(u"txtNumeroDocumento" + s, titulo.NumeroDocumento);
    // The registration sheet's box breaks the naming pattern, so its name is written out.
    Definir(secao == TSecaoBoleto::Ficha ? QStringLiteral("txtCip2") : u"txtCIP" + s, cip);
    Definir(u"txtEspecieDocumento" + s, EspecieDocumento());
    Definir(u"txtAceite" + s, Aceite());
    Definir(u"txtDataProcessamento" + s, DataProcessamento());
    Definir(u"txtNossoNumero" + s, nossoNumeroImpresso);
    Definir(u"txtUsoBanco" + s, usoBanco);
    Definir(u"txtCarteira" + s, CarteiraImpressa());
    Definir(u"txtEspecieMoeda" + s, EspecieMoeda());
    Definir(u"txtQuantidadeMoeda" + s, {});
    Definir(u"txtValorMoeda" + s, {});
    Definir(u"txtValorDocumento" + s, CobFormatarValor(titulo.ValorDocumento));
    Definir(u"txtInstrucoes" + s, instrucoes.join(u'\n'));
    valores(s);
    sacado(s);
    Definir(u"txtCodigoBaixa" + s, CodigoBaixa());
    // The registration sheet is the one full section where the guarantor's boxes are not touched.
    if (secao != TSecaoBoleto::Ficha)
        avalista(s);
    if (secao == TSecaoBoleto::Recibo)
        CabecalhoRecibo();
    PreencherExtras(secao);
    if (secao == TSecaoBoleto::Compensacao)
        fichaCompensacao();
}

void TPreenchimentoBoleto::fichaCompensacao()
{
    // One bar code object gives both the typeable line and the bars, so the two agree. The control
    // names carry the 3 directly, since this runs for the compensation slip alone.
    const TCobCodBar codigo = CodigoBarra();
    Definir(QStringLiteral("txtLinhaDigitavel3"), codigo.LinhaDigitavel());
    Definir(QStringLiteral("imgCodigoBarras3"), codigo.GerarPadraoBarras());
}

void PreencherBoleto(TCobTitulo &titulo, TBoleto &form)
{
    TPreenchimentoBoleto(titulo, form).Executar();
}

// Each branch keeps the form's own type until it is filled, because the variant fillers take the
// derived class; the return turns it into a pointer to the base. A registered 399 title passes the
// first test and ends in the general form.
std::unique_ptr<TBoleto> PreencherFormularioBoleto(TCobTitulo &titulo)
{
    const QString codigo = CobCodigoBanco(titulo.Cedente.ContaBancaria.Banco.Codigo());
    if (codigo == u"399" && titulo.CobrancaRegistrada == 0) {
        auto form = std::make_unique<TBoletoSemRegistro>();
        PreencherBoletoSemRegistro(titulo, *form);
        return form;
    }
    if (codigo == u"104") {
        auto form = std::make_unique<TBoleto104>();
        PreencherBoleto104(titulo, *form);
        return form;
    }
    if (codigo == u"021") {
        auto form = std::make_unique<TBoleto021>();
        PreencherBoleto021(titulo, *form);
        return form;
    }
    auto form = std::make_unique<TBoleto>();
    PreencherBoleto(titulo, *form);
    return form;
}
