#pragma once
// What a message the clerk reads never carries once an outside service's
// answer was lost or spoilt: a text of the transport, of a parser or of a
// class, a control character or a byte the decoder could not read (a
// spoilt answer), or the brace or angle bracket of a raw JSON or XML
// answer (a cut one).
#include <QString>
#include <QStringList>

// The first such piece of the text; empty when it reads as words.
inline QString textoNaoAtendente(const QString &texto)
{
    static const QStringList tecnicos{
        QStringLiteral("Connection"), QStringLiteral("closed"),    QStringLiteral("timed out"),
        QStringLiteral("Timeout"),    QStringLiteral("Socket"),    QStringLiteral("canceled"),
        QStringLiteral("Operation"),  QStringLiteral("parse"),     QStringLiteral("json"),
        QStringLiteral("syntax"),     QStringLiteral("Exception"), QStringLiteral("EFalha"),
        QStringLiteral("Premature"),  QStringLiteral("Start tag"), QStringLiteral("linha 1, coluna"),
        QStringLiteral("SSL"),        QStringLiteral("Host ")};
    for (const QString &t : tecnicos) {
        if (texto.contains(t, Qt::CaseInsensitive))
            return t;
    }
    for (const QChar c : texto) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t')) || c == QChar::ReplacementCharacter
            || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c == QLatin1Char('{') || c == QLatin1Char('<'))
            return QString(c);
    }
    return {};
}
