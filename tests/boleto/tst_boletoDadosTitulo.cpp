// The rules of one title's slip data that need no database: guarantor
// document, bank code, portfolio, beneficiary code, the value placeholders,
// the billing methods' lines, the eight stored lines and the range warning.
#include "boleto/core/U_BoletoDadosTitulo.h"
#include "boleto/core/U_FaixaNossoNumero.h"

#include <QtTest>

// Every rule is a plain function called with literal values, so no fixture or shared state exists
// and the tests can run in any order. A new rule gets a table of rows and a short function that
// compares the result.
class TestBoletoDadosTitulo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds a table by the test's name plus _data. Renaming only one of the two leaves
    // QFETCH without its columns.
    void testFormataCNPJAvalista_data();
    void testFormataCNPJAvalista();
    void testCodigoBanco_data();
    void testCodigoBanco();
    void testCarteira_data();
    void testCarteira();
    void testCodigoCedente_data();
    void testCodigoCedente();
    void testContrato453();
    void testSubstituicoes_data();
    void testSubstituicoes();
    void testDataProtestoInvalidaMantemMarcador();
    void testLinhasInstrucao_data();
    void testLinhasInstrucao();
    void testLinhasMetodo_data();
    void testLinhasMetodo();
    void testAvisoFaixa_data();
    void testAvisoFaixa();
};

// Only the digits count, filled with zeros on the left to 14: the 11 digits of 123.456.789-09 get
// three zeros in front. Texts without a digit, the empty one included, expect zeros only and no
// error.
void TestBoletoDadosTitulo::testFormataCNPJAvalista_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("cnpj com pontuacao") << "12.345.678/0001-95" << "12345678000195";
    QTest::newRow("cpf de 11 digitos") << "123.456.789-09" << "00012345678909";
    QTest::newRow("sem digitos") << "sem documento" << "000000000000000";
    QTest::newRow("vazio") << "" << "000000000000000";
    // Zeros already in the text are kept as digits, and the filling goes on to the same 14 places.
    QTest::newRow("zeros a esquerda") << "0001234" << "00000000001234";
}

void TestBoletoDadosTitulo::testFormataCNPJAvalista()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(FormataCNPJAvalista(texto), esperado);
}

// 741 and 107 both turn into 237, and other codes pass through unchanged.
void TestBoletoDadosTitulo::testCodigoBanco_data()
{
    // The column is a double like the function's parameter, so the rows need 741.0; an integer
    // literal would not match the column type.
    QTest::addColumn<double>("banco");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("741") << 741.0 << "237";
    QTest::newRow("107") << 107.0 << "237";
    QTest::newRow("341") << 341.0 << "341";
    // The code is not filled up with zeros: bank 1 gives "1", not "001".
    QTest::newRow("1") << 1.0 << "1";
}

void TestBoletoDadosTitulo::testCodigoBanco()
{
    QFETCH(double, banco);
    QFETCH(QString, esperado);
    QCOMPARE(CodigoBancoBoleto(banco), esperado);
}

// The rows follow the choice of the portfolio: fixed values for some banks, then the print
// portfolio, and last the title's own portfolio, which the test sets to 17.
void TestBoletoDadosTitulo::testCarteira_data()
{
    QTest::addColumn<double>("banco");
    QTest::addColumn<QVariant>("impressao");
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<int>("registrada");
    QTest::addColumn<int>("tipoCobranca");
    QTest::addColumn<QString>("esperado");
    // An invalid QVariant stands for a bank without a print portfolio, which is different from an
    // empty text.
    const QVariant nulo;
    QTest::newRow("741 sem impressao") << 741.0 << nulo << "" << 1 << 0 << "19";
    // 741 gives 19 even when a print portfolio is set, so the 09 is ignored here, while bank 237
    // uses it further down.
    QTest::newRow("741 com impressao") << 741.0 << QVariant("09") << "" << 1 << 0 << "19";
    QTest::newRow("453 sem impressao") << 453.0 << nulo << "" << 1 << 0 << "CS-46";
    // For 422 the billing method decides: METODO_H gives 02, and another method falls back to the
    // 17.
    QTest::newRow("422 metodo H") << 422.0 << nulo << "METODO_H" << 1 << 0 << "02";
    QTest::newRow("422 outro metodo") << 422.0 << nulo << "METODO_A" << 1 << 0 << "17";
    // Without a print portfolio, 399 depends on registration alone: CSB when registered, CNR when
    // not.
    QTest::newRow("399 registrada") << 399.0 << nulo << "" << 1 << 0 << "CSB";
    QTest::newRow("399 sem registro") << 399.0 << nulo << "" << 0 << 0 << "CNR";
    // With print portfolio 00 the charge type decides: type 0 still gives CNR, type 1 lets the 00
    // through.
    QTest::newRow("399 impressao tipo 0") << 399.0 << QVariant("00") << "" << 0 << 0 << "CNR";
    QTest::newRow("399 impressao tipo 1") << 399.0 << QVariant("00") << "" << 0 << 1 << "00";
    QTest::newRow("237 impressao") << 237.0 << QVariant("09") << "" << 1 << 0 << "09";
    // No special case and no print portfolio, so the title's own 17 is used.
    QTest::newRow("237 especie") << 237.0 << nulo << "" << 1 << 0 << "17";
}

