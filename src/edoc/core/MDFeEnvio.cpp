/*
 * Sends MDF-e manifests to the manager in batches and brings each row of kaldo_fis.mdfe to the
 * status the manager reports. A batch first moves its manifests to P, is posted once, and then
 * each key named in the reply is consulted and its answer applied. A manifest left in P is settled
 * later on its own by resolverMDFe, through steps handed to the shared route m_rota. Both paths
 * end in aplicarRetornoMDFe, which stores the XML and then the status. The status updates are
 * prepared once in the constructor and, as a rule, carry the status the operation read, so a row
 * changed meanwhile is not overwritten.
 */
#include "edoc/core/MDFeEnvio.h"
#include "platform/core/ExceptionText.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TEnvioMDFe)
};

// The trailing comma lets each consult append its last three fields. The order matters: chave is
// the second field, and enviarLoteMDFe finds the manifest of an answer line by reading position 1.
const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,");
// Every consult asks one field after the closure's two, so that these end
// with the delimiter.
const int kDelimitadoresConsulta = delimitadoresDaConsulta(kCamposConsulta + QStringLiteral("dtencerramento,nprotenc,nlote"));

QString numeroSelecionado(const TDataSet &q)
{
    return QString::number(q.FieldByName(QStringLiteral("NUMERO_MDFE")).AsLargeInt());
}

const QString kP = QStringLiteral("P");

using NoLote = TLoteDocumentos::Documento;

// Manifests of the selection (key 1 of kaldo.clausula_in) with at least one invoice whose status
// is not A, T or C. An invoice in D with forma_emissao 2 does not count as pending; one in D with
// a null forma_emissao does, because the null is read as 0. The grouping gives one row per
// manifest however many of its invoices are pending.
const char *const kSqlNotaPendente = R"(/*PRG# 9038*/
select m.numero_mdfe
  from kaldo_fis.mdfe m
  join kaldo_mat.nota_saida n on n.sequencial_romaneio = m.sequencial_romaneio
  join kaldo_nfe.nota_fiscal f on f.id_nota_fiscal = n.id_nota_fiscal
 where m.id_mdfe in (select c.numero from kaldo.clausula_in c where c.chave = 1)
   and f.situacao not in ('A', 'T', 'C')
   and not (f.situacao = 'D' and coalesce(f.forma_emissao, 0) = 2)
 group by m.numero_mdfe
 order by m.numero_mdfe)";

} // namespace

// Index 1 gives code 2; every other index, -1 for no choice included, gives 1. The reason is
// carried in both cases, but the update of the issue form stores it only with code 2.
// exibirRetornoMDFe compares the description "CONTINGENCIA" literally, so the two texts must
// change together.
TFormaEmissao formaEmissaoMDFe(int indiceCombo, const QString &motivoContingencia)
{
    TFormaEmissao forma;
    if (indiceCombo == 1) {
        forma.codigo = 2;
        forma.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        forma.codigo = 1;
        forma.descricao = QStringLiteral("NORMAL");
    }
    forma.MotivoContingencia = motivoContingencia;
    return forma;
}

// Takes at most one key from each line of the batch reply, in the order of the lines: the first
// field made of exactly 44 digits or, when there is none, a field chosen by position. Repeated
// keys are kept, and a line that yields no key is left out.
QStringList chavesRetornoEnvioMDFe(const QString &retorno, const QString &delimitador)
{
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    QStringList chaves;
    for (const QString &linha : retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        // Splitting by an empty delimiter would cut the line into single characters, so without a
        // delimiter the whole line is the one field.
        const QStringList campos = delimitador.isEmpty() ? QStringList{linha} : linha.split(delimitador);
        QString chave;
        for (const QString &campo : campos) {
            if (chave44.match(campo.trimmed()).hasMatch()) {
                chave = campo.trimmed();
                break;
            }
        }
        if (chave.isEmpty()) {
            // A line whose batch number or key holds "999" would be read as
            // starting with the key, so this rule only stands in when no
            // field has the 44 digits of a key.
            QString resto = linha;
            // With "," as delimiter, "12,ABC,100" loses its first field and gives "ABC", while
            // "999,ABC" keeps it and gives "999".
            if (!linha.contains(QLatin1String("999")) && !UpperAscii(linha).contains(QStringLiteral("CONTINGÊNCIA"))) {
                const int pos = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
                resto = pos < 0 ? QString() : resto.mid(pos + delimitador.size());
            }
            // The key must be closed by a delimiter: "12,ABC" is cut to "ABC", has no delimiter
            // after it and gives no key.
            const int fim = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
            chave = fim < 0 ? QString() : resto.left(fim);
        }
        if (!chave.isEmpty())
            chaves << chave;
    }
    return chaves;
}

