// The load-list follow-ups whose units are not part of this build: bank
// slips of sent invoices and payment follow-ups of invoicing. Each does nothing until its unit replaces it.
#include "edoc/U_eDoc.h"

void TF_eDoc::gerenciarBoletosNotas(TQuery &) {}
void TF_eDoc::gerarBoletosNotas(TQuery &, bool) {}
void TF_eDoc::revalidarPreAutorizacaoSupplierPay() {}
void TF_eDoc::consultarVendasCartao() {}
void TF_eDoc::enviarFaturamentoSupplierPay() {}
void TF_eDoc::solicitarBoletosSupplierPay() {}
void TF_eDoc::capturarVendasCartao() {}
void TF_eDoc::cancelarFaturamentoSupplierPay(double) {}
