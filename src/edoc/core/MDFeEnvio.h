#pragma once
// The manifest's road through the manager: the batch send, the consult by
// access key, the application of one answer to kaldo_fis.mdfe (the status
// writers), the discard, the progress line of an answer and the resolve of
// a manifest left in processing. Window-free: the console hands in its
// manager client, its progress log and its settings loader.
#include "edoc/core/LogRetorno.h"
#include "edoc/core/MDFeTX2.h"
#include "edoc/core/TRetornoManager.h"

#include <QColor>
#include <QStringList>
#include <QVariant>
#include <functional>

class ManagerClient;
class TDataSet;

// The colours of the console's progress log.
namespace CoresLog {
inline const QColor Passo = QColor(0, 0, 0);         // black: steps
inline const QColor Sucesso = QColor(0, 128, 0);     // green: results
inline const QColor Falha = QColor(255, 0, 0);       // red: failures
}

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
// Whether a selected manifest has a status other than situacao (a null
// status passes).
bool mdfeForaDaSituacao(const QString &situacao);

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
    // the last answer applied.
    TRetornoManager enviarLoteMDFe(TDataSet &selecao);
    TRetornoManager consultarMDFe(const QString &chave, qlonglong idMdfe);
    TRetornoManager obterRetornoManager(qlonglong idMdfe, const QString &chave, const QString &modo, bool consultar,
                                        const QString &retorno);
    void aplicarRetornoMDFe(const TRetornoManager &retorno, bool descartar);
    void gravarXMLMDFe(const TRetornoManager &retorno);
    QString consultarXMLCancelamentoMDFe(const QString &chave);
    void descartarMDFe(const QString &chave);
    void exibirRetornoMDFe(const TRetornoManager &retorno);
    // One manifest in processing; its failures go to the log in red.
    TRetornoManager resolverMDFe(qlonglong idMdfe, const QString &chave, const QString &numero);

    // The status writers; each raises its lead text and the database's message.
    void setarFormaEmissaoMDFe(TMDFe &mdfe);
    void setarSituacaoMDFeProcessamento(qlonglong idMdfe);
    void setarSituacaoMDFeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoMDFeEncerrada(const TRetornoManager &retorno);
    void setarSituacaoMDFeDenegado(qlonglong idMdfe);
    void setarSituacaoMDFeCancelado(qlonglong idMdfe, const QString &chave);
    void setarSituacaoMDFeDigitacao(qlonglong idMdfe);

    TGeradorMDFeTX2 &gerador() { return m_gerador; }
    // Statements prepared on the server so far by the writers and the generator.
    int PrepareCount() const;

private:
    QString numeracaoDoManager(const QString &tipo);
    void executar(TQuery &q, const QString &lead);
    void emModoReplicacao(TQuery &q);

    ManagerClient &m_manager;
    Log m_log;
    Configurar m_configurar;
    TGeradorMDFeTX2 m_gerador;
    TLogKaldo m_logKaldo;
    TQuery m_formaEmissao, m_processamento, m_xml, m_xmlSeVazio, m_autorizada, m_encerrada, m_denegado, m_cancelado,
        m_digitacao, m_habilitarReplicacao, m_desabilitarReplicacao;
};