// The caller must have written the selection under key 1 of kaldo.clausula_in before this runs;
// with nothing there the list is empty.
QStringList manifestosComNotaPendente()
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlNotaPendente));
    q.Open();
    QStringList numeros;
    for (; !q.Eof(); q.Next())
        numeros << QString::number(q.FieldByName(QStringLiteral("numero_mdfe")).AsLargeInt());
    return numeros;
}

QVariant mdfeComNotaPendente()
{
    // The query orders by number, so the first one is the lowest. A null QVariant, not 0, says
    // that no manifest is pending.
    const QStringList numeros = manifestosComNotaPendente();
    return numeros.isEmpty() ? QVariant() : QVariant(numeros.first().toLongLong());
}

// Lists as "number (status description)" the selected manifests whose status differs from
// situacao. It reads the same key 1 selection as manifestosComNotaPendente, and an empty list
// means that none of them stands in the way.
QStringList manifestosForaDaSituacao(const QString &situacao)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("/*PRG# 9038*/ select m.numero_mdfe,"
                             " kaldo_fis_pkg_mdfe.descricao_situacao(m.situacao_mdfe) descricao from kaldo_fis.mdfe m"
                             " where m.id_mdfe in (select c.numero from kaldo.clausula_in c where c.chave = 1)"
                             "   and m.situacao_mdfe <> :situacao order by m.numero_mdfe"));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    q.Open();
    QStringList manifestos;
    for (; !q.Eof(); q.Next())
        manifestos << QStringLiteral("%1 (%2)").arg(q.FieldByName(QStringLiteral("numero_mdfe")).AsLargeInt())
                          .arg(q.FieldByName(QStringLiteral("descricao")).AsString());
    return manifestos;
}

bool mdfeForaDaSituacao(const QString &situacao)
{
    return !manifestosForaDaSituacao(situacao).isEmpty();
}

QString textoSemRespostaMDFe(const QString &numero)
{
    return textoSemResposta(TiposDocumento::MDFe(), numero);
}

QString textoRetornoIlegivelMDFe(const QString &numero)
{
    return textoRetornoIlegivel(TiposDocumento::MDFe(), numero);
}

bool consultaMDFeLegivel(const QString &linha, const QString &delimitador)
{
    // The delimiter count comes from the field list the consults ask for, so a field added to one
    // consult must be added to the others and to this count.
    return consultaLegivel(linha, delimitador, kDelimitadoresConsulta);
}

// Turns the answer to a closure into a result with status E, ready for
// setarSituacaoMDFeEncerramentoAceito. An incomplete answer, a code other than 135 or a protocol
// that is not a number gives nullopt, so the caller has nothing to record as closed.
std::optional<TRetornoManager> EncerramentoAceito(const QString &resposta, const QString &delimitador, qlonglong id,
                                                  const QString &chave, const QString &numero,
                                                  const QDate &dataEncerramento)
{
    const TRetornoEvento evento = LerRetornoEvento(resposta, delimitador);
    if (!evento.completo || evento.codigo != QLatin1String("135") || !numeroDoManager(evento.protocolo))
        return std::nullopt;
    TRetornoManager r;
    r.id_documento = id;
    r.chaveAcesso = chave;
    r.numero_documento = numero;
    r.situacao = QStringLiteral("E");
    r.protocoloEncerramento = evento.protocolo.trimmed();
    // The text follows the mask of the closure update, DD/MM/YYYY HH24:MI:SS: 5 March 2024 becomes
    // "05/03/2024 00:00:00". An invalid date becomes an empty text, which that update stores as
    // null.
    r.dataEncerramento = dataEncerramento.isValid()
                             ? dataEncerramento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00")
                             : QString();
    r.descricaoRetorno = evento.mensagem;
    return r;
}

