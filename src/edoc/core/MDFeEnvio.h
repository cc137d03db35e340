#pragma once
// The manifest's road through the manager: the batch send, the consult by
// access key, the application of one answer to kaldo_fis.mdfe (the status
// writers), the discard, the progress line of an answer and the resolve of
// a manifest left in processing. Window-free: the console hands in its
// manager client, its progress log and its settings loader.
#include "edoc/core/MDFeTX2.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TRetornoManager.h"

#include "platform/core/Exceptions.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class ManagerClient;
class TDataSet;

// A manifest another user changed since the operation read its status.
using EMDFeAlterado = EDocumentoAlterado;

// The texts of a manifest the manager left unanswered, or answered with a
// line that cannot be read; it stays in processing for the resolve.
QString textoSemRespostaMDFe(const QString &numero);
QString textoRetornoIlegivelMDFe(const QString &numero);

// Whether a manifest's consult line can be read: no EXCEPTION, and its
// fields up to the closure protocol each ended by the delimiter (a cut line
// lacks them).
bool consultaMDFeLegivel(const QString &linha, const QString &delimitador);

// The closure the manager accepted, read from its own answer
// ("<protocol>|135|<text>", a protocol of digits): the manifest settles E
// from it when the consult after the closure is lost, so the event is not
// sent a second time. Nothing when the answer is no such thing.
std::optional<TRetornoManager> EncerramentoAceito(const QString &resposta, const QString &delimitador, qlonglong id,
                                                  const QString &chave, const QString &numero,
                                                  const QDate &dataEncerramento);

// The MDF-e emission mode of the console's mode combo: index 1 is
// contingency (code 2, "CONTINGENCIA"), any other index normal (1, "NORMAL").
TFormaEmissao formaEmissaoMDFe(int indiceCombo, const QString &motivoContingencia = {});

// Access keys of the manager's reply to a batch send, in reply order: per
// line the first field of 44 digits; a line without one is read by the old
// rule (a line holding "999" or "CONTINGÊNCIA" starts with the key, any
// other starts with one field before it).
QStringList chavesRetornoEnvioMDFe(const QString &retorno, const QString &delimitador);

// Selection checks over the manifests handed over under key 1.
// NUMERO_MDFE of the first selected manifest of a load list with a note
// outside A, T and C (a note in D sent in contingency, form 2, passes);
// Null when there is none.
QVariant mdfeComNotaPendente();
// NUMERO_MDFE of every such manifest, in number order.
QStringList manifestosComNotaPendente();
// Whether a selected manifest has a status other than situacao (a null
// status passes).
bool mdfeForaDaSituacao(const QString &situacao);
// Every such manifest as "number (status)", in number order.
QStringList manifestosForaDaSituacao(const QString &situacao);

class TEnvioMDFe
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;
    // Reloads the manager settings for a CNPJ (Null: the company's own).
    using Configurar = std::function<void(const QVariant &cnpj)>;
    // The manager's "NumeroAutomatico" for a kind ("MDFE").
    using NumeracaoAutomatica = std::function<QString(const QString &tipo)>;

    TEnvioMDFe(ManagerClient &manager, Log exibirLog, Configurar configurarManager);

    // Set by the console before an operation.
    TFormaEmissao formaEmissao;
    TParametrosTX2MDFe parametrosTX2;
    NumeracaoAutomatica numeracaoAutomatica;  // default: the manager's modo?GetConfig=1

    // The selection's fields: ID_MDFE, NUMERO_MDFE, CHAVE_ACESSO. Returns
    // the last answer applied. Every manifest of the batch ends with its
    // progress line or a red line: one the manager's answers do not name
    // readably stays in processing for the resolve.
    TRetornoManager enviarLoteMDFe(TDataSet &selecao);
    // Consult by key; the exchange is logged under the manifest's number
    // (read from the database when not given). A transport failure or the
    // manager refusing the cookie raises EManagerSemResposta.
    TRetornoManager consultarMDFe(const QString &chave, qlonglong idMdfe, const QString &numero = {});
    TRetornoManager obterRetornoManager(qlonglong idMdfe, const QString &chave, const QString &modo, bool consultar,
                                        const QString &retorno, const QString &numero = {});
    // The writers change the row only while its status is still
    // situacaoLida (answers apply to manifests in processing; a closure
    // settles an authorised one).
    void aplicarRetornoMDFe(const TRetornoManager &retorno, bool descartar, const QString &situacaoLida = QStringLiteral("P"));
    void gravarXMLMDFe(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    // With the manifest's number the exchange is logged.
    QString consultarXMLCancelamentoMDFe(const QString &chave, const QString &numero = {});
    void descartarMDFe(const QString &chave);
    void exibirRetornoMDFe(const TRetornoManager &retorno);
    // One manifest in processing; its failures go to the log in red. A
    // request the manager leaves unanswered keeps it in processing.
    TRetornoManager resolverMDFe(qlonglong idMdfe, const QString &chave, const QString &numero);

    // The status writers; each raises its lead text and the database's
    // message. Each changes the row only from the status the operation read
    // (situacaoLida; a null status reads as D) and raises EMDFeAlterado,
    // changing nothing, when another user moved it meanwhile.
    // The form of emission is written while the manifest is in processing.
    void setarFormaEmissaoMDFe(TMDFe &mdfe);
    // From D (a transmission: who transmitted is written) or from P (an
    // answer still pending: nothing else changes).
    void setarSituacaoMDFeProcessamento(qlonglong idMdfe, const QString &situacaoLida);
    // A cancellation starting: A to P; who transmitted stays, the typed
    // justification is stored.
    void setarSituacaoMDFeProcessamentoCancelamento(qlonglong idMdfe, const QString &justificativa);
    void setarSituacaoMDFeAutorizada(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    void setarSituacaoMDFeEncerrada(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    // The closure the manager accepted: written whatever a concurrent local
    // write left meanwhile (another user's cancellation starting), unless
    // the manifest is closed already.
    void setarSituacaoMDFeEncerramentoAceito(const TRetornoManager &retorno);
    void setarSituacaoMDFeDenegado(qlonglong idMdfe, const QString &situacaoLida = QStringLiteral("P"));
    // Consults the key for the cancellation's date and protocol.
    void setarSituacaoMDFeCancelado(qlonglong idMdfe, const QString &chave, const QString &situacaoLida = QStringLiteral("P"));
    void setarSituacaoMDFeDigitacao(qlonglong idMdfe, const QString &situacaoLida = QStringLiteral("P"));

    // One row of kaldo.log_kaldo for an exchange with the manager:
    // operacao + " MDFE - " + number + " - " + the first 1800 characters.
    void registrarTroca(const QString &operacao, const QString &numero, const QString &texto);
    // NUMERO_MDFE of a manifest, as the log writes it.
    QString numeroMDFe(qlonglong idMdfe);

    TGeradorMDFeTX2 &gerador() { return m_gerador; }
    TRotaDocumento &rota() { return m_rota; }
    // Statements prepared on the server so far by the writers and the generator.
    int PrepareCount() const;

private:
    ManagerClient &m_manager;
    Log m_log;
    Configurar m_configurar;
    TGeradorMDFeTX2 m_gerador;
    TRotaDocumento m_rota;
    TQuery m_formaEmissao, m_processamento, m_processamentoCancelamento, m_xml, m_xmlSeVazio, m_autorizada, m_encerrada,
        m_encerramentoAceito, m_denegado, m_cancelado, m_digitacao, m_habilitarReplicacao, m_desabilitarReplicacao;
};
