/*
 * Turns a colour text into a QColor. The trimmed text is looked up in a fixed table of names first
 * and read as a number only when no name matches; both paths end in the same byte conversion. An
 * empty or unreadable text gives an invalid QColor.
 */
#include "mdfe/core/StringToColor.h"

#include <QHash>

namespace {

// The low byte is red: 0xF0CAA6 gives red 0xA6, green 0xCA and blue 0xF0.
QColor bgr(quint32 valor)
{
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

const QHash<QString, quint32> &nomes()
{
    // Keys stay in lower case, because the lookup lowers the text first.
    static const QHash<QString, quint32> tabela{
        {QStringLiteral("clblack"), 0x000000},   {QStringLiteral("clmaroon"), 0x000080},
        {QStringLiteral("clgreen"), 0x008000},   {QStringLiteral("clolive"), 0x008080},
        {QStringLiteral("clnavy"), 0x800000},    {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000},    {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0},  {QStringLiteral("clred"), 0x0000FF},
        {QStringLiteral("cllime"), 0x00FF00},    {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000},    {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0xFFFF00},    {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0}, {QStringLiteral("clskyblue"), 0xF0CAA6},
        {QStringLiteral("clcream"), 0xF0FBFF},   {QStringLiteral("clmedgray"), 0xA4A0A0},
        // System colours, as a standard Windows scheme paints them.
        {QStringLiteral("clwindowtext"), 0x000000}, {QStringLiteral("clwindow"), 0xFFFFFF},
        {QStringLiteral("clbtnface"), 0xF0F0F0},  {QStringLiteral("clmenu"), 0xF0F0F0},
        {QStringLiteral("clgraytext"), 0x6D6D6D}, {QStringLiteral("clhighlight"), 0xD77800},
        {QStringLiteral("clhighlighttext"), 0xFFFFFF},
    };
    return tabela;
}

} // namespace

QColor StringToColor(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const auto it = nomes().constFind(t.toLower());
    if (it != nomes().cend())
        return bgr(*it);
    bool ok = false;
    const qint64 numero = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Parsing in 64 bits lets a number too large for 32 be refused instead of wrapping. A fourth
    // byte passes but is dropped: "$FF0000FF" gives the same red as "$0000FF".
    if (!ok || numero < 0 || numero > 0xFFFFFFFFLL)
        return {};
    return bgr(quint32(numero));
}