TEnvioMDFe::TEnvioMDFe(ManagerClient &manager, Log exibirLog, Configurar configurarManager)
    : m_manager(manager), m_log(std::move(exibirLog)), m_configurar(std::move(configurarManager)),
      m_rota(manager, TiposDocumento::MDFe())
{
    // The check is a replaceable function, and enviarLoteMDFe skips it when it is empty. This one
    // captures this, so the object must stay at its address for as long as the function is used.
    numeracaoAutomatica = [this](const QString &tipo) { return m_rota.numeracaoDoManager(tipo); };
    // Matches only a row already in P, so the move to P has to come first. Any code but 2 sets the
    // contingency date and reason to null, which clears what an earlier contingency issue left
    // there.
    m_formaEmissao.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set forma_emissao = cast(:codigo as smallint),"
        " contingencia_data = case when cast(:codigo as smallint) = 2 then kaldo.sysdate() end,"
        " contingencia_justificativa = case when cast(:codigo as smallint) = 2 then cast(:justificativa as text) end"
        " where id_mdfe = :id_mdfe and situacao_mdfe = 'P'"));
    // Every status writer changes the row only from the status its
    // operation read (a null status reads as D), so a manifest another user
    // moved meanwhile is left as that user left it.
    const QString lida = m_rota.condicaoLida();
    // Every writer of a status names the operation that leaves the manifest
    // in P, or clears it.
    const QString semOperacao = m_rota.semOperacao();
    // The sending user is stamped only when the manifest leaves D; an answer that merely confirms
    // P keeps the user who sent it. The text put at %1 follows the status directly, so it has to
    // bring its own comma. The read condition is joined after arg has run, so arg never touches
    // its text.
    m_processamento.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'P'%1, usuario_transmissao = case"
        " when cast(:situacao_lida as text) = 'D' then trim(upper(session_user)) else usuario_transmissao end"
        " where id_mdfe = :id_mdfe").arg(semOperacao) + lida);
    // Starts from A alone, written into the statement, so it takes no situacao_lida. Unlike the
    // other status updates it records an operation instead of clearing it, which tells a P left by
    // a cancellation from a P left by a sending.
    m_processamentoCancelamento.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'P'%1, justificativa_cancelamento = :justificativa"
        " where id_mdfe = :id_mdfe and situacao_mdfe = 'A'").arg(m_rota.comOperacao(EstadoDocumento::OperacaoCancelamento)));
    m_xml.SQL.Add(QStringLiteral("/*PRG# 9038*/ update kaldo_fis.mdfe set arquivo_mdfe = :xml where id_mdfe = :id_mdfe") + lida);
    // Same write as m_xml, but an XML already stored is kept; null and empty text both count as
    // not stored.
    m_xmlSeVazio.SQL.Add(QStringLiteral("/*PRG# 9038*/ update kaldo_fis.mdfe set arquivo_mdfe = :xml"
                                        " where id_mdfe = :id_mdfe and coalesce(arquivo_mdfe, '') = ''") + lida);
    // A blank date text becomes null before the conversion, so an answer without a date stores
    // none. The cast to timestamp(0) drops the time zone and the fraction of a second.
    m_autorizada.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'A'%1,"
        " data_autorizacao = to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
        " numero_protocolo = :protocolo where id_mdfe = :id_mdfe").arg(semOperacao) + lida);
    // Shared by two updates that differ only in their condition: one demands the status that was
    // read, the other serves a closure the manager has already accepted.
    const QString encerrada = QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'E'%1,"
        " data_encerramento = to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
        " numero_protocolo_encerramento = :protocolo, usuario_encerramento = upper(session_user)"
        " where id_mdfe = :id_mdfe").arg(semOperacao);
    m_encerrada.SQL.Add(encerrada + lida);
    // The closure the manager accepted: whatever a concurrent local write
    // left (a cancellation's P), unless the manifest is closed already.
    m_encerramentoAceito.SQL.Add(encerrada + m_rota.condicaoAceito(QStringLiteral("E")));
    m_denegado.SQL.Add(
        QStringLiteral("/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'G'%1 where id_mdfe = :id_mdfe").arg(semOperacao)
        + lida);
    // The protocol of a cancellation learnt from a consult; one already
    // stored (the direct cancellation's) stays when the consult has none.
    m_cancelado.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'C'%1, usuario_cancelamento = upper(session_user),"
        " xml_cancelamento = :xml,"
        " data_cancelamento = to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
        " numero_protocolo_cancelamento = coalesce(nullif(trim(:protocolo), ''), numero_protocolo_cancelamento)"
        " where id_mdfe = :id_mdfe").arg(semOperacao) + lida);
    // Going back to typing also resets the issue form to 1, so a contingency issue does not carry
    // over to the next sending.
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'D'%1, forma_emissao = 1 where id_mdfe = :id_mdfe")
                            .arg(semOperacao)
                        + lida);
    // This pair is handed to emModoReplicacao together with the update to G or C; the other
    // statuses are written without it.
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

