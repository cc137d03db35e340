// The slip forms filled from a title, read back by control name: the general
// form's boxes for every bank rule, and the variant forms of 104, 021 and
// unregistered 399.
#include "cobTituloBoleto.h"
#include "cobranca/core/cobBanco341.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobPreencherBoleto.h"
#include "platform/core/Exceptions.h"

#include <QtTest>

namespace {

// Itaú's rules under a code of its own, without FormatarBoleto.
class TCobBancoSemTextos : public TCobBanco341
{
protected:
    // Every operation but FormatarBoleto keeps the answer of the 341 rules, so the 998 test
    // isolates one thing: what the form shows when a bank does not publish its text formatting.
    // The check digit, for example, still comes from the inherited rules.
    bool PublicaOperacao(TCobOperacao operacao) const override
    {
        return operacao != TCobOperacao::FormatarBoleto && TCobBanco341::PublicaOperacao(operacao);
    }
};

// The registry is given a plain function, so the return type names the base class although the
// object made is TCobBancoSemTextos. Ownership passes to whoever calls it.
std::unique_ptr<TCobBancoClasse> criarSemTextos() { return std::make_unique<TCobBancoSemTextos>(); }

// The title's own instruction sentence, which the expected texts below place before or after the
// standard lines. It has to match the sentence that the shared title fixture puts in, letter for
// letter.
const QString instrucaoPropria = QStringLiteral("Não receber após 30 dias do vencimento");

// The title comes in by reference because the tests go on reading it after the filling, for its
// bar code, its typed line or its ChaveASBACE. The returned form belongs to the caller. A test
// that must act between the two steps, as the 021 key test does, calls them separately instead.
std::unique_ptr<TBoleto> preenchido(TCobTitulo &titulo, const QString &codigo, const QString &variacao)
{
    preencherTituloBoleto(titulo, codigo, variacao);
    return PreencherFormularioBoleto(titulo);
}

// "Titulo" is no control on the form: it stands for the report's name, so the report title can be
// checked by a row of the same table as the boxes. Any other name is looked up as a control.
QString texto(const TBoleto &form, const QString &controle)
{
    if (controle == u"Titulo")
        return form.Relatorio.Name;
    return form.Controle(controle).Text;
}

// The columns are declared as QString, and QtTest stops on a value of another type, so the plain
// literals are converted here. Expected texts with accents are passed as QStringLiteral by the
// callers.
void row(const char *label, const char *codigo, const char *variacao, const char *controle, const QString &esperado)
{
    QTest::newRow(label) << QString(codigo) << QString(variacao) << QString(controle) << esperado;
}

} // namespace

// QtTest pairs each slot with the one of the same name ending in _data and runs it once per row.
// The init and cleanup slots run around every row, so each one starts with the fixed clock and
// builds a title and form of its own.
class TestCobBoleto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code is the tail of the class name: registering TCobBanco998 is what lets a title be
    // filled with the code "998". It must be in place before the first test asks for it.
    void initTestCase() { CobRegistrarClasse(QStringLiteral("TCobBanco998"), criarSemTextos); }
    // Takes the extra class out again, so the registry is left without a bank whose rules exist
    // just for this test.
    void cleanupTestCase() { CobRemoverClasse(QStringLiteral("TCobBanco998")); }
    // Dates printed from the clock, such as the processing date 01/06/2026, are compared as fixed
    // text, so the clock has to stand still before each row.
    void init() { CobDefinirRelogio(relogio2026); }
    void cleanup() { CobDefinirRelogio(nullptr); }

    void testFormChoice_data();
    void testFormChoice();
    void testBoxes_data();
    void testBoxes();
    void testBankWithoutFormatarBoletoKeepsDefaults();
    void testNossoNumeroRefused_data();
    void testNossoNumeroRefused();
    void testBeneficiaryMovesWithoutAddress_data();
    void testBeneficiaryMovesWithoutAddress();
    void testBankNameAndLogo_data();
    void testBankNameAndLogo();
    void testPlaceOfPaymentSize();
    void testReceiptHeading_data();
    void testReceiptHeading();
    void testSectionsFollowTheTitle_data();
    void testSectionsFollowTheTitle();
    void testBarCodeOfTheCompensationSlip();
    void testCaixaPrintsTheTypedLineTwice();
    void testCaixaCaptions();
    void testBanestesKeyFollowsTheLastBarCode();
    void testBanestesBeneficiary();
    void testUnregisteredHsbc();
};

// The form depends on the bank and, for 399, on registration too. Reg=0 moves 399 to SemRegistro,
// while 104 keeps its own form and 341 the general one with the same setting.
void TestCobBoleto::testFormChoice_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<int>("modelo");
    QTest::newRow("399 unregistered") << "399" << "Reg=0" << int(TCobModeloBoleto::SemRegistro);
    QTest::newRow("399 registered") << "399" << "" << int(TCobModeloBoleto::Padrao);
    QTest::newRow("104") << "104" << "" << int(TCobModeloBoleto::Caixa104);
    QTest::newRow("104 unregistered") << "104" << "Reg=0" << int(TCobModeloBoleto::Caixa104);
    QTest::newRow("021") << "021" << "" << int(TCobModeloBoleto::Banestes021);
    QTest::newRow("341 unregistered") << "341" << "Reg=0" << int(TCobModeloBoleto::Padrao);
}

