#pragma once
// Column titles of a grid by field name: a table of field names and titles
// (marked for translation in their context), applied to the grid's columns;
// and the database's known words shown in the session's language.
#include <span>

class TCustomGridView;

struct TituloColuna
{
    const char *campo;
    const char *titulo;
};

// Each column whose field is named in the table (case ignored) takes its
// title, translated in the context.
void TitulaColunas(TCustomGridView &grade, std::span<const TituloColuna> titulos, const char *contexto);

class QString;

// The database's Portuguese word for something the window shows as a caption
// or value of its own (a direction, a situation), translated in the context
// when it is one of `conhecidos` (marked for translation there); any other
// word as it came.
QString NaLinguaDaSessao(const QString &palavra, std::span<const char *const> conhecidos, const char *contexto);
