#pragma once
// The papers that follow billed invoices: the texts of the console's
// trade-bill candidate queries (one is handed to the trade-bill routine in
// sql_impressao_duplicata), the count of a load list's orders whose agent
// has commission type 3, the open titles of the slip notes (key 9), the
// return vouchers of an invoice and the stubs still pending for the
// customers of the load lists under key 14.
#include <QString>

namespace DocumentosFinanceirosSql {

// Titles of collection type "CA" of the notes under key 8.
QString ImpressaoDuplicata();
// The same, the customer taken from the title.
QString ImpressaoDuplicataMetodoC();
// One bill per note from its order's payment condition (notes without titles).
QString DuplicataSemTitulo();
// One bill per title numbered after the note with "-1", valued at the note's total.
QString DuplicataVavurezu();
// :SEQUENCIAL_ROMANEIO; column qtde.
QString VerificaVavurezu();
// Column abertos: titles of the notes under key 9 not yet settled.
QString TitulosAbertos();
// :ID_NOTAFISCAL.
QString Voucher();
QString RelatorioCanhotosPendentes();

} // namespace DocumentosFinanceirosSql

// A note may get its documents when authorised, or when typed or pending
// and issued in contingency (forma_emissao other than 1).
bool DocumentosPermitidos(const QString &situacao, int formaEmissao);