void TestBoletoDadosTitulo::testCarteira()
{
    QFETCH(double, banco);
    QFETCH(QVariant, impressao);
    QFETCH(QString, metodo);
    QFETCH(int, registrada);
    QFETCH(int, tipoCobranca);
    QFETCH(QString, esperado);
    TCarteiraBoletoEntrada e;
    e.CodigoBanco = banco;
    e.CarteiraImpressao = impressao;
    // Fixed for all rows, so a 17 in the expected column means that the fallback was taken.
    e.Carteira = QStringLiteral("17");
    e.MetodoFaturamento = metodo;
    e.CobrancaRegistrada = registrada;
    e.TipoCobrancaCarteira = tipoCobranca;
    QCOMPARE(CarteiraBoleto(e), esperado);
}

// Codes are filled with zeros on the left, to 7 places for bank 33 and to 9 for the others. The
// last two columns are the agreement code and the flag for a seven-digit code.
void TestBoletoDadosTitulo::testCodigoCedente_data()
{
    QTest::addColumn<double>("banco");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("convenio");
    QTest::addColumn<bool>("sete");
    QTest::newRow("33 de 7 digitos") << 33.0 << "1234567" << "1234567" << "EMP" << false;
    QTest::newRow("33 de 5 digitos") << 33.0 << "12345" << "0012345" << "EMP" << false;
    // Eight digits no longer fit the 7 places of bank 33, so this code gets 9 places: 12345678
    // becomes 012345678.
    QTest::newRow("33 de 8 digitos") << 33.0 << "12345678" << "012345678" << "EMP" << false;
    // Bank 707 ignores the account's code 1 and takes the separate code 42, along with that code's
    // own check digit and the operation as agreement.
    QTest::newRow("707 daycoval") << 707.0 << "1" << "000000042" << "OPER" << false;
    // 224 shares only the operation with 707; the code 123 and the check digit remain the
    // account's.
    QTest::newRow("224") << 224.0 << "123" << "000000123" << "OPER" << false;
    // Only bank 104 with exactly seven digits raises the flag; the padding is the same as for six
    // digits, 9 places.
    QTest::newRow("104 de 7") << 104.0 << "1234567" << "001234567" << "EMP" << true;
    QTest::newRow("104 de 6") << 104.0 << "123456" << "000123456" << "EMP" << false;
    QTest::newRow("341") << 341.0 << "98765" << "000098765" << "EMP" << false;
}

void TestBoletoDadosTitulo::testCodigoCedente()
{
    QFETCH(double, banco);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QFETCH(QString, convenio);
    QFETCH(bool, sete);
    TCodigoCedenteEntrada e;
    e.CodigoBanco = banco;
    e.CodigoCedente = codigo;
    e.DigitoCedente = QStringLiteral("5");
    e.CodigoCedenteDaycoval = QStringLiteral("42");
    e.DigitoCedenteDaycoval = QStringLiteral("7");
    e.OperacaoDaycoval = QStringLiteral("OPER");
    e.CodigoEmpresaBanco = QStringLiteral("EMP");
    const TCodigoCedenteBoleto r = CodigoCedenteBoleto(e);
    QCOMPARE(r.CodigoCedente, esperado);
    // Worked out from the bank instead of a column: 707 takes the digit 7 of its separate code,
    // and every other row the account's 5.
    QCOMPARE(r.DigitoCodigoCedente, banco == 707.0 ? QStringLiteral("7") : QStringLiteral("5"));
    QCOMPARE(r.CodigoConvenio, convenio);
    QCOMPARE(r.Cedente7posicoes, sete);
}