int TEnvioMDFe::PrepareCount() const
{
    // The generator's statements plus the eleven updates listed here. The two replication calls
    // are not in the sum, and a new update counts only once it is added to the list.
    int total = m_gerador.PrepareCount();
    for (const TQuery *q : {&m_formaEmissao, &m_processamento, &m_processamentoCancelamento, &m_xml, &m_xmlSeVazio,
                            &m_autorizada, &m_encerrada, &m_encerramentoAceito, &m_denegado, &m_cancelado,
                            &m_digitacao})
        total += q->PrepareCount();
    return total;
}

// Does two things for a manifest being sent: puts the description into mdfe, which enviarLoteMDFe
// then gives to the generator, and writes the code to the row. It must follow
// setarSituacaoMDFeProcessamento, because the update matches only a row in P.
void TEnvioMDFe::setarFormaEmissaoMDFe(TMDFe &mdfe)
{
    mdfe.descricaoFormaEmissao = formaEmissao.descricao;
    m_formaEmissao.ParamByName(QStringLiteral("codigo")).SetAsInteger(formaEmissao.codigo);
    m_formaEmissao.ParamByName(QStringLiteral("justificativa")).SetAsString(formaEmissao.MotivoContingencia);
    m_formaEmissao.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(mdfe.id_mdfe);
    m_rota.executar(m_formaEmissao, Textos::tr("Problemas ao setar a forma de Emissão do MDFe! "), mdfe.id_mdfe);
}

// With situacaoLida "D" this is the claim that opens a sending: of two users who send the same
// manifest, only the first finds it in D.
void TEnvioMDFe::setarSituacaoMDFeProcessamento(qlonglong idMdfe, const QString &situacaoLida)
{
    m_processamento.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_processamento.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    m_rota.executar(m_processamento, Textos::tr("Problemas ao setar a MDFe em processamento\r"), idMdfe);
}

void TEnvioMDFe::setarSituacaoMDFeProcessamentoCancelamento(qlonglong idMdfe, const QString &justificativa)
{
    m_processamentoCancelamento.ParamByName(QStringLiteral("justificativa")).SetAsString(justificativa);
    m_processamentoCancelamento.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    m_rota.executar(m_processamentoCancelamento, Textos::tr("Problemas ao setar a MDFe em processamento\r"), idMdfe);
}

void TEnvioMDFe::setarSituacaoMDFeAutorizada(const TRetornoManager &r, const QString &situacaoLida)
{
    m_autorizada.ParamByName(QStringLiteral("data")).SetAsString(r.dataAutorizacao);
    m_autorizada.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocolo);
    m_autorizada.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(r.id_documento));
    m_autorizada.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_autorizada, Textos::tr("Problemas ao setar a MDFe para Autorizada\r"), qlonglong(r.id_documento));
}

// For a closure learnt from a consult. It writes only over the status that was read, where
// setarSituacaoMDFeEncerramentoAceito does not depend on one.
void TEnvioMDFe::setarSituacaoMDFeEncerrada(const TRetornoManager &r, const QString &situacaoLida)
{
    m_encerrada.ParamByName(QStringLiteral("data")).SetAsString(r.dataEncerramento);
    m_encerrada.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocoloEncerramento);
    m_encerrada.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(r.id_documento));
    m_encerrada.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_encerrada, Textos::tr("Problemas ao setar a MDFe para Encerrada\r"), qlonglong(r.id_documento));
}

void TEnvioMDFe::setarSituacaoMDFeEncerramentoAceito(const TRetornoManager &r)
{
    m_encerramentoAceito.ParamByName(QStringLiteral("data")).SetAsString(r.dataEncerramento);
    m_encerramentoAceito.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocoloEncerramento);
    m_encerramentoAceito.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(r.id_documento));
    // Takes 0 in place of the manifest's id; the outcome for this manifest is judged by
    // exigirAceito on the next line, against the status E.
    m_rota.executar(m_encerramentoAceito, Textos::tr("Problemas ao setar a MDFe para Encerrada\r"), 0);
    m_rota.exigirAceito(m_encerramentoAceito, qlonglong(r.id_documento), QStringLiteral("E"));
}

