#pragma once
// The coupon path's database side: the shared connection of the point of
// sale, the session's settings row, the coupon log, the server clock and
// the status writers of kaldo_pdv.CUPOM. Window-free; the console's coupon
// operations hold one TCupomNFCe.
//
// The shared connection ("DBXConnection") is the embedding application's
// open connection: it is adopted, never opened or closed here, and runs in
// automatic commit except inside the cancellation transaction. Statements
// on the host's settings (tcBDE) run on "Data_Base".
#include "edoc/core/ManagerClient.h"
#include "edoc/core/TNFCe.h"
#include "edoc/core/TRetornoManager.h"
#include "platform/core/TQuery.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class TDatabase;

// The alias the coupon queries name.
inline const QString AliasConexaoPDV = QStringLiteral("DBXConnection");

// Adopts the caller's open connection as "DBXConnection" (made on first use).
void AdotarConexaoPDV(const QSqlDatabase &conexao);
// Forgets the adopted connection; the caller still owns it.
void LiberarConexaoPDV();

// The XML without the character-data wrapper the manager puts around it
// ("<![CDATA[" before its first "<", and its closing "\\linedelimiter]]>"
// or "]]>"); sections inside the document and an unwrapped XML are kept.
QString limparCDATA(const QString &xml);

// The settings row of the session: tcBDE reads the console's manager
// settings of the company (host connection); tcDBE the point of sale's
// (shared connection; point of sale 0 means every one of the company).
QString SqlParametrosNFCeDBE();

class TCupomNFCe
{
public:
    TCupomNFCe();

    // ---- Session ------------------------------------------------------
    // Reads the settings row; false (session untouched) when there is none.
    // Otherwise configures the manager client, which raises the first
    // missing setting's "Atenção! … não configurad…" and is then left
    // without address, cookie or delimiter.
    bool configurarSessao(ManagerClient &manager, int empresa, TTipoConexao tipoConexao, double sequencialPDV);
    TTipoConexao FtipoConexao = tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = oePDV;

    // ---- Coupon log -----------------------------------------------------
    // Whether a call writes the log to the database (before the memo line).
    bool registraNoBanco(const QString &ocorrencia) const;
    // The database step of one log call. memoHtml: the memo's saved form,
    // absent without a memo. Raises "Ocorreu o seguinte erro ao tentar
    // gerar o log no banco de dados: " + message.
    void gravarLog(const QString &ocorrencia, const std::optional<QString> &memoHtml, double idCupom);

    // ---- Server clock ---------------------------------------------------
    QDateTime fDataServidor();  // raises "Erro ao buscar a Data Servidor"
    QDateTime ServerDate();     // failures pass

    // ---- Status writers -------------------------------------------------
    void setarCupomAutorizado(const TRetornoManager &retorno);
    void setarCupomDenegado(double idCupom);
    void setarCupomDigitacao(double idCupom);
    void setarCupomProcessamento(double idCupom);
    void setarCupomNaoTransmitido(double idCupom);
    // Runs inside the caller's cancellation transaction: commits nothing.
    // Only from situacaoLida (the status the caller read; A for the
    // cancellation): raises EDocumentoAlterado when another session moved it.
    void setarCupomCancelado(const QString &dataCancelamento, const QString &motivo, const QString &usuario,
                             double idCupom, const QString &situacaoLida);
    void gravarProtocoloCancelamentoCupom(const QString &protocolo, double idCupom);
    void atualizarDataEmissaoCupom(double idCupom);
    void gravarTX2Cupom(const TNFCe &nfce);  // failures are ignored
    void GravarXMLRetornoSefaz(const QString &xmlEnvioRetornadoSefaz, const QString &retornoSefaz, double idCupom);

    // The clock of the local machine (the authorisation date when the
    // answer has none); tests set it.
    std::function<QDateTime()> relogioLocal = [] { return QDateTime::currentDateTime(); };

    // The coupon queries (shared connection) and the host's settings.
    TQuery Q_NFCe, Q_Cancelamento_NFCe, Q_Parametros_NFCe_DBE, Q_Parametros;

private:
    void situacao(double idCupom, const char *codigo, const QString &lead);
    void executar(TQuery &q, const QString &lead, bool commit = true);

    TQuery m_situacao, m_autorizado, m_cancelado, m_bloqueioCancelado, m_protocoloCancelamento, m_dataEmissao, m_tx2,
        m_xmlRetorno, m_logVenda, m_logEnvio, m_logLido, m_data;
};
