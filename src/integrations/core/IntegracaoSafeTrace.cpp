/*
 * Sends the traceability XML of a load list's orders to the web service and records how it went.
 * For each qualifying order the document is generated when needed, stored, and then read back
 * through a second database connection for sending, so storing has to be committed before the
 * send. A reply containing "FALHA" counts as a failure like any exception: the load is set to "P",
 * a notice is queued for the configured recipient and the error is raised again. Callers reach
 * this through a replaceable service, whose fallback only raises.
 */
#include "integrations/core/IntegracaoSafeTrace.h"

#include "framework/core/U_RotinasBD.h"
#include "host/core/U_Datamodule_Library.h"
#include "integrations/core/BibliotecaSafeTrace.h"
#include "integrations/core/ConexaoPropria.h"
#include "integrations/core/DadosSafeTrace.h"
#include "integrations/core/WSIntegracaoSafeTrace.h"
#include "platform/core/CodePage.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

using namespace WSIntegracaoSafeTrace;

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TIntegracaoSafeTrace)
};

// Stands in while no service is installed, so that a call ends in a clear message instead of a
// null pointer.
class SemServicoSafeTrace final : public ServicoSafeTrace
{
public:
    void IntegrarSafeTrace(QString &, int, double, double) override
    {
        throw Exception(QCoreApplication::translate("ServicoSafeTrace",
                                                    "Serviço de integração Safe Trace não instalado neste módulo."));
    }
};

// Returns a reference to the pointer so that Install can assign through it. Being a local static,
// it exists from the first use, even when a service is installed during static initialisation
// elsewhere.
ServicoSafeTrace *&instalado()
{
    static ServicoSafeTrace *s = nullptr;
    return s;
}

// The second connection's name, as the sender's session is known.
const QString kConexaoSafeTrace = QStringLiteral("SafeTrace");

// The order's stored document, when its customer belongs to a CNPJ group
// that takes part: the orders that qualify for the document are the ones
// sent (a branch's order is sent as its head office's is).
QString sqlXmlGravado()
{
    // CondicaoGrupoCnpjAtivo begins with " and" and refers to the customer as c, so it has to
    // follow the where clause, and the alias c must keep its name. The order by can only come
    // after it.
    return QStringLiteral(
               "/*PRG# 6175*/ select p.sequencial_pedido, sp.xml_remessa"
               " from kaldo_ven.pedido p"
               " join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente"
               " join kaldo_ven.safetrace_pedido sp on sp.sequencial_pedido = p.sequencial_pedido"
               " where p.sequencial_romaneio = :sequencial_romaneio and p.sequencial_pedido = :sequencial_pedido"
               " and sp.xml_remessa is not null")
           + DadosSafeTrace::CondicaoGrupoCnpjAtivo() + QStringLiteral(" order by sp.id_safetrace_pedido");
}

// Both users of sqlXmlGravado bind here, so the parameter names need to match that statement in
// one place only.
void bindPedido(TQuery &q, double SequencialRomaneio, double SequencialPedido)
{
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(SequencialPedido);
}

// Updates the row the statement names, else inserts it.
void gravaDocumento(TQuery &atualiza, TQuery &insere, const QString &chave, const QVariant &valorChave,
                    const QString &xml)
{
    atualiza.ParamByName(chave).SetValue(valorChave);
    atualiza.ParamByName(QStringLiteral("xml_remessa")).SetAsString(xml);
    atualiza.ExecSQL();
    // The update is tried first and its row count decides. PostgreSQL counts a matched row even
    // when the new text equals the old one, so storing the same document again does not lead to an
    // insert. The key is a QVariant because the load number arrives as a double and the order
    // number as text.
    if (atualiza.RowsAffected() > 0)
        return;
    insere.ParamByName(chave).SetValue(valorChave);
    insere.ParamByName(QStringLiteral("xml_remessa")).SetAsString(xml);
    insere.ExecSQL();
}

// The stored document as lines joined with CR LF, each line ended by one.
QString documentoEnvio(const QString &xml)
{
    TStrings linhas;
    linhas.SetText(xml);
    QString documento;
    for (const QString &linha : linhas.Lines())
        documento += linha + QStringLiteral("\r\n");
    return documento;
}

} // namespace

