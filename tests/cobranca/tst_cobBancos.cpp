// The 28 bank classes: names, printed codes, nosso-número digits and free
// fields, over one title whose fields each rule branches on are varied.
#include "cobranca/core/cobBanco021.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobTitulo.h"
#include "cobFixturas.h"
#include "cobVariacoes.h"

#include <QtTest>

namespace {

// The standard title with the row's variation.
void preencher(TCobTitulo &t, const QString &codigo, const QString &variacao)
{
    // Fills the title first, then applies the overrides, so the variation replaces standard values
    // and not the other way round.
    preencherTituloPadrao(t, codigo);
    aplicarVariacao(t, variacao);
}

// Calls the bank's own rule directly, without building the whole bar code. The class is found by
// its name: code 237 looks up "TCobBanco237".
QString campoLivre(const TCobTitulo &t)
{
    const QString codigo = t.Cedente.ContaBancaria.Banco.Codigo();
    return CobLocalizarClasse(QString("TCobBanco" + codigo))()->GetCampoLivreCodigoBarra(t);
}

// Adds one row whose values follow the order of the columns: codigo, variacao, digito, campoLivre.
// The columns must be declared before the first call.
void row(const char *label, const char *codigo, const char *variacao, const char *digito, const char *campo)
{
    QTest::newRow(label) << QString(codigo) << QString(variacao) << QString(digito) << QString(campo);
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data, and calls init
// and cleanup around each row. The rows share no title; what they do share is the process-wide
// clock, which these two slots manage.
class TestCobBancos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the year for each row, since some rules put it in the number. A clock changed by YY=27
    // in one row therefore does not reach the next.
    void init() { CobDefinirRelogio(relogio2026); }
    void cleanup() { CobDefinirRelogio(nullptr); }

    void testRegistrationOrder();
    void testNameAndPrintedCode_data();
    void testNameAndPrintedCode();
    void testDigitAndFreeField_data();
    void testDigitAndFreeField();
    void testLetterInNossoNumeroRaisesConversionError_data();
    void testLetterInNossoNumeroRaisesConversionError();
    void testBank001RefusesWhatItsRulesDoNotKnow_data();
    void testBank001RefusesWhatItsRulesDoNotKnow();
    void testRemainderOneGivesP_data();
    void testRemainderOneGivesP();
    void testBradescoSafraFollowsTheClock();
    void testAsbaceDoubleDigit_data();
    void testAsbaceDoubleDigit();
};

// Compares the order as well as the names. Other tables here also take the first 28 registered
// classes as the bank classes, so a class registered among them would upset those too.
void TestCobBancos::testRegistrationOrder()
{
    const QStringList esperado = QString("707 237 001 004 275 356 033 341 453 422 399 479 409 347 653 745 748 756 104 "
                                         "246 212 643 224 021 604 329 457 094").split(' ');
    QStringList registrados = CobClassesRegistradas();
    // Classes after the 28th are ignored. With fewer than 28 registered, mid returns a shorter
    // list and the comparison fails.
    QCOMPARE(registrados.mid(0, 28), QStringList([&] {
        QStringList nomes;
        for (const QString &c : esperado)
            nomes << "TCobBanco" + c;
        return nomes;
    }()));
}

// Names are compared exactly, including the leading blank of bank 212. The printed digits fit
// modulus 11 with weights 4, 3, 2: 237 gives 8+9+14 = 31, remainder 9, digit 2. Where 11 minus the
// remainder is 10 or 11 the digit is 0, as for 104 (sum 12) and 224 (sum 22).
void TestCobBancos::testNameAndPrintedCode_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("impresso");
    QTest::newRow("001") << "001" << QStringLiteral("Banco do Brasil SA") << "001-9";
    QTest::newRow("004") << "004" << QStringLiteral("BANCO DO NORDESTE") << "004-3";
    QTest::newRow("021") << "021" << QStringLiteral("BANESTES") << "021-3";
    QTest::newRow("033") << "033" << QStringLiteral("Santander") << "033-7";
    QTest::newRow("094") << "094" << QStringLiteral("Banco FINAXIS") << "094-9";
    QTest::newRow("104") << "104" << QStringLiteral("Caixa Econ. Federal") << "104-0";
    QTest::newRow("212") << "212" << QStringLiteral(" Banco Original S/A") << "212-7";
    QTest::newRow("224") << "224" << QStringLiteral("BANCO FIBRA") << "224-0";
    QTest::newRow("237") << "237" << QStringLiteral("BRADESCO S.A.") << "237-2";
    QTest::newRow("246") << "246" << QStringLiteral("ABC do Brasil") << "246-1";
    QTest::newRow("275") << "275" << QStringLiteral("Banco Real S.A.") << "275-5";
    QTest::newRow("329") << "329" << QStringLiteral("QI SCD") << "329-8";
    QTest::newRow("341") << "341" << QStringLiteral("Banco Itaú S.A.") << "341-7";
    QTest::newRow("347") << "347" << QStringLiteral("SUDAMERIS") << "347-6";
    QTest::newRow("356") << "356" << QStringLiteral("Banco Real ABN AMRO") << "356-5";
    QTest::newRow("399") << "399" << QStringLiteral("HSBC") << "399-9";
    QTest::newRow("409") << "409" << QStringLiteral("UNIBANCO") << "409-0";
    QTest::newRow("422") << "422" << QStringLiteral("Banco Safra") << "422-7";
    QTest::newRow("453") << "453" << QStringLiteral("BANCO RURAL") << "453-7";
    QTest::newRow("457") << "457" << QStringLiteral("UY3") << "457-0";
    QTest::newRow("479") << "479" << QStringLiteral("Bank Boston") << "479-0";
    QTest::newRow("604") << "604" << QStringLiteral("BANCO INDUSTRIAL DO BRASIL") << "604-1";
    QTest::newRow("643") << "643" << QStringLiteral("Banco Pine S/A") << "643-2";
    QTest::newRow("653") << "653" << QStringLiteral("Banco Indusval S. A. - Voiter") << "653-0";
    QTest::newRow("707") << "707" << QStringLiteral("DAYCOVAL") << "707-2";
    QTest::newRow("745") << "745" << QStringLiteral("CITIBANK") << "745-5";
    QTest::newRow("748") << "748" << QStringLiteral("SICREDI") << "748-0";
    QTest::newRow("756") << "756" << QStringLiteral("SICOOB") << "756-0";
}

