/*
 * Sends JSON messages to a configured web API and records the outcome in the integration log. The
 * constructor opens a separate database connection with the host connection's parameters.
 * RequestJson looks up the API's address and credentials, sends the request, checks the reply and
 * hands the result to GravarLogIntegracao, which ties it to a registered resource. HTTP refusals
 * come back as an error reply, while network failures and unusable replies are logged and raised.
 * The remaining methods are mostly thin passages to shared integration routines.
 */
#include "integrations/core/Webhooks.API.Conn.h"

#include "framework/core/U_RotinasBD.h"
#include "integrations/core/ConexaoPropria.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/LogIntegracao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SenhaRole.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QLoggingCategory>

// The category starts at info level, so the HTTP trace, written as debug output, appears only when
// debug is switched on for it.
Q_LOGGING_CATEGORY(lcWebhookHttp, "kaldo.integracao.webhook", QtInfoMsg)

namespace {

const QString kFormatoInvalido = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Brovalin ERP! Campos esperados: status e message, por favor verifique!");

QString tr(const char *texto)
{
    return QCoreApplication::translate("TConexao", texto);
}

// The reply with an HTTP error status: answered, not raised.
struct ErroProtocolo
{
    int status;
    QString corpo;
};

// The codes are case-sensitive: "I", "U" and "D" are known, and anything else gives an empty
// method, which RequestJson answers with an error reply.
QByteArray metodoHttp(const QString &operacao)
{
    if (operacao == QLatin1String("I"))
        return "POST";
    if (operacao == QLatin1String("U"))
        return "PUT";
    if (operacao == QLatin1String("D"))
        return "DELETE";
    return {};
}

// The reply's "message" as text; the whole reply when it has none.
QString mensagemDaResposta(const TJson &resposta, const QString &texto)
{
    const auto it = resposta.find("message");
    if (it == resposta.end())
        return texto;
    // A message that is not a string is shown as its JSON text, so the number 5 becomes "5".
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

} // namespace

TConexao::TConexao() : Conexao(AliasConexaoPropria(QStringLiteral("Webhooks.API.Conn")))
{
    idHTTP.trace = [](const QString &linha) { qCDebug(lcWebhookHttp).noquote() << linha; };
    // Must be assigned before DataModuleCreate, which opens the connection; otherwise the role
    // would not be enabled on that first connect.
    Conexao.AfterConnect = &TConexao::ConexaoAfterConnect;
    DataModuleCreate();
}

TConexao::~TConexao()
{
    Conexao.Close();
}

void TConexao::DataModuleCreate()
{
    // The parameters are copied before Open so that the new connection starts with the host's
    // settings. The default company is carried over by a call of its own.
    const TDatabase &host = TDatabase::Resolve(AliasConexaoHost());
    CopiaParametrosConexao(host, Conexao);
    Conexao.SetParamValue(QStringLiteral("DEFAULT COMPANY"), host.ParamValue(QStringLiteral("DEFAULT COMPANY")));
    Conexao.Open();
}

void TConexao::ConexaoAfterConnect(TDatabase &Sender)
{
    HabilitaRoleBanco(Sender);
}

bool TConexao::RecursoHabilitado(const QString &ANomeApi, const QString &ANomeRecurso)
{
    return RecursoIntegracaoConfigurado(ANomeApi, ANomeRecurso);
}

QString TConexao::RetornaNomeServico(const QString &ANomeApi, const QString &ANomeRecurso)
{
    // Goes from resource name to stored_procedure; GravarLogIntegracao uses the same lookup in the
    // opposite direction. An unknown resource name comes back unchanged.
    return campoDoRecurso(QStringLiteral("stored_procedure"), QStringLiteral("nome_recurso"), ANomeApi, ANomeRecurso);
}

// One column of the first resource whose `colunaChave` equals `valor` (any
// case), of an API whose name contains `nomeApi` and has an address; the
// value itself when there is none. Both columns are this unit's constants.
QString TConexao::campoDoRecurso(const QString &coluna, const QString &colunaChave, const QString &nomeApi,
                                 const QString &valor)
{
    TQuery q(AliasConexaoHost());
    // Column names cannot be bound as parameters, so they are spliced into the text, while the
    // values are bound. An empty API name restricts nothing, because strpos finds empty text at
    // position 1, which is above zero.
    q.SQL.SetText(QStringLiteral(
        "select ir.%1\n"
        "  from kaldo_mat.integracao_api ia, kaldo_mat.integracao_recurso ir\n"
        " where upper(ir.%2) = upper(:valor)\n"
        "   and ir.id_integracao_api = ia.id_integracao_api\n"
        "   and strpos(upper(ia.nome), upper(coalesce(:nome_api, ''))) > 0\n"
        "   and coalesce(trim(ia.url), '') <> ''\n"
        " order by ir.id_integracao_recurso").arg(coluna, colunaChave));
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.ParamByName(QStringLiteral("nome_api")).SetAsString(nomeApi);
    q.Open();
    // The ordering makes the resource with the lowest id win when several match.
    return q.IsEmpty() ? valor : q.Fields(0).AsString();
}

QString TConexao::RetornaOperacao(const QString &AOperacao)
{
    return OperacaoJson(AOperacao);
}

TJson TConexao::RetornaHeadJson(const QString &ADocumento, const QString &AOperacao, const QString &Aid_integracao)
{
    return CabecalhoJson(ADocumento, AOperacao, Aid_integracao);
}

QString TConexao::RetornaErroJson(const QString &AMensagem)
{
    // The leading colons select the global function; without them the method would call itself
    // without end.
    return ::RetornaErroJson(AMensagem);
}

double TConexao::GerarSequencial(const QString &ANome)
{
    return ProximoSequencial(ANome);
}

// Matches the whole API name in any case, unlike campoDoRecurso, which accepts part of a name.
// With duplicates the lowest id is taken. The query drops one trailing slash from the address,
// since RequestJson puts its own slash before the service: "host/api/" becomes "host/api".
TConexao::DadosApi TConexao::TDadosAPI(const QString &nomeApi)
{
    TQuery q(Conexao.DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "select id_integracao_api, nome,\n"
        "       case when right(url, 1) = '/' then substr(url, 1, length(url) - 1) else url end url,\n"
        "       trim(usuario) usuario, trim(senha) senha\n"
        "  from kaldo_mat.integracao_api\n"
        " where upper(nome) = upper(:nome_api)\n"
        " order by id_integracao_api"));
    q.ParamByName(QStringLiteral("nome_api")).SetAsString(nomeApi);
    q.Open();
    DadosApi api;
    if (q.IsEmpty())
        return api;
    api.encontrada = true;
    // A row whose address does not count as informed is still marked as found, but its url stays
    // empty, and RequestJson tests for that.
    if (UrlIntegracaoInformada(q.FieldByName(QStringLiteral("url")).Value()))
        api.url = q.FieldByName(QStringLiteral("url")).AsString();
    api.usuario = q.FieldByName(QStringLiteral("usuario")).AsString();
    api.senha = q.FieldByName(QStringLiteral("senha")).AsString();
    return api;
}