// The installed service is looked up on each call, so a later Install takes effect at once.
ServicoSafeTrace &ServicoSafeTrace::Instance()
{
    static SemServicoSafeTrace padrao;
    return instalado() ? *instalado() : padrao;
}

// Returns the previous service so that the caller can put it back; null brings back the fallback.
// Only the pointer is kept and nothing is deleted here, so the service must outlive its
// installation.
ServicoSafeTrace *ServicoSafeTrace::Install(ServicoSafeTrace *servico)
{
    ServicoSafeTrace *anterior = instalado();
    instalado() = servico;
    return anterior;
}

// Raises when no service has been installed.
void IntegrarSafeTrace(QString &XML, int Operacao, double CodigoEmpresa, double SequencialRomaneio)
{
    ServicoSafeTrace::Instance().IntegrarSafeTrace(XML, Operacao, CodigoEmpresa, SequencialRomaneio);
}

TParametrosSafeTrace TIntegracaoSafeTrace::LeParametros(double CodigoEmpresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6175*/ select integra_safe_trace, url_safe_trace, usuario_safe_trace, senha_safe_trace,"
        " destinatario_safe_trace, id_auto_texto_safe_trace, host_safe_trace"
        " from kaldo_ven.parametros where codigo_empresa = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa);
    q.Open();
    TParametrosSafeTrace p;
    // A company without a row in parametros gets the structure's defaults, and no error is raised
    // here.
    if (q.IsEmpty())
        return p;
    p.integraSafeTrace = q.FieldByName(QStringLiteral("integra_safe_trace")).AsInteger();
    p.url = q.FieldByName(QStringLiteral("url_safe_trace")).AsString();
    p.usuario = q.FieldByName(QStringLiteral("usuario_safe_trace")).AsString();
    p.senha = q.FieldByName(QStringLiteral("senha_safe_trace")).AsString();
    p.destinatario = q.FieldByName(QStringLiteral("destinatario_safe_trace")).AsString();
    p.idAutoTexto = q.FieldByName(QStringLiteral("id_auto_texto_safe_trace")).AsFloat();
    p.host = q.FieldByName(QStringLiteral("host_safe_trace")).AsString();
    return p;
}

// Runs the same statement as EnviaXMLSafeTrace, so a document counts as stored exactly when the
// send's conditions would select it, including the customer's group still taking part.
bool TIntegracaoSafeTrace::possuiXmlGravado(double SequencialRomaneio, qlonglong SequencialPedido)
{
    TQuery q;
    q.SQL.SetText(sqlXmlGravado());
    bindPedido(q, SequencialRomaneio, double(SequencialPedido));
    q.Open();
    return !q.IsEmpty();
}

