// Check-digit helpers of bar codes, typed lines and nosso números.
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTitulo.h"

#include <QtTest>
#include <functional>

namespace {
using Digito = std::function<QString(const QString &)>;

// Wraps functions with different parameters in one signature so that test rows can pick them by
// name. The map is built once, on the first call. A misspelt name yields an empty function, and
// calling that throws.
const QMap<QString, Digito> &funcoes()
{
    static const QMap<QString, Digito> f{
        {"M10", [](const QString &s) { return DigitoModulo10(s); }},
        {"M11/9", [](const QString &s) { return DigitoModulo11(s, 9, false); }},
        {"R11/9", [](const QString &s) { return DigitoModulo11(s, 9, true); }},
        {"M11/7", [](const QString &s) { return DigitoModulo11(s, 7, false); }},
        {"Base9", [](const QString &s) { return DigitoModulo11Base9(s); }},
        {"A11/9", [](const QString &s) { return DigitoModulo11Alternado(s, 9, false); }},
        {"AR11/9", [](const QString &s) { return DigitoModulo11Alternado(s, 9, true); }},
        {"W", [](const QString &s) { return DigitoPesos01973(s); }},
    };
    return f;
}
} // namespace

// Rows name a function from funcoes() together with its input and expected text, so a new digit
// case needs only a row, and a new function an entry in the map.
class TestCobDigitos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testDigits_data();
    void testDigits();
    void testNonDigitRaises_data();
    void testNonDigitRaises();
    void testContarDiasVencimento_data();
    void testContarDiasVencimento();
    void testModuloHsbc_data();
    void testModuloHsbc();
    void testModuloHsbcRejectsText();
};

void TestCobDigitos::testDigits_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    // 4·2, 3·1, 2·2, 1·1, 9·2 = 18 → 1 + 8, …: digit sum 40, remainder 0.
    QTest::newRow("M10 worked example") << "M10" << "23791234" << "0";
    // 1·2 = 2, and 10 - 2 = 8.
    QTest::newRow("M10 complement") << "M10" << "1" << "8";
    QTest::newRow("M10 empty") << "M10" << "" << "0";
    // Weights start at 2 on the right, and leading zeros add nothing: 1·2 = 2, 11 - 2 = 9.
    QTest::newRow("M11 bank 001") << "M11/9" << "001" << "9";
    // 9·2 + 1·3 + 3·4 = 33: remainder 0.
    QTest::newRow("M11 remainder 0") << "M11/9" << "319" << "0";
    QTest::newRow("R11 remainder 0") << "R11/9" << "319" << "0";
    // 6·2 = 12: remainder 1.
    QTest::newRow("M11 remainder 1") << "M11/9" << "6" << "0";
    QTest::newRow("R11 remainder 1") << "R11/9" << "6" << "1";
    // With the last argument true the remainder itself comes back, so the result can have two
    // characters: 5·2 = 10.
    QTest::newRow("R11 remainder 10") << "R11/9" << "5" << "10";
    // The same remainder as a digit: 11 - 10 = 1. Remainders 0 and 1 would give 11 and 10, and
    // both become 0.
    QTest::newRow("M11 remainder 10") << "M11/9" << "5" << "1";
    // 5·2 + 4·3 + 3·4 + 2·5 + 1·6 = 50, remainder 6, and 11 - 6 = 5.
    QTest::newRow("M11 base 7") << "M11/7" << "12345" << "5";
    QTest::newRow("Base9 is M11 base 9") << "Base9" << "319" << "0";
    // The alternate form differs from DigitoModulo11 at remainder 0, where it gives 1 instead of
    // 0. Remainder 1 still gives 0, and 7·2 = 14 leaves 3, so 11 - 3 = 8.
    QTest::newRow("Alternate remainder 0") << "A11/9" << "319" << "1";
    QTest::newRow("Alternate remainder 1") << "A11/9" << "6" << "0";
    QTest::newRow("Alternate remainder 3") << "A11/9" << "7" << "8";
    QTest::newRow("Alternate with resto") << "AR11/9" << "5" << "10";
    // 1·0 + 2·1 = 2.
    QTest::newRow("01973 two digits") << "W" << "12" << "2";
    QTest::newRow("01973 all ones") << "W" << "111111111111111111111" << "0";
    QTest::newRow("01973 21 digits") << "W" << "987654321098765432101" << "6";
}

void TestCobDigitos::testDigits()
{
    QFETCH(QString, funcao);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(funcoes().value(funcao)(texto), esperado);
}

void TestCobDigitos::testNonDigitRaises_data()
{
    QTest::addColumn<QString>("funcao");
    // Rows come from the map's keys, so a function added there is tested for bad input without
    // further changes.
    for (const QString &nome : funcoes().keys())
        QTest::newRow(qPrintable(nome)) << nome;
}

void TestCobDigitos::testNonDigitRaises()
{
    QFETCH(QString, funcao);
    // One letter among valid digits is enough to raise, and so is a minus sign, even though -1 is
    // a valid number.
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, funcoes().value(funcao)(QStringLiteral("12A4")));
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, funcoes().value(funcao)(QStringLiteral("-1")));
}

void TestCobDigitos::testContarDiasVencimento_data()
{
    QTest::addColumn<QDateTime>("data");
    QTest::addColumn<QString>("dias");
    QTest::newRow("1000") << QDateTime(QDate(2000, 7, 3), QTime(0, 0)) << "1000";
    QTest::newRow("9999") << QDateTime(QDate(2025, 2, 21), QTime(0, 0)) << "9999";
    // The count itself never wraps at 9999. The restart belongs to the bar code, whose factor for
    // this same date is 1000.
    QTest::newRow("raw past 9999") << QDateTime(QDate(2025, 2, 22), QTime(0, 0)) << "10000";
    QTest::newRow("time of day cut") << QDateTime(QDate(2000, 7, 3), QTime(23, 59)) << "1000";
    QTest::newRow("base day") << QDateTime(QDate(1997, 10, 7), QTime(0, 0)) << "0";
    // Dates before the base day give a negative count instead of raising; CodigoBarra is what
    // refuses them.
    QTest::newRow("not set is 1899-12-30") << QDateTime() << "-35710";
}

void TestCobDigitos::testContarDiasVencimento()
{
    QFETCH(QDateTime, data);
    QFETCH(QString, dias);
    QCOMPARE(ContarDiasVencimento(data), dias);
}

void TestCobDigitos::testModuloHsbc_data()
{
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<QString>("v3");
    QTest::addColumn<QString>("soma");
    QTest::newRow("whole numbers") << "10" << "20" << "30" << "60";
    // The comma is the decimal separator in both input and result: 1,5 + 2 + 0,25 = 3,75.
    QTest::newRow("decimal comma") << "1,5" << "2" << "0,25" << "3,75";
    // A whole sum loses its decimals, so 0,5 + 0,5 gives 1 and not 1,0.
    QTest::newRow("shortest form") << "0,5" << "0,5" << "0" << "1";
}

void TestCobDigitos::testModuloHsbc()
{
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(QString, v3);
    QFETCH(QString, soma);
    QCOMPARE(TCobTitulo::ModuloHsbc(v1, v2, v3), soma);
}

void TestCobDigitos::testModuloHsbcRejectsText()
{
    // The expected type here is EConvertError, whereas the digit functions are checked for
    // ECobConvertError.
    QVERIFY_THROWS_EXCEPTION(EConvertError, TCobTitulo::ModuloHsbc("1", "x", "2"));
}

// Nothing here draws an image, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestCobDigitos)
#include "tst_cobDigitos.moc"
