/*
 * Rewrites named binds to numbered ones in a single pass over the SQL text, copying quoted text,
 * comments and casts through unchanged. The position of a name in names, plus one, is its number
 * in the text, so values must be bound in that order. A separate helper writes integer lists as
 * array literals.
 */
#include "platform/core/SqlParams.h"

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a dollar-quote opener at i ("$$" or "$tag$"), or -1.
int dollarTagEnd(const QString &s, int i)
{
    // A digit may not come first in a tag, so "$1$" gives -1 and its "$" is copied as an ordinary
    // character.
    int j = i + 1;
    while (j < s.size() && (s[j].isLetter() || s[j] == QLatin1Char('_') || (j > i + 1 && s[j].isDigit())))
        ++j;
    if (j < s.size() && s[j] == QLatin1Char('$'))
        return j + 1;
    return -1;
}

} // namespace

PositionalSql ToPositionalSql(const QString &sql)
{
    PositionalSql out;
    out.text.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote stands for the character itself and does not end the
                    // literal: 'a'':b' is copied whole and yields no bind.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Moves past the closing quote; for an unterminated literal the limit keeps j at the
            // end of the text.
            j = qMin(j + 1, n);
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('$') && dollarTagEnd(sql, i) > 0) {
            const int tagEnd = dollarTagEnd(sql, i);
            const QString tag = sql.mid(i, tagEnd - i);
            int j = sql.indexOf(tag, tagEnd);
            j = j < 0 ? n : j + tag.size();
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            // Both colons are consumed together, otherwise the second one in "x::text" would start
            // a bind named "text".
            out.text += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int pos = -1;
            for (int k = 0; k < out.names.size(); ++k) {
                // Names match without regard to case: "a = :id or b = :x or c = :ID" becomes "a =
                // $1 or b = $2 or c = $1", with names "id" and "x".
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    pos = k;
                    break;
                }
            }
            if (pos < 0) {
                out.names << name;
                pos = out.names.size() - 1;
            }
            out.text += QLatin1Char('$') + QString::number(pos + 1);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

QString ListaArraySql(const QList<qlonglong> &valores)
{
    QString lista;
    // The reserve is only an estimate; longer numbers make the string grow. An empty list gives
    // "{}".
    lista.reserve(valores.size() * 8 + 2);
    lista += QLatin1Char('{');
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i)
            lista += QLatin1Char(',');
        lista += QString::number(valores[i]);
    }
    lista += QLatin1Char('}');
    return lista;
}
