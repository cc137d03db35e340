/*
 * Sends CT-es to the manager, reads their results back and records them in kaldo_fis.cte.
 * enviarLoteCTe chooses between one batch and one post per CT-e; both prepare each CT-e, post,
 * consult and then apply and show the answer. resolverCTe later settles a CT-e left in P, through
 * the same aplicarRetornoCTe. The updates carry a condition on the status read earlier, and a row
 * that moved meanwhile surfaces as EDocumentoAlterado instead of being overwritten. The queries
 * are built once in the constructor and reused, so each setter binds its parameters before running
 * one.
 */
#include "edoc/core/CTeEnvio.h"
#include "platform/core/ExceptionText.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/SelecaoEdoc.h"
#include "edoc/core/TextoRetorno.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TEnvioCTe)
};

// The single and the batch consult use different field names, for example motivo against xmotivo
// and numero against nct. The delimiter counts below are derived from these lists, so adding a
// field also changes what passes as a whole line.
const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,numero,serie");
const QString kCamposConsultaLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,"
    "xmlcteautorizado");
// Delimiters of a whole consult line: the batch consult's may end before
// the XML.
const int kDelimitadoresConsulta = delimitadoresDaConsulta(kCamposConsulta);
// Static objects of one file are initialised in the order they are defined, so the field lists
// must stay above these counts.
const int kDelimitadoresConsultaLote = delimitadoresDaConsulta(kCamposConsultaLote, true);

// The dates of the manager's answers ("dd/mm/yyyy hh:mm:ss") are read by
// the database; an empty one is NULL.
const char *const kDataManager = "to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)";

// The CT-es come from kaldo.clausula_in under key 1, which must be filled before the query runs. A
// null or empty status counts as D. With :situacao = 'D', a closed CT-e in A is listed, a closed
// one in D is not, and one in D with fechado 0 or null is listed for being open.
const char *const kSqlForaDaSituacao = R"(/*PRG# 9039*/
select c.numero_documento, kaldo_nfe.descricao_situacao(coalesce(nullif(c.situacao, ''), 'D')) descricao,
       coalesce(c.fechado, 0) fechado
  from kaldo_fis.cte c
 where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 1)
   and (coalesce(nullif(c.situacao, ''), 'D') <> :situacao or coalesce(c.fechado, 0) = 0)
 order by c.numero_documento)";

// Q_buscaNotaporCte for the whole selection: the first invoice of each
// CT-e's trip order.
const char *const kSqlNotaPorCte = R"(/*PRG# 9039*/
select c.numero_documento numero_cte, n.numero_documento numero_nfe
  from kaldo_fis.cte c
  join lateral (
    select f.numero_documento, f.situacao
      from kaldo_fis.cte_viagem_pedido vp
      join kaldo_mat.nota_saida s on s.sequencial_pedido = vp.sequencial_pedido
      join kaldo_nfe.nota_fiscal f on f.id_nota_fiscal = s.id_nota_fiscal
     where vp.id_cte_viagem_pedido = c.id_cte_viagem_pedido or vp.id_cte = c.id_cte
     order by f.id_nota_fiscal
     limit 1) n on true
 where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 1)
   and coalesce(n.situacao, ' ') <> 'A'
 order by c.numero_documento, c.id_cte)";

} // namespace

// Index 0 and values outside 1 to 3, such as -1 for no choice, give Normal. Code 5 is the one for
// which the form update stores a contingency date and justification, and exibirRetornoCTe compares
// with the exact text "FS-DA", so codes and descriptions must stay in step with those uses.
TFormaEmissao formaEmissaoCTe(int indiceCombo, const QString &motivoContingencia)
{
    TFormaEmissao f;
    switch (indiceCombo) {
    case 1: f.codigo = 5; f.descricao = QStringLiteral("FS-DA"); break;
    case 2: f.codigo = 7; f.descricao = QStringLiteral("SVC-RS"); break;
    case 3: f.codigo = 8; f.descricao = QStringLiteral("SVC-SP"); break;
    default: f.codigo = 1; f.descricao = QStringLiteral("Normal"); break;
    }
    f.MotivoContingencia = motivoContingencia;
    return f;
}

