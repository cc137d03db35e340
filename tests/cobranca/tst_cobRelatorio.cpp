// The plain-text report of a batch.
#include "cobFixturas.h"
#include "cobranca/core/cobCobranca.h"

#include <QtTest>
#include <functional>

using namespace fixturas;

namespace {

using Ajuste = std::function<void(TCobTitulo &)>;

// The report of a one-title batch after `ajuste`, without its header block.
QStringList linhasDoTitulo(const Ajuste &ajuste)
{
    // Adjusted in place: Assign would leave ImprimirDigitoBoleto behind.
    TCobranca c;
    // One default title is enough: the rows compare lines of a single title, and a second one
    // would repeat each heading and confuse indexOf.
    c.Titulos.Add(TCobTitulo());
    ajuste(c.Titulos[0]);
    // Nine is the size of the header block, the same nine entries that testHeader spells out.
    // After the cut, index 0 is the title's own first line, and testOccurrenceTexts relies on
    // that. A line added to the header has to change this number too.
    return c.Relatorio().mid(9);
}

} // namespace

// Qt Test pairs a slot ending in _data with the test of the same name and runs that test once for
// each row. Apart from testHeader, the tests build their batch through linhasDoTitulo, so they see
// the title's block without the header.
class TestCobRelatorio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testHeader_data();
    void testHeader();
    void testConditionalLines_data();
    void testConditionalLines();
    void testCreditValue();
    void testParties();
    void testOccurrenceTexts_data();
    void testOccurrenceTexts();
    void testInstructionsAndClosing();
};

// The two enums travel as int columns and are cast back in testHeader. Five rows cover the three
// layouts and the five movement kinds used here without crossing them, since each kind is expected
// to change its own line alone.
void TestCobRelatorio::testHeader_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("movimento");
    QTest::addColumn<QString>("textoLayout");
    QTest::addColumn<QString>("textoMovimento");
    QTest::newRow("240 remittance") << int(laCNAB240) << int(tmRemessa) << "CNAB240" << "Remessa";
    QTest::newRow("400 return") << int(laCNAB400) << int(tmRetorno) << "CNAB400" << "Retorno";
    QTest::newRow("other, remittance test") << int(laOutro) << int(tmRemessaTeste) << "Outro" << "Remessa - Teste";
    QTest::newRow("return test") << int(laCNAB400) << int(tmRetornoTeste) << "CNAB400" << "Retorno - Teste";
    QTest::newRow("other kind") << int(laCNAB400) << int(tmOutro) << "CNAB400" << "Outro";
}

void TestCobRelatorio::testHeader()
{
    QFETCH(int, layout);
    QFETCH(int, movimento);
    QFETCH(QString, textoLayout);
    QFETCH(QString, textoMovimento);
    TCobranca c;
    // The path is printed as plain text; the test creates no such file.
    c.NomeArquivo = "/tmp/cob.rem";
    c.NumeroArquivo = 17;
    c.DataArquivo = QDateTime(QDate(2026, 3, 10), QTime(14, 25, 36));
    c.LayoutArquivo = TLayoutArquivo(layout);
    c.TipoMovimento = TTipoMovimento(movimento);
    // The batch holds no title, so this list is the whole report: comparing it complete also
    // proves that an empty batch adds nothing after the second rule. Order, blank lines and the
    // padding before each colon are part of the check.
    const QStringList esperado{QString(80, '='),
                               "",
                               "Nome do arquivo  : /tmp/cob.rem",
                               "Número do arquivo: 17",
                               "Data do arquivo  : 10/03/2026 14:25:36",
                               "Layout do arquivo: " + textoLayout,
                               "Tipo de movimento: " + textoMovimento,
                               "",
                               QString(80, '=')};
    QCOMPARE(c.Relatorio(), esperado);
}