QString TConexao::RequestJson(const QString &ANomeApi, const QString &AOperacao, const QString &AServico,
                              const QString &Aid_integracao, const TJson &AJson, int &AStatusCode,
                              const QString &AMetodoLog, const QString &AJsonRetorno)
{
    // Serialized ahead of the try block so that both the normal path and the handlers can log
    // exactly what was to be sent.
    const QString envio = JsonSerializado(AJson);
    // The record of a call the caller did not name: the message's
    // document and id.
    TAssuntoServico daChamada = assunto;
    // Works on a copy, so the subject held in the member is not changed by this call. A message
    // with documento "NF" and id_integracao 15 gives "o documento NF 15"; without an id the
    // trailing space is trimmed.
    if (daChamada.registro.isEmpty() && AJson.is_object() && AJson.contains("documento")) {
        const auto texto = [&](const char *nome) {
            const auto it = AJson.find(nome);
            if (it == AJson.end())
                return QString();
            return it->is_string() ? JsonQString(it->get<std::string>()) : JsonQString(it->dump());
        };
        daChamada.registro = tr("o documento %1 %2").arg(texto("documento"), texto("id_integracao")).trimmed();
    }
    // These three live outside the try block because the handler at the end reads them: the reply
    // text, whether that text is to be logged as received, and the kind of network failure.
    QString resposta;
    bool respostaMantida = false;
    HttpErrorKind tipoFalha = HttpErrorKind::None;
    try {
        const DadosApi api = TDadosAPI(ANomeApi);
        // This return and the one for an unknown operation happen before anything is sent: they
        // write no log row and leave AStatusCode as the caller passed it.
        if (api.url.isEmpty())
            return RetornaErroJson(QStringLiteral("URL API não informado."));
        const QByteArray metodo = metodoHttp(AOperacao);
        if (metodo.isEmpty())
            return RetornaErroJson(QStringLiteral("Operação \"%1\" não suportada pelo WebHooks.").arg(AOperacao));

        HttpRequest requisicao;
        requisicao.method = metodo;
        requisicao.url = QUrl(api.url + QLatin1Char('/') + AServico);
        requisicao.body = envio.toUtf8();
        requisicao.setHeader("Content-Type", "application/json");
        requisicao.setHeader("Content-Encoding", "UTF-8");
        requisicao.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        requisicao.setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
        // One of the two being filled is enough to send the credentials.
        if (!api.usuario.isEmpty() || !api.senha.isEmpty())
            requisicao.setBasicAuth(api.usuario, api.senha);
        const HttpResponse http = idHTTP.send(requisicao);
        if (!http.error.isEmpty()) {
            // Kept before raising, because the handler derives the status code from it: 10061 for
            // a refused connection, 404 otherwise.
            tipoFalha = http.errorKind;
            // The technical error goes to the diagnostic output with the request's secrets masked;
            // the raised text is the worded sentence instead.
            qCWarning(lcWebhookHttp).noquote() << MaskSecrets(http.error, requisicao.secrets);
            throw Exception(FraseServico(TextoFalhaServico(FalhaResposta(http, TFormatoResposta::Json), daChamada)));
        }
        // Set before the range test so that the caller also sees the status of a refused request.
        AStatusCode = http.status;
        // Anything outside 200 to 299, redirects included, counts as a refusal. The object thrown
        // is caught by its own handler below and never leaves this method.
        if (http.status < 200 || http.status > 299)
            throw ErroProtocolo{http.status, http.text()};

        resposta = http.text();
        const TFalhaServico comoLida = FalhaTexto(resposta, TFormatoResposta::Json);
        if (comoLida != TFalhaServico::Nenhuma) {
            // From here the handler logs the body as it was received rather than an error reply
            // built from the message.
            respostaMantida = true;
            throw Exception(FraseServico(TextoFalhaServico(comoLida, daChamada)));
        }
        // Replies that use the Portuguese key are accepted by renaming it; the renamed text is
        // what gets checked, logged and returned. The check is a plain, case-sensitive text
        // search, so it proves only that both words occur somewhere, not that they are top-level
        // keys.
        resposta.replace(QStringLiteral("\"mensagem\""), QStringLiteral("\"message\""));
        if (!resposta.contains(QLatin1String("status")) || !resposta.contains(QLatin1String("message"))) {
            respostaMantida = true;
            throw Exception(kFormatoInvalido);
        }
        GravarLogIntegracao(ANomeApi, AServico, QString(), QString(), resposta, envio, Aid_integracao, AStatusCode,
                            AMetodoLog);
        // Callers passing anything but "N" get the reply text without its status value being
        // judged here.
        if (AJsonRetorno != QLatin1String("N"))
            return resposta;
        // Parsing is told not to throw, so malformed JSON yields a value that is not an object and
        // is refused by the next test.
        const TJson lida = TJson::parse(resposta.toStdString(), nullptr, false);
        if (!lida.is_object())
            throw Exception(kFormatoInvalido);
        const auto status = lida.find("status");
        // Reached when the word status occurs only deeper in the reply, for example inside a
        // nested object; the whole text is then returned.
        if (status == lida.end())
            return resposta;
        // Only the exact string "OK" passes. A status of "ok" or the number 200 raises with the
        // reply's message.
        if (!(status->is_string() && status->get<std::string>() == "OK"))
            throw Exception(mensagemDaResposta(lida, resposta));
        return QStringLiteral("OK");
    } catch (const ErroProtocolo &erro) {
        // A refusal is returned to the caller as text, not raised, after being logged with the
        // real HTTP status.
        QString resultado;
        // The bytes of a refusal without readable words are the log's.
        QString retornoLog;
        if (erro.status == 403 && erro.corpo.trimmed().isEmpty()) {
            resultado = RetornaErroJson(QStringLiteral("403 : Permissão negada"));
        } else if (!TextoLegivel(erro.corpo)) {
            resultado = RetornaErroJson(
                FraseServico(TextoFalhaServico(TFalhaServico::ErroHttp, daChamada, erro.status)));
            retornoLog = erro.corpo;
        } else if (erro.corpo.toUpper().contains(QLatin1String("ERRO"))) {
            // A body containing "erro" in any case, which includes the English "Error", is passed
            // on as it stands; other readable text is wrapped as an error reply.
            resultado = erro.corpo;
        } else {
            resultado = RetornaErroJson(erro.corpo);
        }
        // The log normally stores the same text the caller gets; for an unreadable body it keeps
        // the original beside the worded message.
        GravarLogIntegracao(ANomeApi, AServico, resultado, QString(), retornoLog.isEmpty() ? resultado : retornoLog,
                            envio, Aid_integracao, erro.status, AMetodoLog);
        return resultado;
    } catch (const EAbort &) {
        // Handlers are tried in order, so this one has to precede the general one. An abort passes
        // through with no log row and no new message.
        throw;
    } catch (const std::exception &e) {
        const QString mensagem = MensagemFalha(e);
        const QString resultado = respostaMantida ? resposta : RetornaErroJson(mensagem);
        // The refused connection is told by the network error kind, not by the text.
        AStatusCode = tipoFalha == HttpErrorKind::Refused ? 10061 : 404;
        // The message is passed separately only when the received body is logged. Otherwise the
        // error reply already carries it, and the log's message falls back to that reply.
        GravarLogIntegracao(ANomeApi, AServico, respostaMantida ? mensagem : QString(), QString(), resultado, envio,
                            Aid_integracao, AStatusCode, AMetodoLog);
        // Raised from inside a handler, so the handlers beside it do not catch it again and the
        // failure is logged once here.
        throw Exception(mensagem);
    }
}