void TIntegracaoSafeTrace::IntegrarSafeTrace(QString &XML, int Operacao, double CodigoEmpresa,
                                             double SequencialRomaneio)
{
    const TParametrosSafeTrace p = LeParametros(CodigoEmpresa);
    // A company that does not export returns quietly, before the remaining settings are checked.
    // The checks below run before the try block, so a missing setting raises its own message
    // without changing the load's situation or queueing a notice.
    if (p.integraSafeTrace != 1)
        return;
    if (p.url.trimmed().isEmpty())
        throw Exception(Textos::tr("URL do webservice não está parametrizado!"));
    if (p.usuario.trimmed().isEmpty())
        throw Exception(Textos::tr("O Usuário do webservice não está parametrizado!"));
    if (p.senha.trimmed().isEmpty())
        throw Exception(Textos::tr("A Senha do webservice não está parametrizado!"));
    if (p.destinatario.trimmed().isEmpty())
        throw Exception(
            Textos::tr("O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"));
    const QString usuario = p.usuario.trimmed();
    const QString senha = p.senha.trimmed();
    // With Operacao 0 a generated document is not written to the tables; any other value stores
    // it.
    const bool gravar = Operacao != 0;

    // Declared outside the try block because the notice in the handler quotes it. It is still
    // empty when the failure came before any reply.
    QString ultimaResposta;
    try {
        for (const qlonglong pedido : DadosSafeTrace::PedidosQualificados(SequencialRomaneio)) {
            // The caller's XML works as a switch: while it holds text and the order has a stored
            // document, that document is sent again without being regenerated. The first order
            // lacking one clears the text, and from then on each remaining order is generated
            // anew.
            if (!possuiXmlGravado(SequencialRomaneio, pedido))
                XML.clear();
            std::unique_ptr<romaneio> objeto;
            if (XML.isEmpty())
                objeto = DadosSafeTrace::GerarDadosRomaneio(double(pedido), SequencialRomaneio);
            // objeto is null when the stored document is being reused, and then there is nothing
            // to write.
            if (gravar && objeto)
                GravarXMLSafeTrace(*objeto, SequencialRomaneio);
            const QString resposta = EnviaXMLSafeTrace(p.url, usuario, senha, SequencialRomaneio, double(pedido));
            ultimaResposta = resposta;
            // The service reports a refusal inside its reply, so the text is searched whatever its
            // case. A reply "Falha no login" for order 42 is raised as "Falha no login Pedido: 42"
            // and handled below like any other failure, which also stops the remaining orders.
            if (resposta.toUpper().contains(QLatin1String("FALHA")))
                throw Exception(resposta + QStringLiteral(" Pedido: ") + QString::number(pedido));
            MarcarEnvioSafeTrace(QStringLiteral("E"), SequencialRomaneio);
        }
    } catch (const EAbort &) {
        // An EAbort passes through unchanged, with no "P", no notice and no added prefix, so this
        // handler must stay before the general one.
        throw;
    } catch (const std::exception &falha) {
        const QString mensagem = MessageOf(falha);
        // The situation belongs to the whole load, so "P" replaces an "E" that an earlier order of
        // the same run may have set. It is written before the notice, so it does not depend on the
        // notice succeeding.
        AtualizarSituacaoSafeTrace(QStringLiteral("P"), SequencialRomaneio);
        NotificaFalhaSafeTrace(p.destinatario, ultimaResposta, SequencialRomaneio, p.idAutoTexto, CodigoEmpresa);
        throw Exception(Textos::tr("Falha no envio do XML. Erro: ") + mensagem);
    }
}

void TIntegracaoSafeTrace::GravarXMLSafeTrace(const romaneio &Romaneio, double SequencialRomaneio)
{
    QString xmlRomaneio;
    QList<QPair<QString, QString>> xmlPedidos;
    try {
        // All documents are serialised before the transaction opens. A failure here therefore
        // leaves both tables untouched and gets its own message, telling a problem in the data
        // from one in the database.
        xmlRomaneio = GerarXML(Romaneio);
        for (const auto &p : Romaneio.pedidos.Itens())
            xmlPedidos.append({p->numeroPedido, GerarXML(*p)});
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &falha) {
        throw Exception(Textos::tr("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ")
                        + MessageOf(falha));
    }

    try {
        TDatabase &banco = TDatabase::Resolve(AliasConexaoHost());
        // One transaction covers the load's row and the rows of its orders, so either all the
        // documents are replaced or none.
        TTransaction transacao(banco);
        TQuery atualiza, insere, atualizaPedido, inserePedido;
        atualiza.SQL.SetText(QStringLiteral(
            "/*PRG# 6175*/ update kaldo_ven.safetrace set xml_remessa = :xml_remessa, data_geracao = kaldo.sysdate(),"
            " usuario_geracao = upper(session_user) where sequencial_romaneio = :sequencial_romaneio"));
        insere.SQL.SetText(QStringLiteral(
            "/*PRG# 6175*/ insert into kaldo_ven.safetrace (id_safetrace, sequencial_romaneio, xml_remessa,"
            " data_geracao, usuario_geracao, situacao, enviado_manual)"
            " values (nextval('kaldo_ven.sq_safetrace'), :sequencial_romaneio, :xml_remessa, kaldo.sysdate(),"
            " upper(session_user), 'E', 0)"));
        // The order number is bound as text, since numeroPedido is the key, and the cast turns it
        // into a number for the comparison. A text that is no whole number makes the statement
        // fail.
        atualizaPedido.SQL.SetText(QStringLiteral(
            "/*PRG# 6175*/ update kaldo_ven.safetrace_pedido set xml_remessa = :xml_remessa,"
            " data_geracao = kaldo.sysdate(), usuario_geracao = upper(session_user)"
            " where sequencial_pedido = cast(:sequencial_pedido as bigint)"));
        inserePedido.SQL.SetText(QStringLiteral(
            "/*PRG# 6175*/ insert into kaldo_ven.safetrace_pedido (id_safetrace_pedido, sequencial_pedido,"
            " xml_remessa, data_geracao, usuario_geracao, situacao, enviado_manual)"
            " values (nextval('kaldo_ven.sq_safetrace_pedido'), cast(:sequencial_pedido as bigint), :xml_remessa,"
            " kaldo.sysdate(), upper(session_user), 'E', 0)"));
        gravaDocumento(atualiza, insere, QStringLiteral("sequencial_romaneio"), SequencialRomaneio, xmlRomaneio);
        for (const auto &[pedido, xml] : xmlPedidos)
            gravaDocumento(atualizaPedido, inserePedido, QStringLiteral("sequencial_pedido"), pedido, xml);
        // The commit must come before EnviaXMLSafeTrace runs: its separate session cannot see
        // uncommitted rows.
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &falha) {
        throw Exception(Textos::tr("Erro na gravação do XML de Integração Safe Trace ") + MessageOf(falha));
    }
}

