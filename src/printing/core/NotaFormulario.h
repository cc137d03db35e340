#pragma once
// What the invoices printed on pre-printed forms read: the invoice with the
// columns a form layout prints (Q_NotaFiscal), its items (Q_ItemNota), the
// stored layout row, and the status change to printed. One definition for
// the console's printing and the layout editor's designer, SQL and
// parameter types both.
#include <QString>

class TQuery;

namespace NotaFormulario {

// The invoice: parameter id_nota_fiscal (floating point, used twice).
QString SqlNotaFiscal();
// Its items: parameter id_nota_fiscal (floating point).
QString SqlItemNota();
// SQL and parameter types into the query (closed first).
void PreparaNotaFiscal(TQuery &q);
void PreparaItemNota(TQuery &q);

// The layout row by id (parameter ID_LAYOUT_NOTA_FISCAL): ID_LAYOUT_NOTA_FISCAL,
// DESCRICAO, LAYOUT.
QString SqlLayoutPorId();

// Sets the invoice's status to 'A' (printed) and commits; a failure raises
// "Problemas ao setar a situação da Nota para Impressa! " + CR + its message.
void MarcaNotaImpressa(double id_nota);

} // namespace NotaFormulario