// "ajuste" is a keyword that testConditionalLines turns into changes on the title. "presentes"
// holds whole lines, while "ausentes" holds fragments that no line may contain, so a short
// fragment such as "Data" rules out all the date lines at once.
void TestCobRelatorio::testConditionalLines_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // The face value is printed even at zero, unlike the other amounts, whose labels must not
    // appear. The match is case-sensitive: "desconto" catches "Valor desconto" but would not catch
    // "Desconto até".
    QTest::newRow("empty title") << "" << QStringList{"Valor documento  : 0,00"}
                                 << QStringList{"Motivo", "Seu número", "Nosso número", "Carteira", "Número documento",
                                                "Data", "Despesa", "Abatimento", "desconto", "juros", "Outros", "IOF",
                                                "crédito", "Protestar", "Baixar"};
    // Texts made of spaces count as empty, so a plain isEmpty test in the report would fail here.
    QTest::newRow("blank texts stay out") << "blank" << QStringList{} << QStringList{"Motivo", "Seu número", "Carteira"};
    // The credit date is left unset among the other dates, which shows that each date line depends
    // on its own field.
    QTest::newRow("texts and dates")
        << "texts" << QStringList{"Motivo rejeição  : A1", "Seu número       : SN-1", "Nosso número     : 123",
                                  "Carteira         : 109", "Número documento : NF 1", "Data documento   : 01/02/2026",
                                  "Data vencimento  : 10/03/2026", "Data ocorrência  : 11/03/2026",
                                  "Protestar em     : 20/03/2026", "Baixar em        : 30/04/2026"}
        << QStringList{"Data crédito"};
    // Without their dates, discount and interest are printed as a single amount line each. The
    // grouping of thousands is checked as well: 123456789 cents become 1.234.567,89.
    QTest::newRow("amounts above zero")
        << "amounts" << QStringList{"Valor documento  : 1.234.567,89", "Despesa cobrança : 1,50", "Valor abatimento : 2,00",
                                    "Valor desconto   : 3,00", "Valor mora/juros : 0,41", "Outros acréscimos: 4,00",
                                    "Valor IOF        : 0,05"}
        << QStringList{"Desconto até", "Juros a partir de", "Vr. desconto/dia", "Valor juros/dia"};
    // Same amounts as the row above, now with dates. Discount and interest change form: a line
    // with the date plus a per-day amount replace the single line, so the two forms exclude each
    // other.
    QTest::newRow("discount and interest with dates")
        << "dated" << QStringList{"Desconto até     : 05/03/2026", "Vr. desconto/dia : 3,00", "Juros a partir de: 11/03/2026",
                                  "Valor juros/dia  : 0,41", "Abatimento até   : 06/03/2026"}
        << QStringList{"Valor desconto   :", "Valor mora/juros :"};
    // The dates of discount and interest need an amount above zero to be printed, but the rebate's
    // date is printed by itself.
    QTest::newRow("dates without amounts") << "datesOnly" << QStringList{"Abatimento até   : 06/03/2026"}
                                           << QStringList{"Desconto até", "Juros a partir de"};
    // The check digit is appended after a hyphen. The expected 0 agrees with a modulo 10 over
    // 0057, 12345, 109 and 12345678: weights 2 and 1 from the right, products reduced to one
    // digit, give a sum of 80.
    QTest::newRow("digit printed") << "digit" << QStringList{"Nosso número     : 12345678-0"} << QStringList{};
}

