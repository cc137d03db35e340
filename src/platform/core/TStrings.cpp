/*
 * Converts the list of lines to and from one text, and finds a line without regard to case.
 */
#include "platform/core/TStrings.h"

QString TStrings::Text() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QLatin1Char('\n');
    return text;
}

void TStrings::SetText(const QString &text)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // "A\nB\n" splits into "A", "B" and ""; dropping that last piece keeps Text and SetText a
    // stable round trip.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    SetLines(lines);
}

int TStrings::IndexOf(const QString &line) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