// Needs no title: setting the code is enough for the bank object to give its name and digit.
void TestCobBancos::testNameAndPrintedCode()
{
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(QString, impresso);
    TCobBanco banco;
    banco.SetCodigo(codigo);
    QCOMPARE(banco.Nome(), nome);
    QCOMPARE(banco.Codigo() + "-" + banco.Digito(), impresso);
}

void TestCobBancos::testDigitAndFreeField_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("digito");
    QTest::addColumn<QString>("campoLivre");
    row("707", "707", "", "2", "1234017123456700123456782");
    // Reads as agency 1234, carteira 17, nosso número in 11 digits, account 7654321 and a closing
    // 0. The digit covers carteira and number with weights 2 to 7 from the right: sum 189,
    // remainder 2, 11 - 2 = 9. Banks 329 and 457 expect the same field and digit.
    row("237", "237", "", "9", "1234170001234567876543210");
    row("001", "001", "", "9", "0000000000000001234567817");
    row("004", "004", "", "7", "1234765432182345678717000");
    row("275", "275", "", "6", "1234765432180000012345678");
    row("356", "356", "", "6", "1234765432160000012345678");
    row("033", "033", "", "9", "9012345600001234567890017");
    row("341", "341", "", "9", "0171234567891234543211000");
    row("453", "453", "", "3", "0234123456789023456783000");
    row("422", "422", "", "9", "7012340765432171234567892");
    row("399", "399", "", "5", "0012345678512345432108001");
    row("479", "479", "", "9", "0001234560000001234567898");
    row("409", "409", "", "9", "0426031512345001234567892");
    row("347", "347", "", "2", "1234012345680000012345678");
    row("653", "653", "", "2", "3000012345678876543210000");
    row("745", "745", "", "9", "3017001234567000123456789");
    row("748", "748", "", "3", "1712345678312340723456100");
    row("756", "756", "", "8", "7123417123456723456788100");
    row("104", "104", "", "9", "1234567000000000123456781");
    row("246", "246", "", "2", "1234017123456700123456782");
    row("212", "212", "", "2", "1234017123456700123456782");
    row("643", "643", "", "2", "1234017123456700123456782");
    row("224", "224", "", "2", "1234017123456700123456782");
    // Bank 021 has two check digits. The last two digits of the field, 05, are the double digit of
    // the 23 before them, the key worked in testAsbaceDoubleDigit.
    row("021", "021", "", "90", "1234567800076543218402105");
    row("604", "604", "", "2", "1234017123456700123456782");
    row("329", "329", "", "9", "1234170001234567876543210");
    row("457", "457", "", "9", "1234170001234567876543210");
    row("094", "094", "", "0", "0000001234560012345678173");
    // An agreement of up to six digits puts the number in 11 digits, followed by agency 1234,
    // cedente code 00123456 and carteira 17. With seven digits the field is six zeros, the number
    // in 17 digits and the carteira.
    row("001 Conv=123456", "001", "Conv=123456", "9", "0001234567812340012345617");
    row("001 Conv=1234", "001", "Conv=1234", "9", "0001234567812340012345617");
    // Leading zeros do not count towards the limit of 11: the 16 characters reduce to 12345678901.
    row("001 Conv=123456 NN of 11 digits after zeros", "001", "Conv=123456 NN=0000012345678901", "0",
        "1234567890112340012345617");
    row("001 Conv=1234567 NN of 17 digits", "001", "Conv=1234567 NN=12345670000000001", "3", "0000001234567000000000117");
    row("033 NN=1234567", "033", "NN=1234567", "9", "9012345600000123456790017");
    // With this correspondent the cedente code, padded to 0123456, takes the place of the account
    // 7654321.
    row("237 Corr=229", "237", "Corr=229", "9", "1234170001234567801234560");
    row("237 Corr=707", "237", "Corr=707", "9", "1234170001234567801234560");
    // Here the field equals that of the plain 237 row and just the digit differs, 4 instead of 9.
    row("237 Corr=320 AgCorr=45", "237", "Corr=320 AgCorr=45", "4", "1234170001234567876543210");
    // The two-digit year and a first digit join the number: 26, 12345678, 9. Over 17 26 123456789
    // the weights 2 to 7 sum to 267, remainder 3, digit 8. Year 27 adds 5 to the sum: 272,
    // remainder 8, digit 3.
    row("237 Corr=422", "237", "Corr=422", "8", "1234172612345678976543210");
    row("237 Corr=422 YY=27", "237", "Corr=422 YY=27", "3", "1234172712345678976543210");
    // Without registration the field is cedente code 0123456, the first 13 digits of the number,
    // DataJuliana 0743 and a closing 2.
    row("399 Reg=0 NN=1234567890123456", "399", "Reg=0 NN=1234567890123456", "5", "0123456123456789012307432");
    // The account part is the last seven digits of account plus digit: 76543218 gives 6543218, and
    // with digit 81, 765432181 gives 5432181. The plain row pads the digit to 08 and gets 5432108.
    row("399 Corr=637 DConta=8", "399", "Corr=637 DConta=8", "5", "0012345678512346543218001");
    row("399 Corr=637 DConta=81", "399", "Corr=637 DConta=81", "5", "0012345678512345432181001");
    // Without registration the first digit is 3 instead of 1, which also changes the closing check
    // digit. At weight 9 the difference adds 18 to the sum of 506, giving 524, remainder 7, digit
    // 4.
    row("748 Reg=0", "748", "Reg=0", "3", "3712345678312340723456104");
    // With a cedente code of 0, the last five digits of the account, 54321, take the place of
    // 23456.
    row("748 Ced=0", "748", "Ced=0", "3", "1712345678312340754321100");
    row("756 Parc=001", "756", "Parc=001", "8", "7123417123456723456788001");
    // C7 makes the cedente code fill seven places as 0123456, without its check digit; the plain
    // row has 123456 followed by digit 7.
    row("104 C7=True", "104", "C7=true", "9", "0123456000000000123456780");
    // Reads as carteira 109, number 12345678, digit 0, agency 0057, account 12345, digit 7 and
    // 000. The 7 is calculated, not the account's own digit 8: 005712345 with modulus 10 weights
    // sums to 23, and 30 - 23 = 7.
    row("341 Ag=57 Conta=12345 Cart=109 NN=12345678", "341", "Ag=57 Conta=12345 Cart=109 NN=12345678", "0", "1091234567800057123457000");
    row("237 Ag=1234 Cart=9 NN=12345678901 Conta=7654321", "237", "Ag=1234 Cart=9 NN=12345678901 Conta=7654321", "0", "1234091234567890176543210");
    // The number is split up: after 1234567 come its digits 3 to 5, its first digit 1, digits 6 to
    // 8, its second digit 4, and the last nine. The final 4 checks the 24 digits before it: sum
    // 161, remainder 7, 11 - 7 = 4.
    row("104 Ced=123456 DCed=7 NN=14000000000000001", "104", "Ced=123456 DCed=7 NN=14000000000000001", "4", "1234567000100040000000014");
    row("001 Conv=1234567 NN=1234567000000001 Cart=17", "001", "Conv=1234567 NN=1234567000000001 Cart=17", "1", "0000000123456700000000117");
}