void TestCobRelatorio::testConditionalLines()
{
    QFETCH(QString, ajuste);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    // The keyword of the row picks the branch. An empty keyword matches none of them and leaves
    // the title as it was constructed, which is what "empty title" needs.
    const QStringList linhas = linhasDoTitulo([&](TCobTitulo &t) {
        if (ajuste == "blank") {
            t.MotivoRejeicaoComando = "   ";
            t.SeuNumero = " ";
            t.Carteira = "  ";
        } else if (ajuste == "texts") {
            t.MotivoRejeicaoComando = "A1";
            t.SeuNumero = "SN-1";
            t.NossoNumero = "123";
            t.Carteira = "109";
            t.NumeroDocumento = "NF 1";
            t.DataDocumento = dia(2026, 2, 1);
            t.DataVencimento = dia(2026, 3, 10);
            t.DataOcorrencia = dia(2026, 3, 11);
            t.DataProtesto = dia(2026, 3, 20);
            t.DataBaixa = dia(2026, 4, 30);
        } else if (ajuste == "amounts" || ajuste == "dated") {
            // "amounts" and "dated" share these values on purpose: whatever differs between the
            // two rows then comes from the dates alone.
            t.ValorDocumento = Currency::FromCents(123456789);
            t.ValorDespesaCobranca = Currency::FromCents(150);
            t.ValorAbatimento = Currency::FromCents(200);
            t.ValorDesconto = Currency::FromCents(300);
            t.ValorMoraJuros = Currency::FromCents(41);
            t.ValorOutrosCreditos = Currency::FromCents(400);
            t.ValorIOF = Currency::FromCents(5);
            if (ajuste == "dated") {
                t.DataDesconto = dia(2026, 3, 5);
                t.DataMoraJuros = dia(2026, 3, 11);
                t.DataAbatimento = dia(2026, 3, 6);
            }
        } else if (ajuste == "datesOnly") {
            t.DataDesconto = dia(2026, 3, 5);
            t.DataMoraJuros = dia(2026, 3, 11);
            t.DataAbatimento = dia(2026, 3, 6);
        } else if (ajuste == "digit") {
            t.Cedente.ContaBancaria.Banco.SetCodigo("341");
            // In the "texts" row this flag is untouched and the number is printed bare, as "123".
            t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
            t.Cedente.ContaBancaria.CodigoAgencia = "57";
            t.Cedente.ContaBancaria.NumeroConta = "12345";
            t.Carteira = "109";
            t.NossoNumero = "12345678";
        }
    });
    // QStringList::contains compares whole strings, so a wrong number of spaces before the colon
    // already fails.
    for (const QString &p : presentes)
        QVERIFY2(linhas.contains(p), qPrintable(p + " missing in\n" + linhas.join('\n')));
    // Here the search is for a fragment inside each line, the opposite of the loop above.
    for (const QString &a : ausentes)
        for (const QString &l : linhas)
            QVERIFY2(!l.contains(a), qPrintable(a + " should not appear: " + l));
}

void TestCobRelatorio::testCreditValue()
{
    // Each amount has a different size, so dropping one or flipping its sign changes the total.
    // Starting from 1000,00, the expenses, rebate and discount are taken off, while interest and
    // other credits are added.
    const QStringList linhas = linhasDoTitulo([](TCobTitulo &t) {
        t.DataCredito = dia(2026, 3, 12);
        t.ValorDocumento = Currency::FromCents(100000);
        t.ValorDespesaCobranca = Currency::FromCents(150);
        t.ValorAbatimento = Currency::FromCents(1000);
        t.ValorDesconto = Currency::FromCents(500);
        t.ValorMoraJuros = Currency::FromCents(41);
        t.ValorOutrosCreditos = Currency::FromCents(200);
        t.ValorOutrasDespesas = Currency::FromCents(300);
    });
    // 1000,00 - 1,50 - 10,00 - 5,00 + 0,41 + 2,00 - 3,00
    QVERIFY(linhas.contains("Valor do crédito : 982,91"));
    QVERIFY(linhas.contains("Data crédito     : 12/03/2026"));
}

