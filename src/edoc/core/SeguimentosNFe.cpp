/*
 * Keeps one process-wide pointer to the installed follow-ups and falls back to a no-op object
 * while it is null. Callers ask Instance() at the moment of use, so a later Install() takes effect
 * on their next request.
 */
#include "edoc/core/SeguimentosNFe.h"

#include <QtGlobal>

namespace {

// Until the follow-up units install themselves there is nothing to run.
class SemSeguimentos final : public SeguimentosNFe
{
public:
    void revalidarPreAutorizacaoSupplierPay(TF_eDoc &, TQuery &) override {}
    void consultarVendasCartao(TF_eDoc &, TQuery &) override {}
    void enviarFaturamentoSupplierPay(TF_eDoc &, TQuery &) override {}
    void solicitarBoletosSupplierPay(TF_eDoc &, TQuery &) override {}
    void capturarVendasCartao(TF_eDoc &, TQuery &) override {}
    void cancelarFaturamentoSupplierPay(TF_eDoc &, qlonglong) override {}
    void gerenciarBoletosNotas(TF_eDoc &, TQuery &, int) override {}
    void enviarXMLViagemMonitoramento(TF_eDoc &, TQuery &) override {}
    void enviarXMLSafeTrace(TF_eDoc &, TQuery &) override {}
    void integrarMonitoramentoViagem(TF_eDoc &, TQuery &) override {}
};

SemSeguimentos &padrao()
{
    static SemSeguimentos s;
    return s;
}

// Returned by reference so that Install() can assign through it.
SeguimentosNFe *&instalado()
{
    static SeguimentosNFe *s = nullptr;
    return s;
}

} // namespace

SeguimentosNFe &SeguimentosNFe::Instance()
{
    return instalado() ? *instalado() : padrao();
}

// Ownership does not pass: the caller keeps the object alive while it is installed. The result is
// nullptr when the default was active, so passing it back to Install() restores the earlier state.
SeguimentosNFe *SeguimentosNFe::Install(SeguimentosNFe *seguimentos)
{
    SeguimentosNFe *anterior = instalado();
    instalado() = seguimentos;
    return anterior;
}
