#pragma once
// The traceability document of a load list's sales orders, filled from the
// database ("Data_Base"): each qualifying order with its shipped boxes and
// the slaughter origins of their meat.
//
// An order qualifies when its company exports to the service
// (kaldo_ven.parametros.integra_safe_trace 1) and its customer belongs to a
// CNPJ group (head office's CNPJ, else its own) in which some customer takes
// part (kaldo_fin.cliente.ativo_safe_trace 1).
//
// The slaughter side of an order may live in another database: the units
// (kaldo.unidade) of the companies its received batches came from name a
// database link, which stands for the schemas "<link>_kaldo_pec",
// "<link>_kaldo_fis", "<link>_kaldo_ven" and "<link>_kaldo_fin" (filled by
// postgres_fdw's IMPORT FOREIGN SCHEMA in a deployment). A link name is used
// only when it is a plain identifier and those schemas exist.
#include "integrations/core/WSIntegracaoSafeTrace.h"

#include <QString>
#include <memory>
#include <optional>

namespace DadosSafeTrace {

// A romaneio holding the qualifying orders of the load list (order 0: every
// one; otherwise that order alone). Any failure is raised again as "Erro na
// geração dos dados de Integração Safe Trace: " + its message.
std::unique_ptr<WSIntegracaoSafeTrace::romaneio> GerarDadosRomaneio(double SequencialPedido,
                                                                    double SequencialRomaneio);
// Fills the target's pedidos (order 0: every qualifying order).
void CarregarDadosRomaneio(WSIntegracaoSafeTrace::romaneio &Romaneio, double SequencialPedido,
                           double SequencialRomaneio);

// The statements' condition (" and …") that the customer c belongs to a
// CNPJ group in which some customer takes part.
QString CondicaoGrupoCnpjAtivo();

// The qualifying orders of the load list, in order.
QList<qlonglong> PedidosQualificados(double SequencialRomaneio, double SequencialPedido = 0);

// The schema that stands for a schema of the suite (kaldo_pec, …) through a
// database link, quoted as an identifier. Raises when the name is no plain
// identifier (a letter, then up to 29 letters, digits or "_") or when one of
// the link's four schemas does not exist; the name is checked before any
// statement sees it.
struct TEsquemasLink
{
    QString pec, fis, ven, fin;
};
TEsquemasLink EsquemasDoLink(const QString &link);

// A text of digits as a 64-bit integer; an empty or non-numeric text raises
// "'<text>' is not a valid integer value".
qint64 StrToInt64(const QString &texto);

} // namespace DadosSafeTrace