void TestCobRelatorio::testParties()
{
    const QStringList linhas = linhasDoTitulo([](TCobTitulo &t) {
        cedente(t, "341");
        sacado(t.Sacado, 1);
        sacado(t.SacadoAvalista, 3);
    });
    // indexOf matches the entire line and gives -1 when there is none, so the check below covers a
    // missing heading as well as the order of the two sections.
    const int ced = linhas.indexOf("CEDENTE");
    const int sac = linhas.indexOf("SACADO");
    QVERIFY(ced > 0 && sac > ced);
    // The label follows the kind of document: CNPJ here, CPF for the first payer, and "Inscrição"
    // for the last case of this test.
    QCOMPARE(linhas[ced + 1], QStringLiteral(" Nome / CNPJ     : Transportes Kaldo Ltda / 12.345.678/0001-90"));
    QCOMPARE(linhas[ced + 2], QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 12345-6"));
    QCOMPARE(linhas[ced + 3], QStringLiteral(" Código cedente  : 123456-7"));
    QCOMPARE(linhas[sac + 1], QStringLiteral(" Nome / CPF      : José da Conceição /    .123.456.789-01"));
    QCOMPARE(linhas[sac + 2],
             QStringLiteral(" Endereço        : Rua das Flores 100 Sala 2 - Centro Histórico - São Paulo - SP - 12345-67"));

    // A payer whose document is neither CPF nor CNPJ gets the generic label, and the number 123 is
    // printed without a mask.
    const QStringList outro = linhasDoTitulo([](TCobTitulo &t) { sacado(t.Sacado, 3); });
    QVERIFY(outro.contains(" Nome / Inscrição: Cliente sem cadastro / 123"));
}

void TestCobRelatorio::testOccurrenceTexts_data()
{
    // The rows sample the first and last occurrences, some between them, and values that fall back
    // to the generic text. Expected texts are compared letter by letter, so new wording in the
    // report must be repeated here.
    QTest::addColumn<int>("ocorrencia");
    QTest::addColumn<QString>("texto");
    QTest::newRow("first") << int(toRemessaRegistrar) << "Registrar o título no banco";
    QTest::newRow("without text") << int(toRetornoLiquidadoParcialmente) << "Outra ocorrência não identificada";
    QTest::newRow("control number") << int(toRemessaAlterarNumeroControle) << "Outra ocorrência não identificada";
    QTest::newRow("as written") << int(toRetornoRecebimentoInstrucaoDispensarJuros)
                                << "Recebimento de instrucão para dispensar juros";
    QTest::newRow("address") << int(toRetornoRecebimentoInstrucaoAlterarEnderecoSacado)
                             << "Recebimento instrução para alterar endereço do sacado";
    QTest::newRow("tariffs") << int(toRetornoDebitoTarifas) << "Débito de tarifas";
    QTest::newRow("depositary") << int(toRetornoAcertoDepositaria) << "Outra ocorrência não identificada";
    QTest::newRow("last") << int(toRetornoOutrasOcorrencias) << "Outra ocorrência de retorno";
}

void TestCobRelatorio::testOccurrenceTexts()
{
    QFETCH(int, ocorrencia);
    QFETCH(QString, texto);
    const QStringList linhas = linhasDoTitulo([&](TCobTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia(ocorrencia); });
    // The kind of occurrence is the second line of the title's block, ahead of the lines that come
    // and go, so a fixed index is enough.
    QCOMPARE(linhas.at(1), "Tipo ocorrência  : " + texto);
}

void TestCobRelatorio::testInstructionsAndClosing()
{
    const QStringList linhas = linhasDoTitulo([](TCobTitulo &t) { t.Instrucoes = QStringList{"Linha 1", "Linha 2"}; });
    const int i = linhas.indexOf(QStringLiteral("<INSTRUÇÕES>     :"));
    QVERIFY(i > 0);
    // The instructions form one entry of the list, joined by CRLF, and not one entry per
    // instruction. Code that counts entries of the report is therefore not counting printed lines.
    QCOMPARE(linhas[i + 1], QStringLiteral("Linha 1\r\nLinha 2"));
    // A title closes with a blank entry and a rule of 80 hyphens, unlike the header's equals
    // signs.
    QCOMPARE(linhas.at(linhas.size() - 2), QString());
    QCOMPARE(linhas.last(), QString(80, '-'));
    // An instruction of spaces alone suppresses the heading too, not just the text.
    const QStringList sem = linhasDoTitulo([](TCobTitulo &t) { t.Instrucoes = QStringList{"  "}; });
    QVERIFY(!sem.contains(QStringLiteral("<INSTRUÇÕES>     :")));
}

// Runs on QCoreApplication, so no display is needed. The .moc include below must stay, because a
// Q_OBJECT class declared in a .cpp file needs its generated code compiled with it.
QTEST_GUILESS_MAIN(TestCobRelatorio)
#include "tst_cobRelatorio.moc"