QString TIntegracaoSafeTrace::EnviaXMLSafeTrace(const QString &URL, const QString &Usuario, const QString &Senha,
                                                double SequencialRomaneio, double SequencialPedido)
{
    const TDatabase &host = TDatabase::Resolve(AliasConexaoHost());
    // Closed and released when the call ends, whatever happens.
    TDatabase conexao(kConexaoSafeTrace);
    // The second connection starts from the host's settings. The two overrides have to follow this
    // copy, which would otherwise replace them, and AfterConnect must be set before Open for the
    // hook to run on this connection.
    conexao.Params = host.Params;
    conexao.SetParamValue(QStringLiteral("BLOB SIZE"), QStringLiteral("32768"));
    conexao.SetParamValue(QStringLiteral("BLOBS TO CACHE"), QStringLiteral("32768"));
    conexao.AfterConnect = &TDataModule_Library::Database1AfterConnect;
    conexao.Open();

    QStringList respostas;
    TQuery q(kConexaoSafeTrace);
    q.SQL.SetText(sqlXmlGravado());
    bindPedido(q, SequencialRomaneio, SequencialPedido);
    q.Open();
    // Each stored row of the order is sent by its own call, in the order of id_safetrace_pedido,
    // and the replies are joined: two replies "A" and "B" return as "A, B". A "FALHA" in one of
    // them thus makes the caller treat the whole order as failed. With no row the result is empty.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString documento = documentoEnvio(q.FieldByName(QStringLiteral("xml_remessa")).AsString());
        respostas << ChamarEnvioXML(ToWindows1252(URL), ToWindows1252(documento), ToWindows1252(Usuario),
                                    ToWindows1252(Senha));
    }
    q.Close();
    return respostas.join(QStringLiteral(", "));
}

