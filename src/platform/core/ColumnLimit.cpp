#include "platform/core/ColumnLimit.h"
#include "platform/core/TField.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>

TColumnLimit TColumnLimit::OfField(const TField &field)
{
    // The digits every value of the type holds (32767, 2147483647, ...);
    // the driver reads smallint as an integer of two bytes.
    switch (field.DataType()) {
    case TFieldType::ftSmallint:
        return TColumnLimit(4);
    case TFieldType::ftInteger:
        return TColumnLimit(field.Size() == 2 ? 4 : 9);
    case TFieldType::ftLargeint:
        return TColumnLimit(18);
    default:
        break;
    }
    // The module reads numeric as double: past 15 whole digits it would not
    // keep the number typed, whatever the column holds.
    if (field.Precision > 0)
        return TColumnLimit(qMin(field.Precision - field.Scale, int(DoubleDigits)) + field.Scale, field.Scale);
    return TColumnLimit();
}

int TColumnLimit::IntegerDigits() const
{
    return qMax(1, m_digits - m_decimals);
}

bool TColumnLimit::Fits(double value) const
{
    if (!std::isfinite(value))
        return false;
    const double scale = std::pow(10.0, qBound(0, m_decimals, DoubleDigits));
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    return rounded < std::pow(10.0, IntegerDigits());
}

bool TColumnLimit::FitsNumber(const QString &number) const
{
    if (number.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return Fits(number.toDouble());
    const int point = int(number.indexOf(QLatin1Char('.')));
    const int digits = IntegerDigitsOf(number, QLatin1Char('.'));
    if (digits != IntegerDigits())
        return digits < IntegerDigits();
    // All whole digits taken: decimals past the scale may round up a digit.
    const bool roundsAtTheScale = point >= 0 && number.size() - point - 1 > m_decimals;
    return !roundsAtTheScale || Fits(number.toDouble());
}

QString TColumnLimit::Message() const
{
    return QCoreApplication::translate("TColumnLimit",
                                       "Valor fora do limite do campo: no máximo %1 dígitos antes da vírgula.")
        .arg(IntegerDigits());
}

int IntegerDigitsOf(QStringView number, QChar decimalSeparator)
{
    qsizetype end = number.indexOf(decimalSeparator);
    if (end < 0)
        end = number.size();
    int digits = 0;
    bool significant = false;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = number.at(i);
        if (!c.isDigit())
            continue;
        significant = significant || c != u'0';
        if (significant)
            ++digits;
    }
    return qMax(1, digits);
}
