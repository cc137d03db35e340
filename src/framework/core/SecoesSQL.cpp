/*
 * Finds, cuts and rewrites the filter and sort sections of a statement held as a list of lines,
 * with marker comments as the boundaries. Every operation looks for the last line with a marker,
 * so markers of a nested statement further up are passed over. The second half scans the text
 * before the filter marker to learn whether criteria placed there would meet an existing WHERE,
 * and brackets that condition when an OR would change its meaning. The lists are changed in place
 * and no state is kept.
 */
#include "framework/core/SecoesSQL.h"

#include <QVector>

int UltimaLinhaMarcador(const QStringList &sql, const QString &marcador)
{
    for (int i = int(sql.size()) - 1; i >= 0; --i) {
        if (sql[i].contains(marcador))
            return i;
    }
    return -1;
}

QStringList CortaSecaoOrdem(QStringList &sql)
{
    const int at = UltimaLinhaMarcador(sql, kMarcadorOrderBy);
    if (at < 0)
        return {};
    const QStringList secao = sql.mid(at);
    sql = sql.mid(0, at);
    return secao;
}

void CortaSecaoFiltro(QStringList &sql)
{
    const int at = UltimaLinhaMarcador(sql, kMarcadorWhere);
    if (at >= 0)
        sql = sql.mid(0, at);
}

QString IdentificadorSQL(const QString &nome)
{
    QString escaped = nome;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void DefineOrdem(QStringList &sql, const QString &ordemLinha)
{
    // The old sort section is cut first so that a WHERE marker put back lands before the new one:
    // [A, ORDER BY marker, x] becomes [A, WHERE marker, ORDER BY marker, ordemLinha].
    CortaSecaoOrdem(sql);
    if (UltimaLinhaMarcador(sql, kMarcadorWhere) < 0)
        sql << kMarcadorWhere;
    sql << kMarcadorOrderBy << ordemLinha;
}

namespace {

// The own WHERE of the innermost open level at the end of a statement's text.
struct WhereProprio
{
    qsizetype depois = -1;  // just past the keyword; -1 when there is none
    bool ouNoTopo = false;  // an OR at the condition's own level
};

bool letraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// One pass over the text with a stack holding an entry per open bracket. "(" pushes an empty entry
// and ")" drops it, so what a closed subquery contained is forgotten, while a bracket still open
// at the end leaves its own level as the answer. The first entry is never removed, so a stray ")"
// cannot empty the stack.
WhereProprio whereProprio(const QString &texto)
{
    QVector<WhereProprio> niveis(1);
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype fim = texto.indexOf(c, i + 1);
            // A doubled quote is part of the literal: in 'a''b' the quote at 2 is followed by
            // another at 3, so the search resumes at 4 and ends at 5.
            while (fim >= 0 && fim + 1 < n && texto.at(fim + 1) == c)
                fim = texto.indexOf(c, fim + 2);
            i = fim < 0 ? n : fim + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && texto.at(i + 1) == QLatin1Char('-')) {
            const qsizetype fim = texto.indexOf(QLatin1Char('\n'), i);
            i = fim < 0 ? n : fim + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && texto.at(i + 1) == QLatin1Char('*')) {
            const qsizetype fim = texto.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == QLatin1Char('$') && (i == 0 || !letraDeNome(texto.at(i - 1)))) {
            // A dollar-quoted body: "$$" or "$tag$" up to the same tag.
            qsizetype j = i + 1;
            while (j < n && (texto.at(j).isLetterOrNumber() || texto.at(j) == QLatin1Char('_')))
                ++j;
            // A tag cannot begin with a digit, so "$1" is taken as a parameter and not as the
            // start of a quoted body.
            if (j < n && texto.at(j) == QLatin1Char('$') && !(j > i + 1 && texto.at(i + 1).isDigit())) {
                const QString marca = texto.mid(i, j - i + 1);
                const qsizetype fim = texto.indexOf(marca, j + 1);
                i = fim < 0 ? n : fim + marca.size();
            } else {
                i = j;
            }
        } else if (c == QLatin1Char('(')) {
            niveis.append(WhereProprio());
            ++i;
        } else if (c == QLatin1Char(')')) {
            if (niveis.size() > 1)
                niveis.removeLast();
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && letraDeNome(texto.at(j)))
                ++j;
            // Whole words are compared, so "order" does not count as "or".
            const QString palavra = texto.mid(i, j - i).toLower();
            WhereProprio &nivel = niveis.last();
            // A new SELECT or a set operator starts another query at this level; a WHERE found
            // before it does not belong to the part that follows.
            if (palavra == QLatin1String("select") || palavra == QLatin1String("union")
                || palavra == QLatin1String("intersect") || palavra == QLatin1String("except"))
                nivel = WhereProprio();
            else if (palavra == QLatin1String("where"))
                nivel = WhereProprio{j, false};
            else if (palavra == QLatin1String("or") && nivel.depois >= 0)
                nivel.ouNoTopo = true;
            i = j;
        } else {
            ++i;
        }
    }
    return niveis.last();
}

} // namespace

bool TemWhereProprio(const QStringList &sql)
{
    const int marcador = UltimaLinhaMarcador(sql, kMarcadorWhere);
    const QStringList antes = marcador < 0 ? sql : sql.mid(0, marcador);
    // Joined with line breaks, because the scan ends a "--" comment only at one.
    return whereProprio(antes.join(QLatin1Char('\n'))).depois >= 0;
}

void ProtegeWhereProprio(QStringList &sql)
{
    const int marcador = UltimaLinhaMarcador(sql, kMarcadorWhere);
    const int fim = marcador < 0 ? int(sql.size()) : marcador;
    const QString texto = sql.mid(0, fim).join(QLatin1Char('\n'));
    const WhereProprio where = whereProprio(texto);
    if (where.depois < 0 || !where.ouNoTopo)
        return;
    // AND binds tighter than OR: "a = 1 OR b = 2" followed by "AND c = 3" would let every row with
    // a = 1 through. The closing bracket gets its own line so a trailing "--" comment cannot hide
    // it. A second call changes nothing, as the OR is then one level deeper.
    const QString protegido = texto.left(where.depois) + QStringLiteral(" (") + texto.mid(where.depois) + QStringLiteral("\n)");
    sql = protegido.split(QLatin1Char('\n')) + sql.mid(fim);
}
