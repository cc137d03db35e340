#pragma once
// How many whole digits a number may have to fit where it goes: a
// numeric(p, s) column keeps p - s before the comma, the whole-number types
// what their range always holds, and a number of no known column what a
// double holds exactly (15 digits; the module reads numeric as double, so
// more would not be the number typed). The number boxes and every field
// written from typed text (data-aware edits, grid cells) pass through here,
// so a number past its column is refused with the system's message before
// any statement runs, never with the server's "numeric field overflow".
#include "platform/core/Exceptions.h"

#include <QStringView>

class TField;

// "Valor fora do limite do campo: no máximo N dígitos antes da vírgula."
class EColumnLimit : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EColumnLimit"); }
};

class TColumnLimit
{
public:
    static constexpr int DoubleDigits = 15;

    // A column of digits digits, decimals of them after the comma.
    explicit TColumnLimit(int digits = DoubleDigits, int decimals = 0) : m_digits(digits), m_decimals(decimals) {}
    // The column of a number field (its numeric precision when the query
    // read one), else what its type holds.
    static TColumnLimit OfField(const TField &field);

    int IntegerDigits() const;
    int Decimals() const { return m_decimals; }
    bool FitsDigits(int integerDigits) const { return integerDigits <= IntegerDigits(); }
    // The value, rounded to the column's decimals as the server stores it.
    bool Fits(double value) const;
    // The same for a number in C notation ("-1234.5", TryNumberText), its
    // whole digits counted exactly.
    bool FitsNumber(const QString &number) const;
    QString Message() const;

private:
    int m_digits;
    int m_decimals;
};

// The whole digits of a typed number: those before its decimal separator,
// leading zeros left out (a number below one counts one).
int IntegerDigitsOf(QStringView number, QChar decimalSeparator);