void TestCobBancos::testDigitAndFreeField()
{
    QFETCH(QString, codigo);
    QFETCH(QString, variacao);
    QFETCH(QString, digito);
    QFETCH(QString, campoLivre);
    TCobTitulo titulo;
    preencher(titulo, codigo, variacao);
    QCOMPARE(titulo.DigitoNossoNumero(), digito);
    // The leading :: is needed because QFETCH has declared a local variable campoLivre that hides
    // the function.
    const QString campo = ::campoLivre(titulo);
    QCOMPARE(campo, campoLivre);
    // The free field fills the last 25 of the bar code's 44 digits; a wrong length in a table row
    // fails here even when the code agrees with it.
    QCOMPARE(campo.size(), 25);
}

void TestCobBancos::testLetterInNossoNumeroRaisesConversionError_data()
{
    QTest::addColumn<QString>("codigo");
    // Rows come from the registry, so the bank classes need no second list here. mid(9) cuts off
    // "TCobBanco" and leaves the three-digit code.
    for (const QString &nome : CobClassesRegistradas().mid(0, 28))
        QTest::newRow(qPrintable(nome)) << nome.mid(9);
}

// The letter has to raise the conversion error on both paths, the digit alone and the full bar
// code, for each bank.
void TestCobBancos::testLetterInNossoNumeroRaisesConversionError()
{
    QFETCH(QString, codigo);
    TCobTitulo titulo;
    preencher(titulo, codigo, "NN=1234A678");
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, titulo.DigitoNossoNumero());
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, titulo.CodigoBarra());
}