void TEnvioMDFe::setarSituacaoMDFeDenegado(qlonglong idMdfe, const QString &situacaoLida)
{
    m_denegado.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    m_denegado.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    try {
        m_rota.emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, m_denegado, idMdfe);
    } catch (const EMDFeAlterado &) {
        // Passed on with its own type, because enviarLoteMDFe handles a manifest changed by
        // another user apart from other failures. The handler below keeps only the message of the
        // rest.
        throw;
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

// Asks the manager twice before it touches the row, once for the date and protocol of the
// cancellation and once for its XML. Both answers are needed for the update, so a failure in
// either leaves the status as it was. The number is read once and names both exchanges in the log.
void TEnvioMDFe::setarSituacaoMDFeCancelado(qlonglong idMdfe, const QString &chave, const QString &situacaoLida)
{
    try {
        const QString numero = numeroMDFe(idMdfe);
        const TRetornoManager consulta = consultarMDFe(chave, idMdfe, numero);
        m_cancelado.ParamByName(QStringLiteral("xml")).SetAsString(consultarXMLCancelamentoMDFe(chave, numero));
        m_cancelado.ParamByName(QStringLiteral("data")).SetAsString(consulta.dataCancelamento);
        m_cancelado.ParamByName(QStringLiteral("protocolo")).SetAsString(consulta.protocoloCancelamento);
        m_cancelado.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        m_cancelado.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
        m_rota.emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, m_cancelado, idMdfe);
    } catch (const EMDFeAlterado &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(Textos::tr("Problemas ao setar a MDFe Cancelado\r") + MessageOf(e));
    }
}

void TEnvioMDFe::setarSituacaoMDFeDigitacao(qlonglong idMdfe, const QString &situacaoLida)
{
    m_digitacao.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    m_digitacao.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_digitacao, Textos::tr("Problemas ao setar a MDFe em digitação\r"), idMdfe);
}

void TEnvioMDFe::registrarTroca(const QString &operacao, const QString &numero, const QString &texto)
{
    m_rota.registrarTroca(operacao, numero, texto);
}

QString TEnvioMDFe::numeroMDFe(qlonglong idMdfe)
{
    return m_rota.numeroDocumento(idMdfe);
}

void TEnvioMDFe::gravarXMLMDFe(const TRetornoManager &r, const QString &situacaoLida)
{
    // The XML is handed over as a function that fetches it, along with both updates: the one that
    // overwrites and the one that fills only an empty column.
    m_rota.gravarXML(r, [&] { return m_rota.consultarChave(QStringLiteral("xml"), r.chaveAcesso, {}, true); }, QString(),
                     m_xml, m_xmlSeVazio, QStringLiteral("id_mdfe"), situacaoLida,
                     Textos::tr("Problemas ao setar o XML no MDFe!\r"));
}

QString TEnvioMDFe::consultarXMLCancelamentoMDFe(const QString &chave, const QString &numero)
{
    return m_rota.consultarXMLCancelamento(chave, m_rota.registroConsulta(numero));
}

void TEnvioMDFe::descartarMDFe(const QString &chave)
{
    m_rota.descartar(chave);
}

// Consults one key and reads the answer into a result. The configuration callback, when there is
// one, runs before the request, and the number, used for the log row, is looked up only when the
// caller gives none.
TRetornoManager TEnvioMDFe::consultarMDFe(const QString &chave, qlonglong idMdfe, const QString &numero)
{
    if (m_configurar)
        m_configurar(QVariant());
    const QString n = numero.isEmpty() ? numeroMDFe(idMdfe) : numero;
    const QString resposta = m_rota.consultarChave(kCamposConsulta + QStringLiteral("dtencerramento,nprotenc,nlote"), chave,
                                                   m_rota.registro(QStringLiteral("Consulta"), n));
    return lerRetornoConsulta(resposta, double(idMdfe), m_manager.delimitador(), TAbaEdoc::MDFe, descricaoSituacao);
}