// Cut by position: the first four characters are skipped, 5 and 6 give the type 12, 7 to 13 the
// number 3456789, and 14 the digit 0. The fifteenth character, 5, is not used.
void TestBoletoDadosTitulo::testContrato453()
{
    const TContrato453 c = Contrato453(QStringLiteral("ABCD12345678905"));
    QCOMPARE(c.TipoContrato, QStringLiteral("12"));
    QCOMPARE(c.NumeroContrato, QStringLiteral("3456789"));
    QCOMPARE(c.DigitoContrato, QStringLiteral("0"));
    // A text too short to reach the number gives an empty one instead of an error.
    QCOMPARE(Contrato453(QStringLiteral("ABC")).NumeroContrato, QString());
}

// The functions are called while the table is built, so each row already carries its result and
// the test only compares.
void TestBoletoDadosTitulo::testSubstituicoes_data()
{
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QString>("esperado");
    // The brackets show exactly where the inserted text begins and ends, including a leading
    // blank.
    const QString abat = QStringLiteral("[<valor abatimento>]");
    // With the generate flag at 0 only the formatted amount is inserted, with a dot for thousands,
    // and the option in the last argument has no effect on it.
    QTest::newRow("abatimento sem gerar") << SubstituirValorAbatimento(abat, 1234.5, 0, 1) << "[1.234,50]";
    // Generating with option 0 inserts a whole sentence that starts with a blank; option 1 or an
    // amount of zero removes the placeholder instead.
    QTest::newRow("abatimento gerar opcao 0")
        << SubstituirValorAbatimento(abat, 12.5, 1, 0) << "[ Conceder Abatimento de R$12,50 sobre o Valor do Título]";
    QTest::newRow("abatimento gerar opcao 1") << SubstituirValorAbatimento(abat, 12.5, 1, 1) << "[]";
    QTest::newRow("abatimento gerar zero") << SubstituirValorAbatimento(abat, 0, 1, 0) << "[]";
    // Both occurrences are replaced, and this placeholder has no thousands dot: 1234,50 where the
    // rebate gives 1.234,50.
    QTest::newRow("valor_multa") << SubstituirValorMultaTitulo("<valor_multa>/<valor_multa>", 1234.5)
                                 << "1234,50/1234,50";
    const QString dias = QStringLiteral("[<dias protesto>]");
    QTest::newRow("dias sem gerar") << SubstituirDiasProtesto(dias, 5, 0) << "[5]";
    // The generate flag turns the bare 5 into a sentence, and zero days then leave nothing rather
    // than a sentence with a 0.
    QTest::newRow("dias gerar") << SubstituirDiasProtesto(dias, 5, 1) << "[Sujeito a Protesto após 5 dias do Vencimento]";
    QTest::newRow("dias gerar zero") << SubstituirDiasProtesto(dias, 0, 1) << "[]";
    // Two numbers feed three placeholders: the 6 goes to <valor multa>, the 2 to both <multa> and
    // <percentual multa>.
    QTest::newRow("multa") << SubstituirMulta("<valor multa>|<multa>|<percentual multa>", 6, 2) << "6,00|2,00|2,00";
    // Amount first, then percentage, each with two decimals: 0.1 becomes 0,10.
    QTest::newRow("mora") << SubstituirMoraDiaria("<valor mora diaria>|<percentual mora diaria>", 0.33, 0.1)
                          << "0,33|0,10";
    QTest::newRow("desconto") << SubstituirDesconto("<valor desconto>|<percentual desconto>", 15, 5) << "15,00|5,00";
    QTest::newRow("data desconto") << SubstituirDataDesconto("ate <data desconto>", QDate(2026, 3, 9))
                                   << "ate 09/03/2026";
    // A null date removes the placeholder but keeps the text and the blank before it.
    QTest::newRow("data desconto nula") << SubstituirDataDesconto("ate <data desconto>", QVariant()) << "ate ";
    // The protest date arrives as text and not as a QDate, so it must be a valid day to be
    // inserted; the test for 31/02/2026 covers the other case.
    QTest::newRow("data protesto") << SubstituirDataProtesto("em <data protesto>", QStringLiteral("14/04/2026"))
                                   << "em 14/04/2026";
    QTest::newRow("data protesto nula") << SubstituirDataProtesto("em <data protesto>", QVariant()) << "em ";
}

