#pragma once
// The module's own number and date formats (decimal comma, thousands point,
// "dd/mm/yyyy"). The process's QLocale default is left untouched: the host
// owns it.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
};

// The process-wide settings; the start code sets ShortDateFormat.
TFormatSettings &FormatSettings();

// Delphi-style pictures ("dd/mm/yyyy", "hh:nn:ss") to Qt's ("dd/MM/yyyy", "hh:mm:ss").
QString QtDateFormat(const QString &delphiFormat);

// Shortest text of a number with the module's decimal separator ("1234,5").
QString FloatToStr(double value);
// Reads "1.234,56" or "1234,56" (thousands points allowed) or "1234.56";
// raises EConvertError with "'<text>' is not a valid floating point value".
double StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, double &value);
// The text TryStrToFloat converts, in C notation: thousands separators
// gone, the decimal separator a point ("-1234.5", "1e5"); false when the
// text is no number.
bool TryNumberText(const QString &text, QString &number);
// Delphi FormatFloat pictures: "0", "0.00", "#,##0.00", "#.##", "00000", with
// literal text around the digits and the sections "positive;negative;zero"
// ("#,0.00;-#,0.00").
QString FormatFloat(const QString &picture, double value);
QString DateToStr(const QDate &date);
QString DateTimeToStr(const QDateTime &dateTime);
QDate StrToDate(const QString &text);  // strict ShortDateFormat; raises EConvertError
bool TryStrToDate(const QString &text, QDate &date);
