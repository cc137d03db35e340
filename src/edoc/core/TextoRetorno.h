#pragma once
// Cutting the manager's status and mode replies the way the console always
// read them.
#include <QString>

namespace TextoRetorno {

// Text after the first occurrence of marker (and extra characters more),
// the marker dropped; like the suite's Copy(s, Pos(marker, s) +
// Length(marker), ...), a missing marker keeps the text from the marker's
// length on.
inline QString aposMarcador(const QString &texto, const QString &marcador, int extra = 0)
{
    const int pos = texto.indexOf(marcador);
    return texto.mid(qMax(0, pos + int(marcador.size()) + extra));
}

// Text before the first occurrence of marker; empty when it is missing.
inline QString antesDoMarcador(const QString &texto, const QString &marcador)
{
    const int pos = texto.indexOf(marcador);
    return pos < 0 ? QString() : texto.left(pos);
}

// Every "|" and ";" as a blank, trimmed.
inline QString semSeparadores(QString texto)
{
    texto.replace(QLatin1Char('|'), QLatin1Char(' '));
    texto.replace(QLatin1Char(';'), QLatin1Char(' '));
    return texto.trimmed();
}

} // namespace TextoRetorno
