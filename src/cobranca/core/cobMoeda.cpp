/*
 * Makes amounts held as whole ten-thousandths from doubles or text, and gives them back as cents
 * or formatted text. FromNumeric works on the digits themselves, without a double, so its rounding
 * is decimal and exact. CobFormatarValor goes through Cents, which settles the rounding before the
 * text is made.
 */
#include "cobranca/core/cobMoeda.h"
#include "cobranca/core/cobConversao.h"
#include "platform/core/FormatSettings.h"

#include <cmath>

Currency Currency::FromDouble(double value)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return FromRaw(static_cast<std::int64_t>(std::nearbyint(value * 10000.0)));
}

Currency Currency::FromNumeric(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    std::int64_t raw = 0;
    // -1 means no point yet; after one, this counts the decimals kept, up to 4. A second point
    // then fails as a non-digit.
    int decimals = -1;
    int digits = 0;
    int firstDropped = -1;
    bool droppedNonZero = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            throw ECobConvertError(QStringLiteral("'%1' is not a valid currency value").arg(text));
        ++digits;
        const int d = c.unicode() - '0';
        if (decimals >= 4) {
            // Beyond four decimals: remember what decides the rounding.
            if (firstDropped < 0)
                firstDropped = d;
            else if (d != 0)
                droppedNonZero = true;
            continue;
        }
        raw = raw * 10 + d;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0)
        throw ECobConvertError(QStringLiteral("'%1' is not a valid currency value").arg(text));
    // Scales to four decimals: "12.5" is 125 with one decimal and becomes 125000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        raw *= 10;
    // A tie goes to the even neighbour: 1.00005 stays 10000, 1.00015 becomes 10002. The sign is
    // applied afterwards, so negatives round alike.
    if (firstDropped > 5 || (firstDropped == 5 && (droppedNonZero || raw % 2 != 0)))
        ++raw;
    return FromRaw(negative ? -raw : raw);
}

std::int64_t Currency::Cents() const
{
    // Halves go away from zero: 12350 gives 124 and -12350 gives -124.
    return (m_raw + (m_raw < 0 ? -50 : 50)) / 100;
}

QString CobFormatarValor(Currency value)
{
    return FormatFloat(QStringLiteral("#,##0.00"), double(value.Cents()) / 100.0);
}
