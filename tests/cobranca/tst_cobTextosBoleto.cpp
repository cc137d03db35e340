// The five printed texts each bank writes (FormatarBoleto), over the standard
// title: the texts enter as markers, so a text the bank leaves shows its
// marker and a text it sets shows its value.
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobTitulo.h"
#include "cobVariacoes.h"

#include <QtTest>

namespace {

// The markers must differ from what a bank can write. An expected U means that the bank left the
// text alone, while "" means that it wrote an empty text; starting from empty strings would hide
// that difference.
const QString A = QStringLiteral("AGENCIA");
const QString N = QStringLiteral("NOSSO");
const QString C = QStringLiteral("CART");
const QString E = QStringLiteral("ESPECIE");
const QString U = QStringLiteral("USO");

// Adds one row in the column order of testTextos_data. The seven columns are QString, so swapped
// arguments would pass the type check of Qt Test and only show up as wrong comparisons.
void row(const char *label, const char *codigo, const char *variacao, const QString &agencia, const QString &nosso,
         const QString &carteira, const QString &especie, const QString &uso)
{
    QTest::newRow(label) << QString(codigo) << QString(variacao) << agencia << nosso << carteira << especie << uso;
}

} // namespace

// Runs FormatarBoleto of each bank class over the same standard title, altered by a short
// variation text such as "Corr=422 Uso=_77_", and compares the five texts it leaves behind.
class TestCobTextosBoleto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each data row and cleanup after it, also when the row fails, so a
    // text that depends on the date comes out the same on any day and the fixed clock is not left
    // set.
    void init() { CobDefinirRelogio(relogio2026); }
    void cleanup() { CobDefinirRelogio(nullptr); }

    void testEveryBankPublishesFormatarBoleto();
    void testTextos_data();
    void testTextos();
};

void TestCobTextosBoleto::testEveryBankPublishesFormatarBoleto()
{
    // Takes the first 28 registered classes, as many as there are bank codes in testTextos_data. A
    // shorter registry makes mid return fewer, which the size check catches before the loop.
    const QStringList classes = CobClassesRegistradas().mid(0, 28);
    QCOMPARE(classes.size(), 28);
    for (const QString &nome : classes)
        QVERIFY2(CobLocalizarClasse(nome)()->Publica(u"FormatarBoleto"), qPrintable(nome));
}