void TestBoletoDadosTitulo::testSubstituicoes()
{
    QFETCH(QString, resultado);
    QFETCH(QString, esperado);
    QCOMPARE(resultado, esperado);
}

// 31/02/2026 does not exist, so the text comes back unchanged with the placeholder still in it. A
// null date, in contrast, removes the placeholder.
void TestBoletoDadosTitulo::testDataProtestoInvalidaMantemMarcador()
{
    const QString modelo = QStringLiteral("em <data protesto>.");
    QCOMPARE(SubstituirDataProtesto(modelo, QStringLiteral("31/02/2026")), modelo);
}

// The result always has eight lines, filled with empty texts. The bank's observation is split into
// sentences at the full stops, and the instruction list is used only when the observation is
// blank.
void TestBoletoDadosTitulo::testLinhasInstrucao_data()
{
    QTest::addColumn<QString>("observacao");
    QTest::addColumn<QStringList>("instrucoes");
    QTest::addColumn<QStringList>("esperado");
    // 6 characters, 80 x and a full stop make 87. Only the first 70 stay, 6 plus 64 x; the rest is
    // dropped and does not continue on the second line.
    const QString longa = QStringLiteral("Frase ") + QString(80, QLatin1Char('x')) + QLatin1Char('.');
    // Outer blanks go away, and a line break inside a sentence shrinks to one blank: "Segunda\r\n
    // frase." becomes "Segunda frase."
    QTest::newRow("tres frases")
        << "  Primeira frase.  Segunda\r\n frase. Terceira frase.\n  " << QStringList()
        << QStringList{"Primeira frase.", "Segunda frase.", "Terceira frase.", "", "", "", "", ""};
    QTest::newRow("frase longa cortada em 70")
        << longa << QStringList() << QStringList{longa.left(70), "", "", "", "", "", "", ""};
    // An observation with text but no full stop yields no sentence, and the instruction list does
    // not step in because the observation is not blank.
    QTest::newRow("sem ponto") << "Texto sem ponto final" << QStringList{"Texto sem ponto final"}
                               << QStringList{"", "", "", "", "", "", "", ""};
    QTest::newRow("texto depois do ultimo ponto nao entra")
        << "Uma. resto" << QStringList() << QStringList{"Uma.", "", "", "", "", "", "", ""};
    // The decimal comma matters here: 2,50 contains no full stop, so the sentence is not split in
    // the middle of the number.
    QTest::newRow("multa com virgula") << SubstituirMulta("Multa de <multa>% apos o vencimento. Fim.", 0, 2.5)
                                       << QStringList()
                                       << QStringList{"Multa de 2,50% apos o vencimento.", "Fim.", "", "", "", "", "", ""};
    // The ninth sentence is dropped, since eight lines are the limit.
    QTest::newRow("nove frases") << "1. 2. 3. 4. 5. 6. 7. 8. 9." << QStringList()
                                 << QStringList{"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."};
    // An observation of blanks only counts as empty. The instructions are then taken one per line,
    // cut from 75 to 70 characters, and the entry of two blanks keeps its place.
    QTest::newRow("das instrucoes")
        << "   " << QStringList{"  ", QString(75, QLatin1Char('a')), "terceira"}
        << QStringList{"  ", QString(70, QLatin1Char('a')), "terceira", "", "", "", "", ""};
}

void TestBoletoDadosTitulo::testLinhasInstrucao()
{
    QFETCH(QString, observacao);
    QFETCH(QStringList, instrucoes);
    QFETCH(QStringList, esperado);
    QCOMPARE(LinhasInstrucaoBoleto(observacao, instrucoes), esperado);
}

