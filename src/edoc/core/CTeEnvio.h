#pragma once
// The CT-e's road through the manager: the send (in one batch, or one
// CT-e at a time for the "4.00" layout), the consult by key, the
// application of one answer to kaldo_fis.cte (the status writers), the
// discard, the progress line of an answer, the resolve of a CT-e left in
// processing and the service-status reply. Window-free: the console hands
// in its manager client, its progress log, the emission mode and the
// company's modal version.
#include "edoc/core/CTeTX2.h"
#include "edoc/core/LogRetorno.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TRetornoManager.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>

class ManagerClient;
class TDataSet;

// The CT-e emission mode of the console's mode combo: 1 FS-DA (code 5),
// 2 SVC-RS (7), 3 SVC-SP (8), any other position Normal (1).
TFormaEmissao formaEmissaoCTe(int indiceCombo, const QString &motivoContingencia = {});

// The service-status reply of the manager, read as the console's labels
// show it.
struct TStatusServicoCTe
{
    QString ambiente;  // the environment label
    QString modo;      // the mode word after "MODOATUAL="
    QString scan;      // the SCAN label
    QString sefaz;     // the SEFAZ label
};
TStatusServicoCTe lerStatusServicoCTe(const QString &retorno);
// The combo position of a mode word ("Normal" 0, "FSDA" 1, "SVCRS" 2,
// "SVCSP" 3, as written); -1 keeps the combo where it is.
int posicaoModoCTe(const QString &modo);

// Selection checks over the CT-e handed over under key 1.
// Whether a selected CT-e is outside situacao or not closed.
bool cteForaDaSituacaoOuAberto(const QString &situacao);
// Every such CT-e as "number (status[, não fechado])", in number order.
QStringList ctesForaDaSituacaoOuAbertos(const QString &situacao);
// "CTe <n> - NFe <m>" for each selected CT-e whose trip order's first
// invoice is not authorised, in the CT-e's number order.
QStringList ctesComNFeNaoAutorizada();

class TEnvioCTe
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;
    // The manager's "NumeroAutomatico" for a kind ("CTE").
    using NumeracaoAutomatica = std::function<QString(const QString &tipo)>;

    TEnvioCTe(ManagerClient &manager, Log exibirLog);

    // Set by the console before an operation.
    TFormaEmissao formaEmissao;
    QString versaoCteModal;                   // the company's versao_cte_modal
    NumeracaoAutomatica numeracaoAutomatica;  // default: the manager's modo?GetConfig=1

    // The selection's fields: ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO. The
    // "4.00" path sends in ordemGrade's order (the ids of the active grid's
    // rows as shown); the batch path in the selection's order. Returns the
    // last answer applied; a failure of the post or of the batch consult
    // escapes with its message. Every CT-e sent ends with its progress line
    // or a red line; one the answers do not name readably stays in P.
    TRetornoManager enviarLoteCTe(TDataSet &selecao, const QList<qlonglong> &ordemGrade = {});

    // The status writers change the row only from the status their
    // operation read (situacaoLida; a null status reads as D) and raise
    // EDocumentoAlterado, changing nothing, when another user moved it.
    // The form of emission is written while the CT-e is in processing.
    void setarFormaEmissaoCTe(TCTe &te);
    // From D (a transmission: who transmitted is written) or from P (an
    // answer still pending: nothing else changes).
    void setarSituacaoCTeProcessamento(qlonglong idCte, const QString &situacaoLida = QStringLiteral("P"));
    // A cancellation starting: A to P; who transmitted stays.
    void setarSituacaoCTeProcessamentoCancelamento(qlonglong idCte);
    // Consult by key; with a number the exchange is logged. Nothing
    // answered (the refused cookie included) raises EManagerSemResposta.
    TRetornoManager consultarCTe(const QString &chave, qlonglong idCte, const QString &numero = {},
                                 const QString &camposExtra = {});
    TRetornoManager obterRetornoManager(qlonglong idCte, const QString &chave, const QString &modo, bool consultar,
                                        const QString &retorno, const QString &numero = {});
    // Answers apply to CT-e in processing (situacaoLida: the state the
    // operation read, a send's P unless told).
    void aplicarRetornoCTe(const TRetornoManager &retorno, bool descartar,
                           const QString &situacaoLida = QStringLiteral("P"));
    void gravarXMLCTe(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    void setarSituacaoCTeAutorizada(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    void setarSituacaoCTeDenegado(qlonglong idCte, const QString &situacaoLida = QStringLiteral("P"));
    void setarSituacaoCTeDigitacao(qlonglong idCte, const QString &situacaoLida = QStringLiteral("P"));
    // Final status 'C' with the event XML, the date and the cancellation
    // protocol the manager gives (a stored protocol stays when it gives
    // none); tipo "R" (found cancelled by a send or resolve) also runs the
    // fiscal package's cancellation, "N" (the console's own) does not.
    // From situacaoLida, or over the console's own C (type "N"). With the
    // CT-e's number its consults are logged.
    void setarSituacaoCTeCancelado(qlonglong idCte, const QString &chave, const QString &tipo,
                                   const QString &situacaoLida = QStringLiteral("P"), const QString &numero = {});
    QString consultarXMLCancelamentoCTe(const QString &chave, const QString &numero = {});
    void descartarCTe(const QString &chave);
    void exibirRetornoCTe(const TRetornoManager &retorno);
    // One CT-e in processing; its failures go to the log in red.
    TRetornoManager resolverCTe(qlonglong idCte, const QString &chave);
    bool verificaParalisacaoSefaz(const QString &retorno);

    TGeradorCTeTX2 &gerador() { return m_gerador; }
    TRotaDocumento &rota() { return m_rota; }
    // Statements prepared on the server so far by the writers and the generator.
    int PrepareCount() const;

private:
    TRetornoManager enviarEmLote(TDataSet &selecao);
    TRetornoManager enviarUmAUm(TDataSet &selecao, const QList<qlonglong> &ordemGrade);
    // The CT-e ready to go: checks, P from D, mode and its block; false
    // when the checks kept it out or another user moved it.
    bool prepararCTe(TCTe &te, const QString &rotulo);

    ManagerClient &m_manager;
    Log m_log;
    TGeradorCTeTX2 m_gerador;
    TRotaDocumento m_rota;
    TQuery m_formaEmissao, m_processamento, m_processamentoCancelamento, m_xml, m_xmlSeVazio, m_autorizada, m_denegado,
        m_cancelarFiscalDenegado, m_cancelado, m_cancelarFiscalCancelado, m_digitacao, m_habilitarReplicacao,
        m_desabilitarReplicacao;
};