TRetornoManager TEnvioMDFe::obterRetornoManager(qlonglong idMdfe, const QString &chave, const QString &modo,
                                                bool consultar, const QString &retorno, const QString &numero)
{
    // With consultar true the manager is asked again; with false no function is passed and
    // retorno, an answer already in hand, is read. The lambda captures the parameters by
    // reference, so it is valid only during this call.
    return m_rota.obterRetorno(
        idMdfe, consultar ? std::function<TRetornoManager()>([&] { return consultarMDFe(chave, idMdfe, numero); }) : nullptr,
        retorno, TAbaEdoc::MDFe, descricaoSituacao, modo);
}

void TEnvioMDFe::aplicarRetornoMDFe(const TRetornoManager &r, bool descartar, const QString &situacaoLida)
{
    // The XML goes first because its update also demands the status that was read. From P to A,
    // both updates look for P; in the other order the row would already be in A and the XML would
    // find nothing to write.
    gravarXMLMDFe(r, situacaoLida);
    const qlonglong id = qlonglong(r.id_documento);
    // Each status has its own update, and one not listed here stores only the XML. D without
    // descartar also leaves the status alone, so a manifest refused in a batch stays in P until
    // resolverMDFe takes it.
    if (r.situacao == QLatin1String("E"))
        setarSituacaoMDFeEncerrada(r, situacaoLida);
    else if (r.situacao == QLatin1String("A"))
        setarSituacaoMDFeAutorizada(r, situacaoLida);
    else if (r.situacao == QLatin1String("G"))
        setarSituacaoMDFeDenegado(id, situacaoLida);
    else if (r.situacao == QLatin1String("C"))
        setarSituacaoMDFeCancelado(id, r.chaveAcesso, situacaoLida);
    else if (r.situacao == QLatin1String("P"))
        setarSituacaoMDFeProcessamento(id, situacaoLida);
    else if (r.situacao == QLatin1String("D") && descartar) {
        // Only a manifest that really went back to typing is discarded; a
        // failed discard leaves it in P.
        m_rota.numaTransacao([&] {
            // The row changes before the manager is asked to discard, within one transaction, so
            // an exception from the discard undoes the return to typing.
            setarSituacaoMDFeDigitacao(id, situacaoLida);
            descartarMDFe(r.chaveAcesso);
        });
    }
}

void TEnvioMDFe::exibirRetornoMDFe(const TRetornoManager &r)
{
    const QString &s = r.situacao;
    const QString inicio = Textos::tr("MDFe: %1 : Resultado: ").arg(r.numero_documento);
    const QString texto = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    // Must come before the next test, which would show a P in contingency as a failure. These two
    // cases leave out the return code; the others read like "MDFe: 12 : Resultado: 100
    // Autorizado".
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("CONTINGENCIA")))
        m_log(inicio + r.descricaoRetorno, CoresLog::Sucesso);
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        m_log(texto, CoresLog::Falha);
    else if (s == QLatin1String("A") || s == QLatin1String("E"))
        m_log(texto, CoresLog::Sucesso);
    else
        m_log(texto, CoresLog::Passo);
}