// Each row gives the lines of one billing method and whether the slip is of the invoice kind. The
// two results are independent, as a row may set the kind without having any lines.
void TestBoletoDadosTitulo::testLinhasMetodo_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<double>("banco");
    QTest::addColumn<QString>("correspondente");
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("opcaoValor");
    QTest::addColumn<bool>("temModelo");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<bool>("fatura");
    // The two closing lines that value option 2 adds at the end.
    const QString fecho1 =
        QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
    const QString fecho2 = QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    // Spacer lines are two blanks, not empty texts. The document number and the last line come
    // from the fixed inputs of the test: 10/7 and note 1234.
    const QStringList metodoB20{"  ", "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO", "  ",
                                "C.N.P.J./CEDENTE - 11222333000181", "  ", "  ", "  ", "(10/7) (NF: 1234)"};
    QStringList metodoB05 = metodoB20;
    metodoB05[1] = QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO");
    QStringList metodoBModelo = metodoB20;
    metodoBModelo.removeAt(5);
    metodoBModelo.removeAt(5);
    // The limit of 300 is inclusive: 300.00 still gets 20 days, and one cent more gets 5.
    QTest::newRow("B 300.00") << "METODO_B" << 341.0 << "" << 300.00 << 0 << false << metodoB20 << false;
    QTest::newRow("B 300.01") << "METODO_B" << 341.0 << "" << 300.01 << 0 << false << metodoB05 << false;
    QTest::newRow("B com modelo") << "METODO_B" << 341.0 << "" << 300.00 << 0 << true << metodoBModelo << false;
    // The fine of 2.5 appears as 2,5% without a second decimal. Bank 453 has 5 days and no
    // payment-order line, while 341 has 3 days and that line.
    QTest::newRow("E 453") << "METODO_E" << 453.0 << "" << 100.0 << 0 << false
                           << QStringList{"Apos o vencimento cobrar 2,5%",
                                          "Sujeito a protesto apos 05 dias do vencimento"}
                           << true;
    QTest::newRow("E 341") << "METODO_E" << 341.0 << "" << 100.0 << 0 << false
                           << QStringList{"Apos o vencimento cobrar 2,5%", "***Ordem de pagamento nao quita o boleto***",
                                          "Sujeito a protesto apos 03 dias do vencimento"}
                           << true;
    // Option 2 leaves out the line with the fine and appends the two closing lines; the lines
    // between stay as in the row above.
    QTest::newRow("E 341 opcao 2") << "METODO_E" << 341.0 << "" << 100.0 << 2 << false
                                   << QStringList{"***Ordem de pagamento nao quita o boleto***",
                                                  "Sujeito a protesto apos 03 dias do vencimento", fecho1, fecho2}
                                   << true;
    // Bank 1 gets no lines but is still of the invoice kind, whereas the correspondent 320 and a
    // template in the next rows suppress both.
    QTest::newRow("E banco 1") << "METODO_E" << 1.0 << "" << 100.0 << 0 << false << QStringList() << true;
    QTest::newRow("E correspondente 320") << "METODO_E" << 341.0 << "320" << 100.0 << 0 << false << QStringList()
                                          << false;
    QTest::newRow("E com modelo") << "METODO_E" << 341.0 << "" << 100.0 << 0 << true << QStringList() << false;
    // The second expected line is one text, written as two neighbouring literals that the compiler
    // joins; a comma between them would make it two lines.
    QTest::newRow("H 107") << "METODO_H" << 107.0 << "" << 100.0 << 0 << false
                           << QStringList{"Após o vencimento cobrar R$250,00 diários, referentes a mora.",
                                          "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este "
                                          "boleto."}
                           << true;
    // METODO_A has no lines of its own here, so only the closing lines of option 2 remain.
    QTest::newRow("A opcao 2") << "METODO_A" << 341.0 << "" << 100.0 << 2 << false << QStringList{fecho1, fecho2}
                               << false;
}

void TestBoletoDadosTitulo::testLinhasMetodo()
{
    QFETCH(QString, metodo);
    QFETCH(double, banco);
    QFETCH(QString, correspondente);
    QFETCH(double, valor);
    QFETCH(int, opcaoValor);
    QFETCH(bool, temModelo);
    QFETCH(QStringList, esperado);
    QFETCH(bool, fatura);
    TLinhasMetodoEntrada e;
    e.MetodoFaturamento = metodo;
    e.CodigoBanco = banco;
    e.BancoCorrespondente = correspondente;
    // These inputs are the same for all rows; changing one means changing the expected lines that
    // contain it, such as the 2,5% or the NF number.
    e.EmpresaLocal = 1;
    e.Valor = valor;
    e.Multa = 2.5;
    e.OpcaoValor = opcaoValor;
    e.TemModelo = temModelo;
    e.CgcCedente = QStringLiteral("11222333000181");
    e.CodigoClienteRepresentante = QStringLiteral("10/7");
    e.NotaSaida = 1234;
    const TLinhasMetodo r = LinhasMetodoFaturamento(e);
    QCOMPARE(r.Linhas, esperado);
    QCOMPARE(r.EspecieFatura, fatura);
}

