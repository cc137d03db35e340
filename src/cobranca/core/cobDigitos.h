#pragma once
// Check digits of bar codes, typed lines, nosso números and bank codes.
// Inputs are digit characters; any other character raises ECobConvertError.
#include <QDateTime>
#include <QString>
#include <QStringView>

QString DigitoModulo10(const QString &texto);
// Weights 2 up to `base` from the right. `resto`: the remainder itself ("0" to "10").
QString DigitoModulo11(const QString &texto, int base, bool resto);
QString DigitoModulo11Base9(const QString &texto);
// As DigitoModulo11, but remainder 0 gives 1 and remainder 1 gives 0.
QString DigitoModulo11Alternado(const QString &texto, int base, bool resto);
// Weights "019731973…" from the left, sum modulo 10; at most 21 digits.
QString DigitoPesos01973(const QString &texto);
// Raw day count from 1997-10-07 to the due date, in decimal.
QString ContarDiasVencimento(const QDateTime &data);
qint64 CobDiasVencimento(const QDateTime &data);

// Weighted sum modulo 11 with weights 2 up to `base` from the right.
int CobRestoModulo11(QStringView texto, int base);
inline int CobRestoModulo11(const QString &texto, int base) { return CobRestoModulo11(QStringView(texto), base); }
// Weighted sum modulo `modulo` with weights repeated from the left.
int CobRestoPesos(QStringView texto, QStringView pesos, int modulo);
inline int CobRestoPesos(const QString &texto, QStringView pesos, int modulo)
{
    return CobRestoPesos(QStringView(texto), pesos, modulo);
}
// The mod-10 digit of DigitoModulo10 as a number.
int CobDigitoModulo10(QStringView texto);
// "0" to "9" without an allocation.
QString CobTextoDigito(int digito);
