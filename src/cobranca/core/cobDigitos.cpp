#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobData.h"

void CobFalhaInteiro(const QString &texto)
{
    throw ECobConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
}

namespace {

int digitAt(const QString &texto, qsizetype i)
{
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9')
        CobFalhaInteiro(texto);
    return c - u'0';
}

QString digitText(int d)
{
    return QString(QChar(char16_t(u'0' + d)));
}

} // namespace

QString DigitoModulo10(const QString &texto)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const int product = digitAt(texto, i) * weight;
        sum += product / 10 + product % 10;
        weight = 3 - weight;
    }
    const int r = sum % 10;
    return digitText(r == 0 ? 0 : 10 - r);
}

int CobRestoModulo11(const QString &texto, int base)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        sum += digitAt(texto, i) * weight;
        weight = weight >= base ? 2 : weight + 1;
    }
    return sum % 11;
}

QString DigitoModulo11(const QString &texto, int base, bool resto)
{
    const int r = CobRestoModulo11(texto, base);
    if (resto)
        return QString::number(r);
    return digitText(r <= 1 ? 0 : 11 - r);
}

QString DigitoModulo11Base9(const QString &texto)
{
    return DigitoModulo11(texto, 9, false);
}

QString DigitoModulo11Alternado(const QString &texto, int base, bool resto)
{
    const int r = CobRestoModulo11(texto, base);
    if (resto)
        return QString::number(r);
    return digitText(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
}

int CobRestoPesos(const QString &texto, QStringView pesos, int modulo)
{
    int sum = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        sum += digitAt(texto, i) * (pesos[i % pesos.size()].unicode() - u'0');
    return sum % modulo;
}

QString DigitoPesos01973(const QString &texto)
{
    static constexpr QStringView pesos = u"019731973197319731973";
    return digitText(CobRestoPesos(texto, pesos, 10));
}

qint64 CobDiasVencimento(const QDateTime &data)
{
    static const QDateTime baseFator(QDate(1997, 10, 7), QTime(0, 0));
    return CobDiasEntre(baseFator, data);
}

QString ContarDiasVencimento(const QDateTime &data)
{
    return QString::number(CobDiasVencimento(data));
}
