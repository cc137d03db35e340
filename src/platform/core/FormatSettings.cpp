/*
 * Turns numbers and dates into text and back by one shared TFormatSettings, without asking
 * QLocale. Parsing first rewrites the text into C notation and checks its shape, then lets Qt
 * convert it; number output is made with a point, and the configured separators are put in
 * afterwards. The settings are read at each call, so a change shows in the next conversion. The
 * Try functions report failure by their result, and StrToFloat and StrToDate build on them and
 * raise EConvertError instead.
 */
#include "platform/core/FormatSettings.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

TFormatSettings &FormatSettings()
{
    // Built at the first call, so a static initialiser in another unit can use it too. Callers get
    // the object itself, and what they write to it holds for every later conversion.
    static TFormatSettings settings;
    return settings;
}

QString QtDateFormat(const QString &delphiFormat)
{
    // Delphi: m = month, n = minute; Qt: M = month, m = minute.
    QString out;
    out.reserve(delphiFormat.size());
    // Each source character is mapped once. Two replacements over the whole text would collide:
    // "n" turned into "m" would then become "M", and minutes would print as months.
    for (QChar c : delphiFormat) {
        if (c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else
            out += c;
    }
    return out;
}

QString FloatToStr(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    QString text = QString::number(value, 'g', 15);
    // Very large or small values come back with an exponent. They are written again in plain
    // digits: 0.00001 gives "1e-05", then "0.000010000000000", and after trimming "0.00001".
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(value, 'f', 15);
        // The test for a point ends the trimming once the point itself is gone; without it the
        // zeros of a whole number such as 1000000000000000 would be eaten too.
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}

bool TryNumberText(const QString &text, QString &number)
{
    const TFormatSettings &fs = FormatSettings();
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.contains(fs.DecimalSeparator)) {
        // The thousands separators must go before the decimal one becomes a point, or that new
        // point would be removed with them: "1.234,56" becomes "1234,56", then "1234.56".
        t.remove(fs.ThousandSeparator);
        t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    } else if (fs.ThousandSeparator == QLatin1Char('.') && t.count(QLatin1Char('.')) >= 1) {
        // "1.234.567" with thousands points only; a single point followed by
        // other than three digits is taken as a decimal point.
        static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
        // "1.234" is read as 1234, while "1.23" and "1234.567" do not fit the groups and keep
        // their point as a decimal one.
        if (grouped.match(t).hasMatch())
            t.remove(QLatin1Char('.'));
    }
    static const QRegularExpression pattern(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (!pattern.match(t).hasMatch())
        return false;
    number = t;
    return true;
}

bool TryStrToFloat(const QString &text, double &value)
{
    QString number;
    if (!TryNumberText(text, number))
        return false;
    bool ok = false;
    value = number.toDouble(&ok);
    return ok;
}

double StrToFloat(const QString &text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

namespace {

// Rounds half away from zero at the given decimals, as the pictures do.
QString fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The small addend lifts products that fall just under a half in binary: 1.005 * 100 is
    // 100.49999999999999, which would round to 100, but with it gives 101 and so "1.01". Working
    // on the absolute value makes -1.005 round the same way.
    double rounded = std::round(std::fabs(value) * scale + 1e-9) / scale;
    QString s = QString::number(rounded, 'f', decimals);
    // The sign is decided after rounding, so -0.004 at two decimals gives "0.00" and not "-0.00".
    if (value < 0 && rounded != 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

// One section of a picture: its digit placeholders, with the literal text
// before the first and after the last kept as written.
QString formatSection(const QString &section, double value)
{
    static const QRegularExpression placeholders(QStringLiteral("[#0.,]"));
    // A section without placeholders is returned as written and the value does not appear: the
    // picture "0.00;;zero" prints "zero" for 0. Otherwise "R$ #,##0.00 un" splits into "R$ ",
    // "#,##0.00" and " un".
    const qsizetype first = section.indexOf(placeholders);
    if (first < 0)
        return section;
    const qsizetype last = section.lastIndexOf(placeholders);
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString picture = section.mid(first, last - first + 1);

    const TFormatSettings &fs = FormatSettings();
    const int dot = picture.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? picture : picture.left(dot);
    const QString fracPart = dot < 0 ? QString() : picture.mid(dot + 1);
    // Only the presence of a comma counts, not its place: "#,0.00" and "#,##0.00" both group by
    // threes.
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = intPart.count(QLatin1Char('0'));
    const int minFrac = fracPart.count(QLatin1Char('0'));
    // "0" digits are compulsory and "#" digits optional: "0.0##" gives at least one and at most
    // three decimals, so 2.5 is rounded as "2.500" and then trimmed to "2.5".
    const int maxFrac = minFrac + fracPart.count(QLatin1Char('#'));

    QString s = fixed(value, maxFrac);
    bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    QString ip = s.section(QLatin1Char('.'), 0, 0);
    QString fp = s.contains(QLatin1Char('.')) ? s.section(QLatin1Char('.'), 1) : QString();
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // Leading zeros: the picture's "0" count decides; "#" allows none.
    qsizetype zeros = 0;
    // All leading zeros go first, then the padding brings back what the picture demands: 0.5 gives
    // ",5" under "#.##" but "0,50" under "0.00", and 42 gives "00042" under "00000".
    while (zeros < ip.size() && ip[zeros] == u'0')
        ++zeros;
    ip.remove(0, zeros);
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (grouping && ip.size() > 3) {
        // Going from right to left keeps the remaining positions valid: "1234567" becomes
        // "1234.567" at 4, then "1.234.567" at 1.
        for (int i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, fs.ThousandSeparator);
    }
    QString out = ip;
    if (!fp.isEmpty())
        out += fs.DecimalSeparator + fp;
    // The minus stands between the literal prefix and the digits: -5 under "R$ 0.00" gives "R$
    // -5,00".
    if (negative && std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

} // namespace

QString FormatFloat(const QString &picture, double value)
{
    // Sections "positive;negative;zero": an empty or missing one falls back
    // to the positive section, which then writes the minus itself.
    const QStringList sections = picture.split(QLatin1Char(';'));
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return formatSection(sections.at(2), 0);
    // The negative section receives the absolute value and must write its own sign or brackets.
    // The choice is made before rounding, so -0.001 under "0.00;(0.00)" prints "(0,00)".
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return formatSection(sections.at(1), -value);
    return formatSection(sections.first(), value);
}

QString DateToStr(const QDate &date)
{
    // An invalid date gives an empty text, as QDate::toString does.
    return date.toString(QtDateFormat(FormatSettings().ShortDateFormat));
}

QString DateTimeToStr(const QDateTime &dateTime)
{
    QString text = DateToStr(dateTime.date());
    // Midnight is taken as a date without a time, so only the date is written.
    if (dateTime.time() != QTime(0, 0))
        text += QLatin1Char(' ') + dateTime.time().toString(QtDateFormat(FormatSettings().LongTimeFormat));
    return text;
}

bool TryStrToDate(const QString &text, QDate &date)
{
    // The date is overwritten on failure too: the caller then holds an invalid QDate, not its
    // earlier value.
    date = QDate::fromString(text.trimmed(), QtDateFormat(FormatSettings().ShortDateFormat));
    return date.isValid();
}

QDate StrToDate(const QString &text)
{
    QDate date;
    if (!TryStrToDate(text, date))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}
