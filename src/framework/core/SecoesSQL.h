#pragma once
// The editable sections of a list query's SQL: the filter section starts at
// the line "/* Clausula WHERE */" and runs to the sort marker; the sort
// section starts at "/* Clausula ORDER BY */" and runs to the end. The list,
// the editor, the lookups and the consult base all rewrite them here.
#include <QStringList>

inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line holding the marker, -1 when none does.
int UltimaLinhaMarcador(const QStringList &sql, const QString &marcador);
// Removes the sort section (the last ORDER BY marker line and all after it)
// and returns it; empty when there is no marker.
QStringList CortaSecaoOrdem(QStringList &sql);
// Removes the filter section (the last WHERE marker line and all after it).
void CortaSecaoFiltro(QStringList &sql);
// The column's name as an SQL identifier in double quotes, a quote inside doubled.
QString IdentificadorSQL(const QString &nome);
// A title click: the sort section becomes the marker and ordemLinha
// ("ORDER BY …"); a missing WHERE marker is put back before it.
void DefineOrdem(QStringList &sql, const QString &ordemLinha);

// Whether the statement before the filter section (the lines up to the WHERE
// marker) already has a WHERE of its own at the level where the section
// goes: the criteria then join it with AND. Literals, quoted names,
// comments and bracketed subqueries are passed over.
bool TemWhereProprio(const QStringList &sql);
// Brackets the statement's own WHERE condition when an OR stands at its top
// level, so criteria joined with AND narrow all of it; a condition already
// bracketed, or without OR, is left as it is.
void ProtegeWhereProprio(QStringList &sql);