// Sends the selected manifests as one batch and returns the last result that was applied and
// shown, or an empty one when there is none. A problem with a single manifest becomes a red line
// and the others go on; a failure of the batch as a whole raises an Exception with its text. The
// selection is walked from its first row to the end and left there.
TRetornoManager TEnvioMDFe::enviarLoteMDFe(TDataSet &selecao)
{
    TLoteDocumentos lote;  // the manifests that went into the batch
    bool enviado = false;
    // Each manifest sent whose fate no answer told: a red line, and it
    // stays in processing.
    const auto semResposta = [&] {
        // Before the post nothing has reached the manager, so a failure while the batch is being
        // built gives no line about missing answers.
        if (enviado)
            lote.semResposta(m_log, [this](const QString &n) { return m_rota.textoSemResposta(n); });
    };
    try {
        if (numeracaoAutomatica && numeracaoAutomatica(QStringLiteral("MDFE")) == QLatin1String("1"))
            throw Exception(Textos::tr("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r"
                                       "      automática ativa no ManagerEdoc."));
        m_log(Textos::tr("Montando lote de envio MDFe..."), CoresLog::Passo);
        // One number is drawn for the whole batch and given to the block of each manifest.
        const qlonglong numeroLote = qlonglong(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_numero_lote")));
        TTX2Lote batch;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            TMDFe mdfe;
            mdfe.id_mdfe = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
            const QString numero = numeroSelecionado(selecao);
            // P first, and only from D: a manifest another user sent since
            // the selection was checked is neither rebuilt nor sent again.
            try {
                setarSituacaoMDFeProcessamento(mdfe.id_mdfe, QStringLiteral("D"));
                setarFormaEmissaoMDFe(mdfe);
            } catch (const EMDFeAlterado &e) {
                m_log(e.Message(), CoresLog::Falha);
                // The manifest has not been added to lote, so it is neither posted nor reported
                // later as unanswered. Any other exception here ends the whole batch.
                continue;
            }
            m_gerador.gerarMDFe(mdfe, numeroLote, parametrosTX2);
            batch.AddBlock(mdfe.MDFe);
            // The stored key is what later ties the lines of the reply and of the consults to this
            // manifest.
            lote.adicionar(mdfe.id_mdfe, numero, selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString());
            m_log(Textos::tr("MDFe %1 adicionado ao lote.").arg(numero), CoresLog::Passo);
        }
        if (lote.vazio())
            return {};

        m_log(Textos::tr("Enviando Lote...aguardando retorno da SEFAZ"), CoresLog::Passo);
        // Set before the post, not after it: when the post itself fails, the manager may still
        // have received the batch, so its manifests have to be reported as unanswered.
        enviado = true;
        // One row per manifest: its line of the reply, or the failure.
        const QString resposta = m_rota.postar(QStringLiteral("envia"), {{QStringLiteral("arquivo"), batch.Text()}}, true,
                                               [&](const QString &texto, bool) {
                                                   for (const NoLote &m : lote.documentos())
                                                       registrarTroca(QStringLiteral("Retorno"), m.numero,
                                                                      linhaDaChave(texto, m.chave));
                                               });
        m_manager.validaException(resposta);

        // The consult of each key the reply names, with the manifest it
        // belongs to (none for a key outside the batch).
        struct Consulta
        {
            // Points into lote, so nothing may be added to lote from here on; the loop that fills
            // it has already ended.
            NoLote *mdfe;
            QString resposta;
        };
        QList<Consulta> consultas;
        QString inicioRespostas;  // what the log keeps of the answers so far: the first 1800 characters
        // One key unanswered: a red line, and the others are still consulted.
        const auto consultaSemResposta = [&](NoLote *m, const QString &texto) {
            // contado marks a manifest that already has its line on the screen, so a second failed
            // consult of the same key adds none. A key outside the batch has no such mark and
            // shows its text each time.
            if (m && !m->contado) {
                m->contado = true;
                m_log(textoSemRespostaMDFe(m->numero) + QStringLiteral("\r") + texto, CoresLog::Falha);
            } else if (!m) {
                m_log(texto, CoresLog::Falha);
            }
        };
        for (const QString &chave : chavesRetornoEnvioMDFe(resposta, m_manager.delimitador())) {
            NoLote *m = lote.porChave(chave);
            const QString numero = m ? m->numero : chave;
            QString consulta;
            try {
                // The row of an answer keeps the answers gathered so far.
                consulta = m_rota.consultarChave(
                    kCamposConsulta + QStringLiteral("dtEncerramento,nprotenc,nlote"), chave,
                    [&](const QString &texto, bool respondeu) {
                        // With 1790 characters kept, an answer of 100 adds only its first 10, and
                        // later ones add nothing. A failure is logged with its own text and does
                        // not enter the gathered one.
                        if (respondeu && inicioRespostas.size() < 1800)
                            inicioRespostas = QString(inicioRespostas + texto + QStringLiteral("\r\n")).left(1800);
                        registrarTroca(QStringLiteral("Consulta"), numero, respondeu ? inicioRespostas : texto);
                    },
                    false, false);
            } catch (const std::exception &e) {
                consultaSemResposta(m, MessageOf(e));
                continue;
            }
            // The answers are gathered first and applied in the loops below, so no status is
            // written until the last key has been consulted.
            consultas.append({m, consulta});
        }

        TRetornoManager ultimo;
        const QString &delim = m_manager.delimitador();
        for (const Consulta &consulta : consultas) {
            for (const QString &linha : linhasDaResposta(consulta.resposta)) {
                // The line is matched by the key it carries, not by the key that was asked, so an
                // answer that also names another manifest of the batch settles that one too. value
                // gives an empty text when the line has fewer than two fields.
                NoLote *m = lote.porChave(linha.split(delim).value(1));
                // Only the first readable line of a manifest is applied; repeats, and lines for
                // keys outside the batch, are passed over.
                if (!m || m->aplicado)
                    continue;
                if (!consultaMDFeLegivel(linha, delim)) {
                    if (!m->contado)
                        m_log(textoRetornoIlegivelMDFe(m->numero), CoresLog::Falha);
                    // aplicado stays false, so a readable line that comes later can still settle
                    // this manifest.
                    m->contado = true;
                    continue;
                }
                m->contado = true;
                // Set before the writes, so a repeated line does not apply the manifest a second
                // time even when this attempt throws.
                m->aplicado = true;
                try {
                    // consultar is false: the line in hand is read and the manager is not asked
                    // again. The description of the issue form goes along as the mode.
                    TRetornoManager r = obterRetornoManager(m->id, m->chave, formaEmissao.descricao, false, linha);
                    aplicarRetornoMDFe(r, false);
                    exibirRetornoMDFe(r);
                    // Reached only when the writes and the display went through, so a failed
                    // manifest does not replace the last good result.
                    ultimo = r;
                } catch (const EMDFeAlterado &e) {
                    m_log(e.Message(), CoresLog::Falha);
                } catch (const std::exception &e) {
                    // Writes the issue form again, which changes the row only while it is in P. A
                    // failure here is swallowed so that the log line below still shows the error
                    // that came first.
                    try {
                        TMDFe mdfe;
                        mdfe.id_mdfe = m->id;
                        setarFormaEmissaoMDFe(mdfe);
                    } catch (...) {
                    }
                    m_log(MessageOf(e), CoresLog::Falha);
                }
            }
            // An answer that named its manifest in no readable line.
            if (consulta.mdfe && !consulta.mdfe->contado) {
                consulta.mdfe->contado = true;
                m_log(textoRetornoIlegivelMDFe(consulta.mdfe->numero), CoresLog::Falha);
            }
        }
        // Covers the manifests that the reply named in no line; the catch below makes the same
        // call for a batch that breaks off after the post.
        semResposta();
        return ultimo;
    } catch (const std::exception &e) {
        semResposta();
        throw Exception(MessageOf(e));
    }
}

