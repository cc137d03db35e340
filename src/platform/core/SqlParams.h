#pragma once
// Named binds (":name") of the system's SQL texts turned into PostgreSQL's
// positional form ("$1"). A name written several times maps to one
// position, so it carries one typed value.
#include <QString>
#include <QStringList>

struct PositionalSql
{
    QString text;         // the statement with $1, $2, …
    QStringList names;    // parameter names in position order (as first written)
};

// Whole numbers as one array literal ("{1,2,3}") to bind as a text and
// cast in the statement (`any(cast(:ids as bigint[]))`): one bind for a
// whole list, its values never spliced.
QString ListaArraySql(const QList<qlonglong> &valores);

// Skips string literals, quoted identifiers, comments, dollar-quoted bodies
// and "::" casts. Names are letters, digits and "_" (":1" is a name too).
PositionalSql ToPositionalSql(const QString &sql);
