/*
 * Computes check digits by weighted sums over digit characters, and the day count to a due date.
 * The loops live in functions that return numbers; the text versions call them, map the remainder
 * to a digit and fetch its text from CobTextoDigito. Characters are read through digitAt, which
 * raises on a non-digit, so an empty text passes and sums to 0.
 */
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobData.h"

void CobFalhaInteiro(const QString &texto)
{
    throw ECobConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
}

namespace {

int digitAt(QStringView texto, qsizetype i)
{
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9')
        CobFalhaInteiro(texto.toString());
    return c - u'0';
}

} // namespace

QString CobTextoDigito(int d)
{
    // Literal-backed texts: handing one out copies no characters and allocates nothing.
    static const QString digitos[10] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
    };
    // There is no range check: d must be 0 to 9, so a remainder of 10 has to be handled before
    // coming here.
    return digitos[d];
}

int CobDigitoModulo10(QStringView texto)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const int product = digitAt(texto, i) * weight;
        // A two-digit product counts as the sum of its digits: 8 * 2 = 16 adds 7. For "18" the sum
        // is 7 + 1 = 8, so the check digit is 2.
        sum += product / 10 + product % 10;
        weight = 3 - weight;
    }
    const int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
}

QString DigitoModulo10(const QString &texto)
{
    return CobTextoDigito(CobDigitoModulo10(texto));
}

int CobRestoModulo11(QStringView texto, int base)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        sum += digitAt(texto, i) * weight;
        // With base 9 the weights run from 2 to 9 and then start again at 2.
        weight = weight >= base ? 2 : weight + 1;
    }
    return sum % 11;
}

QString DigitoModulo11(const QString &texto, int base, bool resto)
{
    const int r = CobRestoModulo11(texto, base);
    if (resto)
        return r < 10 ? CobTextoDigito(r) : QStringLiteral("10");
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return CobTextoDigito(r <= 1 ? 0 : 11 - r);
}

QString DigitoModulo11Base9(const QString &texto)
{
    return DigitoModulo11(texto, 9, false);
}

QString DigitoModulo11Alternado(const QString &texto, int base, bool resto)
{
    const int r = CobRestoModulo11(texto, base);
    if (resto)
        return r < 10 ? CobTextoDigito(r) : QStringLiteral("10");
    return CobTextoDigito(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
}

int CobRestoPesos(QStringView texto, QStringView pesos, int modulo)
{
    int sum = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        sum += digitAt(texto, i) * (pesos[i % pesos.size()].unicode() - u'0');
    return sum % modulo;
}

QString DigitoPesos01973(const QString &texto)
{
    static constexpr QStringView pesos = u"019731973197319731973";
    return CobTextoDigito(CobRestoPesos(texto, pesos, 10));
}

qint64 CobDiasVencimento(const QDateTime &data)
{
    static const qint64 baseFator = CobMsDesdeOrigem(QDateTime(QDate(1997, 10, 7), QTime(0, 0)));
    // For dates after the base the division drops the time of day; a null date counts as day 0 and
    // gives -35710.
    return (CobMsDesdeOrigem(data) - baseFator) / CobMsDia;
}

QString ContarDiasVencimento(const QDateTime &data)
{
    return QString::number(CobDiasVencimento(data));
}
