#pragma once
// The service note's (NFS-e) road through the manager: the RPS block of one
// note in the generic layout or in Birigui's, the batch send and the reading
// of its answer lines, the consults (by handle, by integration id, by RPS
// number and series), the writing of an answer over the invoices' status
// writers, the two-attempt resolve, and the discard by handle. Window-free: the console hands in its manager client, its
// progress log, its NF-e road (status writers, progress line) and the
// company's city, CNPJ and printer.
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TNFe.h"
#include "edoc/core/TRetornoManager.h"
#include "platform/core/TQuery.h"

#include <QColor>
#include <QString>
#include <functional>

class ManagerClient;
class TDataSet;

// What the service-note operations read of the company and the user.
struct TParametrosNFSe
{
    QString cidade;      // the company's city (kaldo_fis.empresa.cidade)
    QString cnpj;        // digits of the company's CNPJ
    QString impressora;  // the "IMPRESSORA=" value (impressoraEdocNFe); empty: no line
};

// The company's city names Birigui, whatever its letter case.
bool cidadeBirigui(const QString &cidade);

// One consult line of a service note, its fields in the asked order
// (nprotocolo, idintegracao, motivo, situacao, envemail, email,
// dtCancelamento, dtAutorizacao, nrps, serie, nprotcanc): the integration id
// in chaveAcesso and id_documento, REGISTRADA and PENDENTE read as D, an
// empty motive takes the status word.
TRetornoManager lerRetornoNFSe(const QString &linha, const QString &delimitador);
// True when the answer in upper case does not contain "NENHUM".
bool nfseEncontrada(const QString &retorno);
// The RPS number after "rps(" and the series after "série(" of an
// already-exists answer, each up to the next ")".
QPair<QString, QString> rpsDoTextoExistente(const QString &texto);

class TEnvioNFSe
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;

    TEnvioNFSe(ManagerClient &manager, Log exibirLog, TEnvioNFe &envioNFe);

    // Set by the console before an operation.
    TParametrosNFSe parametros;
    // The console's cache copy of the stored number of the current row.
    std::function<void(TDataSet &selecao)> atualizarNumeracaoNFe;
    // The manual key of a sent note, given its RPS number (empty when the
    // manager did not name it); the console shows its key dialog.
    std::function<void(const QString &nrps)> informarChave;
    // The processed notes ticked again (after a failed answer line or note).
    std::function<void(TDataSet &selecao)> marcarSelecao;

    // The RPS block of nota.id_nota into nota.NFe, stored in arquivo_tx2.
    void gerarNFSe(TNFe &nota);
    // The print data of a note (titles, sum in words, billing address);
    // Null when the note has no receivable title. observacoes, when given,
    // gets the observations of the note's first outgoing note.
    QVariant dadosImpressaoNFSe(qlonglong idNota, QString *observacoes = nullptr);
    void gerarImpressoraEdoc(TNFe &nota);
    void gerarEmailNFSe(TNFe &nota);

    // The selection's fields: ID_NOTA_FISCAL, NUMERO_DOCUMENTO. A failure
    // while the batch is built ends the send (notes stay in P); a failing
    // answer line is logged in red and the next one is read. A note goes
    // to P only from D (another user's note is left out with a red line);
    // every note sent ends with its progress line or a red line, and one no
    // readable answer named stays in P.
    void enviarLoteNFSe(TDataSet &selecao);
    // Each note of the selection found by integration id, else by RPS
    // number and series; one the manager says it has not goes back to D.
    // A consult left unanswered or unreadable keeps the note in P with a
    // red line. A cancellation's P is settled only by a consult that
    // settles the cancellation (EstadoDocumento::cancelamentoResolvido).
    void resolverLoteNFSe(TDataSet &selecao);

    // The consults; nothing answered (the refused cookie included) raises
    // EManagerSemResposta. registrar gets the exchange for its log row.
    QString consultarNFSePorHandle(const QString &handle, const TRotaDocumento::Registro &registrar = {});
    QString consultarNFSePorRps(const QString &cnpj, const QString &numero, const QString &serie,
                                const TRotaDocumento::Registro &registrar = {});
    QString consultarNFSeExistente(const QString &texto);
    QString consultarNFSePorIntegracao(const QString &id, const TRotaDocumento::Registro &registrar = {});
    // Answers apply to notes in processing (situacaoLida: the state the
    // operation read, a send's P unless told).
    void aplicarRetornoNFSe(const TRetornoManager &retorno, const QString &situacaoLida = QStringLiteral("P"));
    TRotaDocumento &rota() { return m_rota; }
    QString buscarHandleNFSe(qlonglong idNota);
    void descartarNFSe(qlonglong idNota);

private:
    // Runs a writer of the note's row; another user's change raises
    // EDocumentoAlterado naming the NFSe.
    void comoNFSe(qlonglong id, const std::function<void()> &escrita);
    void aplicarRetorno(const TRetornoManager &retorno, const QString &situacaoLida);
    QString handleDaLinha(const QString &linha) const;
    // Reads one line of the send's answer; returns the note it settled
    // (0 when it named none readably).
    qlonglong lerLinhaEnvio(const QString &linha, const QString &numeroSeUnico, bool &fim, bool &ilegivel);
    // The consult's first line when it can be read (an EXCEPTION raises);
    // a cut or spoilt one raises textoRetornoIlegivel(numero).
    QString linhaLegivel(const QString &resposta, const QString &numero) const;

    ManagerClient &m_manager;
    Log m_log;
    TEnvioNFe &m_nfe;
    TRotaDocumento m_rota;
    TQuery Q_DadosImpressaoNFSe, Q_TagsNFSe, Q_TagsNFSeBirigui, Q_FaturaNFSe, Q_ItensNFSeBirigui;
};