// Reads the answer from left to right, cutting the text at one marker after another, so the order
// of the steps follows the order of the markers in the answer.
TStatusServicoCTe lerStatusServicoCTe(const QString &retorno)
{
    using namespace TextoRetorno;
    TStatusServicoCTe s;
    QString texto = aposMarcador(retorno, QStringLiteral("AMBIENTE="));
    s.ambiente = semSeparadores(antesDoMarcador(texto, QStringLiteral("MODOATUAL")));

    texto = aposMarcador(texto, QStringLiteral("MODOATUAL="));
    // The mode has no end marker of its own, so the known word found in the first ten characters
    // decides how much to keep. "FSDASCAN=" contains FSDA and gives the first four characters,
    // "FSDA". An unknown word keeps up to ten characters, trimmed.
    const QString inicio = UpperAscii(texto.left(10));
    int tamanho = 10;
    if (inicio.contains(QLatin1String("NORMAL")))
        tamanho = 6;
    else if (inicio.contains(QLatin1String("FSDA")))
        tamanho = 4;
    else if (inicio.contains(QLatin1String("SVCRS")) || inicio.contains(QLatin1String("SVCSP")))
        tamanho = 5;
    s.modo = texto.left(tamanho).trimmed();

    s.scan = parteDoStatus(texto, QStringLiteral("SCAN="), QStringLiteral("NORMAL="), 4);
    s.sefaz = parteDoStatus(texto, QStringLiteral("NORMAL="), QString::fromUtf8("[Estatística]"), 4);
    return s;
}

// The positions follow the cases of formaEmissaoCTe: Normal 0, FSDA 1, SVCRS 2, SVCSP 3. The
// comparison is exact, including case, and a text outside the list gives -1.
int posicaoModoCTe(const QString &modo)
{
    static const QStringList palavras = {QStringLiteral("Normal"), QStringLiteral("FSDA"), QStringLiteral("SVCRS"),
                                         QStringLiteral("SVCSP")};
    return int(palavras.indexOf(modo));
}

// Each entry is the number with the status description in brackets, and an open CT-e also gets ",
// não fechado" there. An empty list means the whole selection is closed and in the wanted status.
QStringList ctesForaDaSituacaoOuAbertos(const QString &situacao)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlForaDaSituacao));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    q.Open();
    QStringList ctes;
    for (; !q.Eof(); q.Next()) {
        QString estado = q.FieldByName(QStringLiteral("descricao")).AsString();
        if (q.FieldByName(QStringLiteral("fechado")).AsInteger() == 0)
            estado += QCoreApplication::translate("TEnvioCTe", ", não fechado");
        ctes << QStringLiteral("%1 (%2)").arg(q.FieldByName(QStringLiteral("numero_documento")).AsLargeInt()).arg(estado);
    }
    return ctes;
}

bool cteForaDaSituacaoOuAberto(const QString &situacao)
{
    return !ctesForaDaSituacaoOuAbertos(situacao).isEmpty();
}

// Only the invoice with the lowest id_nota_fiscal is looked at for each CT-e. With invoices 10 in
// A and 11 in D the CT-e is not listed; with 10 in D it is. A CT-e without an invoice drops out
// through the inner join.
QStringList ctesComNFeNaoAutorizada()
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlNotaPorCte));
    q.Open();
    QStringList lista;
    for (q.First(); !q.Eof(); q.Next())
        lista << Textos::tr("CTe ") + q.FieldByName(QStringLiteral("numero_cte")).AsString() + Textos::tr(" - NFe ")
                     + q.FieldByName(QStringLiteral("numero_nfe")).AsString();
    return lista;
}

