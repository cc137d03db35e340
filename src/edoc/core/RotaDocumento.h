#pragma once
// The one road every document kind takes through the manager. The rules
// that keep a fiscal document safe live here, once:
// - an unanswered request (transport failure, time-out, HTTP error, the
//   refused cookie, an unreadable answer) never counts as the manager's
//   refusal: the document keeps its status and a red line names it;
// - every document of a batch ends with its progress line or a red line,
//   and a consult line is read only when it is whole;
// - status writers change a row only from the state their operation read
//   (a P names the operation that left it), and an event the manager
//   accepted is written whatever a concurrent local write did meanwhile;
// - every exchange leaves a log row under the document's own number;
// - the manager's calls (consult by key and by batch, the cancellation's
//   XML, discard, resolve) are one routine each.
// What differs per kind is data (TTipoDocumento) or a small hook handed to
// the routine that needs it (TResolucao).
#include "edoc/core/LogRetorno.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/TRetornoManager.h"
#include "edoc/core/TravaResolucao.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// What differs per document kind on the road.
struct TTipoDocumento
{
    QString segmento;  // path segment: "nfe", "cte", "mdfe", "nfce", "nfse"
    QString nome;      // in texts and progress lines: "NFe", "CTe", "MDFe", "NFCe", "NFSe"
    QString nomeLog;   // in log rows: "NFE", "CTE", "MDFE", "NFCE", "NFSE"
    QString visao;     // the manager's view: "TspdNFe"
    bool feminino = false;  // "a NFe", "o CTe"
    // The cancellation XML's consult field and the end tag it is cut at.
    QString campoXmlCancelamento;
    QString fimXmlCancelamento;
    // The manager's exception for a document it does not hold.
    QString handleNaoEncontrado;
    // The discard's failure lead (a source text of contexto), and the text
    // of a failure that only says the manager no longer holds it.
    const char *contexto = "TRotaDocumento";
    const char *liderDescarte = "";
    QString ausenteNoDescarte;
    // The document's row: table, columns and the status description.
    QString tabela, colunaId, colunaNumero, colunaSituacao, descricaoSituacao;
    // The column naming the operation that left the document in P
    // (EstadoDocumento); empty: every P of the kind is a send's.
    QString colunaOperacao;
    QString conexao = QStringLiteral("Data_Base");
};

namespace TiposDocumento {
TTipoDocumento NFe();
TTipoDocumento NFSe();
TTipoDocumento CTe();
TTipoDocumento MDFe();
TTipoDocumento NFCe();
} // namespace TiposDocumento

// The state a status writer compares with: the status, a null or blank one
// read as D (typing), and for P the operation that left it.
namespace EstadoDocumento {
inline const QString Digitacao = QStringLiteral("D");
// A send's P, and its resolve's.
inline const QString Processamento = QStringLiteral("P");
// A cancellation asked of the manager, its answer not come yet.
inline const QString Cancelamento = QStringLiteral("PC");
// A cancellation whose answer was lost or could not be read: the manager
// may have cancelled the document.
inline const QString CancelamentoSemResposta = QStringLiteral("PS");
// The operation codes the writers store for a cancellation's P.
inline const QString OperacaoCancelamento = QStringLiteral("C");
inline const QString OperacaoCancelamentoSemResposta = QStringLiteral("S");

// A cancellation's P: a resolve settles it by the cancellation's consult,
// never asks the manager to resolve it and never discards it.
bool deCancelamento(const QString &estado);
// Whether the manager's status of a document (from its consult) settles a
// cancellation's P read as estado: the cancellation itself does; the status
// it had before (authorised, closed) only while the manager's answer to the
// cancellation is unknown, since a cancellation it accepted has moved past
// it.
bool cancelamentoResolvido(const QString &estado, const QString &situacaoManager);
} // namespace EstadoDocumento

// A document another user changed since the operation read its status: the
// writer left the row alone. The message names the document and the status
// it has now.
class EDocumentoAlterado : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EDocumentoAlterado"); }
};