// The model is compared as int, so a failure prints the two numbers. The form is a temporary that
// lives until the comparison is done.
void TestCobBoleto::testFormChoice()
{
    QFETCH(QString, codigo);
    QFETCH(QString, variacao);
    QFETCH(int, modelo);
    TCobTitulo titulo;
    QCOMPARE(int(preenchido(titulo, codigo, variacao)->Modelo()), modelo);
}

// A variation is a list of key=value pairs split by spaces, so an underscore stands for a space
// inside a value: José_da_Silva is printed as JOSÉ DA SILVA. Amounts are in cents, 1000 giving
// 10,00. The end of a control's name tells its section: none for the payer's receipt, Entrega for
// the delivery receipt, 2 for the registration sheet and 3 for the compensation slip.
void TestCobBoleto::testBoxes_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("esperado");

    // 341 without registration prints no portfolio and no amounts.
    const char *semRegistro = "Reg=0 DescAbat=1000 Cobrado=2000 Creditos=300";
    // The title does carry the three amounts here. The registered rows further down print the same
    // values, so an empty box in this group comes from the missing registration and not from a
    // zero.
    row("341 unregistered carteira", "341", semRegistro, "txtCarteira", "");
    row("341 unregistered carteira 3", "341", semRegistro, "txtCarteira3", "");
    row("341 unregistered discount", "341", semRegistro, "txtValorDescontoAbatimento", "");
    row("341 unregistered charged", "341", semRegistro, "txtValorCobrado", "");
    row("341 unregistered additions", "341", semRegistro, "txtValorMoraMultaB", "");
    // The captions go blank together with their amounts, on the receipt and on the slip.
    row("341 unregistered deductions caption", "341", semRegistro, "lblOutrasDeducoes", "");
    row("341 unregistered additions caption 3", "341", semRegistro, "lblOutrosAcrescimos3", "");
    const char *registrada = "DescAbat=1000 Cobrado=2000 Creditos=300";
    row("341 carteira", "341", registrada, "txtCarteira", "017");
    row("341 discount", "341", registrada, "txtValorDescontoAbatimento", "10,00");
    row("341 charged", "341", registrada, "txtValorCobrado3", "20,00");
    row("341 additions", "341", registrada, "txtValorMoraMultaB", "3,00");
    // The reduction of 1000 goes into the first discount box and the 300 of credits into the
    // second additions box. Their neighbours stay blank even though the title has amounts.
    row("341 other deductions always empty", "341", registrada, "txtValorDescontoAbatimentoB", "");
    row("341 interest always empty", "341", registrada, "txtValorMoraMulta", "");
    row("341 deductions caption", "341", registrada, "lblOutrasDeducoes", QStringLiteral("(-) Outras Deduções"));
    // A zero amount leaves the box blank instead of printing 0,00, so the box can still be filled
    // in by hand.
    row("amounts of 0 print nothing", "001", "", "txtValorCobrado", "");

    // Portfolio 101 of bank 033 is printed as letters, on the receipt and on the slip alike, while
    // 102 goes through as its own number.
    row("033 carteira 101", "033", "Cart=101", "txtCarteira", "RCR");
    row("033 carteira 101 slip", "033", "Cart=101", "txtCarteira3", "RCR");
    row("033 carteira 102", "033", "Cart=102", "txtCarteira", "102");

    // Correspondent 320 adds three lines: the assignment sentence, the beneficiary with the
    // unmasked CNPJ, and the address. The title's own instruction stays above them.
    const QString linhas320 = QStringLiteral(
        "Titulo cedido fiduciariamente, não pagar diretamente a TRANSPORTES KALDO LTDA\n"
        "TRANSPORTES KALDO LTDA CNPJ: 12345678000190\n"
        "Rua das Flores, 100 - 13010000 Centro Campinas SP");
    row("320 after the title's own", "341", "Corr=320", "txtInstrucoes", instrucaoPropria + u'\n' + linhas320);
    // Padrao=1 turns the standard lines on. Bank 329 prints the title's own sentence before them,
    // while 341 in the next row prints it after them, from the same data.
    row("329 own lines first", "329", "Padrao=1 Desc=1000", "txtInstrucoes",
        instrucaoPropria + QStringLiteral("\nConceder desconto de R$ 10,00"));
    row("standard lines first", "341", "Padrao=1 Desc=1000", "txtInstrucoes",
        QStringLiteral("Conceder desconto de R$ 10,00\n") + instrucaoPropria);
    // With DataDesc the discount sentence goes on with the limit date. Without it, as in the row
    // above, it ends at the amount.
    row("discount until a date", "341", "Padrao=1 Desc=1000 DataDesc=2026-03-10", "txtInstrucoes3",
        QStringLiteral("Conceder desconto de R$ 10,00 para pagamento até 10/03/2026\n") + instrucaoPropria);
    // Fixes the order of the standard lines: protest, reduction, discount, interest, then the
    // title's own. The reduction takes the title's due date, 15/03/2026, as its limit. Cents
    // become reais, so 500 gives 5,00, 12 gives 0,12 and 123456 gives 1.234,56.
    row("all standard lines", "001", "Padrao=1 Protesto=2026-04-01 Abat=500 Juros=12 Desc=123456", "txtInstrucoes",
        QStringLiteral("Protestar em 01/04/2026\nConceder abatimento de R$ 5,00 para pagamento até 15/03/2026\n"
                       "Conceder desconto de R$ 1.234,56\nCobrar juros de R$ 0,12 por dia de atraso\n")
            + instrucaoPropria);
    // The discount and the protest date are set, but without Padrao=1 neither produces a line.
    row("standard lines switched off", "001", "Desc=1000 Protesto=2026-04-01", "txtInstrucoes", instrucaoPropria);

    // The payer's kind 0 prints as CPF in a row below, yet a guarantor of kind 0 with 14 digits is
    // printed and masked as CNPJ. The caption therefore cannot be taken from the kind alone.
    row("guarantor with a CPF kind", "341", "Avalista=José_da_Silva TipoAval=0 DocAval=12345678000190",
        "txtSacadoAvalistaCPFCGC", "CNPJ: 12.345.678/0001-90");
    row("guarantor name", "341", "Avalista=José_da_Silva TipoAval=0 DocAval=12345678000190", "txtSacadoAvalistaNome3",
        QStringLiteral("JOSÉ DA SILVA"));
    // With no guarantor the caption disappears too, on both sections, so no label is left pointing
    // at nothing.
    row("no guarantor caption", "341", "", "lblSacadoAvalista", "");
    row("no guarantor caption 3", "341", "", "lblSacadoAvalista3", "");
    // The blank at the end of the caption is part of the expected text, and the comparison is
    // exact.
    row("guarantor caption", "341", "Avalista=X DocAval=1", "lblSacadoAvalista3", "Sacador / Avalista ");

    row("payer company", "341", "", "txtSacadoCPFCGC", "CNPJ: 98.765.432/0001-55");
    // Ficha=S is needed because this box belongs to the registration sheet, and a section that is
    // switched off is left unfilled.
    row("payer person", "341", "TipoSac=0 DocSac=12345678901 Ficha=S", "txtSacadoCPFCGC2", "CPF: 123.456.789-01");
    // Kind 2 prints the document just as stored, with neither caption nor mask.
    row("payer other", "341", "TipoSac=2 DocSac=AB-77", "txtSacadoCPFCGC3", "AB-77");
    row("payer name", "341", "", "txtSacadoNome", QStringLiteral("FRIGORÍFICO BOA VISTA"));
    // The runs of blanks count: three before the complement here and four between the parts of the
    // town line in the next row. The name and address are upper-cased and the postcode gets its
    // hyphen.
    row("payer street", "341", "", "txtSacadoRuaNumeroComplemento", QStringLiteral("AV. BRASIL, 2500   GALPÃO 3"));
    row("payer town", "341", "", "txtSacadoCEPBairroCidadeEstado3", QStringLiteral("87020-000    ZONA 7    MARINGÁ    PR"));

    // The box joins the bank code and a check character. Under 237 the correspondent may change
    // that character: 229 keeps the 2 of the plain bank, 707 turns it into 4. Bank 748 has a
    // letter there, so the character must not be treated as a number.
    row("code box 237/229", "237", "Corr=229", "txtCodigoBanco", "237-2");
    row("code box 237/707", "237", "Corr=707", "txtCodigoBanco3", "237-4");
    row("code box 094", "094", "", "txtCodigoBanco", "094-1");
    row("code box 748", "748", "", "txtCodigoBanco", "748-X");
    row("code box 329", "329", "", "txtCodigoBanco", "329-8");
    row("code box 001", "001", "", "txtCodigoBanco", "001-9");
    row("code box 237", "237", "", "txtCodigoBanco", "237-2");
    row("code box delivery", "094", "Entrega=S", "txtCodigoBancoEntrega", "094-1");

    // Resp=S puts the responsibility on the guarantor and Resp=N on the beneficiary. The choice
    // changes the caption, not the instruction lines.
    row("instructions caption S", "341", "Resp=S", "lblInstrucoes",
        QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"));
    row("instructions caption", "341", "Resp=N", "lblInstrucoes3",
        QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"));

    // The caption is chosen by bank. 341, 399 and 409 have wordings of their own, 001 and 329 get
    // the bare caption, and so does 237 under correspondent 707. Plain 237 shows the general
    // wording, which ends with the bank's name.
    row("place caption 341", "341", "", "lblLocalPagamento",
        QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
    row("place caption 399", "399", "", "lblLocalPagamento3",
        QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
    row("place caption 409", "409", "", "lblLocalPagamento",
        QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco."));
    row("place caption 001", "001", "", "lblLocalPagamento", "Local de Pagamento");
    row("place caption 329", "329", "", "lblLocalPagamento", "Local de Pagamento");
    row("place caption 237/707", "237", "Corr=707", "lblLocalPagamento", "Local de Pagamento");
    row("place caption other", "237", "", "lblLocalPagamento",
        QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"));
    row("place caption delivery", "341", "Entrega=S", "lblLocalPagamentoEntrega",
        QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
    // The place text itself is upper-cased, accents included, except for bank 409, where the next
    // row expects it as stored.
    row("place upper case", "341", "Local=pagável_em_qualquer_banco", "txtLocalPagamento",
        QStringLiteral("PAGÁVEL EM QUALQUER BANCO"));
    row("place 409 as stored", "409", "Local=pagável_em_qualquer_banco", "txtLocalPagamento3",
        QStringLiteral("pagável em qualquer banco"));

    // Bank 399 replaces several defaults on the general form: its own kind, the currency as a word
    // where the others print R$, and an agency box in its own layout. Its write-off code pads
    // 12345678 to ten digits and adds the check digit.
    row("399 kind", "399", "", "txtEspecieDocumento", "PD");
    row("399 currency", "399", "", "txtEspecieMoeda3", "REAL");
    row("399 write-off", "399", "", "txtCodigoBaixa", "0012345678-5");
    // This date is not in the title: it is the day of the clock that init sets.
    row("399 processing date", "399", "", "txtDataProcessamento", "01/06/2026");
    row("399 agency", "399", "", "txtAgenciaCodigoCedente", "1234/54321-08");
    row("399 delivery currency", "399", "Entrega=S", "txtEspecieMoedaEntrega", "REAL");
    row("currency", "341", "", "txtEspecieMoeda", "R$");
    row("quantity empty", "341", "", "txtQuantidadeMoeda", "");
    // On the receipt, bank 745 leaves the document kind blank but still prints the portfolio.
    row("745 recibo kind", "745", "", "txtEspecieDocumento", "");
    row("745 recibo carteira", "745", "", "txtCarteira", "17");
    row("use of the bank", "453", "Ficha=S", "txtUsoBanco2", "0000000000");

    // The correspondent changes the beneficiary's name. 707 appends a second name after a slash,
    // and 637 appends the unmasked CNPJ after a gap. When the CNPJ is empty the gap and the
    // caption go with it, leaving the bare name.
    row("beneficiary 707", "341", "Corr=707", "txtNomeCedente", QStringLiteral("TRANSPORTES KALDO LTDA / BANCO DAYCOVAL S.A"));
    row("beneficiary 637", "341", "Corr=637", "txtNomeCedente3", QStringLiteral("TRANSPORTES KALDO LTDA      CNPJ: 12345678000190"));
    row("beneficiary 637 without CNPJ", "341", "Corr=637 CNPJCed=", "txtNomeCedente", QStringLiteral("TRANSPORTES KALDO LTDA"));
    // The delivery receipt takes just one of the two additions: it drops the CNPJ of 637 but keeps
    // the second name of 707.
    row("delivery beneficiary 637", "341", "Corr=637 Entrega=S", "txtNomeCedenteEntrega", QStringLiteral("TRANSPORTES KALDO LTDA"));
    row("delivery beneficiary 707", "341", "Corr=707 Entrega=S", "txtNomeCedenteEntrega",
        QStringLiteral("TRANSPORTES KALDO LTDA / BANCO DAYCOVAL S.A"));

    row("due date", "341", "", "txtDataVencimento3", "15/03/2026");
    row("document date", "341", "", "txtDataDocumento", "10/02/2026");
    row("document number", "341", "Ficha=S", "txtNumeroDocumento2", "000123");
    row("face value", "341", "", "txtValorDocumento", "1.234,56");
    row("acceptance N", "341", "", "txtAceite", "N");
    row("acceptance S", "341", "Aceite=S", "txtAceite3", "S");
    row("CIP", "341", "CIP=130", "txtCIP", "130");
    row("CIP of the registration sheet", "341", "CIP=130 Ficha=S", "txtCip2", "130");
    // This layout comes from the bank's rules. A bank that formats nothing gets 1234/123456, as
    // the test for 998 shows.
    row("agency box", "341", "", "txtAgenciaCodigoCedente3", "1234/23456-7");
    // The number is built as portfolio, slash, number, hyphen and check digit. The slip's
    // write-off code and the delivery receipt repeat it, so the three rows have to change
    // together.
    row("nosso número box", "341", "", "txtNossoNumero", "017/12345678-9");
    row("write-off code", "341", "", "txtCodigoBaixa3", "017/12345678-9");
    row("delivery nosso número", "341", "Entrega=S", "txtNossoNumeroEntrega", "017/12345678-9");
    row("delivery processing date", "341", "Entrega=S", "txtDataProcessamentoEntrega", "01/06/2026");
    row("delivery payer", "341", "Entrega=S", "txtSacadoNomeEntrega", QStringLiteral("FRIGORÍFICO BOA VISTA"));
    row("delivery value", "341", "Entrega=S", "txtValorDocumentoEntrega", "1.234,56");
    // The leading blank and the double blank before the bank are expected. The payer's name keeps
    // its own case here, unlike in the boxes. The print queue test of the output checks the same
    // text as the job's name.
    row("report title", "341", "", "Titulo", QStringLiteral(" Cobrança - 000123  Banco Itaú S.A. - Sacado: Frigorífico Boa Vista"));
}

void TestCobBoleto::testBoxes()
{
    QFETCH(QString, codigo);
    QFETCH(QString, variacao);
    QFETCH(QString, controle);
    QFETCH(QString, esperado);
    TCobTitulo titulo;
    const auto form = preenchido(titulo, codigo, variacao);
    QCOMPARE(texto(*form, controle), esperado);
}

// Bank 998 publishes no FormatarBoleto, so the boxes keep what the filling puts there before any
// bank has its say: the raw agency and number, and no kind or use of the bank.
void TestCobBoleto::testBankWithoutFormatarBoletoKeepsDefaults()
{
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "998", "Imp=1 Cart=9");
    // The general form is made and filled directly here, without going through the choice of form
    // by bank.
    TBoleto form;
    PreencherBoleto(titulo, form);
    QCOMPARE(form.Controle("txtAgenciaCodigoCedente").Text, QStringLiteral("1234/123456"));
    // The digit is asked of the title because that operation is still published; the portfolio
    // that 341 would print in front is missing.
    QCOMPARE(form.Controle("txtNossoNumero").Text, QStringLiteral("12345678-") + titulo.DigitoNossoNumero());
    // A portfolio of one digit is printed as it is, with no padding to three.
    QCOMPARE(form.Controle("txtCarteira3").Text, QStringLiteral("9"));
    QCOMPARE(form.Controle("txtEspecieDocumento").Text, QString());
    QCOMPARE(form.Controle("txtUsoBanco").Text, QString());
}

// Zeros count as blank at any length, so the check has to look at the value and not just at an
// empty text.
void TestCobBoleto::testNossoNumeroRefused_data()
{
    QTest::addColumn<QString>("nossoNumero");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("zeros") << "0000000";
}

// A refusal must leave two things right: the message, which quotes the number as typed, and the
// count of living forms, which shows that a half-filled form was destroyed on the way out.
void TestCobBoleto::testNossoNumeroRefused()
{
    QFETCH(QString, nossoNumero);
    TCobTitulo titulo;
    preencherTituloBoleto(titulo, "341");
    titulo.NossoNumero = nossoNumero;
    // The count is compared with its value before the call and not with 0, so a form alive
    // elsewhere would not upset the test.
    const int antes = TBoleto::Instancias();
    try {
        PreencherFormularioBoleto(titulo);
        // Reached when nothing was thrown; QFAIL records the failure instead of letting the test
        // go on as if the refusal had happened.
        QFAIL("the filling went through");
    } catch (const Exception &e) {
        // An empty number gives "()" and seven zeros give "(0000000)": the text is not normalised
        // before it is shown.
        QCOMPARE(e.Message(), QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
    }
    QCOMPARE(TBoleto::Instancias(), antes);

    // A number with a letter fails in another way: the conversion to a number throws
    // EConvertError, and the form must be freed on that path as well.
    titulo.NossoNumero = "12A4";
    QVERIFY_THROWS_EXCEPTION(EConvertError, PreencherFormularioBoleto(titulo));
    QCOMPARE(TBoleto::Instancias(), antes);
}

// Each row gives the name's left and top and the caption's top. Without an address the name takes
// the freed space, on the receipt moving from left 48 to 8 and from top 61 to 71, and the caption
// rises from 63 to 61. The three sections start from different tops, so each has its own pair of
// rows.
void TestCobBoleto::testBeneficiaryMovesWithoutAddress_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("nome");
    QTest::addColumn<double>("legenda");
    QTest::newRow("receipt with address") << "" << "Rua_A,_1" << 48.0 << 61.0 << 63.0;
    QTest::newRow("receipt without") << "" << "" << 8.0 << 71.0 << 61.0;
    QTest::newRow("sheet with address") << "2" << "Rua_A,_1" << 48.0 << 59.0 << 61.0;
    QTest::newRow("sheet without") << "2" << "" << 8.0 << 68.0 << 59.0;
    QTest::newRow("slip with address") << "3" << "Rua_A,_1" << 48.0 << 63.0 << 65.0;
    QTest::newRow("slip without") << "3" << "" << 8.0 << 72.0 << 61.0;
}

void TestCobBoleto::testBeneficiaryMovesWithoutAddress()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, endereco);
    QFETCH(double, left);
    QFETCH(double, nome);
    QFETCH(double, legenda);
    TCobTitulo titulo;
    // An empty endereco ends the variation in "EndCed=", which clears the address of the title.
    // Ficha=S is there for the rows of suffix 2.
    const auto form = preenchido(titulo, "341", "Ficha=S EndCed=" + endereco);
    const TReportElement &txtNome = form->Controle("txtNomeCedente" + sufixo);
    QCOMPARE(txtNome.Left, left);
    QCOMPARE(txtNome.Top, nome);
    QCOMPARE(form->Controle("lblNomeCedente" + sufixo).Top, legenda);
    const TReportElement &txtEndereco = form->Controle("txtEnderecoCedente" + sufixo);
    // The address control is hidden when there is nothing to print, and its text is then left out
    // of the check.
    QCOMPARE(txtEndereco.Visible, !endereco.isEmpty());
    if (txtEndereco.Visible)
        QCOMPARE(txtEndereco.Text, QStringLiteral("Rua A, 1"));
}

void TestCobBoleto::testBankNameAndLogo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("logo");  // the image shown; empty: none
    QTest::addColumn<QString>("nome");  // the bank-name text
    QTest::addColumn<double>("pontos"); // its size; 0: not checked
    QTest::addColumn<bool>("negrito");
    QTest::newRow("004 name, 8 points") << "004" << "" << "BANCO DO NORDESTE" << 8.0 << true;
    QTest::newRow("001 name, 10 points") << "001" << "" << "Banco do Brasil SA" << 10.0 << true;
    QTest::newRow("237 name, 10 points") << "237" << "" << "BRADESCO S.A." << 10.0 << true;
    QTest::newRow("033 logo, name emptied at 15") << "033" << "imgSantander" << "" << 15.0 << false;
    QTest::newRow("341 logo, name emptied") << "341" << "imgItau" << "" << 0.0 << false;
    QTest::newRow("094 logo") << "094" << "imgFinaxis" << "" << 0.0 << false;
    QTest::newRow("399 default logo covers the name") << "399" << "imgNomeBanco" << "HSBC" << 0.0 << false;
    QTest::newRow("356 logo covers the name") << "356" << "imgReal" << "Banco Real ABN AMRO" << 0.0 << false;
}

// The same outcome is expected in all four sections, so both optional ones are switched on. A bank
// is shown by a bold centred name, by a logo with the name emptied, or by a logo with the name
// text still present.
void TestCobBoleto::testBankNameAndLogo()
{
    QFETCH(QString, codigo);
    QFETCH(QString, logo);
    QFETCH(QString, nome);
    QFETCH(double, pontos);
    QFETCH(bool, negrito);
    TCobTitulo titulo;
    const auto form = preenchido(titulo, codigo, "Entrega=S Ficha=S");
    for (const QString &sufixo : {QString(), QStringLiteral("Entrega"), QStringLiteral("2"), QStringLiteral("3")}) {
        const TReportElement &txtNome = form->Controle("txtNomeBanco" + sufixo);
        QCOMPARE(txtNome.Text, nome);
        if (pontos > 0)
            QCOMPARE(txtNome.Font.Size, pontos);
        QCOMPARE(txtNome.Font.Bold, negrito);
        if (negrito)
            QCOMPARE(int(txtNome.Alignment), int(TReportAlignment::taCenter));
        // Collects every logo that would appear, not just the expected one, so a second logo left
        // visible on the same spot fails the comparison. An image without a picture does not
        // count.
        QStringList mostradas;
        for (const QString &imagem : form->ImagensLogotipo(sufixo)) {
            const TReportElement &e = form->Controle(imagem);
            if (e.Visible && !e.Picture.isEmpty())
                mostradas << imagem;
        }
        // The image's name is the base plus the section's suffix, imgNomeBanco with 2 giving
        // imgNomeBanco2. The slip's default logo breaks the pattern and is called imgNomeBanco03.
        const QString esperada = logo.isEmpty() ? QString()
                                 : logo == u"imgNomeBanco" && sufixo == u"3" ? QStringLiteral("imgNomeBanco03")
                                                                           : logo + sufixo;
        QCOMPARE(mostradas, esperada.isEmpty() ? QStringList() : QStringList{esperada});
    }
}

// The size of the place text depends on the bank: 7 points for 001 and 8 for 341, in the three
// sections that carry the rule.
void TestCobBoleto::testPlaceOfPaymentSize()
{
    TCobTitulo bb;
    const auto formBB = preenchido(bb, "001", "Entrega=S Ficha=S");
    TCobTitulo itau;
    const auto formItau = preenchido(itau, "341", "Entrega=S Ficha=S");
    for (const QString &sufixo : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
        QCOMPARE(formBB->Controle("txtLocalPagamento" + sufixo).Font.Size, 7.0);
        QCOMPARE(formItau->Controle("txtLocalPagamento" + sufixo).Font.Size, 8.0);
    }
    // The delivery receipt keeps the form's size.
    TBoleto vazio;
    // Compared with an untouched form instead of a number, so the check holds if the design size
    // changes.
    QCOMPARE(formBB->Controle("txtLocalPagamentoEntrega").Font.Size, vazio.Controle("txtLocalPagamentoEntrega").Font.Size);
}

// Both "0" and an empty setting count as off, so the typed line needs an explicit 1.
void TestCobBoleto::testReceiptHeading_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("linha");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

// The receipt has two headings that exclude each other. With the typed line on, it shows with the
// short heading and the long one is hidden; with it off, the two are hidden and emptied. The long
// heading keeps its text even while hidden.
void TestCobBoleto::testReceiptHeading()
{
    QFETCH(QString, chave);
    QFETCH(bool, linha);
    TCobTitulo titulo;
    const auto form = preenchido(titulo, "341", "Linha=" + chave);
    const TReportElement &txtLinha = form->Controle("txtLinhaDigitavel");
    const TReportElement &lblPagador = form->Controle("lblReciboPagador");
    const TReportElement &lblSacado = form->Controle("lblReciboSacado");
    QCOMPARE(txtLinha.Visible, linha);
    QCOMPARE(txtLinha.Text, linha ? titulo.CodigoBarra().LinhaDigitavel() : QString());
    QCOMPARE(lblPagador.Visible, linha);
    QCOMPARE(lblPagador.Text, linha ? QStringLiteral("Recibo Pagador") : QString());
    QCOMPARE(lblSacado.Visible, !linha);
    QCOMPARE(lblSacado.Text, QStringLiteral("Recibo do Pagador"));
}

void TestCobBoleto::testSectionsFollowTheTitle_data()
{
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<bool>("entrega");
    QTest::addColumn<bool>("ficha");
    QTest::newRow("defaults") << "" << false << false;
    QTest::newRow("both") << "Entrega=S Ficha=S" << true << true;
    QTest::newRow("delivery") << "Entrega=S" << true << false;
    QTest::newRow("sheet") << "Ficha=S" << false << true;
}

// The two switches work independently of each other, and neither touches the receipt or the slip,
// which stay visible in every row.
void TestCobBoleto::testSectionsFollowTheTitle()
{
    QFETCH(QString, variacao);
    QFETCH(bool, entrega);
    QFETCH(bool, ficha);
    TCobTitulo titulo;
    const auto form = preenchido(titulo, "341", variacao);
    QCOMPARE(form->QRBandComprovanteEntrega().Visible, entrega);
    QCOMPARE(form->QRFichaRegistro().Visible, ficha);
    QVERIFY(form->QRSubDetail1().Visible);
    QVERIFY(form->bandDetalhe().Visible);
    // A section switched off is not filled.
    QCOMPARE(form->Controle("txtNossoNumeroEntrega").Text.isEmpty(), !entrega);
    QCOMPARE(form->Controle("txtNossoNumero2").Text.isEmpty(), !ficha);
}

// The bar code is held as a pattern in the element's Text with a kind of its own, not as a
// picture. Its box, at top 316 and 415 by 49, is the one the scanning test of the output aims at,
// so moving it means changing that test too.
void TestCobBoleto::testBarCodeOfTheCompensationSlip()
{
    TCobTitulo titulo;
    const auto form = preenchido(titulo, "237", "");
    const TCobCodBar codigo = titulo.CodigoBarra();
    QCOMPARE(form->Controle("txtLinhaDigitavel3").Text, codigo.LinhaDigitavel());
    const TReportElement &barras = form->Controle("imgCodigoBarras3");
    QCOMPARE(int(barras.Kind), int(TElementKind::BarPattern));
    QCOMPARE(barras.Text, codigo.GerarPadraoBarras());
    QCOMPARE(QRectF(barras.Left, barras.Top, barras.Width, barras.Height), QRectF(0, 316, 415, 49));
}

// The empty Linha setting would hide the typed line on the general form's receipt. The form of 104
// has its own control for it, ending in 4, and prints it regardless.
void TestCobBoleto::testCaixaPrintsTheTypedLineTwice()
{
    TCobTitulo titulo;
    const auto form = preenchido(titulo, "104", "Linha= Entrega=S Ficha=S");
    const QString linha = titulo.CodigoBarra().LinhaDigitavel();
    QCOMPARE(form->Controle("txtLinhaDigitavel4").Text, linha);
    QCOMPARE(form->Controle("txtLinhaDigitavel3").Text, linha);
    QCOMPARE(form->Controle("lblReciboPagador4").Text, QStringLiteral("Recibo do Pagador"));
    // ProcurarControle can be asked about a control the form does not have, which Controle is not
    // used for here.
    QVERIFY(!form->ProcurarControle("lblReciboSacado"));
    for (const char *legenda : {"lblLocalPagamento", "lblLocalPagamento2", "lblLocalPagamento3", "lblLocalPagamentoEntrega"})
        QCOMPARE(form->Controle(legenda).Text, QStringLiteral("Local de Pagamento"));
    // This form's slip logo follows the plain suffix, imgNomeBanco3, unlike the general form's
    // imgNomeBanco03.
    for (const char *logo : {"imgNomeBanco", "imgNomeBancoEntrega", "imgNomeBanco2", "imgNomeBanco3"}) {
        QVERIFY(form->Controle(logo).Visible);
        QVERIFY(!form->Controle(logo).Picture.isEmpty());
    }
    QCOMPARE(form->Controle("txtNomeBanco").Text, QString());
    QCOMPARE(form->Controle("txtNomeBanco3").Font.Size, 15.0);
    QCOMPARE(form->Controle("txtCodigoBanco").Text, QStringLiteral("104-0"));
    QCOMPARE(form->Controle("txtEspecieDocumento").Text, QStringLiteral("RC"));
    // The number is padded to 17 digits before the check digit.
    QCOMPARE(form->Controle("txtCodigoBaixa3").Text, QStringLiteral("00000000012345678-9"));
}

// With Resp=S the sheet's caption has a full stop before the bracket that the other two lack. The
// three texts are compared separately, so one shared constant would not do.
void TestCobBoleto::testCaixaCaptions()
{
    TCobTitulo beneficiario;
    const auto formB = preenchido(beneficiario, "104", "Ficha=S");
    for (const char *legenda : {"lblInstrucoes", "lblInstrucoes2", "lblInstrucoes3"})
        QCOMPARE(formB->Controle(legenda).Text, QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)"));
    TCobTitulo avalista;
    const auto formA = preenchido(avalista, "104", "Ficha=S Resp=S");
    QCOMPARE(formA->Controle("lblInstrucoes").Text, QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    QCOMPARE(formA->Controle("lblInstrucoes2").Text, QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    QCOMPARE(formA->Controle("lblInstrucoes3").Text, QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
}

// The key is not worked out by the key lines: they print what the title holds at that moment, and
// building a bar code is what stores it there. The three blocks differ just in when the first
// build happens.
void TestCobBoleto::testBanestesKeyFollowsTheLastBarCode()
{
    const QString chave = QStringLiteral("CHAVE ASBACE: 1234567800076543218402105");
    {
        // Never built: the bare label, though the slip builds one at its end.
        TCobTitulo titulo;
        const auto form = preenchido(titulo, "021", "Ficha=S");
        for (const char *linha : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
            QCOMPARE(form->Controle(linha).Text, QStringLiteral("CHAVE ASBACE: "));
        // Skipping the 14 characters of the label leaves the bare key. It is on the title by now
        // because the slip's bar code was built after the key lines had been filled.
        QCOMPARE(titulo.ChaveASBACE, chave.mid(14));
    }
    {
        // Built right before the filling.
        TCobTitulo titulo;
        preencherTituloBoleto(titulo, "021", "Ficha=S");
        // The result is dropped on purpose: the call is made for the key it leaves in the title.
        titulo.CodigoBarra();
        const auto form = PreencherFormularioBoleto(titulo);
        for (const char *linha : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
            QCOMPARE(form->Controle(linha).Text, chave);
    }
    {
        // The payer's receipt's typed line builds it before the key lines.
        TCobTitulo titulo;
        const auto form = preenchido(titulo, "021", "Linha=1");
        QCOMPARE(form->Controle("txtChaveASBACE1").Text, chave);
        QCOMPARE(form->Controle("txtChaveASBACE3").Text, chave);
    }
}

// On the form of 021 the second name of correspondent 707 reaches the sheet and not the receipt or
// the slip. The address shows on the receipt but not on the slip, whose name therefore sits at 8
// and 72, as on a general slip without address.
void TestCobBoleto::testBanestesBeneficiary()
{
    TCobTitulo titulo;
    const auto form = preenchido(titulo, "021", "Corr=707 Ficha=S EndCed=Rua_A");
    QCOMPARE(form->Controle("txtNomeCedente").Text, QStringLiteral("TRANSPORTES KALDO LTDA"));
    QCOMPARE(form->Controle("txtNomeCedente2").Text, QStringLiteral("TRANSPORTES KALDO LTDA / BANCO DAYCOVAL S.A"));
    QCOMPARE(form->Controle("txtNomeCedente3").Text, QStringLiteral("TRANSPORTES KALDO LTDA"));
    QVERIFY(form->Controle("txtEnderecoCedente").Visible);
    QVERIFY(!form->Controle("txtEnderecoCedente3").Visible);
    QCOMPARE(form->Controle("txtNomeCedente3").Left, 8.0);
    QCOMPARE(form->Controle("txtNomeCedente3").Top, 72.0);
    QCOMPARE(form->Controle("txtCodigoBanco3").Text, QStringLiteral("021-3"));
    QVERIFY(!form->ProcurarControle("txtNomeBanco"));
    QVERIFY(form->Controle("imgNomeBancoBanestes1").Visible);
    QCOMPARE(form->Controle("lblLocalPagamento").Text,
             QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
    QCOMPARE(form->Controle("txtLocalPagamento").Font.Size, 8.0);
    // The number is padded to 11 digits before its check digit.
    QCOMPARE(form->Controle("txtAgenciaCodigoCedente").Text, QStringLiteral("1234/00000123456-7"));
}

// Most boxes here differ from those of registered 399: the number has no check digit, the agency
// is left out, and the kind, acceptance, write-off code and processing date stay blank. The loop
// covers receipt, sheet and slip alike.
void TestCobBoleto::testUnregisteredHsbc()
{
    TCobTitulo titulo;
    const auto form = preenchido(titulo, "399", "Reg=0 Imp=1 Entrega=S Ficha=S Corr=320");
    QCOMPARE(int(form->Modelo()), int(TCobModeloBoleto::SemRegistro));
    for (const QString &s : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
        QCOMPARE(form->Controle("txtNossoNumero" + s).Text, QStringLiteral("12345678"));
        QCOMPARE(form->Controle("txtCodigoBaixa" + s).Text, QString());
        QCOMPARE(form->Controle("txtEspecieMoeda" + s).Text, QStringLiteral("REAL"));
        QCOMPARE(form->Controle("txtParcela" + s).Text, QStringLiteral("1"));
        QCOMPARE(form->Controle("txtEspecieDocumento" + s).Text, QString());
        QCOMPARE(form->Controle("txtAceite" + s).Text, QString());
        QCOMPARE(form->Controle("txtDataProcessamento" + s).Text, QString());
        QCOMPARE(form->Controle("txtAgenciaCodigoCedente" + s).Text, QStringLiteral("123456"));
        QCOMPARE(form->Controle("txtNomeCedente" + s).Text, QStringLiteral("TRANSPORTES KALDO LTDACNPJ: 12345678000190"));
        QCOMPARE(form->Controle("txtCodigoBanco" + s).Text, QStringLiteral("399-9"));
        QCOMPARE(form->Controle("lblSacadoCPFCGC" + s).Text, QStringLiteral("CPF/CNPJ do Sacado"));
    }
    // The delivery receipt does print the processing date that the other three sections leave
    // blank.
    QCOMPARE(form->Controle("txtDataProcessamentoEntrega").Text, QStringLiteral("01/06/2026"));
    QCOMPARE(form->Controle("txtEspecieMoedaEntrega").Text, QStringLiteral("REAL"));
    QCOMPARE(form->Controle("lblLocalPagamento").Text, QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
    QCOMPARE(form->Controle("txtNomeBanco").Text, QStringLiteral("HSBC"));
    QVERIFY(form->Controle("imgNomeBanco").Visible);
    QCOMPARE(form->Controle("txtCedenteRuaNumeroComplementoBairro").Text, QStringLiteral("Rua das Flores"));
    // This form's report name has no leading blank and separates the bank with hyphens, unlike the
    // general form's title.
    QCOMPARE(form->Relatorio.Name, QStringLiteral("Cobrança - 000123 - HSBC - Sacado: Frigorífico Boa Vista"));
    // For correspondent 320 this form adds two lines and not three: the assignment sentence of the
    // general form is not among them.
    QCOMPARE(form->Controle("txtInstrucoes").Text,
             instrucaoPropria + QStringLiteral("\nTRANSPORTES KALDO LTDACNPJ: 12345678000190\n"
                                               "Rua das Flores, 100 - 13010000 Centro Campinas SP"));
}

// The class is declared in a source file, so the generated meta-object code has to be included at
// its end for the slots to be found.
QTEST_MAIN(TestCobBoleto)
#include "tst_cobBoleto.moc"