// Members are initialised in the order of their declaration, so m_log must be declared before
// m_gerador, which is built from it.
TEnvioCTe::TEnvioCTe(ManagerClient &manager, Log exibirLog)
    : m_manager(manager), m_log(std::move(exibirLog)), m_gerador(m_log), m_rota(manager, TiposDocumento::CTe())
{
    // The function holds this, so the object must stay in place while it is in use. enviarLoteCTe
    // also accepts it empty and then leaves the numbering check out.
    numeracaoAutomatica = [this](const QString &tipo) { return m_rota.numeracaoDoManager(tipo); };
    // Every status writer changes the row only from the status its
    // operation read (a null status reads as D), so a CT-e another user
    // moved meanwhile is left as that user left it.
    const QString lida = m_rota.condicaoLida();
    // Every writer of a status names the operation that leaves the CT-e in
    // P, or clears it.
    const QString semOperacao = m_rota.semOperacao();
    // Works only on a row already in P, so the processing status must be written first. With a
    // code other than 5 the date and justification become null, which clears what an earlier
    // contingency send stored.
    m_formaEmissao.SQL.Add(QStringLiteral(
        "/*PRG# 9039*/ update kaldo_fis.cte set forma_emissao = cast(:codigo as smallint),"
        " contingencia_data = case when cast(:codigo as smallint) = 5 then kaldo.sysdate() end,"
        " contingencia_justificativa = case when cast(:codigo as smallint) = 5 then cast(:justificativa as text) end"
        " where id_cte = :id_cte and situacao = 'P'"));
    // The sending user is recorded only on the way from D to P. Writing P again over a CT-e
    // already in P keeps the user who sent it.
    m_processamento.SQL.Add(QStringLiteral(
        "/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'P'%1, usuario_transmissao = case"
        " when cast(:situacao_lida as text) = 'D' then trim(upper(session_user)) else usuario_transmissao end"
        " where id_cte = :id_cte").arg(semOperacao) + lida);
    // The starting status is the fixed 'A' here, so this statement has no situacao_lida to bind.
    m_processamentoCancelamento.SQL.Add(
        QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'P'%1 where id_cte = :id_cte and situacao = 'A'")
            .arg(m_rota.comOperacao(EstadoDocumento::OperacaoCancelamento)));
    m_xml.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set arquivo_cte = :xml where id_cte = :id_cte") + lida);
    // Fills arquivo_cte only where it is null or empty, so a stored XML is never replaced by this
    // statement.
    m_xmlSeVazio.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set arquivo_cte = :xml"
                                        " where id_cte = :id_cte and coalesce(arquivo_cte, '') = ''") + lida);
    // The date expression put in for %1 brings the parameter :data with it, which is why the
    // setter binds a name that this text does not show.
    m_autorizada.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'A'%2, data_autorizacao = %1,"
                                        " numero_protocolo = :protocolo where id_cte = :id_cte")
                             .arg(QLatin1String(kDataManager), semOperacao) + lida);
    m_denegado.SQL.Add(
        QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'G'%1 where id_cte = :id_cte").arg(semOperacao)
        + lida);
    m_cancelarFiscalDenegado.SQL.Add(
        QStringLiteral("/*PRG# 9039*/ select kaldo_fis_pkg_cte.cancelar_cte(:id_cte, kaldo.sysdate(), 'G')"));
    // The protocol of a cancellation learnt from a consult; one already
    // stored (the console's own cancellation's) stays when the consult has
    // none.
    m_cancelado.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'C'%2, xml_cancelamento = :xml,"
                                       " data_cancelamento = %1,"
                                       " numero_protocolo_cancelamento = coalesce(nullif(trim(:protocolo), ''),"
                                       " numero_protocolo_cancelamento)"
                                       " where id_cte = :id_cte")
                                .arg(QLatin1String(kDataManager), semOperacao)
                            + m_rota.condicaoLida({QStringLiteral("C")}));
    m_cancelarFiscalCancelado.SQL.Add(
        QStringLiteral("/*PRG# 9039*/ select kaldo_fis_pkg_cte.cancelar_cte(:id_cte, kaldo.sysdate(), 'C')"));
    // The emission form goes back to 1 together with the status. The contingency date and
    // justification stay until the next send, whose form update rewrites them.
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'D'%1, forma_emissao = 1 where id_cte = :id_cte").arg(semOperacao)
                        + lida);
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

