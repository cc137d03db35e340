/*
 * Sends invoices to the manager in batches and writes its answers back over the rows of
 * kaldo_nfe.nota_fiscal. enviarLoteNFe moves the selected invoices from D to P, builds their
 * blocks and hands the text to postarEConsultarLote, which posts it, consults the batch by its
 * number and passes the lines found to obterRetornoManager, aplicarRetornoNFe and
 * exibirRetornoDocumento. aplicarRetornoNFe picks the writer by the answer's status and may send
 * an EPEC invoice again through reenviarNFe. resolverNFe settles one invoice by consult and ends
 * in the same aplicarRetornoNFe. The statements are written once in the constructor and rebound at
 * each use; formaEmissao, cancelamento and parametrosTX2 have to be filled before the operation
 * that reads them.
 */
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/TextoRetorno.h"
#include "edoc/core/TX2Writer.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TDataSet.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// The order is part of the contract with the reader of the answer, and the delimiter count further
// down is derived from this same string, so a field added or moved here changes what passes as a
// whole line.
const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc");
// The batch consult names two fields differently from the single one, xmotivo for motivo and nnf
// for numero, and asks for one more at the end, xmldestinatario.
const QString kCamposConsultaLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");
// Delimiters of a whole consult line: the batch consult's may end before
// the XML.
const int kDelimitadoresConsulta = delimitadoresDaConsulta(kCamposConsulta);
// Both counts must stay below the field strings: objects at namespace scope are initialised in the
// order they are defined, and a count placed above would read a string not yet constructed.
const int kDelimitadoresConsultaLote = delimitadoresDaConsulta(kCamposConsultaLote, true);

// The dates of the manager's answers ("dd/mm/yyyy hh:mm:ss") are read by
// the database; an empty one is NULL.
const char *const kDataManager = "to_timestamp(nullif(trim(cast(:%1 as text)), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)";

// Puts the parameter's name into the expression, so dataManager("data_autorizacao") reads the text
// bound to :data_autorizacao. The trim runs before the nullif, which makes a date of blanks NULL
// as well instead of a conversion error.
QString dataManager(const char *parametro)
{
    return QString::fromLatin1(kDataManager).arg(QLatin1String(parametro));
}

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    // The macro gives a static tr() in the TEnvioNFe context, which lets the free functions below
    // and the class's own methods find their texts under one name. Renaming the context would lose
    // the existing translations.
    Q_DECLARE_TR_FUNCTIONS(TEnvioNFe)
};

// The access key of a batch consult line: the text between its first two
// "|", whatever the console's delimiter.
const QString kSeparadorChave = QStringLiteral("|");

// Compares the name exactly, hyphen and letter case included: "FS-DA" is found, while "FSDA", the
// spelling palavraModoNFe returns, is not. exibirRetornoDocumento relies on this to tell a
// contingency P from a plain one.
bool emContingencia(const QString &modo)
{
    static const QStringList modos = {QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"),
                                      QStringLiteral("EPEC")};
    return modos.contains(modo);
}

} // namespace

// Chooses the cancellation's justification in three steps: the text given, if it is more than
// blanks; else the one stored in the invoice; else, when that is NULL, a fixed text. The text
// given is returned untrimmed, and a stored value that is not NULL is taken as it stands.
QString justificativaCancelamentoNota(const QString &informada, const QVariant &daNota)
{
    if (!informada.trimmed().isEmpty())
        return informada;
    return daNota.isNull() ? Textos::tr("Erro na Digitação da Nota Fiscal") : daNota.toString();
}

// Reads the status text by cutting it from left to right, so the order of the steps matters. For
// "AMBIENTE=X MODOATUAL=Y ..." the first cut leaves "X MODOATUAL=Y ...", from which ambiente takes
// X, and the second leaves "Y ..." for the mode and the two service parts.
TStatusServicoNFe lerStatusServicoNFe(const QString &retorno)
{
    using namespace TextoRetorno;
    // Line breaks become blanks first, so that the markers and values are looked for in a single
    // line.
    QString texto = QString(retorno).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    TStatusServicoNFe s;
    texto = aposMarcador(texto, QStringLiteral("AMBIENTE="));
    s.ambiente = semSeparadores(antesDoMarcador(texto, QStringLiteral("MODOATUAL")));
    // This cut drops the part ambiente was read from; ambiente has to be filled before it.
    texto = aposMarcador(texto, QStringLiteral("MODOATUAL="));
    s.modo = modoDoStatus(texto);
    s.scan = parteDoStatus(texto, QStringLiteral("SCAN="), QStringLiteral("NORMAL="), 4);
    s.sefaz = parteDoStatus(texto, QStringLiteral("NORMAL="), QString::fromUtf8("[Estatística]"), 4);
    return s;
}