void TestCobBancos::testBank001RefusesWhatItsRulesDoNotKnow_data()
{
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("mensagem");
    // The three-argument arg used on these texts replaces the markers in one pass, so digits
    // inside a number cannot be taken for a marker.
    const QString convenio = QStringLiteral("Convênio %1 do Banco do Brasil com %2 dígitos: as regras do banco conhecem "
                                            "convênios de até 7 dígitos, e o boleto do nosso número %3 não foi gerado.");
    const QString nosso = QStringLiteral("Nosso número %1 com mais de %2 dígitos para o convênio %3 do Banco do Brasil: "
                                         "o boleto não foi gerado.");
    QTest::newRow("8-digit agreement") << "Conv=12345678 NN=12345678000000001"
                                       << convenio.arg("12345678", "8", "12345678000000001");
    // The length of the agreement alone is enough for a refusal, even with a one-digit number.
    QTest::newRow("9-digit agreement, short number") << "Conv=123456789 NN=1" << convenio.arg("123456789", "9", "1");
    // One digit over the limit of 11; the row above with 11 digits after its zeros passes. The
    // next case likewise has 18 digits against a limit of 17.
    QTest::newRow("6-digit agreement, 12-digit number") << "Conv=123456 NN=123456000001"
                                                        << nosso.arg("123456000001", "11", "123456");
    QTest::newRow("7-digit agreement, 18-digit number") << "Conv=1234567 NN=123456700000000001"
                                                        << nosso.arg("123456700000000001", "17", "1234567");
}