// A query added to the class must be added to this list too, or its prepares are missing from the
// total. The two replication switches are not counted.
int TEnvioCTe::PrepareCount() const
{
    int total = m_gerador.PrepareCount();
    for (const TQuery *q : {&m_formaEmissao, &m_processamento, &m_processamentoCancelamento, &m_xml, &m_xmlSeVazio,
                            &m_autorizada, &m_denegado, &m_cancelarFiscalDenegado, &m_cancelado,
                            &m_cancelarFiscalCancelado, &m_digitacao})
        total += q->PrepareCount();
    return total;
}

// Uses the member formaEmissao, so the CT-es of one send share a form. The description is also put
// in te, ahead of gerarCTe receiving it.
void TEnvioCTe::setarFormaEmissaoCTe(TCTe &te)
{
    te.descricaoFormaEmissao = formaEmissao.descricao;
    m_formaEmissao.ParamByName(QStringLiteral("codigo")).SetAsInteger(formaEmissao.codigo);
    m_formaEmissao.ParamByName(QStringLiteral("justificativa")).SetAsString(formaEmissao.MotivoContingencia);
    m_formaEmissao.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(te.id_cte);
    m_rota.executar(m_formaEmissao, Textos::tr("Problemas ao setar a forma de Emissão do CTe! "), 0);
}

void TEnvioCTe::setarSituacaoCTeProcessamento(qlonglong idCte, const QString &situacaoLida)
{
    m_processamento.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    m_processamento.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_processamento, Textos::tr("Problemas ao setar a CTe em processamento\r"), idCte);
}

void TEnvioCTe::setarSituacaoCTeProcessamentoCancelamento(qlonglong idCte)
{
    m_processamentoCancelamento.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    m_rota.executar(m_processamentoCancelamento, Textos::tr("Problemas ao setar a CTe em processamento\r"), idCte);
}

void TEnvioCTe::setarSituacaoCTeAutorizada(const TRetornoManager &r, const QString &situacaoLida)
{
    // Any other status returns without touching the row.
    if (r.situacao != QLatin1String("A"))
        return;
    m_autorizada.ParamByName(QStringLiteral("data")).SetAsString(r.dataAutorizacao);
    m_autorizada.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocolo);
    m_autorizada.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(r.id_documento));
    m_autorizada.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_autorizada, Textos::tr("Problemas ao setar a CTe para Autorizada\r"), qlonglong(r.id_documento));
}

// The status change and the fiscal cancellation are handed over together, between the switches
// that turn replication mode on and off.
void TEnvioCTe::setarSituacaoCTeDenegado(qlonglong idCte, const QString &situacaoLida)
{
    m_denegado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    m_denegado.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_cancelarFiscalDenegado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    try {
        m_rota.emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, m_denegado, idCte, &m_cancelarFiscalDenegado);
    } catch (const EDocumentoAlterado &) {
        // Kept as its own type, without the prefix added below, so callers can tell a change by
        // another user from a failure.
        throw;
    } catch (const std::exception &e) {
        throw Exception(Textos::tr("Problemas ao setar a CTe para Denegada\r") + MessageOf(e));
    }
}

// Serves two cases, told apart by tipo. With "R" the cancellation was found at the manager: the
// consult also asks for its protocol and the fiscal cancellation runs too. With another tipo an
// empty protocol is bound, which keeps the stored one, and the fiscal step is left out.
void TEnvioCTe::setarSituacaoCTeCancelado(qlonglong idCte, const QString &chave, const QString &tipo,
                                          const QString &situacaoLida, const QString &numero)
{
    try {
        // A cancellation found at the manager asks for its protocol too: no
        // other answer holds it.
        const bool encontrado = tipo == QLatin1String("R");
        const TRetornoManager consulta =
            consultarCTe(chave, idCte, numero, encontrado ? QStringLiteral(",nprotcanc") : QString());
        // The consult and the XML are fetched before the update runs, so an error at the manager
        // leaves the row unchanged.
        m_cancelado.ParamByName(QStringLiteral("xml")).SetAsString(consultarXMLCancelamentoCTe(chave, numero));
        m_cancelado.ParamByName(QStringLiteral("data")).SetAsString(consulta.dataCancelamento);
        m_cancelado.ParamByName(QStringLiteral("protocolo")).SetAsString(encontrado ? consulta.protocoloCancelamento : QString());
        m_cancelado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
        m_cancelado.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
        m_cancelarFiscalCancelado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
        m_rota.emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, m_cancelado, idCte,
                                encontrado ? &m_cancelarFiscalCancelado : nullptr);
    } catch (const EDocumentoAlterado &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(Textos::tr("Problemas ao setar a CTe Cancelado\r") + MessageOf(e));
    }
}

