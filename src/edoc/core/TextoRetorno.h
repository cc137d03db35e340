#pragma once
// Cutting the manager's status and mode replies the way the console always
// read them.
#include <QRegularExpression>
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

// One part of a status answer: the text after marker (and extra characters
// more) up to fim, cleaned, and texto moved past the marker. An answer
// without the part (a manager that reports no SCAN service) gives it empty
// and leaves texto as it was, so the parts after it are still found.
inline QString parteDoStatus(QString &texto, const QString &marcador, const QString &fim, int extra = 0)
{
    if (!texto.contains(marcador))
        return QString();
    texto = aposMarcador(texto, marcador, extra);
    return semSeparadores(antesDoMarcador(texto, fim));
}

// The mode word after "MODOATUAL=", which ends where the SCAN part begins;
// without a SCAN part, at the answer's next entry or section.
inline QString modoDoStatus(const QString &texto)
{
    if (texto.contains(QLatin1String("SCAN=")))
        return semSeparadores(antesDoMarcador(texto, QStringLiteral("SCAN=")));
    const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[|\\[]|NORMAL=")));
    return semSeparadores(fim < 0 ? texto : texto.left(fim));
}

} // namespace TextoRetorno
