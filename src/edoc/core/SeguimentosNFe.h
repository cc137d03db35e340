#pragma once
// The follow-ups the console runs around its NF-e operations (load-list
// payments and card captures, bank slips, trip monitoring, traceability),
// in the fixed order the operations call them. Their units install
// themselves here, so the console runs (and is tested) without them; the
// default does nothing. A failing follow-up logs its own line and does not
// stop the next one, except the revalidation, whose failure (an exception)
// stops the send.
#include <QtGlobal>

class TF_eDoc;
class TQuery;

class SeguimentosNFe
{
public:
    virtual ~SeguimentosNFe() = default;

    // Supplier Pay and card payments of the load list (sent or resolved notes).
    virtual void revalidarPreAutorizacaoSupplierPay(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void consultarVendasCartao(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void enviarFaturamentoSupplierPay(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void solicitarBoletosSupplierPay(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void capturarVendasCartao(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void cancelarFaturamentoSupplierPay(TF_eDoc &console, qlonglong idNotaFiscal) = 0;
    // Bank slips of the notes (operation 0 send, 1 the e-mail resend's).
    virtual void gerenciarBoletosNotas(TF_eDoc &console, TQuery &selecao, int operacao) = 0;
    // Trip monitoring and traceability of the sent notes.
    virtual void enviarXMLViagemMonitoramento(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void enviarXMLSafeTrace(TF_eDoc &console, TQuery &selecao) = 0;
    virtual void integrarMonitoramentoViagem(TF_eDoc &console, TQuery &selecao) = 0;
    // The trip of the cancelled notes at the monitoring service (the cancel
    // operation, when the console uses trip monitoring). Not every unit
    // that installs the follow-ups runs it: the default does nothing.
    virtual void cancelarIntegracaoViagem(TF_eDoc &console) {}
    // The load-list tab's e-mails of the selected notes after "Envia" and
    // "Reenvia Email": the carrier e-mail, then the expedition layout file.
    // The default does nothing.
    virtual void enviarEmailTransportadora(TF_eDoc &console, TQuery &selecao) {}
    virtual void enviarArquivoExpedicao(TF_eDoc &console, TQuery &selecao) {}

    static SeguimentosNFe &Instance();
    // Installs the follow-ups (or a test's recorder); returns the one
    // replaced. nullptr restores the default.
    static SeguimentosNFe *Install(SeguimentosNFe *seguimentos);
};