// Writes one log row for a call, or nothing when the service belongs to no registered resource.
void TConexao::GravarLogIntegracao(const QString &ANomeApi, const QString &AServico, const QString &AMensagemErro,
                                   const QString &APrefixo, const QString &AJsonRetorno, const QString &AJsonEnvio,
                                   const QString &AChave, int AStatusCode, const QString &AMetodo)
{
    TLinhaLogIntegracao linha;
    linha.identificador = IdentificadorLogIntegracao(APrefixo, RotuloOperacao(AMetodo));
    // The situation follows from the status code, including the 10061 or 404 that RequestJson
    // assigns when a call fails without a usable answer.
    linha.situacao = SituacaoIntegracao(AStatusCode, TEscritorLogIntegracao::Registro);
    linha.mensagemRetorno = AMensagemErro.isEmpty() ? AJsonRetorno : AMensagemErro;
    // Passwords in the sent JSON are masked before the text reaches the table.
    linha.jsonEnvio = MascaraSenhaEnvio(AJsonEnvio);
    linha.jsonRetorno = AJsonRetorno;
    linha.chave = AChave;

    // Translates the service path back to its resource name. If no resource has exactly this path,
    // the path itself is returned and the query below then needs a resource of that name.
    const QString nomeRecurso =
        campoDoRecurso(QStringLiteral("nome_recurso"), QStringLiteral("stored_procedure"), ANomeApi, AServico);
    TQuery recurso(Conexao.DatabaseName());
    recurso.SQL.SetText(QStringLiteral(
        "select * from kaldo_mat.integracao_recurso\n"
        " where upper(nome_recurso) = upper(:nome_recurso)\n"
        "   and strpos(upper(stored_procedure), upper(:caminho)) > 0\n"
        " order by id_integracao_recurso\n"
        " limit 1"));
    recurso.ParamByName(QStringLiteral("nome_recurso")).SetAsString(nomeRecurso);
    recurso.ParamByName(QStringLiteral("caminho")).SetAsString(AServico);
    recurso.Open();
    // Leaves before a sequence number is drawn, so a call without a resource uses none up.
    if (recurso.IsEmpty())
        return;
    linha.idIntegracaoRecurso = recurso.FieldByName(QStringLiteral("id_integracao_recurso")).AsFloat();
    recurso.Close();

    linha.idIntegracaoLog = GerarSequencial(QStringLiteral("kaldo_mat.sq_integracao_log"));
    // One timestamp serves both the log row and the resource's stamp, so the two agree.
    linha.timestampLog = CarimboIntegracao();
    // Runs before the insert, so the new row is not yet in the table while pending ones are
    // resolved. The row is inserted whatever the result, but the resource is stamped with the time
    // and last message only when the result is zero.
    const int superados = ResolvePendentesLogIntegracao(Conexao, linha);
    InsereLogIntegracao(Conexao, linha);
    if (superados == 0)
        CarimbaRecursoIntegracao(Conexao, linha.idIntegracaoRecurso, linha.timestampLog, linha.situacao.ultimaMensagem);
}