void TestCobTextosBoleto::testTextos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("variacao");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("nosso");
    QTest::addColumn<QString>("carteira");
    QTest::addColumn<QString>("especie");
    QTest::addColumn<QString>("uso");

    // The digit of the title number is printed only with Imp=1, as the next row shows. A six-digit
    // agreement then shortens the number from 17 places to 11.
    row("001 without digit", "001", "", "1234-5/00123456-7", "00000000012345678", "17", "DM", "");
    row("001 with digit", "001", "Imp=1", "1234-5/00123456-7", "00000000012345678-9", "17", "DM", "");
    row("001 six-digit agreement", "001", "Conv=123456 Imp=1", "1234-5/00123456-7", "00012345678-9", "17", "DM", "");
    // The underscores in Uso stand for blanks, as the 224 row shows by keeping " 12 ". Bank 004
    // trims them.
    row("004", "004", "Uso=_12_", "1234-5/0123456-7", "2345678-7", "17", "DM", "12");
    row("021", "021", "", "1234/00000123456-7", "12345678-90", "17", "DM", "");
    row("033", "033", "", "1234/0123456", "000012345678-9", "017", "DM", "");
    // The widths follow the stored lengths: an eight-digit code is printed in nine places instead
    // of seven, and a seven-digit title number stays at seven instead of being filled to twelve.
    row("033 short codes", "033", "Ced=12345678 NN=1234567", "1234/012345678", "1234567-9", "017", "DM", "");
    // An empty use leaves the marker in place. With Uso=12, two rows below, the bank writes it
    // zero-filled to seven places.
    row("094", "094", "", "1234-5/0123456-7", "0012345678-0", "17", "DM", U);
    row("094 code 123", "094", "Ced=123", "1234-5/0000123-7", "0012345678-0", "17", "DM", U);
    row("094 code 123456789", "094", "Ced=123456789 Uso=12", "1234-5/123456789-7", "0012345678-0", "17", "DM", "0000012");
    row("104 table K recibo", "104", "", "1234/123456-7", "00000000012345678-9", "17", "RC", "");
    // C7=true prints the code in seven places, "0123456"; without it the six digits "123456" are
    // printed.
    row("104 seven positions", "104", "C7=true Esp=edDuplicataMercantil", "1234/0123456-7", "00000000012345678-9", "17",
        "DM", "");
    row("104 table K DMI", "104", "Esp=edDuplicataMercantialIndicacao", "1234/123456-7", "00000000012345678-9", "17",
        "DMI", "");
    row("104 table K NPR", "104", "Esp=edNotaPromissoriaRural", "1234/123456-7", "00000000012345678-9", "17", "NPR", "");
    row("104 table K FAT", "104", "Esp=edFatura", "1234/123456-7", "00000000012345678-9", "17", "FAT", "");
    // A kind of document outside the table prints an empty text and not the marker, so the bank
    // still writes the field.
    row("104 table K aluguel", "104", "Esp=edAluguel", "1234/123456-7", "00000000012345678-9", "17", "", "");
    row("104 table K warrant", "104", "Esp=edWarrant Cart=1", "1234/123456-7", "00000000012345678-9", "1 ", "", "");
    row("212", "212", "", "01234/001234567", "12345/017/0012345678-2", "017", "DM", "");
    row("246", "246", "", "01234/001234567", "12345/017/0012345678-2", "017", "DM", "");
    row("224 use as stored", "224", "Uso=_12_", "1234/0001234567", "1234/017/0012345678-2", "017", "DM", " 12 ");
    row("237 case 2", "237", "Uso=_12_", "1234-5/0123456-7", "17/00012345678-9", "17", "DM", " 12 ");
    // Regra=1 changes the layout of the number: three-digit portfolio, agency and the last seven
    // digits, in place of the two-digit portfolio and eleven digits of case 2.
    row("237 case 1", "237", "Regra=1 Uso=12", "1234-5/0123456-7", "017/1234/2345678-9", "017", "DM", "0000012");
    row("237 case 1 empty use", "237", "Regra=1", "1234-5/0123456-7", "017/1234/2345678-9", "017", "DM", U);
    // With correspondent 422 an empty use is replaced by a fixed text, while a use that is given
    // is printed trimmed, as the next row shows.
    row("237/422 empty use", "237", "Corr=422", "1234-5/0123456-7", "17/26123456789-8", "17", "DM", "CIP130");
    row("237/422 with use", "237", "Corr=422 Uso=_77_", "1234-5/0123456-7", "17/26123456789-8", "17", "DM", "77");
    // Correspondent 320 keeps the case 2 layout although Regra=1 is set, and its check digit is 4
    // where the plain case 2 row has 9.
    row("237/320 case 2", "237", "Corr=320 AgCorr=45 Regra=1", "1234-5/0123456-7", "17/00012345678-4", "17", "DM", "");
    row("275", "275", "", "1234/7654321-8", "000000012345678-6", "7", "", "");
    row("329", "329", "", "1234/0123456-7", "00012345678-9", "017", "DM", U);
    row("341 standard", "341", "", "1234/23456-7", "017/12345678-9", "017", "DM", "");
    row("341 four texts", "341", "Ag=57 Ced=12345 DCed=6 Cart=109 NN=12345678 Conta=12345", "0057/12345-6",
        "109/12345678-0", "109", "DM", "");
    // This bank prints a two-digit number for the kind of document instead of letters, and an
    // empty text for a kind without one, such as the cheque below.
    row("347 table L recibo", "347", "", "1234.0123456.8", "0000012345678", "17", "05", "");
    row("347 table L serviço", "347", "Esp=edDuplicataServico", "1234.0123456.8", "0000012345678", "17", "08", "");
    row("347 table L seguro", "347", "Esp=edNotaSeguro", "1234.0123456.8", "0000012345678", "17", "03", "");
    row("347 table L mercantil", "347", "Esp=edDuplicataMercantialIndicacao", "1234.0123456.8", "0000012345678", "17",
        "01", "");
    row("347 table L cheque", "347", "Esp=edCheque", "1234.0123456.8", "0000012345678", "17", "", "");
    row("356", "356", "", "1234/7654321-8", "2345678", "17", "DM", "");
    row("399 registered", "399", "", "1234/54321-08", "0012345678-5", C, "", "");
    // A one-digit check leaves six places for the account and a two-digit check leaves five, so
    // both forms print seven digits.
    row("399/637 one-digit account", "399", "Corr=637 DConta=8", "1234/654321-8", "0012345678-5", C, "", "");
    row("399/637 two-digit account", "399", "Corr=637 DConta=81", "1234/54321-81", "0012345678-5", C, "", "");
    // Without registration the class writes only the kind of document, and writes it empty; the
    // other four texts keep their markers.
    row("399 unregistered", "399", "Reg=0", A, N, C, "", U);
    row("409", "409", "", "1234-5/123456-7", "1/00123456789/2", "17 ", "DM", "");
    row("422", "422", "", "01234/00123456-7", "12345678-9", "17", "DM", "");
    // An empty use is printed as ten zeros here, not left as the marker.
    row("453 empty use", "453", "", "1234 00.7654321-8", "2345678-3", "CV", "DM", "0000000000");
    row("453 account type", "453", "TipoConta=3 Uso=12", "1234 03.7654321-8", "2345678-3", "CV", "DM", "0000000012");
    row("457", "457", "Uso=_12_", "1234-5/0123456-7", "17/00012345678-9", "17", "DM", " 12 ");
    row("479", "479", "", "1234/123456", "      12345678-9", "17 ", "DM", "");
    row("604", "604", "", "12345/001234567", "12345/017/0012345678-2", "017", "DM", "");
    row("643 no hyphen", "643", "Uso=_12_", "1234/0123456", "1234/017/00123456782", "017", "DM", " 12 ");
    row("653", "653", "", "1234/000123456-7", "12345678", "017", "DM", "");
    row("707", "707", "Uso=_12_", "1234-5/0123456-7", "12345/017/0012345678-2", "017", "DM", " 12 ");
    row("745 recibo", "745", "", "1234/001234567", "0012345678-9", C, E, "");
    row("745 mercantil", "745", "Esp=edDuplicataMercantil", "1234/001234567", "0012345678-9", C, "DM", "");
    row("745 indicação", "745", "Esp=edDuplicataMercantialIndicacao", "1234/001234567", "0012345678-9", C, "DMI", "");
    // The first two digits of the title number go before the slash and the other six after it:
    // 12345678 gives 12/345678.
    row("748", "748", "", "1234.07.23456", "12/345678-3", "017", "DM", U);
    row("748 25/200001", "748", "NN=25200001 Uso=5", "1234.07.23456", "25/200001-8", "017", "DM", "0000005");
    row("756 without digit", "756", "", "1234/1234567", "2345678", "7", "DM", "");
    row("756 with digit", "756", "Imp=1 Ced=000123", "1234/0001237", "2345678-4", "7", "DM", "");
}

