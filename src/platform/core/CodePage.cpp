/*
 * Converts between Unicode text and byte encodings: Windows-1252 both ways, a peer's reply of
 * uncertain charset, and plain US-ASCII. Both Windows-1252 directions share the table kHigh, which
 * is read by index when decoding and searched when encoding. DecodeReply falls back on the
 * Windows-1252 decoder, which has a character for every byte, so it always ends with some text.
 */
#include "platform/core/CodePage.h"

#include <QStringDecoder>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned codes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

} // namespace

QString FromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // An unassigned code such as 0x81 goes to the else branch and becomes the control
        // character of the same number.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80])
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

QByteArray ToWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char mapped = '?';
        // A zero entry cannot match here, because U+0000 was already taken by the ASCII test
        // above.
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

QString DecodeReply(const QByteArray &bytes, const QByteArray &contentType)
{
    const QByteArray type = contentType.toLower();
    const int at = type.indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = type.mid(at + 8);
        charset = charset.left(charset.indexOf(';') < 0 ? charset.size() : charset.indexOf(';')).trimmed();
        charset.replace('"', "");
        if (charset == "windows-1252" || charset == "cp1252" || charset == "iso-8859-1" || charset == "latin1")
            return FromWindows1252(bytes);
        if (charset == "utf-8" || charset == "utf8")
            return QString::fromUtf8(bytes);
    }
    // A charset not recognised above also ends here. Stateless makes a sequence cut off at the end
    // count as an error instead of being held for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromWindows1252(bytes);
}

QString ToUsAscii(const QString &text)
{
    QString plain;
    // Form D splits "ç" into "c" and a combining cedilla; the letter stays and the mark is
    // dropped.
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 0x80)
            plain += c;
        else if (c.category() != QChar::Mark_NonSpacing)
            plain += QLatin1Char('?');
    }
    return plain;
}
