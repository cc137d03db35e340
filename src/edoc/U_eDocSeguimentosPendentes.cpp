// The load-list follow-ups whose units are not part of this build: bank
// slips of sent invoices, payment follow-ups of invoicing, trip monitoring
// and traceability. Each does nothing until its unit replaces it.
#include "edoc/U_eDoc.h"

void TF_eDoc::gerenciarBoletosNotas(TQuery &) {}
void TF_eDoc::gerarBoletosNotas(TQuery &, bool) {}
void TF_eDoc::revalidarPreAutorizacaoSupplierPay() {}
void TF_eDoc::consultarVendasCartao() {}
void TF_eDoc::enviarFaturamentoSupplierPay() {}
void TF_eDoc::solicitarBoletosSupplierPay() {}
void TF_eDoc::capturarVendasCartao() {}
void TF_eDoc::cancelarFaturamentoSupplierPay(double) {}
void TF_eDoc::enviarXMLViagemMonitoramento() {}
void TF_eDoc::cancelarIntegracaoViagem() {}
void TF_eDoc::enviarXMLSafeTrace() {}
void TF_eDoc::integrarMonitoramentoViagem() {}
