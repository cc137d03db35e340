#include "framework/core/U_FMXUtils.h"
#include "platform/core/CodePage.h"

#include "platform/core/Exceptions.h"

namespace {

int hexValue(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    // toInt accepts a sign, so "-1" would otherwise pass as two digits.
    if (!ok || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return value;
}

const QString kEscape = QStringLiteral("\\u");

} // namespace

QString TFMXUtils::StringToHex(const QString &s)
{
    QString hex;
    // Two is the minimum width: "A" gives "41", but a character above FF takes more digits.
    for (QChar c : s)
        hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString TFMXUtils::HexToString(const QString &H)
{
    QString text;
    // A last digit without a pair is ignored.
    for (qsizetype i = 0; i + 1 < H.size(); i += 2)
        text += QChar(char16_t(hexValue(H.mid(i, 2))));
    return text.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString &H)
{
    QString text = H;
    for (qsizetype at = text.indexOf(kEscape); at >= 0; at = text.indexOf(kEscape)) {
        const QString escape = text.mid(at, 6);
        const QString digits = escape.mid(2);
        // An escape cut short by the end of the text raises here.
        if (digits.size() < 4)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
        // Replaces every copy of this escape at once; the text shrinks on each pass, so the loop
        // ends.
        text.replace(escape, QString(QChar(char16_t(hexValue(digits)))));
    }
    return text;
}

QString TFMXUtils::ReplaceCommaText(const QString &ALista)
{
    QString text = ALista;
    return text.remove(QLatin1Char('"'));
}

QString TFMXUtils::RemoveAcento(const QString &AInputString)
{
    return ToUsAscii(AInputString);
}