// Settles one manifest whose fate is open. This method only supplies the MDF-e's steps;
// m_rota.resolver decides which of them run and in what order. A number given by the caller
// replaces the one read from the row.
TRetornoManager TEnvioMDFe::resolverMDFe(qlonglong idMdfe, const QString &chave, const QString &numeroDado)
{
    TDocumentoLido documento = m_rota.lerDocumento(idMdfe);
    if (!numeroDado.isEmpty())
        documento.numero = numeroDado;
    // The steps below capture this reference and other locals, so they may run only inside the
    // resolver call at the end, not be kept beyond it.
    const QString &numero = documento.numero;
    TResolucao passos;
    passos.consultar = [&] { return consultarMDFe(chave, idMdfe, numero); };
    passos.delimitadores = kDelimitadoresConsulta;
    passos.pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"),
                        QStringLiteral("REJEITADA")};
    // The standard advice fills only an empty description; a text that came from the manager is
    // kept.
    passos.resolvido = [](TRetornoManager &r) {
        if (r.descricaoRetorno.isEmpty())
            r.descricaoRetorno = Textos::tr("MDFe Resolvido, faça as correções e transmita novamente");
    };
    // The manifest goes back to typing and, unless the manager did not know
    // it, is discarded there.
    passos.recusado = [&](const QString &texto) {
        m_rota.numaTransacao([&] {
            // Only a manifest still in P goes back to typing, and the change comes before the
            // discard so that a failed discard undoes it.
            setarSituacaoMDFeDigitacao(idMdfe, kP);
            if (!texto.contains(m_rota.tipo().handleNaoEncontrado))
                descartarMDFe(chave);
        });
    };
    // Asks the manager again and ignores the text it is given; the mode is left empty, unlike in a
    // batch, which passes the issue form's description.
    passos.reler = [&](const QString &) { return obterRetornoManager(idMdfe, chave, QString(), true, QString(), numero); };
    passos.aplicar = [&](const TRetornoManager &r, const QString &estadoLido) {
        // descartar is true here, so a D answer takes the manifest back to typing and discards it
        // at the manager, which the batch does not do.
        aplicarRetornoMDFe(r, true, estadoLido);
        exibirRetornoMDFe(r);
    };
    return m_rota.resolver(passos, idMdfe, chave, documento, m_log);
}