// Gives the position of a mode by its word without hyphens, or -1 for a word not in the table.
// Several words share a position: "SVCAN" and "SVCRS" both give 2. "SVC-AN" itself gives -1 and
// has to go through palavraModoNFe first.
int posicaoModoNFe(const QString &modo)
{
    static const QHash<QString, int> posicoes = {{QStringLiteral("Normal"), 0}, {QStringLiteral("FSDA"), 1},
                                                 {QStringLiteral("FS"), 1},     {QStringLiteral("SVCAN"), 2},
                                                 {QStringLiteral("SVCRS"), 2},  {QStringLiteral("EPEC"), 3}};
    return posicoes.value(modo, -1);
}

// Turns three hyphenated mode names into the words posicaoModoNFe knows, so "SVC-RS" becomes
// "SVCRS" and then position 2. Other names come back unchanged: "EPEC" reaches position 3, while
// "DPEC" stays "DPEC" and has no position.
QString palavraModoNFe(const QString &nome)
{
    if (nome == QLatin1String("FS-DA"))
        return QStringLiteral("FSDA");
    if (nome == QLatin1String("SVC-AN"))
        return QStringLiteral("SVCAN");
    if (nome == QLatin1String("SVC-RS"))
        return QStringLiteral("SVCRS");
    return nome;
}

// Writes the SQL of the class's statements. The condition on the status read is appended after
// arg() has filled the placeholders, so its own text is not searched for them. A writer that gets
// this condition needs situacao_lida bound before it runs.
TEnvioNFe::TEnvioNFe(ManagerClient &manager, Log exibirLog, TGeradorNFeTX2 &gerador, TSituacaoNFe &situacao)
    : m_manager(manager), m_log(std::move(exibirLog)), m_gerador(gerador), m_situacao(situacao),
      m_rota(manager, TiposDocumento::NFe())
{
    // Every status writer changes the row only from the status its
    // operation read (a null status reads as D), so an invoice another user
    // moved meanwhile is left as that user left it.
    const QString lida = m_rota.condicaoLida();
    // Every writer of a status names the operation that leaves the invoice
    // in P, or clears it.
    const QString semOperacao = m_rota.semOperacao();
    // Asks through m_rota at each call and keeps nothing here; the function holds this object's
    // address, so it must not outlive it.
    numeracaoAutomatica = [this](const QString &tipo) { return m_rota.numeracaoDoManager(tipo); };
    m_formaEmissao.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_nfe_pkg_nota_fiscal.setarformaemissao(cast(:p_id_nota as numeric),"
        " cast(:p_forma_emissao as numeric), cast(:p_justificativa as text))"));
    m_regraTransportadora.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_nfe_pkg_nota_fiscal.validaregratransportadora(cast(:id_nota as numeric))"));
    // The case stamps the sending user only on the way from D. With situacao_lida = 'D'
    // usuario_transmissao becomes the session's user; with 'P', as in a resend or an answer still
    // in processing, the user who first sent the invoice is kept.
    m_processamento.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'P'%1, usuario_transmissao = case"
        " when cast(:situacao_lida as text) = 'D' then trim(upper(session_user)) else usuario_transmissao end"
        " where id_nota_fiscal = cast(:id_nota as bigint)").arg(semOperacao) + lida);
    // The form without a condition: it sets P whatever status the row has and stamps the session's
    // user each time.
    m_processamentoLivre.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'P'%1, usuario_transmissao = trim(upper(session_user))"
        " where id_nota_fiscal = cast(:id_nota as bigint)").arg(semOperacao));
    // Starts from A, fixed in the statement, and records the cancellation as the operation behind
    // this P, so that it can be told from the P of a send. The sending user is left alone.
    m_processamentoCancelamento.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'P'%1"
        " where id_nota_fiscal = cast(:id_nota as bigint) and situacao = 'A'")
                                           .arg(m_rota.comOperacao(EstadoDocumento::OperacaoCancelamento)));
    // The two values go in through one arg() call: %1 takes the date expression and %2 the
    // operation part, although %2 comes first in the text. Two chained calls would search the text
    // already inserted again.
    m_autorizada.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'A'%2,"
                                        " data_autorizacao = %1, numero_protocolo = cast(:numero_protocolo as text)"
                                        " where id_nota_fiscal = cast(:id_nota as bigint)")
                             .arg(dataManager("data_autorizacao"), semOperacao) + lida);
    m_xml.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set arquivo_nfe = cast(:xml as text)"
                                 " where id_nota_fiscal = cast(:id_nota as bigint)") + lida);
    // Same write as m_xml, but it changes nothing when the invoice already holds an XML; NULL and
    // the empty text both count as not holding one.
    m_xmlSeVazio.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set arquivo_nfe = cast(:xml as text)"
                                        " where id_nota_fiscal = cast(:id_nota as bigint)"
                                        " and coalesce(arquivo_nfe, '') = ''") + lida);
    // The denial is the package's: the row is held in the status read
    // first, in the same transaction.
    m_bloqueio.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = situacao%1"
                                      " where id_nota_fiscal = cast(:id_nota as bigint)").arg(semOperacao) + lida);
    m_denegada.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_nfe_pkg_nota_fiscal.denegar_nfe_facade(cast(:id_nota as numeric))"));
    // Over a cancellation written before too: the manager's data again.
    const QString cancelada = QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal"
                                             " set xml_cancelamento = cast(:xmlCancelamento as text),"
                                             " numero_protocolo_cancelamento = cast(:numero_protocolo as text),"
                                             " situacao = 'C'%2, data_cancelamento = %1"
                                             " where id_nota_fiscal = cast(:id_nota_fiscal as bigint)")
                                  .arg(dataManager("data_cancelamento"), semOperacao);
    // C is admitted beside the status read, so repeating a cancellation consult refreshes the XML,
    // protocol and date of an invoice already cancelled instead of being refused.
    m_cancelada.SQL.Add(cancelada + m_rota.condicaoLida({QStringLiteral("C")}));
    // The cancellation the manager accepted: whatever a concurrent local
    // write left, unless the invoice holds the cancellation already.
    m_canceladaAceita.SQL.Add(cancelada + m_rota.condicaoAceito(QStringLiteral("C")));
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'D'%1 where id_nota_fiscal = cast(:id_nota as bigint)")
                            .arg(semOperacao)
                        + lida);
    m_cancelarNota.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_pkg_kaldo.set_usuario(cast(session_user as text)),"
        " kaldo_nfe_pkg_nota_fiscal.cancelar_nfe(cast(:id_nota_fiscal as numeric), cast(:reimprime_nota as numeric),"
        " cast(:justificativa as text), %1, cast(:motivo_cancelamento as text), cast(:id_recepcao_fisica as text),"
        " cast(:sequencia_pedido_destino as text))")
                               .arg(dataManager("data_cancelamento")));
    m_justificativaNota.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select justificativa_cancelamento from kaldo_nfe.nota_fiscal"
        " where id_nota_fiscal = cast(:id_nota as bigint)"));
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