// A resolve met a cancellation the manager has not settled yet: the
// document keeps its P.
QString textoCancelamentoPendente(const TTipoDocumento &tipo, const QString &numero);
// Another user is resolving the document right now (TTravaResolucao): it
// keeps its P and this user's resolve posts nothing.
QString textoResolvendoPorOutro(const TTipoDocumento &tipo, const QString &numero);

// The red lines of a document the manager left unanswered, or answered
// with a line that cannot be read: it stays in processing for the resolve.
QString textoSemResposta(const TTipoDocumento &tipo, const QString &numero);
QString textoRetornoIlegivel(const TTipoDocumento &tipo, const QString &numero);
// An event (cancellation, closure, voiding) whose answer was lost and whose
// consult did not settle it: the document keeps its status.
QString textoEventoSemResposta(const TTipoDocumento &tipo, const QString &numero);
// The consult after an event answered it with a line that cannot be read.
QString textoConsultaIlegivel(const TTipoDocumento &tipo, const QString &numero);

// Raises EDocumentoAlterado naming the document and its status now (read
// from the database).
[[noreturn]] void documentoAlterado(const TTipoDocumento &tipo, qlonglong id);

// Whether a consult line is whole: no EXCEPTION, at least delimitadores
// delimiters (every field it must carry but the last ends with one; a cut
// or spoilt line lacks them), and a document's XML after them, when one
// came, whole: its first element (after any declaration) closed by "/>" or
// by its end tag, so a line cut inside its XML is not read either.
bool consultaLegivel(const QString &linha, const QString &delimitador, int delimitadores);
// The delimiters of a whole answer line to a consult of campos (its
// "Campos=" list as sent): a line carries every field asked, each but the
// last ended by the delimiter. xmlNoFim: the last field asked is the
// document's XML, which a whole line may leave out (it is fetched then).
int delimitadoresDaConsulta(const QString &campos, bool xmlNoFim = false);
// A number as the manager writes one (a protocol, a status code): ASCII
// digits only, blanks around them aside. A cut or spoilt answer's field is
// none, and is never stored.
bool numeroDoManager(const QString &campo);

// An event's answer (cancellation, closure): its first line,
// "<protocol><d><code><d><message>"; the message keeps any further
// delimiters. An empty delimiter is "|". completo: both delimiters came.
struct TRetornoEvento
{
    QString protocolo, codigo, mensagem;
    bool completo = false;
};
TRetornoEvento LerRetornoEvento(const QString &resposta, const QString &delimitador);
// Whether an event's answer is the manager's own word on it (an EXCEPTION,
// or a whole answer with a status code of digits), as opposed to one lost,
// cut or spoilt, after which whether the manager acted is not known.
bool RespostaDeEvento(const QString &resposta, const QString &delimitador);
// What the clerk reads of an event that failed (a cancellation, a closure,
// a driver event): a request left unanswered names the document and, for a
// cancellation, whose P waits for the resolve, says so (textoSemResposta;
// another event textoEventoSemResposta), the failure's detail after it; an
// answer (resposta, when one came) that is not the manager's word reads as
// unreadable; the manager's refusal and any other failure keep their text.
QString textoFalhaEvento(const TTipoDocumento &tipo, const QString &numero, const std::exception &falha,
                         const std::optional<QString> &resposta, const QString &delimitador, bool cancelamento);

// A cancellation's justification as the tax authority takes it, for every
// kind: 15 to 255 characters, counted as typed (blanks included). The text
// that refuses it; empty when it passes.
QString VerificaJustificativaCancelamento(const QString &justificativa);

// The cancelled status of a document whose cancellation the manager
// accepted, with its protocol, justification and who cancelled (in the
// caller's transaction). The manager's word is the last: it is written
// whatever a concurrent local write left (a resolve's A, a closure's E),
// unless the row already holds the cancellation; a row that no longer
// exists raises EDocumentoAlterado.
void GravarCancelamentoAceito(const TTipoDocumento &tipo, qlonglong id, const QString &protocolo,
                              const QString &justificativa);

