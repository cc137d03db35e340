// Text helpers and money of the slip engine.
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobMoeda.h"
#include "cobranca/core/cobTexto.h"

#include <QtTest>

// Checks text fitting, masks, zero stripping and money conversion against fixed expected values.
// Qt Test runs each slot ending in _data first and then repeats the slot of the same base name
// once per row, so the column names must match the names given to QFETCH. The tests share no
// state. Money is compared through Raw(), which counts ten-thousandths of the unit, so 123.45 is
// 1234500.
class TestCobTexto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testAjustarTexto_data();
    void testAjustarTexto();
    void testAplicarMascara_data();
    void testAplicarMascara();
    void testRemoverZerosEsquerda_data();
    void testRemoverZerosEsquerda();
    void testCurrencyFromDouble_data();
    void testCurrencyFromDouble();
    void testCurrencyFromNumeric_data();
    void testCurrencyFromNumeric();
    void testCurrencyRejectsText();
    void testCurrencyCents_data();
    void testCurrencyCents();
    void testFormatarValor();
};

void TestCobTexto::testAjustarTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<bool>("direita");
    QTest::addColumn<QChar>("preenchimento");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("zero-filled") << "1" << 3 << false << QChar('0') << "001";
    // With direita false the text sits at the right, and a text that is too long loses its first
    // characters: "12345" in width 3 gives "345".
    QTest::newRow("keeps rightmost") << "12345" << 3 << false << QChar('0') << "345";
    QTest::newRow("accents folded") << "ação" << 6 << true << QChar(' ') << "ACAO  ";
    // With direita true both ends swap: the text starts at the left, is filled behind and loses
    // its tail, so "abcdef" in width 3 gives "ABC".
    QTest::newRow("left-aligned keeps first") << "abcdef" << 3 << true << QChar(' ') << "ABC";
    QTest::newRow("trimmed before fitting") << "  12 " << 4 << false << QChar('0') << "0012";
    // The fill goes through the same folding as the text. '*' is not a kept sign and fills as a
    // blank, and 'x' in the next row fills as 'X'.
    QTest::newRow("fill sign becomes blank") << "7" << 3 << false << QChar('*') << "  7";
    QTest::newRow("lower-case fill upper-cased") << "7" << 3 << false << QChar('x') << "XX7";
    QTest::newRow("kept signs") << "a-b/c.d,e" << 9 << true << QChar(' ') << "A-B/C.D,E";
    // A sign that is not kept turns into one blank and is not dropped, so the later letters hold
    // their positions.
    QTest::newRow("unknown sign blanked") << "a?b§c" << 5 << true << QChar(' ') << "A B C";
    // The 24 letters go into width 24, so a letter that folded to nothing or to two characters
    // would shift the rest and fail.
    QTest::newRow("all Latin capitals") << QString::fromUtf8("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ") << 24 << true << QChar(' ')
                                        << "AAAAACEEEEIIIINOOOOOUUUU";
    QTest::newRow("outside the folded set") << QString::fromUtf8("ÅÆØÝ") << 4 << true << QChar(' ') << "    ";
    QTest::newRow("width zero") << "abc" << 0 << false << QChar('0') << "";
    QTest::newRow("empty text") << "" << 2 << false << QChar('0') << "00";
}

void TestCobTexto::testAjustarTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(bool, direita);
    QFETCH(QChar, preenchimento);
    QFETCH(QString, esperado);
    QCOMPARE(AjustarTexto(texto, largura, direita, preenchimento), esperado);
}

void TestCobTexto::testAplicarMascara_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("CPF") << "!000\\.000\\.000\\-00;0; " << "12345678901" << "123.456.789-01";
    QTest::newRow("CNPJ") << "!00\\.000\\.000\\/0000\\-00;0; " << "12345678000190" << "12.345.678/0001-90";
    QTest::newRow("CEP") << "00000-000;0; " << "12345678" << "12345-678";
    // Without the leading '!' the text fills from the left: "1234" takes four of the five places
    // before the hyphen, and the other four places stay blank.
    QTest::newRow("short CEP blanks at the end") << "00000-000;0; " << "1234" << "1234 -   ";
    // With '!' the text is aligned to the right. The mask has 14 places for 11 digits, so the
    // first three are blank, and the point after them is still printed.
    QTest::newRow("report CPF, blanks first") << "!###\\.###\\.###\\.###\\-##;0; " << "12345678901" << "   .123.456.789-01";
    QTest::newRow("report CNPJ") << "!##\\.###\\.###\\/####\\-##;0; " << "12345678000190" << "12.345.678/0001-90";
    // The report's postal-code mask has seven positions: the last digit drops.
    QTest::newRow("report CEP") << "#####\\-##;0; " << "12345678" << "12345-67";
    QTest::newRow("empty value") << "#####\\-##;0; " << "" << "     -  ";
}

