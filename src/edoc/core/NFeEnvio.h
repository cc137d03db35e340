#pragma once
// The NF-e's road through the manager: the batch send, the consult by key
// and by batch, the application of one answer to kaldo_nfe.nota_fiscal
// (the status writers), the discard, the re-send of an invoice answered in
// EPEC, the resolve of an invoice left in processing, the cancellation a
// consult reports and the progress line of an answer. Window-free: the
// console hands in its manager client, its progress log, the emission mode
// and the TX2 parameters of the company.
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/NFeTX2.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TRetornoManager.h"

#include <QColor>
#include <QStringList>
#include <functional>

class ManagerClient;
class TDataSet;

// What the cancellation package call takes besides the invoice: the
// cancellation dialog's values (as the dialog initialises them when a
// consult, not the user, reports the cancellation).
struct TCancelamentoNFe
{
    int reimprime = 0;
    QString justificativa;
    QString motivo;
    int recepcaoFisica = 0;
    int pedidoDestino = 0;
};

// The justification a cancellation carries: the one given, or when it is
// blank the invoice's stored one, or "Erro na Digitação da Nota Fiscal"
// when the invoice has none.
QString justificativaCancelamentoNota(const QString &informada, const QVariant &daNota);

// The NF-e service-status reply of the manager, read as the console's
// labels show it.
struct TStatusServicoNFe
{
    QString ambiente;  // lblAmbiente
    QString modo;      // the mode word after "MODOATUAL=", before "SCAN="
    QString scan;      // lblScan
    QString sefaz;     // lblSefaz
};
TStatusServicoNFe lerStatusServicoNFe(const QString &retorno);
// The NF-e mode combo's position of a mode word as written ("Normal" 0,
// "FSDA" and "FS" 1, "SVCAN" and "SVCRS" 2, "EPEC" 3); -1 keeps the combo.
int posicaoModoNFe(const QString &modo);
// The manager's word for a mode name ("FS-DA" "FSDA", "SVC-AN" "SVCAN",
// "SVC-RS" "SVCRS"; any other as it is).
QString palavraModoNFe(const QString &nome);