// An agreement length bank 001's rules do not know, or a nosso número its
// layout would cut, makes no code: the digit, the free field, the bar code
// and the printed texts all refuse it.
void TestCobBancos::testBank001RefusesWhatItsRulesDoNotKnow()
{
    QFETCH(QString, variacao);
    QFETCH(QString, mensagem);
    TCobTitulo titulo;
    preencher(titulo, "001", variacao);
    using fixturas::falha;
    // If a call does not throw, falha returns "<no failure>", and the comparison shows which path
    // let the title through.
    QCOMPARE(falha([&] { titulo.DigitoNossoNumero(); }), mensagem);
    QCOMPARE(falha([&] { campoLivre(titulo); }), mensagem);
    QCOMPARE(falha([&] { titulo.CodigoBarra(); }), mensagem);
    QString agencia, numero, carteira, especie, uso;
    QCOMPARE(falha([&] {
                 CobLocalizarClasse(u"TCobBanco001")()->FormatarBoleto(titulo, agencia, numero, carteira, especie, uso);
             }),
             mensagem);
    // The refusal must come before the printed number is filled, so that a caller who catches the
    // error holds no half-made number.
    QVERIFY(numero.isEmpty());
}

void TestCobBancos::testRemainderOneGivesP_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("digito");
    // Nosso números whose weighted sum leaves remainder 1 (and 0 for the "0" row).
    QTest::newRow("094 remainder 1") << "094" << "Cart=00 NN=0000000006" << "P";
    // With carteira 00 just the final 6 counts: 6 x 2 = 12, remainder 1, and 11 - 1 = 10 does not
    // fit in one digit, so P stands for it.
    QTest::newRow("237 remainder 1") << "237" << "Cart=00 NN=00000000006" << "P";
    QTest::newRow("329 remainder 1") << "329" << "Cart=00 NN=00000000006" << "P";
    QTest::newRow("457 remainder 1") << "457" << "Cart=00 NN=00000000006" << "P";
    // The zero sum leaves remainder 0, which gives 0 and not P.
    QTest::newRow("237 remainder 0") << "237" << "Cart=00 NN=00000000000" << "0";
}

void TestCobBancos::testRemainderOneGivesP()
{
    QFETCH(QString, codigo);
    QFETCH(QString, variacao);
    QFETCH(QString, digito);
    TCobTitulo titulo;
    preencher(titulo, codigo, variacao);
    QCOMPARE(titulo.DigitoNossoNumero(), digito);
}

// Uses one title for both years: the year is read when the bar code is made, not when the title is
// filled. The first code relies on the 2026 clock set by init.
void TestCobBancos::testBradescoSafraFollowsTheClock()
{
    TCobTitulo titulo;
    preencher(titulo, "237", "Corr=422");
    const QString em2026 = titulo.CodigoBarra().Codigo;
    CobDefinirRelogio(relogio2027);
    const QString em2027 = titulo.CodigoBarra().Codigo;
    QVERIFY(em2026 != em2027);
    // The free field starts at index 19 of the bar code, and agency (4) and carteira (2) come
    // before the year: 19 + 6 = 25.
    QCOMPARE(em2026.mid(25, 2), QStringLiteral("26"));
    QCOMPARE(em2027.mid(25, 2), QStringLiteral("27"));
}

void TestCobBancos::testAsbaceDoubleDigit_data()
{
    QTest::addColumn<QString>("chave");
    // Plain row: weights 2 and 1 in turn, with 9 taken off products above 9, sum to 80, so d1 = 0.
    // Over key and d1, weights 2 to 7 from the right sum to 391, remainder 6, so d2 = 11 - 6 = 5.
    QTest::addColumn<QString>("digitos");
    // Hand-worked: sums of the 2-1 weights, then R11 base 7 over key + d1.
    QTest::newRow("plain") << "12345678000765432184021" << "05";
    QTest::newRow("all zeros") << "00000000000000000000000" << "00";
    // ...016: d1 = 6, R11(...0166) = 1, so d1 = 7 and R11(...0167) = 3 gives d2 = 8.
    QTest::newRow("remainder 1 bumps d1") << "00000000000000000000016" << "78";
}

// ChaveAsbace is called on the class with just the 23-digit key, so these rows need neither a
// title nor the clock.
void TestCobBancos::testAsbaceDoubleDigit()
{
    QFETCH(QString, chave);
    QFETCH(QString, digitos);
    QCOMPARE(TCobBanco021::ChaveAsbace(chave), digitos);
}

// Starts the tests with a core application, without a GUI. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCobBancos)
#include "tst_cobBancos.moc"