// The lines of an answer, however they end; and the line that names the
// key (without one, the whole answer).
QStringList linhasDaResposta(const QString &texto);
QString linhaDaChave(const QString &resposta, const QString &chave);

// The colours of the consoles' progress logs.
namespace CoresLog {
inline const QColor Passo = QColor(0, 0, 0);      // black: steps
inline const QColor Sucesso = QColor(0, 128, 0);  // green: results
inline const QColor Falha = QColor(255, 0, 0);    // red: failures
} // namespace CoresLog

// The documents of one batch, and whether each one's fate was told.
class TLoteDocumentos
{
public:
    struct Documento
    {
        qlonglong id = 0;
        QString numero;
        QString chave;
        bool contado = false;   // its progress line or a red line was written
        bool aplicado = false;  // an answer was applied (a key named twice is applied once)
    };

    void adicionar(qlonglong id, const QString &numero, const QString &chave);
    bool vazio() const { return m_documentos.isEmpty(); }
    QList<Documento> &documentos() { return m_documentos; }
    Documento *porChave(const QString &chave);
    // Each document whose fate no answer told gets texto(numero) in red.
    void semResposta(const std::function<void(const QString &, const QColor &)> &log,
                     const std::function<QString(const QString &numero)> &texto);
    // Reads the batch consult: a line names its document by its second
    // field (cut at separadorChave); a document's first line is applied
    // (aplicar) when whole (delimitadores of delimitador), else it is told
    // unreadable. Then every document no line told is told unanswered, or
    // unreadable when some line named nobody readably.
    void lerConsulta(const QString &resposta, const QString &separadorChave, const QString &delimitador,
                     int delimitadores, const TTipoDocumento &tipo,
                     const std::function<void(const QString &, const QColor &)> &log,
                     const std::function<void(const Documento &, const QString &linha)> &aplicar);

private:
    QList<Documento> m_documentos;
};

// The steps of one document's resolve that differ per kind.
struct TResolucao
{
    // The consult by key, read (raises EManagerSemResposta when nothing
    // came back).
    std::function<TRetornoManager()> consultar;
    // Delimiters a readable consult line has (consultaLegivel).
    int delimitadores = 0;
    // Statuses that ask the manager for a resolve.
    QStringList pendentes;
    // An EXCEPTION answer to the resolve is the manager's refusal; recusa,
    // when given, reads other answers the kind takes for one too: its text,
    // or nothing.
    std::function<std::optional<QString>(const QString &resposta)> recusa;
    // The manager refused the resolve: the kind's rule (typing, discard).
    std::function<void(const QString &texto)> recusado;
    // After an accepted resolve: the consult again, read.
    std::function<TRetornoManager(const QString &resposta)> reler;
    // A document the consult found settled, before it is applied.
    std::function<void(TRetornoManager &)> resolvido;
    // The answer written from the state the document was read in, and its
    // progress line.
    std::function<void(const TRetornoManager &, const QString &estadoLido)> aplicar;
};

// A document's row as an operation read it: its number as the log rows write
// it and its state (EstadoDocumento).
struct TDocumentoLido
{
    QString numero;
    QString estado;
};

