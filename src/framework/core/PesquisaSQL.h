#pragma once
// The widget-free half of the lookup dialogs: the wrapping of the caller's
// statement, the search predicate and the sort line. The dialogs only keep
// the controls; the statement text is built here so it can be tested
// without a window.
#include "platform/core/TField.h"

#include <QStringList>
#include <QVariantMap>

// The lookup's look: the list alone, or the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// How the search compares letters: the radio buttons "&Maiúsculas",
// "Mi&núsculas" and "&Idêntico".
enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

namespace PesquisaSQL {

// The one bound parameter that carries the search text.
inline const QString kParametroPesquisa = QStringLiteral("VALOR_PESQUISA_GLOBAL");

// "SELECT * FROM (", the caller's lines, ")" with an alias (PostgreSQL needs
// one for a subquery), the WHERE marker, the ORDER BY marker and, when
// ordemCampo is not blank, "ORDER BY " + the trimmed name in double quotes.
QStringList Envolve(const QString &sql, const QString &ordemCampo = {});

// The predicate for one operator over valor, the SQL expression of the
// value (the bind, never the typed text): "Contendo" LIKE '%' || v || '%',
// "Iniciado" LIKE v || '%', "Finalizado" LIKE '%' || v, the comparison
// operators followed by v. An unknown operator raises.
QString Predicado(const QString &operador, const QString &valor);

// The column expression of a search: Upper or Lower over the column's text
// (cast, as the suite's database converted implicitly), or the column alone;
// a LIKE operator compares the column's text in every case, so "Contendo"
// works on numbers and dates too. Under "&Idêntico" a column of a kind that
// is neither text, number nor date (tipo) is compared by its text as well.
QString ExpressaoColuna(const QString &coluna, TCaixaPesquisa caixa, const QString &operador,
                        TFieldType tipo = TFieldType::ftString);
// True for the operators that compare with LIKE.
bool EhOperadorLike(const QString &operador);
// The search text as the chosen case handling compares it (trimmed).
QString ValorPesquisa(const QString &texto, TCaixaPesquisa caixa);
// The value the search binds for the column (named coluna, of kind tipo):
// a text for the LIKE operators (its backslashes match themselves) and for a
// column compared by its text; under "&Idêntico" a number or a date read
// from the text for a number or date column. Raises EValorInvalidoCampo
// (ValorCampo.h) for a text holding a NUL or not of the column's kind.
QVariant ValorTipado(const QString &texto, TCaixaPesquisa caixa, const QString &operador, TFieldType tipo,
                     const QString &coluna);

// Replaces the filter section between the markers by the single line filtro
// (no line when empty); the WHERE marker keeps its place.
void DefineFiltro(QStringList &sql, const QString &filtro);

// True for a column that stands for the row identifier (any letter case).
bool EhRowId(const QString &nomeCampo);

} // namespace PesquisaSQL