// Adds the prepares of the generator and of the status reader to those of this class's own
// statements. A new statement has to be listed here to be counted; the two replication switches
// are not part of the sum.
int TEnvioNFe::PrepareCount() const
{
    int total = m_gerador.PrepareCount() + m_situacao.PrepareCount();
    for (const TQuery *q : {&m_formaEmissao, &m_regraTransportadora, &m_processamento, &m_processamentoLivre,
                            &m_processamentoCancelamento, &m_autorizada, &m_xml,
                            &m_xmlSeVazio, &m_bloqueio, &m_denegada, &m_cancelada, &m_canceladaAceita, &m_digitacao,
                            &m_cancelarNota, &m_justificativaNota})
        total += q->PrepareCount();
    return total;
}

// Takes the next batch number, adds it to the header as "NumLote=" and returns it as well, because
// the same number is needed after the post to consult the batch. With 57 the header gets
// "NumLote=57".
qlonglong TEnvioNFe::gerarNumeroLoteNFe(QStringList &lote)
{
    const qlonglong numero = qlonglong(ProximoSequencial(QStringLiteral("kaldo_nfe.sq_numero_lote")));
    lote << QStringLiteral("NumLote=") + QString::number(numero);
    return numero;
}

// Runs the package's carrier rule for the error it may raise: the result of the select is not read
// here. The calls come after the invoice has been set to P.
void TEnvioNFe::validarRegraTransportadora(qlonglong idNota)
{
    m_regraTransportadora.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    ConsultasTX2::executarComLead(m_regraTransportadora, Textos::tr("Problemas na Validação\r"));
}

