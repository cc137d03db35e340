#pragma once
// What the console's delivery receipts and stub lists read and the rules
// their handlers follow, without a window.
#include <QString>

namespace ComprovanteSql {

// Q_ComprovanteQuebra (:linhas): the items of the invoices under key 1 cut
// into sheets; per sheet QUEBRA, QUEBRA_FINAL (sheets of 13 items),
// inicio_selecao, fim_selecao, the order and the company's receipt switch.
QString ComprovanteQuebra();
// Q_Comprovante (:id_nota_fiscal, :inicio, :fim): the sheet's items with
// the invoice's header columns.
QString Comprovante();
// Q_ComprovanteTitulos (:ID_NOTA_FISCAL): the invoice's receivable titles.
QString ComprovanteTitulos();
// Q_ComprovanteTotal (:id_nota_fiscal): counts, totals and the receipt sentence.
QString ComprovanteTotal();
// Q_ComprovanteRastreabilidade: the slaughter data of the orders under key 13.
QString ComprovanteRastreabilidade();
// Q_Canhotos: the NF-e under key 13 of the permitted companies.
QString Canhotos();
// gera_doc_sem_validade_fiscal of the invoice's order category (:id_nota_fiscal).
QString DocumentoSemValidadeFiscal();

} // namespace ComprovanteSql

// The receipts' sheet size, and the number of sheets of an invoice (which
// counts sheets of this size whatever the size asked for).
inline constexpr int kItensFolhaComprovante = 13;

// True when an invoice may not have its receipts: neither authorised nor
// cancelled, sent in normal emission and of a category with fiscal validity.
bool ComprovanteRecusado(const QString &situacao, int formaEmissao, int semValidadeFiscal);
