#pragma once
// The console's NF-e selection rules and the purchase-order checks, read
// from the database without a window: the invoices handed over under key 1
// of KALDO.CLAUSULA_IN, the settlements of a cattle purchase order, its
// ICMS collection guides and its closed SIGSIF slaughter calculations.
#include "edoc/core/TRetornoManager.h"

#include <QString>
#include <QStringList>

// The warnings of verificaSelecaoNFe for an operation ('E' send, 'R'
// resolve), in the order the console shows them; none: the selection may go.
QStringList regrasSelecaoNFe(QChar operacao, const TFormaEmissao &forma);

// Counts of the selected invoices (key 1) by tipo_documento 1 and 0: the
// purchase-order tab sends entry notes and return notes apart.
bool selecaoMisturaEntradaEDevolucao();

// NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) = 1 for the company and the order has
// at least one guide number.
bool existeGuiaRecolhimento(qlonglong idOrdemCompra, int codigoEmpresa);
// A closed SIGSIF calculation (not 'A') covers a slaughter batch of the order.
bool apuracaoSigsifFechada(qlonglong idOrdemCompra);
// The purchase order of a cattle entry invoice's sequencial_nota; 0 when none.
qlonglong ordemCompraDaNotaEntrada(qlonglong sequencialNota);

// Q_NFe: the invoice :id_nota_fiscal with its emitter's CNPJ, kind, status
// and mode texts, protocols and typeable line; a row hidden from the console
// (visualizar) shows only under country 5860.
QString SqlNFeConsole();
// Q_OrdemCompra: the invoices of the cattle purchase order
// :id_ordem_compra_gado through its settlements, ordered by tipo and id.
QString SqlOrdemCompraConsole();
// Q_NotasDestinadas: the incoming invoice :id_nota_fiscal imported from the
// destined-documents service, of a company the user may see, with its
// supplier's or customer's code and name and its status text.
QString SqlNotasDestinadasConsole();
// Q_NFeSelecionada: the invoices under key 1 by creation date, series, kind
// and number, with the columns the send, resolve, printing and cancellation
// read.
QString SqlNFeSelecionadaConsole();
// Q_ParametrosVendas: the sales parameters of :codigo_empresa the console reads.
QString SqlParametrosVendasConsole();