void TEnvioNFe::setarFormaEmissaoNFe(qlonglong idNota, int forma, const QString &justificativa)
{
    m_formaEmissao.ParamByName(QStringLiteral("p_id_nota")).SetAsLargeInt(idNota);
    m_formaEmissao.ParamByName(QStringLiteral("p_forma_emissao")).SetAsInteger(forma);
    m_formaEmissao.ParamByName(QStringLiteral("p_justificativa")).SetAsString(justificativa);
    ConsultasTX2::executarComLead(m_formaEmissao, QString());
}

// Puts the chosen emission form into the invoice, for the block built next, and into the row. A
// failure comes out as a plain Exception with the contingency text in front, which is why
// setarFormaEmissaoNFe adds no lead of its own.
void TEnvioNFe::aplicarFormaEmissaoNFe(TNFe &nfe)
{
    nfe.descricaoFormaEmissao = formaEmissao.descricao;
    try {
        setarFormaEmissaoNFe(nfe.id_nota, formaEmissao.codigo, formaEmissao.MotivoContingencia);
    } catch (const std::exception &e) {
        throw Exception(Textos::tr("Problemas ao setar a forma de Emissão para Contingência! ") + MessageOf(e));
    }
}

// Sets P without looking at the current status; an operation that must not step over another
// user's change uses the overload that takes situacaoLida.
void TEnvioNFe::setarSituacaoNFeProcessamento(qlonglong idNota)
{
    m_processamentoLivre.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    ConsultasTX2::executarComLead(m_processamentoLivre, Textos::tr("Problemas ao setar a NFe em processamento\r"));
}

// Sets P from the status the operation read. A send passes "D", which keeps two users from sending
// the same invoice, and a resend passes "P", which requires the invoice to be still in processing.
void TEnvioNFe::setarSituacaoNFeProcessamento(qlonglong idNota, const QString &situacaoLida)
{
    m_processamento.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_processamento.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    m_rota.executar(m_processamento, Textos::tr("Problemas ao setar a NFe em processamento\r"), idNota);
}

// No status is bound here: the statement itself demands A, so an invoice that has left A meanwhile
// is not put in processing for a cancellation.
void TEnvioNFe::setarSituacaoNFeProcessamentoCancelamento(qlonglong idNota)
{
    m_processamentoCancelamento.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    m_rota.executar(m_processamentoCancelamento, Textos::tr("Problemas ao setar a NFe em processamento\r"), idNota);
}

// Does nothing, and raises nothing, for an answer whose status is not A, so a caller cannot take a
// quiet return as proof that the invoice was authorised. The date goes in as the manager's text
// and is converted in the statement.
void TEnvioNFe::setarSituacaoNFeAutorizada(const TRetornoManager &r, const QString &situacaoLida)
{
    if (r.situacao != QLatin1String("A"))
        return;
    m_autorizada.ParamByName(QStringLiteral("data_autorizacao")).SetAsString(r.dataAutorizacao);
    m_autorizada.ParamByName(QStringLiteral("numero_protocolo")).SetAsString(r.protocolo);
    m_autorizada.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(qlonglong(r.id_documento));
    m_autorizada.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_autorizada, Textos::tr("Problemas ao setar a NFe para Autorizada\r"), qlonglong(r.id_documento));
}

void TEnvioNFe::gravarXMLNFe(const TRetornoManager &r, const QString &situacaoLida)
{
    // Two blanks mark an XML the manager did not give, a failed download
    // too; they never overwrite one stored before (an authorised invoice
    // back in processing after a refused cancellation keeps its XML).
    m_rota.gravarXML(r, [&] { return m_rota.baixarXML(r.chaveAcesso); }, QStringLiteral("  "), m_xml, m_xmlSeVazio,
                     QStringLiteral("id_nota"), situacaoLida, QString());
}

void TEnvioNFe::setarSituacaoNFeDigitacao(qlonglong idNota, const QString &situacaoLida)
{
    m_digitacao.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    m_digitacao.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_rota.executar(m_digitacao, QCoreApplication::translate("TF_eDoc", "Problemas ao setar a NFe em digitação\r"), idNota);
}

// Denies the invoice in two statements under one transaction. m_bloqueio writes situacao over
// itself: the value stays, but the row has to match the status read and remains locked until the
// commit, so no other session can move it before the package's denial runs. The commit comes last
// and makes both permanent together.
void TEnvioNFe::setarSituacaoNFeDenegada(qlonglong idNota, const QString &situacaoLida)
{
    m_bloqueio.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    m_bloqueio.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    m_denegada.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    const QString lead = Textos::tr("Problemas ao setar a situação da NFe para Denegada!\r");
    TTransaction transaction(m_denegada.Database());
    m_rota.executar(m_bloqueio, lead, idNota);
    ConsultasTX2::executarComLead(m_denegada, lead);
    transaction.Commit();
}