void TEnvioCTe::setarSituacaoCTeDigitacao(qlonglong idCte, const QString &situacaoLida)
{
    m_digitacao.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    m_digitacao.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_digitacao, Textos::tr("Problemas ao setar a CTe em digitação\r"), idCte);
}

// The download is passed as a function, so it costs a request only if m_rota calls it.
void TEnvioCTe::gravarXMLCTe(const TRetornoManager &r, const QString &situacaoLida)
{
    m_rota.gravarXML(r, [&] { return m_rota.baixarXML(r.chaveAcesso); }, QString(), m_xml, m_xmlSeVazio,
                     QStringLiteral("id_cte"), situacaoLida, Textos::tr("Problemas ao setar o XML no CTe!\r"));
}

QString TEnvioCTe::consultarXMLCancelamentoCTe(const QString &chave, const QString &numero)
{
    return m_rota.consultarXMLCancelamento(chave, m_rota.registroConsulta(numero));
}

void TEnvioCTe::descartarCTe(const QString &chave)
{
    m_rota.descartar(chave);
}

// camposExtra is joined directly to the field list, so it must begin with a comma, as ",nprotcanc"
// does. It goes at the end, which leaves the places of the standard fields unchanged.
TRetornoManager TEnvioCTe::consultarCTe(const QString &chave, qlonglong idCte, const QString &numero,
                                        const QString &camposExtra)
{
    const QString resposta =
        m_rota.consultarChave(kCamposConsulta + camposExtra, chave, m_rota.registroConsulta(numero));
    // The id travels as a double and is cast back when the row is written; whole numbers are exact
    // up to 2^53.
    return lerRetornoConsulta(resposta, double(idCte), m_manager.delimitador(), TAbaEdoc::CTe, descricaoSituacao);
}

// With consultar false there is no function to ask the manager again, and the result rests on the
// text in retorno. The batch uses this, since its consult already holds a line for the CT-e, while
// resolverCTe passes true.
TRetornoManager TEnvioCTe::obterRetornoManager(qlonglong idCte, const QString &chave, const QString &modo, bool consultar,
                                               const QString &retorno, const QString &numero)
{
    return m_rota.obterRetorno(
        idCte, consultar ? std::function<TRetornoManager()>([&] { return consultarCTe(chave, idCte, numero); }) : nullptr,
        retorno, TAbaEdoc::CTe, descricaoSituacao, modo);
}

void TEnvioCTe::aplicarRetornoCTe(const TRetornoManager &r, bool descartar, const QString &situacaoLida)
{
    // The XML goes first because its update carries the same condition on the status read. For a
    // CT-e read in P, writing A first would make that condition fail and the XML would not be
    // stored.
    gravarXMLCTe(r, situacaoLida);
    const qlonglong id = qlonglong(r.id_documento);
    if (r.situacao == QLatin1String("A"))
        setarSituacaoCTeAutorizada(r, situacaoLida);
    else if (r.situacao == QLatin1String("G"))
        setarSituacaoCTeDenegado(id, situacaoLida);
    else if (r.situacao == QLatin1String("C"))
        setarSituacaoCTeCancelado(id, r.chaveAcesso, QStringLiteral("R"), situacaoLida, r.numero_documento);
    else if (r.situacao == QLatin1String("P"))
        setarSituacaoCTeProcessamento(id, situacaoLida);
    else if (r.situacao == QLatin1String("D") && descartar) {
        // Typing first: a CT-e another user settled meanwhile is neither
        // discarded nor changed; a failed discard leaves it in P.
        m_rota.numaTransacao([&] {
            // Reached only with descartar true. The sends pass false, so an answer D leaves their
            // CT-e in P until resolverCTe handles it.
            setarSituacaoCTeDigitacao(id, situacaoLida);
            descartarCTe(r.chaveAcesso);
        });
    }
}

