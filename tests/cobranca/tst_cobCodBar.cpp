// Bar code, typed line and symbol image of a slip.
#include "cobranca/core/cobCodBar.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTitulo.h"

#include <QtTest>

namespace {

// A bank-341 title whose free field is 1091234567800057123457000.
void preencher341(TCobTitulo &t)
{
    // DigitoConta stays unset here. In the free field the agency 57 appears padded to 0057, and
    // the 7 that follows account 12345 is the modulo-10 digit of 005712345.
    TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo("341");
    conta.CodigoAgencia = "57";
    conta.NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.ValorDocumento = Currency::FromCents(12345);
    t.DataVencimento = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
}

QDateTime dia(int a, int m, int d)
{
    return QDateTime(QDate(a, m, d), QTime(0, 0));
}

// The typed line's three field digits, its general digit and its factor/value field.
void verificaLinha(const QString &codigo, const QString &linha)
{
    // A failing QCOMPARE returns from this helper only; the failure is recorded, but the calling
    // test carries on.
    QCOMPARE(linha.size(), 54);
    // Groups of 11, 12, 12, 1 and 14 characters put the four spaces at 11, 24, 37 and 39 and make
    // 54 in total.
    for (int espaco : {11, 24, 37, 39})
        QCOMPARE(linha.at(espaco), QChar(' '));
    const QStringList campos = linha.split(' ');
    QCOMPARE(campos.size(), 5);
    for (int i = 0; i < 3; ++i) {
        // The dot has to go first, since the digit functions raise on anything but digits.
        // 23791.23454 becomes 2379123454, where 237912345 must give 4.
        const QString digitos = QString(campos[i]).remove('.');
        QCOMPARE(DigitoModulo10(digitos.chopped(1)), digitos.right(1));
    }
    // Character 4 of the bar code is the general digit, and the 14 after it are the factor (4) and
    // the value (10), carried over unchanged.
    QCOMPARE(campos[3], codigo.mid(4, 1));
    QCOMPARE(campos[4], codigo.mid(5, 14));
}

// Recomputes the general digit from the other 43 characters, skipping position 4 because the digit
// can't cover itself. A modulo-11 result of 0 has to appear in the code as 1.
QString geralEsperado(const QString &codigo)
{
    const QString digito = DigitoModulo11(codigo.left(4) + codigo.mid(5), 9, false);
    return digito == "0" ? QStringLiteral("1") : digito;
}

// Returns the exception's message, or a marker that equals no expected message, so a title that
// builds when it should be refused shows up as a text mismatch. The reference is non-const because
// CodigoBarra can change ChaveASBACE.
QString mensagem(TCobTitulo &t)
{
    try {
        t.CodigoBarra();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<built>");
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row. Q_OBJECT in a .cpp file needs the .moc include at
// the end.
class TestCobCodBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testWorkedTypedLine();
    void testBarCodeOfTitle();
    void testFactor_data();
    void testFactor();
    void testGeneralDigitZeroBecomesOne();
    void testRefusals_data();
    void testRefusals();
    void testBuildsAtTheLimits_data();
    void testBuildsAtTheLimits();
    void testNegativeValueRaisesConversionError();
    void testAsbaceKeyWrittenForBank021Only();
    void testImageOfFullCode();
    void testOddLengthDrawnWithLeadingZero();
    void testLetterGivesErro();
};

void TestCobCodBar::testWorkedTypedLine()
{
    // The code splits into 2379, general digit 6, factor 9876, value 0000012345 and a 25-digit
    // free field. The first typed field joins 2379 to the free field's first five digits, 12345,
    // and closes with check digit 4.
    const TCobCodBar codBar(QStringLiteral("23796987600000123451234567890123456789012345"));
    QCOMPARE(codBar.LinhaDigitavel(), QStringLiteral("23791.23454 67890.123457 67890.123457 6 98760000012345"));
    verificaLinha(codBar.Codigo, codBar.LinhaDigitavel());
}

void TestCobCodBar::testBarCodeOfTitle()
{
    TCobTitulo t;
    preencher341(t);
    const TCobCodBar codBar = t.CodigoBarra();
    QCOMPARE(codBar.Codigo.size(), 44);
    QCOMPARE(codBar.Codigo.left(4), QStringLiteral("3419"));
    // 10 January 2024 counts 9591 days. The raw count equals the factor only up to 9999, so a
    // later due date would break this comparison.
    QCOMPARE(codBar.Codigo.mid(5, 4), ContarDiasVencimento(t.DataVencimento));
    QCOMPARE(codBar.Codigo.mid(9, 10), QStringLiteral("0000012345"));
    QCOMPARE(codBar.Codigo.mid(19), QStringLiteral("1091234567800057123457000"));
    QCOMPARE(codBar.Codigo.mid(4, 1), geralEsperado(codBar.Codigo));
    QVERIFY(t.ChaveASBACE.isEmpty());
}

void TestCobCodBar::testFactor_data()
{
    QTest::addColumn<QDateTime>("vencimento");
    QTest::addColumn<QString>("fator");
    QTest::newRow("first factor") << dia(2000, 7, 3) << "1000";
    // Factors run from 1000 to 9999, a cycle of 9000 days: 22 February 2025 starts again at 1000,
    // and 9000 days later, on 14 October 2049, so does the next cycle.
    QTest::newRow("last of the first cycle") << dia(2025, 2, 21) << "9999";
    QTest::newRow("restart") << dia(2025, 2, 22) << "1000";
    QTest::newRow("day after restart") << dia(2025, 2, 23) << "1001";
    QTest::newRow("time of day ignored") << QDateTime(QDate(2025, 2, 23), QTime(18, 30)) << "1001";
    QTest::newRow("last of the second cycle") << dia(2049, 10, 13) << "9999";
    QTest::newRow("second restart") << dia(2049, 10, 14) << "1000";
}

void TestCobCodBar::testFactor()
{
    QFETCH(QDateTime, vencimento);
    QFETCH(QString, fator);
    TCobTitulo t;
    preencher341(t);
    t.DataVencimento = vencimento;
    const TCobCodBar codBar = t.CodigoBarra();
    QCOMPARE(codBar.Codigo.mid(5, 4), fator);
    QCOMPARE(codBar.Codigo.mid(4, 1), geralEsperado(codBar.Codigo));
    verificaLinha(codBar.Codigo, codBar.LinhaDigitavel());
    // The factor opens the last typed group, right after the space at 39.
    QCOMPARE(codBar.LinhaDigitavel().mid(40, 4), fator);
}

void TestCobCodBar::testGeneralDigitZeroBecomesOne()
{
    // Walk the value until the 43 characters give a mod-11 digit of 0.
    TCobTitulo t;
    preencher341(t);
    int found = 0;
    for (int cents = 1; cents <= 200; ++cents) {
        t.ValorDocumento = Currency::FromCents(cents);
        const QString codigo = t.CodigoBarra().Codigo;
        if (DigitoModulo11(codigo.left(4) + codigo.mid(5), 9, false) == "0") {
            QCOMPARE(codigo.at(4), QChar('1'));
            ++found;
        }
    }
    // Without this count the test would pass even if no value in the loop had produced a zero
    // digit.
    QVERIFY(found > 0);
}

void TestCobCodBar::testRefusals_data()
{
    QTest::addColumn<QDateTime>("vencimento");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("esperado");
    const QString data = "Data de vencimento inválida para o código de barras (Nosso número: 12345678)";
    const QString valor = "Valor do documento inválido para o código de barras (Nosso número: 12345678)";
    // An unset date counts as 1899-12-30, which lies far before the factor base and gives a
    // negative day count.
    QTest::newRow("no due date") << QDateTime() << qint64(100) << data;
    // This date counts 999 days, one short of the lowest factor.
    QTest::newRow("day before factor 1000") << dia(2000, 7, 2) << qint64(100) << data;
    QTest::newRow("before the factor base") << dia(1990, 1, 1) << qint64(100) << data;
    // 10000000000 cents has eleven digits, one more than the value field holds. The qint64 casts
    // matter because the streamed type must match the column's.
    QTest::newRow("100 000 000,00") << dia(2024, 1, 10) << qint64(10000000000) << valor;
}

void TestCobCodBar::testRefusals()
{
    QFETCH(QDateTime, vencimento);
    QFETCH(qint64, centavos);
    QFETCH(QString, esperado);
    TCobTitulo t;
    preencher341(t);
    // A successful build for bank 021 overwrites ChaveASBACE, so finding ANTES intact afterwards
    // shows that a refused title keeps its old key.
    t.Cedente.ContaBancaria.Banco.SetCodigo("021");
    t.DataVencimento = vencimento;
    t.ValorDocumento = Currency::FromCents(centavos);
    t.ChaveASBACE = "ANTES";
    QCOMPARE(mensagem(t), esperado);
    QCOMPARE(t.ChaveASBACE, QStringLiteral("ANTES"));
}

void TestCobCodBar::testBuildsAtTheLimits_data()
{
    QTest::addColumn<QDateTime>("vencimento");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("valor");
    QTest::newRow("factor 1000") << dia(2000, 7, 3) << qint64(100) << "0000000100";
    // The largest value that fills the ten digits exactly; one cent more is refused in
    // testRefusals.
    QTest::newRow("99.999.999,99") << dia(2024, 1, 10) << qint64(9999999999) << "9999999999";
    QTest::newRow("0,00") << dia(2024, 1, 10) << qint64(0) << "0000000000";
}

void TestCobCodBar::testBuildsAtTheLimits()
{
    QFETCH(QDateTime, vencimento);
    QFETCH(qint64, centavos);
    QFETCH(QString, valor);
    TCobTitulo t;
    preencher341(t);
    t.DataVencimento = vencimento;
    t.ValorDocumento = Currency::FromCents(centavos);
    const QString codigo = t.CodigoBarra().Codigo;
    QCOMPARE(codigo.size(), 44);
    QCOMPARE(codigo.mid(9, 10), valor);
}

void TestCobCodBar::testNegativeValueRaisesConversionError()
{
    TCobTitulo t;
    preencher341(t);
    // A negative value ends in a conversion error, not in the invalid-value message, so the
    // exception type is checked here.
    t.ValorDocumento = Currency::FromCents(-1);
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, t.CodigoBarra());
}

void TestCobCodBar::testAsbaceKeyWrittenForBank021Only()
{
    TCobTitulo t;
    preencher341(t);
    t.Cedente.ContaBancaria.Banco.SetCodigo("021");
    t.Cedente.ContaBancaria.NumeroConta = "7654321";
    t.Cedente.ContaBancaria.DigitoConta = "8";
    const QString codigo = t.CodigoBarra().Codigo;
    QCOMPARE(t.ChaveASBACE, codigo.mid(19));
    QCOMPARE(t.ChaveASBACE.size(), 25);
    // Rebuilding the same title for another bank must clear the key left by 021, not just leave it
    // unwritten.
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.CodigoBarra();
    QVERIFY(t.ChaveASBACE.isEmpty());
}

void TestCobCodBar::testImageOfFullCode()
{
    const TCobCodBar codBar(QStringLiteral("23796987600000123451234567890123456789012345"));
    const QString elementos = codBar.GerarPadraoBarras();
    // Every symbol opens with four narrow elements and closes with wide, narrow, narrow.
    QVERIFY(elementos.startsWith("0000"));
    QVERIFY(elementos.endsWith("100"));
    const QImage imagem = codBar.Imagem();
    // Each digit has two wide and three narrow elements, 2·3 + 3·1 = 9 pixels, so 44 digits take
    // 396. The start adds 4 and the stop 5, giving 405.
    QCOMPARE(imagem.size(), QSize(405, 50));
    QCOMPARE(imagem.depth(), 1);
    int x = 0;
    for (int i = 0; i < elementos.size(); ++i) {
        // A 1 is a wide element of 3 pixels and a 0 a narrow one of 1. Even positions are black
        // bars and odd ones white spaces; three rows are sampled to show that the bars span the
        // full height.
        const int largura = elementos[i] == '1' ? 3 : 1;
        const QColor esperado = i % 2 == 0 ? Qt::black : Qt::white;
        for (int col = x; col < x + largura; ++col)
            for (int y : {0, 25, 49})
                QCOMPARE(imagem.pixelColor(col, y), esperado);
        x += largura;
    }
    QCOMPARE(x, 405);
}

void TestCobCodBar::testOddLengthDrawnWithLeadingZero()
{
    // Digits are encoded in pairs, bars for the first and spaces for the second, so an odd count
    // needs a leading zero.
    QCOMPARE(TCobCodBar("123").GerarPadraoBarras(), TCobCodBar("0123").GerarPadraoBarras());
    // 0 and 1 interleaved: bars 00110, spaces 10001.
    QCOMPARE(TCobCodBar("01").GerarPadraoBarras(), QStringLiteral("0000" "0100101001" "100"));
    QCOMPARE(TCobCodBar("123").Imagem(), TCobCodBar("0123").Imagem());
}

void TestCobCodBar::testLetterGivesErro()
{
    const TCobCodBar codBar(QStringLiteral("12A4"));
    QCOMPARE(codBar.GerarPadraoBarras(), QStringLiteral("Erro"));
    const QImage imagem = codBar.Imagem();
    QCOMPARE(imagem.height(), 50);
    // Black pixels in the top left corner show that the image isn't blank, while a bottom row that
    // is white throughout rules out bars, which would reach row 49.
    int pretosNoCanto = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            pretosNoCanto += imagem.pixelColor(x, y) == Qt::black;
    QVERIFY(pretosNoCanto > 0);
    for (int x = 0; x < imagem.width(); ++x)
        QCOMPARE(imagem.pixelColor(x, 49), QColor(Qt::white));
}

QTEST_MAIN(TestCobCodBar)
#include "tst_cobCodBar.moc"
