#pragma once
// The output of the slip run: one stored slip opened or printed, and the
// run's slips merged into "Merge.pdf" of the private folder, opened for a
// user who views e-document prints (mode "V") and printed for any other.
#include <QString>
#include <QStringList>

// The user's MODO_EMISSAO_DOCUMENTO_EDOC; empty without an employee row.
QString ModoEmissaoDocumentoEdoc();

// Writes out the title's newest stored slip and opens (visualizar) or
// prints it; false when there is none or anything failed.
bool ImprimeBoletoGerado(double sequencialTitulo, bool visualizar);

class TCobLotePDF;

// Merges the slips, pages in list order, and opens or prints the merged
// file by the user's mode; false when anything failed. With the run's
// document (lote), the slips drawn into it take their pages from it.
bool ImprimeBoletosGerados(const QStringList &boletos, TCobLotePDF *lote = nullptr);