void TEnvioCTe::exibirRetornoCTe(const TRetornoManager &r)
{
    const QString &s = r.situacao;
    const QString inicio = Textos::tr("CTe: ") + r.numero_documento + Textos::tr(" : Resultado: ");
    // These two cases are shown in the success colour and without the return code. P is a good
    // result only under FS-DA; under another form it falls through to the failure colour below.
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        m_log(inicio + r.descricaoRetorno, CoresLog::Sucesso);
        return;
    }
    const QString texto = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        m_log(texto, CoresLog::Falha);
    else if (s == QLatin1String("A"))
        m_log(texto, CoresLog::Sucesso);
    else
        m_log(texto, CoresLog::Passo);
}

// False means the CT-e must be left out of the send, with the row untouched by this call. On true,
// te holds the generated document and the access key that the callers use next.
bool TEnvioCTe::prepararCTe(TCTe &te, const QString &rotulo)
{
    if (!m_gerador.validaTagsCTe(rotulo, te.id_cte))
        return false;
    // P first, and only from D: a CT-e another user sent since the
    // selection was checked is neither rebuilt nor sent again.
    try {
        setarSituacaoCTeProcessamento(te.id_cte, QStringLiteral("D"));
    } catch (const EDocumentoAlterado &e) {
        m_log(e.Message(), CoresLog::Falha);
        return false;
    }
    // Needs the P written just above, since the form update matches only rows in P. The document
    // is generated last, with the form already set in te.
    setarFormaEmissaoCTe(te);
    m_gerador.gerarCTe(te);
    return true;
}

TRetornoManager TEnvioCTe::enviarLoteCTe(TDataSet &selecao, const QList<qlonglong> &ordemGrade)
{
    try {
        // Checked before either route starts, so with automatic numbering active no CT-e is marked
        // or posted.
        if (numeracaoAutomatica && numeracaoAutomatica(QStringLiteral("CTE")) == QLatin1String("1"))
            throw Exception(Textos::tr("Atenção! Operação não permitida!\r    O ducumento CT-e "
                               "está com numeração\r      automática ativa no ManagerEdoc."));
        // Only the trimmed text "4.00" takes the one-by-one route: " 4.00 " matches, "4.0" goes as
        // a batch. The order of the grid matters for that route alone.
        if (versaoCteModal.trimmed() == QLatin1String("4.00"))
            return enviarUmAUm(selecao, ordemGrade);
        return enviarEmLote(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Failures leave here as a plain Exception with the same text, so special handling of
        // EManagerSemResposta has to happen inside the two routes.
        throw Exception(MessageOf(e));
    }
}

// Prepares the CT-es, posts them in one file, consults the whole lot and applies the answer line
// by line. The result is the last record applied and shown without error, or an empty one when
// there was none.
TRetornoManager TEnvioCTe::enviarEmLote(TDataSet &selecao)
{
    m_log(Textos::tr("Montando lote de envio CTe..."), CoresLog::Passo);
    QStringList cabecalho;
    // The same lot number is used again for the consult after the post, which is how the answers
    // of this lot are found.
    const qlonglong numeroLote = m_gerador.gerarNumeroLoteCTe(cabecalho, versaoCteModal);
    TTX2Lote batch(cabecalho);
    TLoteDocumentos lote;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TCTe te;
        te.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE")).AsLargeInt();
        const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        if (!prepararCTe(te, numero))
            continue;
        batch.AddBlock(te.CTe);
        // The key identifies a document in the lot, so a repeated one is added with an empty key:
        // if two CT-es generate the same key, the first keeps it and looking it up still finds the
        // first.
        lote.adicionar(te.id_cte, numero, lote.porChave(te.chave_acesso) ? QString() : te.chave_acesso);
        m_log(Textos::tr("CTe ") + numero + Textos::tr(" adicionado ao lote."), CoresLog::Passo);
    }
    TRetornoManager ultimo;
    if (lote.vazio())
        return ultimo;

    const auto semResposta = [&] {
        lote.semResposta(m_log, [this](const QString &n) { return m_rota.textoSemResposta(n); });
    };
    QString consulta;
    try {
        m_log(Textos::tr("Enviando Lote...aguardando retorno da SEFAZ"), CoresLog::Passo);
        const QString resposta = m_rota.postar(QStringLiteral("envia"), {{QStringLiteral("arquivo"), batch.Text()}}, true,
                                               m_rota.registroDoLote(QStringLiteral("Retorno"), lote));
        m_manager.validaException(resposta);
        consulta =
            m_rota.consultarLote(kCamposConsultaLote, numeroLote, m_rota.registroDoLote(QStringLiteral("Consulta"), lote));
    } catch (...) {
        // From the post on, an exception leaves the outcome of these CT-es unknown. They are
        // reported as unanswered and stay in P, where resolverCTe can settle them.
        semResposta();
        throw;
    }

    // Reads the selection again now that the rows have changed. The steps below take ids and keys
    // from lote and do not depend on the cursor.
    selecao.Close();
    selecao.Open();
    lote.lerConsulta(consulta, m_manager.delimitador(), m_manager.delimitador(), kDelimitadoresConsultaLote,
                     m_rota.tipo(), m_log, [&](const TLoteDocumentos::Documento &d, const QString &linha) {
                         try {
                             const TRetornoManager r =
                                 obterRetornoManager(d.id, d.chave, formaEmissao.descricao, false, linha);
                             // Applying and showing are guarded per document: a failure is logged
                             // and the next line is still read, while EAbort ends the loop.
                             aplicarRetornoCTe(r, false);
                             exibirRetornoCTe(r);
                             ultimo = r;
                         } catch (const EAbort &) {
                             throw;
                         } catch (const std::exception &e) {
                             m_log(MessageOf(e), CoresLog::Falha);
                         }
                     });
    return ultimo;
}

