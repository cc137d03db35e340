#pragma once
// Helpers for the JSON texts that outside services answer with.
#include <QString>

class TFMXUtils
{
public:
    TFMXUtils() = delete;

    // Each character's code as (at least) two upper-case hexadecimal digits.
    static QString StringToHex(const QString &s);
    // Each pair of hexadecimal digits becomes the character of that code; the
    // first character is dropped and at most 100 are kept (the high byte of
    // a four-digit escape). Raises EConvertError for a digit that is no hex.
    static QString HexToString(const QString &H);
    // Every "\u" + four hexadecimal digits becomes the UTF-16 unit of that
    // code (a surrogate pair joins into its character), until none is left.
    // Raises EConvertError when the four characters are no hexadecimal.
    static QString ReplaceHexToString(const QString &H);
    // Removes every double quote.
    static QString ReplaceCommaText(const QString &ALista);
    // Accents dropped, any other non-ASCII character becomes "?".
    static QString RemoveAcento(const QString &AInputString);
};