// Stamps the time and user of the send whatever Situacao is, unlike AtualizarSituacaoSafeTrace.
// IntegrarSafeTrace calls it after each accepted order, so the stamps show the latest one.
void TIntegracaoSafeTrace::MarcarEnvioSafeTrace(const QString &Situacao, double SequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6175*/ update kaldo_ven.safetrace set data_envio = kaldo.sysdate(), usuario_envio = upper(session_user),"
        " situacao = :situacao where sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(Situacao);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

void TIntegracaoSafeTrace::AtualizarSituacaoSafeTrace(const QString &Situacao, double SequencialRomaneio)
{
    TQuery q;
    // Only "E" renews the send's time and user; with "P" the earlier stamps stay, so a failure
    // does not look like a new send. The casts give the parameter a definite type at each place it
    // is used.
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6175*/ update kaldo_ven.safetrace set situacao = cast(:situacao as text),"
        " data_envio = case when cast(:situacao as text) = 'E' then kaldo.sysdate() else data_envio end,"
        " usuario_envio = case when cast(:situacao as text) = 'E' then upper(session_user) else usuario_envio end"
        " where sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(Situacao);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

void TIntegracaoSafeTrace::NotificaFalhaSafeTrace(const QString &Destinatario, const QString &Retorno,
                                                  double SequencialRomaneio, double IdAutoTexto,
                                                  double CodigoEmpresa) const
{
    TQuery modelo;
    modelo.SQL.SetText(QStringLiteral(
        "/*PRG# 6175*/ select pn.remetente_default, pn.id_processo_notificacao, a.assunto, a.mensagem"
        " from kaldo.processo_notificacao pn"
        " join kaldo.auto_texto a on a.id_processo_notificacao = pn.id_processo_notificacao"
        " where a.id_auto_texto = :id_auto_texto"));
    modelo.ParamByName(QStringLiteral("id_auto_texto")).SetAsFloat(IdAutoTexto);
    modelo.Open();
    const QString remetente = modelo.FieldByName(QStringLiteral("remetente_default")).AsString();
    const double idProcesso = modelo.FieldByName(QStringLiteral("id_processo_notificacao")).AsFloat();
    QString assunto = modelo.FieldByName(QStringLiteral("assunto")).AsString();
    QString mensagem = modelo.FieldByName(QStringLiteral("mensagem")).AsString();
    modelo.Close();

    TQuery chave;
    chave.SQL.SetText(QStringLiteral(
        "/*PRG# 6175*/ select id_safetrace from kaldo_ven.safetrace where sequencial_romaneio = :sequencial_romaneio"));
    chave.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    chave.Open();
    // Becomes the notice's chave, which together with the tabela value 'KALDO_VEN.SAFETRACE' ties
    // the notice to the load's row.
    const double idSafeTrace = chave.FieldByName(QStringLiteral("id_safetrace")).AsFloat();
    chave.Close();

    // The notice's defaults are the mail's text, not the user's: never translated.
    if (mensagem.isEmpty())
        mensagem = QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
    mensagem += Retorno;
    // The replacement runs after the default text and the reply are in place, so it covers both
    // the template and the default. Converting to qlonglong keeps the digits whole: as a double,
    // 1234567 would be written "1.23457e+06".
    mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(qlonglong(SequencialRomaneio)),
                     Qt::CaseInsensitive);
    const double idNotificacao = ProximoSequencial(QStringLiteral("KALDO.SQ_NOTIFICACAO"));
    if (assunto.isEmpty())
        assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");

    TDatabase &banco = TDatabase::Resolve(AliasConexaoHost());
    try {
        TTransaction transacao(banco);
        // After a failed statement PostgreSQL refuses any other in the same transaction until a
        // rollback. Going back to the savepoint lifts that state before the exception leaves the
        // inner block.
        TSavepoint savepoint(banco);
        try {
            TQuery insere;
            insere.SQL.SetText(QStringLiteral(
                "/*PRG# 6175*/ insert into kaldo.notificacao (id_notificacao, id_processo_notificacao, data_criacao,"
                " usuario_criacao, tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave,"
                " codigo_empresa)"
                " values (:id_notificacao, :id_processo_notificacao, date_trunc('day', kaldo.sysdate()),"
                " upper(trim(session_user)), 'E', :remetente, :destinatario, :assunto, :mensagem, 0,"
                " 'KALDO_VEN.SAFETRACE', :chave, :codigo_empresa)"));
            insere.ParamByName(QStringLiteral("id_notificacao")).SetAsFloat(idNotificacao);
            insere.ParamByName(QStringLiteral("id_processo_notificacao")).SetAsFloat(idProcesso);
            insere.ParamByName(QStringLiteral("remetente")).SetAsString(remetente);
            insere.ParamByName(QStringLiteral("destinatario")).SetAsString(Destinatario);
            insere.ParamByName(QStringLiteral("assunto")).SetAsString(assunto);
            insere.ParamByName(QStringLiteral("mensagem")).SetAsString(mensagem);
            insere.ParamByName(QStringLiteral("chave")).SetAsFloat(idSafeTrace);
            insere.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa);
            insere.ExecSQL();
            savepoint.Release();
            transacao.Commit();
        } catch (...) {
            savepoint.RollbackTo();
            throw;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &falha) {
        // A failed insert is reported through ErroNotificacao, when one is set, and not raised.
        // IntegrarSafeTrace can then still raise the send's own error, which a second exception
        // here would hide.
        if (ErroNotificacao)
            ErroNotificacao(Textos::tr("Erro ao gerar Notificação. Erro: ") + MessageOf(falha));
    }
}