// Posts and consults each CT-e before preparing the next, in the order of the grid. The returned
// record is that of the last CT-e with a readable answer, even if storing it failed.
TRetornoManager TEnvioCTe::enviarUmAUm(TDataSet &selecao, const QList<qlonglong> &ordemGrade)
{
    TRetornoManager ultimo;
    // Each row of the grid finds its CT-e of the selection by its id.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    }
    // Built after the walk to the end of the selection. The row numbers it gives are used by
    // SetRecNo below, so the selection must not be reopened inside the loop.
    const IndiceIdLinha indice(selecao, selecao.FieldByName(QStringLiteral("ID_CTE")).Index());
    for (qlonglong id : ordemGrade) {
        const int linha = indice.linha(id);
        // The grid may hold an id that the selection does not; it is passed over.
        if (linha < 0)
            continue;
        selecao.SetRecNo(linha);
        TCTe te;
        te.id_cte = id;
        const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
        // A CT-e the checks keep out is not posted: an empty document would
        // be refused and end the send for the CT-e after it.
        if (!prepararCTe(te, chave))
            continue;
        TTX2Lote documento;
        documento.AddBlock(te.CTe);
        m_log(Textos::tr("CTe ") + numero + Textos::tr(" enviado a SEFAZ."), CoresLog::Passo);
        m_log(Textos::tr("CTe ") + numero + Textos::tr(" aguardando retorno da SEFAZ"), CoresLog::Passo);
        try {
            const QString resposta = m_rota.postar(QStringLiteral("envia"), {{QStringLiteral("arquivo"), documento.Text()}},
                                                   true, m_rota.registro(QStringLiteral("Retorno"), numero));
            m_manager.validaException(resposta);
        } catch (const EManagerSemResposta &) {
            // An unanswered post ends the send for the remaining CT-es too, unlike an unanswered
            // consult below, which only moves on to the next.
            m_log(m_rota.textoSemResposta(numero), CoresLog::Falha);
            throw;
        }
        // The post reached the manager: a consult left unanswered or
        // unreadable keeps the CT-e in P for the resolve, and the next one
        // is sent.
        TRetornoManager r;
        try {
            r = consultarCTe(te.chave_acesso, id, numero);
        } catch (const EManagerSemResposta &e) {
            m_log(m_rota.textoSemResposta(numero) + QStringLiteral("\r") + e.Message(), CoresLog::Falha);
            continue;
        }
        // Passing either test is enough to go on. Only a text that fails both is reported as
        // unreadable, and the CT-e then stays in P.
        if (!ManagerClient::validaExceptionSemRetornarExcecao(r.retorno_completo)
            && !consultaLegivel(r.retorno_completo, m_manager.delimitador(), kDelimitadoresConsulta)) {
            m_log(m_rota.textoRetornoIlegivel(numero), CoresLog::Falha);
            continue;
        }
        // Only an authorisation is written to the database here. Another result, such as D or C,
        // is just shown and the row stays in P until it is resolved.
        if (r.situacao == QLatin1String("A")) {
            try {
                aplicarRetornoCTe(r, false);
                exibirRetornoCTe(r);
                m_log(QString(), CoresLog::Passo);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                m_log(MessageOf(e), CoresLog::Falha);
            }
        } else {
            exibirRetornoCTe(r);
        }
        ultimo = r;
    }
    return ultimo;
}