class TRotaDocumento
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;

    TRotaDocumento(ManagerClient &manager, TTipoDocumento tipo);

    const TTipoDocumento &tipo() const { return m_tipo; }
    ManagerClient &manager() { return m_manager; }

    // Writes what an exchange left to the log: the answer (respondeu), or
    // the failure's text when none came.
    using Registro = std::function<void(const QString &texto, bool respondeu)>;
    // The log row of an exchange under operacao and the document's number.
    Registro registro(const QString &operacao, const QString &numero);
    // A consult's log row under the document's number; none when the
    // caller does not know the number.
    Registro registroConsulta(const QString &numero);

    // ---- The manager's calls ----------------------------------------------
    // GET "<kind>/consulta?" + consulta. A transport failure or the refused
    // cookie raises EManagerSemResposta; registrar gets the exchange first,
    // failures included.
    QString consultar(const QString &consulta, const Registro &registrar = {});
    // The consult by key: "limite=1&Campos=" + campos [+ "&Visao=" view] +
    // "&Filtro=chave=" + key; without limite the send's own consult.
    QString consultarChave(const QString &campos, const QString &chave, const Registro &registrar = {},
                           bool comVisao = false, bool limite = true);
    // The batch consult: "Campos=" + campos + "&Visao=" view + "&Filtro=lote=" + batch.
    QString consultarLote(const QString &campos, qlonglong lote, const Registro &registrar = {});
    // The cancellation event's XML; empty when the manager gives none.
    QString consultarXMLCancelamento(const QString &chave, const Registro &registrar = {});
    // The manager's answer; raises the kind's lead and the failure. A
    // failure saying the manager no longer holds the document is no
    // failure (nothing is answered).
    QString descartar(const QString &chave, bool omitirVazios = true);
    // POSTs a send, resolve or event to "<kind>/" + rota. A transport
    // failure or the refused cookie raises EManagerSemResposta; registrar
    // gets the exchange first, failures included.
    QString postar(const QString &rota, const ManagerFields &campos, bool omitirVazios,
                   const Registro &registrar = {});

    // The manager's NumeroAutomatico for tipo ("NFE", "CTE", "MDFE", "NFCE";
    // nothing asked for another): GET "<tipo>/modo?GetConfig=1".
    QString numeracaoDoManager(const QString &tipo);
    // The authorised XML by key: GET "<kind>/xml?ChaveNota=" + key.
    QString baixarXML(const QString &chave);
    // The answer for one document read: consultar's, or the line given
    // (retorno, when consultar is empty), with the contingency form's
    // reading; a line that cannot be read raises the manager's document
    // message, no answer stays EManagerSemResposta.
    TRetornoManager obterRetorno(qlonglong id, const std::function<TRetornoManager()> &consultar,
                                 const QString &retorno, TAbaEdoc aba, const DescricaoSituacaoFn &descricao,
                                 const QString &modo);

    // ---- Log rows ----------------------------------------------------------
    // Every document of a batch logs an exchange of the whole batch under
    // its own number: its line of the answer, or the failure.
    Registro registroDoLote(const QString &operacao, TLoteDocumentos &lote);
    // operacao + " " + kind + " - " + number + " - " + the first 1800
    // characters ("Retorno NFE - 12 - ...").
    void registrarTroca(const QString &operacao, const QString &numero, const QString &texto);

    QString textoSemResposta(const QString &numero) const { return ::textoSemResposta(m_tipo, numero); }
    QString textoRetornoIlegivel(const QString &numero) const { return ::textoRetornoIlegivel(m_tipo, numero); }

    // ---- Compare-and-set ---------------------------------------------------
    [[noreturn]] void documentoAlterado(qlonglong id) { ::documentoAlterado(m_tipo, id); }
    // The row's state as SQL (EstadoDocumento): the status, a null or empty
    // one read as D, followed for P by the operation that left it.
    QString expressaoEstado() const;
    // The compare and set of every status writer: the row's state is the
    // one its operation read (:situacao_lida), or one of alsoFrom.
    QString condicaoLida(const QStringList &alsoFrom = {}) const;
    // The SET part that clears the operation that left a document in P
    // (", operacao_pendente = null"), for every writer of another status;
    // and the one that names it for a writer of P.
    QString semOperacao() const;
    QString comOperacao(const QString &codigo) const;
    // The condition of a writer of an event the manager accepted: any state
    // but the event's own status (situacao).
    QString condicaoAceito(const QString &situacao) const;
    // An accepted event's writer changed no row: the row holds the event
    // already (nothing to do), or it no longer exists (EDocumentoAlterado).
    void exigirAceito(const TQuery &q, qlonglong id, const QString &situacao);
    // A cancellation whose answer was lost or unreadable, or whose consult
    // did not confirm it, leaves its P marked so (CancelamentoSemResposta),
    // whatever a concurrent resolve wrote from its own earlier consult,
    // unless the row holds the cancellation: a later resolve consults again.
    // Its own transaction (joined when the caller has one).
    void cancelamentoSemResposta(qlonglong id);
    // Raises EDocumentoAlterado, changing nothing, unless the row is still
    // in the state the operation read: what another user settled meanwhile
    // is not asked of the manager again.
    void exigirEstado(qlonglong id, const QString &estadoLido);
    // Runs a writer's update in its own transaction (joined when the
    // caller has one), its failure raised after lead; an update that
    // changed no row raises EDocumentoAlterado (id 0: silently).
    void executar(TQuery &q, const QString &lead, qlonglong id);
    // The rows a writer changed: none raises EDocumentoAlterado.
    void exigirAlteracao(const TQuery &q, qlonglong id);
    // A writer run in the replication mode (habilitar, q, desabilitar, then
    // depois), one transaction joined when the caller has one; the mode is
    // off again after a failure too. An update that changed no row raises
    // EDocumentoAlterado and writes nothing.
    void emModoReplicacao(TQuery &habilitar, TQuery &desabilitar, TQuery &q, qlonglong id, TQuery *depois = nullptr);
    // Stores the XML an answer settles through xml, or through xmlSeVazio
    // for the two blanks that mark an XML the manager did not give (they
    // never overwrite one stored before), while the document is still in
    // situacaoLida (silent otherwise: its status writer tells). The answer's
    // own XML, else buscar's; an EXCEPTION fetched gives the blanks, a
    // failed fetch semXml (empty: nothing written). The id is bound as
    // parametroId.
    void gravarXML(const TRetornoManager &r, const std::function<QString()> &buscar, const QString &semXml, TQuery &xml,
                   TQuery &xmlSeVazio, const QString &parametroId, const QString &situacaoLida, const QString &lead);
    // Runs passos in one transaction of the kind's connection (joined when
    // one is open): the typing of a refused document and its discard at the
    // manager stand or fall together, so a failed discard leaves it in
    // processing.
    void numaTransacao(const std::function<void()> &passos);
    // The document's number as its log rows write it, and its state.
    TDocumentoLido lerDocumento(qlonglong id);
    QString numeroDocumento(qlonglong id) { return lerDocumento(id).numero; }

    // ---- Resolve -----------------------------------------------------------
    // Only a P is resolved: a document read (lerDocumento) in another state
    // was settled by another user, and raises EDocumentoAlterado before the
    // manager is asked anything.
    void exigirProcessamento(qlonglong id, const QString &estadoLido);
    // A cancellation's P read as estadoLido is settled only by a consult
    // whose status settles it (EstadoDocumento::cancelamentoResolvido;
    // situacaoManager empty: the manager did not find the document); else it
    // keeps its P and textoCancelamentoPendente is raised. Any other state
    // passes.
    void exigirCancelamentoResolvido(const QString &estadoLido, const QString &situacaoManager,
                                     const QString &numero) const;
    // One document left in processing, read as documento: consult, a
    // resolve request when the consult says pending (only while the row is
    // still as read), then the answer applied. A cancellation's P is settled
    // by the consult alone (EstadoDocumento::cancelamentoResolvido), or kept.
    // Nothing answered keeps the document as it is with a red line; only the
    // manager's own refusal follows the kind's rule. Failures end in red in
    // the log.
    TRetornoManager resolver(const TResolucao &passos, qlonglong id, const QString &chave,
                             const TDocumentoLido &documento, const Log &log);

private:
    ManagerClient &m_manager;
    TTipoDocumento m_tipo;
    TLogKaldo m_logKaldo;
    TQuery m_numero, m_estado, m_semResposta;
    // The resolve lock's statements, prepared once for every document.
    TTravaResolucao::Comandos m_trava;
};