// The rows compare the next number, the last one plus 1, with the end of the range. Excedida is
// set only when the next number lies beyond the end, while a text may appear earlier.
void TestBoletoDadosTitulo::testAvisoFaixa_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("ultimo");
    QTest::addColumn<QVariant>("fim");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("excedida");
    QTest::addColumn<QString>("texto");
    // The lines of the message are separated by a single carriage return, without a line feed.
    const QString cr(QChar(13));
    // The limit 1000 and the bank name are fixed in the expected text, so they must match the
    // rows' end value and the name set in the test.
    const auto texto = [&](const QString &inicio, const QString &atual) -> QString {
        return inicio + cr + "Nosso-Número: " + cr + " Atual  -> " + atual + cr + " Limite -> 1000" + cr + cr
               + "Entre em contato com o Banco BANCO TESTE, para obter uma nova faixa.";
    };
    QTest::newRow("sem fim") << "B" << 999.0 << QVariant() << 1 << false << QString();
    // 999 + 1 = 1000 is the last usable number: the text already says that the range is used up,
    // but the number may still be given out, so Excedida stays false.
    QTest::newRow("proximo igual ao fim") << "B" << 999.0 << QVariant(1000) << 0 << false
                                          << texto("A faixa de nosso-número acabou!", "1000");
    // 1000 + 1 = 1001 passes the end. The message appears although the flag is 0, because the flag
    // governs only the early warning.
    QTest::newRow("ultimo igual ao fim") << "B" << 1000.0 << QVariant(1000) << 0 << true
                                         << texto("A faixa de nosso-número acabou!", "1001");
    // Within the margin of 10 set in the test, so flag 1 brings the early warning; the next row
    // has the same numbers with flag 0 and expects no text.
    QTest::newRow("acabando") << "B" << 990.0 << QVariant(1000) << 1 << false
                              << texto("A faixa de nosso-número atual está acabando!!", "991");
    QTest::newRow("acabando sem aviso") << "B" << 990.0 << QVariant(1000) << 0 << false << QString();
    // About 20 numbers are left, more than the margin of 10, so there is no warning even with flag
    // 1.
    QTest::newRow("longe do fim") << "B" << 980.0 << QVariant(1000) << 1 << false << QString();
    // Type C names the account in the first line of the text; the limits work as for type B.
    QTest::newRow("conta acabou") << "C" << 1000.0 << QVariant(1000) << 0 << true
                                  << texto("A faixa de nosso-número da conta corrente 1234-5(COBRANCA) acabou!", "1001");
    QTest::newRow("conta acabando") << "C" << 995.0 << QVariant(1000) << 1 << false
                                    << texto("A faixa de nosso-número atual da conta corrente 1234-5(COBRANCA) está "
                                             "acabando!!",
                                             "996");
}

void TestBoletoDadosTitulo::testAvisoFaixa()
{
    QFETCH(QString, tipo);
    QFETCH(double, ultimo);
    QFETCH(QVariant, fim);
    QFETCH(int, flag);
    QFETCH(bool, excedida);
    QFETCH(QString, texto);
    TFaixaNossoNumero f;
    f.TipoNumeracaoBoleto = tipo;
    f.NumeroBoleto = ultimo;
    f.NomeBanco = QStringLiteral("BANCO TESTE");
    f.NomeConta = QStringLiteral("1234-5(COBRANCA)");
    f.NossoNumeroFim = fim;
    f.FlagMensagem = flag;
    // The margin for the early warning. The rows with 990, 995 and 980 are chosen around it.
    f.QuantidadeRestaMsg = 10;
    const TAvisoFaixa aviso = AvisoFaixaNossoNumero(f);
    QCOMPARE(aviso.Excedida, excedida);
    QCOMPARE(aviso.Texto, texto);
}

// No application with windows is needed, since only plain functions are called.
QTEST_GUILESS_MAIN(TestBoletoDadosTitulo)
#include "tst_boletoDadosTitulo.moc"