void TestCobTextosBoleto::testTextos()
{
    QFETCH(QString, codigo);
    QFETCH(QString, variacao);
    TCobTitulo titulo;
    // The standard title comes first, because filling it after the variation would overwrite the
    // changed fields.
    preencherTituloPadrao(titulo, codigo);
    aplicarVariacao(titulo, variacao);

    QFETCH(QString, agencia);
    QFETCH(QString, nosso);
    QFETCH(QString, carteira);
    QFETCH(QString, especie);
    QFETCH(QString, uso);

    // FormatarBoleto works in place on its five text arguments, so each one starts as its marker.
    QString textoAgencia = A, textoNosso = N, textoCarteira = C, textoEspecie = E, textoUso = U;
    // The class is looked up by name, so this does not pass through the title's own dispatch. The
    // object made here lives until the end of the statement, which is enough because the results
    // are in local strings.
    CobLocalizarClasse(QString("TCobBanco" + codigo))()
        ->FormatarBoleto(titulo, textoAgencia, textoNosso, textoCarteira, textoEspecie, textoUso);
    QCOMPARE(textoAgencia, agencia);
    QCOMPARE(textoNosso, nosso);
    QCOMPARE(textoCarteira, carteira);
    QCOMPARE(textoEspecie, especie);
    QCOMPARE(textoUso, uso);
}

QTEST_GUILESS_MAIN(TestCobTextosBoleto)
#include "tst_cobTextosBoleto.moc"