QString TEnvioNFe::buscarXMLCancelamentoNFe(const QString &chave)
{
    return m_rota.consultarXMLCancelamento(chave);
}

// Cancels the invoice through the package, with the options in cancelamento and the manager's date
// as text in quando. gravarCancelada calls it inside its own transaction, so nothing is committed
// here. An error leaves as an Exception carrying the translated message, whatever type it had.
void TEnvioNFe::executarCancelamentoNota(qlonglong idNota, const QString &quando)
{
    try {
        QString justificativa = cancelamento.justificativa;
        // The row is read just when no usable justification was given; with no row found, NULL is
        // passed on and the fixed text is used.
        if (justificativa.trimmed().isEmpty()) {
            m_justificativaNota.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
            m_justificativaNota.Open();
            justificativa = justificativaCancelamentoNota(
                justificativa, m_justificativaNota.IsEmpty()
                                   ? QVariant()
                                   : m_justificativaNota.FieldByName(QStringLiteral("justificativa_cancelamento")).Value());
            m_justificativaNota.Close();
        }
        // Optional ids travel as text, and a value below 1 means there is none: 0 is bound as NULL
        // and 15 as "15". Clear() also matters because the statement is reused and would otherwise
        // keep the id of the previous cancellation.
        const auto textoOuNulo = [&](const char *nome, int valor) {
            TParam &p = m_cancelarNota.ParamByName(QString::fromLatin1(nome));
            if (valor < 1)
                p.Clear();
            else
                p.SetAsString(QString::number(valor));
        };
        m_cancelarNota.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
        m_cancelarNota.ParamByName(QStringLiteral("reimprime_nota")).SetAsInteger(cancelamento.reimprime);
        m_cancelarNota.ParamByName(QStringLiteral("justificativa")).SetAsString(justificativa);
        m_cancelarNota.ParamByName(QStringLiteral("data_cancelamento")).SetAsString(quando);
        m_cancelarNota.ParamByName(QStringLiteral("motivo_cancelamento")).SetAsString(cancelamento.motivo);
        textoOuNulo("id_recepcao_fisica", cancelamento.recepcaoFisica);
        textoOuNulo("sequencia_pedido_destino", cancelamento.pedidoDestino);
        // Under a savepoint: the caller's transaction stays usable for the
        // translation of the package's message below.
        TSavepoint ponto(m_cancelarNota.Database());
        try {
            m_cancelarNota.ExecSQL();
        } catch (...) {
            ponto.RollbackTo();
            throw;
        }
        ponto.Release();
    } catch (const std::exception &e) {
        throw Exception(TraduzMensagem(MessageOf(e)));
    }
}

void TEnvioNFe::setarSituacaoNFeCancelada(qlonglong idNota, const QString &chave, const QString &protocolo,
                                          const QString &data, const QString &situacaoLida, const QString &numero)
{
    m_cancelada.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    // Another user moved it: the package's cancellation goes back too.
    gravarCancelada(m_cancelada, idNota, chave, protocolo, data, numero,
                    [&] { m_rota.exigirAlteracao(m_cancelada, idNota); });
}

// Used once the manager has accepted the cancellation, hence no situacaoLida: the fiscal fact
// stands whatever a local write did to the row. An invoice already holding C is judged by
// exigirAceito.
void TEnvioNFe::setarSituacaoNFeCancelamentoAceito(qlonglong idNota, const QString &chave, const QString &protocolo,
                                                   const QString &data, const QString &numero)
{
    gravarCancelada(m_canceladaAceita, idNota, chave, protocolo, data, numero,
                    [&] { m_rota.exigirAceito(m_canceladaAceita, idNota, QStringLiteral("C")); });
}

