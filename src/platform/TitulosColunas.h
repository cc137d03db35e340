#pragma once
// Column titles of a grid by field name: a table of field names and titles
// (marked for translation in their context), applied to the grid's columns.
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