// Needs both the word, in upper or lower case, and the code, because the digits 108 or 109 alone
// could be part of another number. "108 - Servico Paralisado" gives the momentary message; the
// word without either code gives false.
bool TEnvioCTe::verificaParalisacaoSefaz(const QString &retorno)
{
    const bool paralisado = UpperAscii(retorno).contains(QLatin1String("PARALISADO"));
    if (paralisado && retorno.contains(QLatin1String("108"))) {
        m_log(Textos::tr("SEFAZ: Serviço paralizado Momentaneamente"), CoresLog::Falha);
        return true;
    }
    if (paralisado && retorno.contains(QLatin1String("109"))) {
        m_log(Textos::tr("SEFAZ: Serviço paralizado sem Previsão"), CoresLog::Falha);
        return true;
    }
    return false;
}

// Describes the steps for a CT-e as callbacks and leaves their order to m_rota.resolver. The
// callbacks refer to locals of this method, so they must not be kept after it returns.
TRetornoManager TEnvioCTe::resolverCTe(qlonglong idCte, const QString &chave)
{
    const TDocumentoLido documento = m_rota.lerDocumento(idCte);
    const QString &numero = documento.numero;
    TResolucao passos;
    passos.consultar = [&] { return consultarCTe(chave, idCte, numero); };
    passos.delimitadores = kDelimitadoresConsulta;
    passos.pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"),
                        QStringLiteral("REJEITADA")};
    passos.resolvido = [](TRetornoManager &r) {
        // A cancelled CT-e is not corrected and sent again.
        if (r.descricaoRetorno.isEmpty())
            r.descricaoRetorno = r.situacao == QLatin1String("C")
                                     ? Textos::tr("CTe Resolvido: o CTe está cancelado no Manager eDoc")
                                     : Textos::tr("CTe Resolvido, faça as correções e transmita novamente");
    };
    // A stopped service is the manager's answer too.
    passos.recusa = [this](const QString &resposta) -> std::optional<QString> {
        // Besides deciding, this call logs the stoppage. The full answer is handed back as the
        // refusal text.
        if (verificaParalisacaoSefaz(resposta))
            return resposta;
        return std::nullopt;
    };
    // Typing first, and only from processing; then, unless the manager did
    // not know the CT-e, the discard.
    passos.recusado = [&](const QString &texto) {
        // Both steps share one transaction, so a failed discard also takes back the return to
        // typing.
        m_rota.numaTransacao([&] {
            setarSituacaoCTeDigitacao(idCte);
            if (!texto.contains(m_rota.tipo().handleNaoEncontrado))
                descartarCTe(chave);
        });
    };
    passos.reler = [&](const QString &resposta) {
        return obterRetornoManager(idCte, chave, QString(), true, resposta, numero);
    };
    passos.aplicar = [&](const TRetornoManager &r, const QString &estadoLido) {
        // Unlike the sends, this passes true: an answer D puts the CT-e back in typing and
        // discards it at the manager. estadoLido is the status the updates require the row to
        // still have.
        aplicarRetornoCTe(r, true, estadoLido);
        exibirRetornoCTe(r);
    };
    return m_rota.resolver(passos, idCte, chave, documento, m_log);
}
