#pragma once
// The remaining operations on an authorised point-of-sale coupon: its
// cancellation (one transaction on the shared connection, kept only when
// the issuer confirms), the voiding of a range of numbers, printing and
// preview through the manager, the manager's e-mail and the authorised XML
// to a file. Window-free, like TEnvioNFCe.
//
// Every value of a form body is URL-encoded, so a reason holding "&" or
// "=" stays one field. PDFs the manager hands back are fetched by
// TDownloadPdf (http and https only, no manager cookie, kept only when
// they are PDFs) into the private folder, printed in process and opened
// through the shell service.
#include "edoc/core/SaidaCupom.h"
#include "edoc/core/TNFCe.h"
#include "edoc/core/TRetornoManager.h"
#include "platform/core/TQuery.h"

#include <QString>
#include <functional>

class ManagerClient;
class TCupomNFCe;
class TEnvioNFCe;

// How one kind of coupon is cancelled at its issuer; the rest of the
// cancellation (state guard, cash closing, the C written in the
// transaction, commit or undo) is the same for every kind.
struct TCancelamentoCupom
{
    QString tipo;           // "NFCe", "NFe", "CFe" in the texts
    QString avisoSituacao;  // the warning for a coupon that is not A
    // The issuer's answer; situacao C confirms the cancellation.
    std::function<TRetornoManager()> cancelar;
    // The issuer's view of the coupon now: when the cancellation's answer
    // was lost or refused, a coupon it holds cancelled (C, with the first
    // cancellation's protocol) is settled from it and nothing is sent again.
    std::function<TRetornoManager()> consultar;
    // Runs inside the transaction before the commit.
    std::function<void(const TRetornoManager &)> confirmado;
};

class TEventosNFCe
{
public:
    TEventosNFCe(ManagerClient &manager, TCupomNFCe &cupom, TEnvioNFCe &envio);

    void CancelarNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso, const QString &justificativa,
                      const QString &userName, TTipoEnvioNFCe tipoEnvio);
    // The cancellation's frame for every kind: refuses a justification
    // outside VerificaJustificativaCancelamento before anything is written
    // or posted, shows its failures in an error box, undoes the transaction
    // and ends with a silent abort.
    void cancelarCupom(TSaidaCupom &saida, double idCupom, const QString &justificativa, const QString &userName,
                       const TCancelamentoCupom &como);
    // MostrarExcecao: a voiding not accepted raises; otherwise the caller
    // reads the record.
    TRetornoManager InutilizarNFCe(const QString &serie, const QString &notaIni, const QString &notaFin,
                                   const QString &motivo, bool mostrarExcecao, TTipoEnvioNFCe tipoEnvio);
    // tipoImpressao "I" (first print after authorisation) or "R" (reprint);
    // the manager's answer.
    QString ImprimirNFe_NFCeManagerEdoc(double idCupom, const QString &chaveAcesso, TTipoEnvioNFCe tipoEnvio,
                                        const QString &tipoImpressao);
    void ImprimirNFCe(TSaidaCupom &saida, const QString &chaveAcesso);
    void PreviewNFCe(TSaidaCupom &saida, const QString &chaveAcesso);
    void EnviarEmailNFCe(TSaidaCupom &saida, double idCupom, const QString &emails, const QString &chaveAcesso,
                         TTipoEnvioNFCe tipoEnvio);
    void RecuperarXMLNFCe(TSaidaCupom &saida, const QString &chaveAcesso, double idCupom, TTipoEnvioNFCe tipoEnvio);
    // A closing of the coupon's cash register after the coupon was made.
    bool caixaFechadoCupom(double idCupom);

    // A setting of the session's point of sale (FORMA_IMPRESSAO,
    // NFCE_IMPRESSORA, CNPJ, EDOC_GRUPO); empty when the session has none.
    QString parametroPDV(const QString &campo) const;

private:
    // The cancellation's answer; when it was lost or refused, the issuer's
    // view of a coupon it holds cancelled. A lost answer the view does not
    // settle raises textoEventoSemResposta.
    TRetornoManager cancelamentoOuConsulta(const TCancelamentoCupom &como);
    // The PDF of the address the manager answered to requisicao, as
    // <key>.pdf in the private folder; raises when none was kept.
    QString baixarPdf(const QString &requisicao, const QString &chave);

    ManagerClient &m_manager;
    TCupomNFCe &m_cupom;
    TEnvioNFCe &m_envio;
    TQuery m_caixaFechado;
};