// Common body of both cancellation writers; atualiza is the update to run and exigir the check of
// its outcome. The package cancels first and the update then writes the manager's XML, protocol
// and date. An exception before Commit leaves the cancellation and the status uncommitted
// together.
void TEnvioNFe::gravarCancelada(TQuery &atualiza, qlonglong idNota, const QString &chave, const QString &protocolo,
                                const QString &data, const QString &numero, const std::function<void()> &exigir)
{
    // Fetched before this function opens its transaction, so the wait for the manager does not
    // hold the row's locks taken below.
    const QString xml = m_rota.consultarXMLCancelamento(chave, m_rota.registroConsulta(numero));
    // A cancellation first learnt from a consult is carried out in the suite
    // too (the package leaves an invoice it cancelled before alone), outside
    // the replication mode and committed with the status.
    TTransaction transaction(atualiza.Database());
    executarCancelamentoNota(idNota, data);
    // Just the status update runs in replication mode. The package's cancellation has to stay
    // above it, since its normal effects in the suite are wanted.
    ConsultasTX2::emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, [&] {
        atualiza.ParamByName(QStringLiteral("xmlCancelamento")).SetAsString(xml);
        atualiza.ParamByName(QStringLiteral("numero_protocolo")).SetAsString(protocolo);
        atualiza.ParamByName(QStringLiteral("data_cancelamento")).SetAsString(data);
        atualiza.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
        atualiza.ExecSQL();
    });
    // Checked after the replication mode is switched off and before the commit: too late to leave
    // the mode on, early enough to take everything back.
    exigir();
    transaction.Commit();
}

void TEnvioNFe::descartarNFe(const QString &chave)
{
    m_rota.descartar(chave);
}

TRetornoManager TEnvioNFe::consultarNFe(const QString &chave, qlonglong idNota, const QString &numero)
{
    return consultarNFe(chave, idNota, m_rota.registroConsulta(numero));
}

// Asks for the fields of kCamposConsulta and reads the answer with the manager's current
// delimiter. The id travels as a double, which holds whole numbers exactly up to 9007199254740992.
TRetornoManager TEnvioNFe::consultarNFe(const QString &chave, qlonglong idNota, const TRotaDocumento::Registro &registrar)
{
    const QString resposta = m_rota.consultarChave(kCamposConsulta, chave, registrar);
    return lerRetornoConsulta(resposta, double(idNota), m_manager.delimitador(), TAbaEdoc::NFe, descricaoSituacao);
}

// Hands m_rota a consult function only when consultar is true; with false, as for the lines of a
// batch, it gets none and the status has to come from retorno. The function refers to this call's
// arguments and is good just while the call lasts.
TRetornoManager TEnvioNFe::obterRetornoManager(qlonglong idNota, const QString &chave, const QString &modo, bool consultar,
                                               const QString &retorno, const QString &numero)
{
    return m_rota.obterRetorno(
        idNota, consultar ? std::function<TRetornoManager()>([&] { return consultarNFe(chave, idNota, numero); }) : nullptr,
        retorno, TAbaEdoc::NFe, descricaoSituacao, modo);
}

// Carries out the answer in the database according to its status; one other than A, G, C, P or D
// changes nothing. reenvioPermitido says whether an EPEC answer may lead to a new send.
void TEnvioNFe::aplicarRetornoNFe(const TRetornoManager &r, bool reenvioPermitido, const QString &situacaoLida)
{
    const qlonglong id = qlonglong(r.id_documento);
    const QString &s = r.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(r, situacaoLida);
        // The row is already A at this point, so situacaoLida, the status before the
        // authorisation, is not passed on as the condition for storing the XML.
        gravarXMLNFe(r);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id, situacaoLida);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(id, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, situacaoLida,
                                  r.numero_documento);
    } else if (s == QLatin1String("P")) {
        // Conditioned on P and not on situacaoLida: the invoice must still be in processing, and
        // its sending user is kept.
        setarSituacaoNFeProcessamento(id, QStringLiteral("P"));
        validarRegraTransportadora(id);
        // The flag stops the recursion. A batch send comes with true, discards the EPEC document
        // and calls reenviarNFe; that one processes its answer with false, so a second EPEC answer
        // is applied without another send.
        if (r.EPEC && reenvioPermitido) {
            descartarNFe(r.chaveAcesso);
            // The result is not used here: the resend applies and logs its own answer, and the
            // caller then logs the first one.
            reenviarNFe(QString::number(id), r.chaveAcesso);
        }
    } else if (s == QLatin1String("D")) {
        // Typing first: an invoice another user settled meanwhile is
        // neither discarded nor changed; a failed discard leaves it in P.
        m_rota.numaTransacao([&] {
            setarSituacaoNFeDigitacao(id);
            descartarNFe(r.chaveAcesso);
        });
        // Runs after the transaction, so a discard that raises also leaves the emission form as it
        // was.
        setarFormaEmissaoNFe(id, 1, formaEmissao.MotivoContingencia);
    }
}