class TEnvioNFe
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;
    // The manager's "NumeroAutomatico" for a kind ("NFE").
    using NumeracaoAutomatica = std::function<QString(const QString &tipo)>;

    // The generator and status writer are the console's own (one per open
    // console, every statement prepared once).
    TEnvioNFe(ManagerClient &manager, Log exibirLog, TGeradorNFeTX2 &gerador, TSituacaoNFe &situacao);

    // Set by the console before an operation.
    TFormaEmissao formaEmissao;
    TParametrosTX2NFe parametrosTX2;
    TCancelamentoNFe cancelamento;
    NumeracaoAutomatica numeracaoAutomatica;  // default: the manager's modo?GetConfig=1
    // Checked after the numbering: false ends the send before anything is
    // written (the purchase-order tab's mix of entry and return notes).
    std::function<bool(TDataSet &selecao)> selecaoPodeSerEnviada;
    // The console's cache copy of the stored number and key of the current
    // row, and its message loop.
    std::function<void(TDataSet &selecao)> atualizarNumeracaoNFe;

    // The selection's fields: ID_NOTA_FISCAL, NUMERO_DOCUMENTO,
    // CHAVE_ACESSO, FORMA_EMISSAO. A failure while the batch is built ends
    // it with its message (invoices already in P stay there for the
    // resolve); once posted, every invoice ends with its progress line or a
    // red line, and one the answers do not name readably stays in P.
    TRetornoManager enviarLoteNFe(TDataSet &selecao);
    TRetornoManager reenviarNFe(const QString &idNota, const QString &chave);
    // Next batch number; adds "NumLote=<n>" to the batch's lines.
    qlonglong gerarNumeroLoteNFe(QStringList &lote);

    void validarRegraTransportadora(qlonglong idNota);
    void aplicarFormaEmissaoNFe(TNFe &nfe);
    void setarFormaEmissaoNFe(qlonglong idNota, int formaEmissao, const QString &justificativa);

    // The status writers change the row only from the status their
    // operation read (situacaoLida; a null status reads as D) and raise
    // EDocumentoAlterado, changing nothing, when another user moved it.
    // P without a status read: the card follow-ups' hold of an invoice.
    void setarSituacaoNFeProcessamento(qlonglong idNota);
    // From D (a transmission: who transmitted is written) or from P (an
    // answer still pending: nothing else changes).
    void setarSituacaoNFeProcessamento(qlonglong idNota, const QString &situacaoLida);
    // A cancellation starting: A to P; who transmitted stays.
    void setarSituacaoNFeProcessamentoCancelamento(qlonglong idNota);
    void setarSituacaoNFeAutorizada(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    // Written while the invoice is still in situacaoLida; silent otherwise.
    void gravarXMLNFe(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("A"));
    void setarSituacaoNFeDigitacao(qlonglong idNota, const QString &situacaoLida = QStringLiteral("P"));
    void setarSituacaoNFeDenegada(qlonglong idNota, const QString &situacaoLida = QStringLiteral("P"));
    // From situacaoLida or over a cancellation written before. With the
    // invoice's number the exchanges (the cancellation's XML) are logged.
    void setarSituacaoNFeCancelada(qlonglong idNota, const QString &chave, const QString &protocolo,
                                   const QString &data, const QString &situacaoLida = QStringLiteral("P"),
                                   const QString &numero = {});
    // The cancellation the manager accepted (an invoice's, or a service
    // note's without key nor protocol): written whatever a concurrent local
    // write left meanwhile, unless the invoice holds it already.
    void setarSituacaoNFeCancelamentoAceito(qlonglong idNota, const QString &chave, const QString &protocolo,
                                            const QString &data, const QString &numero);
    QString buscarXMLCancelamentoNFe(const QString &chave);
    // The cancellation package call, without a transaction of its own.
    void executarCancelamentoNota(qlonglong idNota, const QString &quando);

    // Answers apply to invoices in processing (situacaoLida: the state the
    // operation read, a send's P unless told).
    void aplicarRetornoNFe(const TRetornoManager &retorno, bool reenvioPermitido,
                           const QString &situacaoLida = QStringLiteral("P"));
    void descartarNFe(const QString &chave);
    // Consult by key; with a number the exchange is logged. Nothing
    // answered (the refused cookie included) raises EManagerSemResposta.
    TRetornoManager consultarNFe(const QString &chave, qlonglong idNota, const QString &numero = {});
    // registrar gets the exchange (an event's consult, logged after its
    // transaction).
    TRetornoManager consultarNFe(const QString &chave, qlonglong idNota, const TRotaDocumento::Registro &registrar);
    TRetornoManager obterRetornoManager(qlonglong idNota, const QString &chave, const QString &modo, bool consultar,
                                        const QString &retorno, const QString &numero = {});
    // One invoice in processing; its failures go to the log in red. A
    // request the manager leaves unanswered keeps it in processing.
    TRetornoManager resolverNFe(qlonglong idNota, const QString &chave);
    void exibirRetornoDocumento(const TRetornoManager &retorno, const QString &tipo);

    TGeradorNFeTX2 &gerador() { return m_gerador; }
    TRotaDocumento &rota() { return m_rota; }
    TSituacaoNFe &situacao() { return m_situacao; }
    // Statements prepared on the server so far by the writers and the generator.
    int PrepareCount() const;

private:
    // Posts a batch and consults it back; each invoice of lote gets its log
    // rows and is applied from its readable line of the consult.
    TRetornoManager postarEConsultarLote(const QString &texto, qlonglong numeroLote, TLoteDocumentos &lote,
                                         bool reenvioPermitido);
    // The cancellation's XML and status C through atualiza, with the
    // package's cancellation, in one transaction that exigir checks last.
    void gravarCancelada(TQuery &atualiza, qlonglong idNota, const QString &chave, const QString &protocolo,
                         const QString &data, const QString &numero, const std::function<void()> &exigir);

    ManagerClient &m_manager;
    Log m_log;
    TGeradorNFeTX2 &m_gerador;
    TSituacaoNFe &m_situacao;
    TRotaDocumento m_rota;
    TQuery m_formaEmissao, m_regraTransportadora, m_processamento, m_processamentoLivre, m_processamentoCancelamento,
        m_autorizada, m_xml, m_xmlSeVazio, m_bloqueio, m_denegada, m_cancelada,
        m_canceladaAceita, m_digitacao, m_cancelarNota, m_justificativaNota, m_habilitarReplicacao,
        m_desabilitarReplicacao;
};