void TestCobTexto::testAplicarMascara()
{
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(AplicarMascara(mascara, texto), esperado);
}

void TestCobTexto::testRemoverZerosEsquerda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("zeros") << "000120" << "120";
    QTest::newRow("sign first") << "00-12" << "-12";
    QTest::newRow("only zeros") << "0000" << "";
    // Stripping does not stop at a letter: "0A05" loses the zero, the A and the next zero. A minus
    // sign does stop it, as "00-12" shows.
    QTest::newRow("letters skipped") << "0A05" << "5";
    QTest::newRow("empty") << "" << "";
}

void TestCobTexto::testRemoverZerosEsquerda()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RemoverZerosEsquerda(texto), esperado);
}

void TestCobTexto::testCurrencyFromDouble_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("plain") << 123.45 << qint64(1234500);
    // 0.00025 is 2.5 raw units and goes to the even 2, while 0.00035 below is 3.5 units and goes
    // to 4.
    QTest::newRow("tie to even down") << 0.00025 << qint64(2);
    QTest::newRow("tie to even up") << 0.00035 << qint64(4);
    QTest::newRow("negative") << -2.5 << qint64(-25000);
}

void TestCobTexto::testCurrencyFromDouble()
{
    QFETCH(double, valor);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::FromDouble(valor).Raw(), raw);
}

void TestCobTexto::testCurrencyFromNumeric_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("two decimals") << "1234.56" << qint64(12345600);
    QTest::newRow("integer") << "12" << qint64(120000);
    QTest::newRow("negative") << "-0.01" << qint64(-100);
    // The raw value is above 2 to the 53rd and has no exact double, so the text must be converted
    // without passing through floating point.
    QTest::newRow("large exact") << "9999999999999.99" << qint64(99999999999999900);
    // Half a raw unit goes to the even 0. The next row has 0.51 of a unit and gives 1, so the
    // digits after the fifth decimal must count too.
    QTest::newRow("fifth decimal tie to even") << "0.00005" << qint64(0);
    QTest::newRow("fifth decimal above tie") << "0.000051" << qint64(1);
}

void TestCobTexto::testCurrencyFromNumeric()
{
    QFETCH(QString, texto);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::FromNumeric(texto).Raw(), raw);
}

void TestCobTexto::testCurrencyRejectsText()
{
    // A decimal comma, an empty text and a second point must throw; a silent zero would pass for a
    // real amount.
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, Currency::FromNumeric(u"12,50"));
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, Currency::FromNumeric(u""));
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, Currency::FromNumeric(u"1.2.3"));
}

void TestCobTexto::testCurrencyCents_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("exact") << qint64(1234500) << qint64(12345);
    // 12350 raw units are 123.5 cents and give 124. The negative row mirrors it, with -123.5
    // giving -124.
    QTest::newRow("half away up") << qint64(12350) << qint64(124);
    QTest::newRow("below half") << qint64(12349) << qint64(123);
    QTest::newRow("negative half away") << qint64(-12350) << qint64(-124);
}

void TestCobTexto::testCurrencyCents()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, cents);
    QCOMPARE(Currency::FromRaw(raw).Cents(), cents);
}

void TestCobTexto::testFormatarValor()
{
    QCOMPARE(CobFormatarValor(Currency::FromCents(123456789)), QStringLiteral("1.234.567,89"));
    QCOMPARE(CobFormatarValor(Currency()), QStringLiteral("0,00"));
    // 1.235 is rounded to two decimals when printed, not cut to 1,23.
    QCOMPARE(CobFormatarValor(Currency::FromRaw(12350)), QStringLiteral("1,24"));
}

QTEST_GUILESS_MAIN(TestCobTexto)
#include "tst_cobTexto.moc"