// Logs the answer in a colour and length chosen by status. The first test must precede the second,
// as both look at P: a P under "EPEC" is a success with the short text, a P under "Normal" a
// failure with the code. A and C are successes, D and G failures, and the rest is shown as a step
// with its code.
void TEnvioNFe::exibirRetornoDocumento(const TRetornoManager &r, const QString &tipo)
{
    const QString &s = r.situacao;
    const QString inicio = tipo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ");
    const QString curta = inicio + r.descricaoRetorno;
    const QString longa = inicio + Textos::tr("Código ") + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if ((s == QLatin1String("P") && emContingencia(r.descricaoFormaEmissao)) || s == QLatin1String("C"))
        m_log(curta, CoresLog::Sucesso);
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        m_log(longa, CoresLog::Falha);
    else if (s != QLatin1String("A"))
        m_log(longa, CoresLog::Passo);
    else
        m_log(curta, CoresLog::Sucesso);
}

// Posts the text, checks the answer for an exception, then consults the batch and treats its lines
// one at a time. It returns the last answer read, or an empty one when no line was handled. On an
// error the invoices left without an answer are logged before the exception goes on, so the user
// sees which ones stay open.
TRetornoManager TEnvioNFe::postarEConsultarLote(const QString &texto, qlonglong numeroLote, TLoteDocumentos &lote,
                                                bool reenvioPermitido)
{
    try {
        const QString resposta = m_rota.postar(QStringLiteral("envia"), {{QStringLiteral("arquivo"), texto}}, true,
                                               m_rota.registroDoLote(QStringLiteral("Retorno"), lote));
        m_manager.validaException(resposta);
        m_log(Textos::tr("Processando retorno..."), CoresLog::Passo);
        const QString consulta =
            m_rota.consultarLote(kCamposConsultaLote, numeroLote, m_rota.registroDoLote(QStringLiteral("Consulta"), lote));
        TRetornoManager ultimo;
        lote.lerConsulta(consulta, kSeparadorChave, m_manager.delimitador(), kDelimitadoresConsultaLote, m_rota.tipo(),
                         m_log, [&](const TLoteDocumentos::Documento &d, const QString &linha) {
                             try {
                                 // ultimo is set before the answer is applied, so it is returned
                                 // even when the write is then refused.
                                 ultimo = obterRetornoManager(d.id, d.chave, formaEmissao.descricao, false, linha);
                                 aplicarRetornoNFe(ultimo, reenvioPermitido);
                                 exibirRetornoDocumento(ultimo, QStringLiteral("NFe"));
                             } catch (const EDocumentoAlterado &e) {
                                 // A change made by another user concerns this one invoice;
                                 // logging it here lets the remaining lines be read. Other errors
                                 // leave the callback.
                                 m_log(e.Message(), CoresLog::Falha);
                             }
                         });
        return ultimo;
    } catch (...) {
        lote.semResposta(m_log, [this](const QString &n) { return m_rota.textoSemResposta(n); });
        throw;
    }
}

