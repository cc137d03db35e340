#pragma once
// The report layouts the module ships (XML templates, docs/report-xml.md),
// kept as resources of this library: the console's conference reports
// "Relatorio" (DANFE), "RelatorioNFSe", "DacteConferencia" and "ppRCT"
// (CT-e of manual categories); the freight letter "ppCartaFrete", the
// fuelling orders "ppRViagemAbastecimento", the delivery receipts
// "ppComprovante" and the stub list "ppCanhotos".
#include <QString>

class TReport;

// Loads the named layout into the report (page, bands and elements; its
// pipelines and hooks stay). Raises for a name that is not shipped.
void CarregaLayoutImpressao(TReport &report, const QString &nome);