// Sends the selected invoices as one batch and returns the last answer. It returns an empty result
// when the selection is refused or no invoice got into the batch. An error while a block is built
// ends the whole send before the post, and this method does not take the invoices already in P
// back to D.
TRetornoManager TEnvioNFe::enviarLoteNFe(TDataSet &selecao)
{
    try {
        // The invoices carry their own number here, so the send is refused while the manager
        // reports "1", its own automatic numbering, for NFE.
        if (numeracaoAutomatica && numeracaoAutomatica(QStringLiteral("NFE")) == QLatin1String("1"))
            throw Exception(Textos::tr("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
                               "automática ativa no ManagerEdoc."));
        if (selecaoPodeSerEnviada && !selecaoPodeSerEnviada(selecao))
            return {};

        m_log(Textos::tr("Montando lote de envio NFe..."), CoresLog::Passo);
        QStringList cabecalho;
        const qlonglong numeroLote = gerarNumeroLoteNFe(cabecalho);
        TTX2Lote batch(cabecalho);
        // The answer lines find their invoice by the key its block was built with.
        TLoteDocumentos lote;
        TNFe nfe;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            nfe.id_nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
            // The same object serves all the rows; without clearing, the block and key of the
            // previous invoice would be carried into this one.
            nfe.NFe.Clear();
            nfe.chave_acesso.clear();
            const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
            // P first, and only from D: an invoice another user sent since
            // the selection was checked is neither rebuilt nor sent again.
            try {
                setarSituacaoNFeProcessamento(nfe.id_nota, QStringLiteral("D"));
            } catch (const EDocumentoAlterado &e) {
                m_log(e.Message(), CoresLog::Falha);
                continue;
            }
            if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1)
                aplicarFormaEmissaoNFe(nfe);
            validarRegraTransportadora(nfe.id_nota);
            if (atualizarNumeracaoNFe)
                atualizarNumeracaoNFe(selecao);
            m_gerador.gerarNFe(nfe, parametrosTX2);
            batch.AddBlock(nfe.NFe);
            // A key already in the batch is registered empty the second time, so the answer line
            // for it finds the first invoice and not two. The key exists only after gerarNFe,
            // which is why the invoice is added here.
            lote.adicionar(nfe.id_nota, selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(),
                           lote.porChave(nfe.chave_acesso) ? QString() : nfe.chave_acesso);
            m_log(Textos::tr("NFe ") + numero + Textos::tr(" adicionado ao lote."), CoresLog::Passo);
        }
        // Reached with nothing to send when the selection was empty or its invoices had all left
        // D; the batch number taken above then goes unused.
        if (lote.vazio())
            return {};

        m_log(Textos::tr("Enviando Lote...aguardando retorno da SEFAZ"), CoresLog::Passo);
        return postarEConsultarLote(batch.Text(), numeroLote, lote, true);
    } catch (const EAbort &) {
        // EAbort keeps its type, so callers can still treat it as a silent stop; as a plain
        // Exception it would be reported as an error.
        throw;
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

// Sends one invoice again as a batch of its own with a new batch number. The invoice must still be
// in P, and the answer is processed with no further resend allowed.
TRetornoManager TEnvioNFe::reenviarNFe(const QString &idNota, const QString &chave)
{
    try {
        m_log(Textos::tr("Envio NFe..."), CoresLog::Passo);
        QStringList cabecalho;
        const qlonglong numeroLote = gerarNumeroLoteNFe(cabecalho);
        TTX2Lote batch(cabecalho);
        TNFe nfe;
        nfe.id_nota = idNota.toLongLong();
        setarSituacaoNFeProcessamento(nfe.id_nota, QStringLiteral("P"));
        m_gerador.gerarNFe(nfe, parametrosTX2);
        batch.AddBlock(nfe.NFe);
        batch.AddLine(QStringLiteral("ignorarmodo=true"));
        TLoteDocumentos lote;
        lote.adicionar(nfe.id_nota, m_rota.numeroDocumento(nfe.id_nota), chave);
        m_log(Textos::tr("Enviando NFe...aguardando retorno da SEFAZ"), CoresLog::Passo);
        return postarEConsultarLote(batch.Text(), numeroLote, lote, false);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

// Fills in the steps that m_rota.resolver drives. The functions refer to this method's locals and
// arguments, and numero refers into documento, so they must not be kept beyond the call.
TRetornoManager TEnvioNFe::resolverNFe(qlonglong idNota, const QString &chave)
{
    const TDocumentoLido documento = m_rota.lerDocumento(idNota);
    const QString &numero = documento.numero;
    TResolucao passos;
    passos.consultar = [&] { return consultarNFe(chave, idNota, numero); };
    passos.delimitadores = kDelimitadoresConsulta;
    passos.pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"),
                        QStringLiteral("RECEBIDA")};
    // Returns a refused invoice to D in one of two ways. When the manager does not know it or the
    // certificate has expired, just the status changes; otherwise the status and the discard go
    // together and the emission form returns to 1.
    passos.recusado = [&](const QString &texto) {
        // Typing first, and only from processing; then, unless the manager
        // does not know the invoice or its certificate expired, the discard
        // and the Normal mode.
        if (texto.contains(m_rota.tipo().handleNaoEncontrado) || UpperAscii(texto).contains(QLatin1String("CERTIFICADO VENCIDO"))) {
            setarSituacaoNFeDigitacao(idNota);
            return;
        }
        m_rota.numaTransacao([&] {
            setarSituacaoNFeDigitacao(idNota);
            descartarNFe(chave);
        });
        setarFormaEmissaoNFe(idNota, 1, formaEmissao.MotivoContingencia);
    };
    // Reads the answer again with a consult at hand and no mode given, unlike the batch, which
    // passes the chosen form's name.
    passos.reler = [&](const QString &resposta) {
        return obterRetornoManager(idNota, chave, QString(), true, resposta, numero);
    };
    // estadoLido is the status the resolve worked from, and it becomes the writers' condition. A
    // resend is allowed, so an EPEC invoice still in processing can be discarded and sent once
    // more from here.
    passos.aplicar = [&](const TRetornoManager &r, const QString &estadoLido) {
        aplicarRetornoNFe(r, true, estadoLido);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
    };
    return m_rota.resolver(passos, idNota, chave, documento, m_log);
}
