/*
 * Binds one REST client and one lazily opened database connection to the integration registry.
 * RequestJson reads the API row through DadosAPI, builds the address, sends through enviar and
 * hands the settled outcome to GravarLogIntegracao, which finds the resource and writes the log.
 * Registry look-ups end in lerRegistro. Once GuardarRegistroDaOperacao has run, they share two
 * caches, so it has to be called before the first look-up to save reads, and GravarToken keeps the
 * cached token in step. Failures of a call come back as error text in the result, while EAbort is
 * passed on.
 */
#include "integrations/core/BrovalinCheckout.API.Conn.h"

#include "framework/core/U_Global_Library.h"
#include "framework/core/U_RotinasBDConexao.h"
#include "integrations/core/ConexaoPropria.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/LogIntegracao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SenhaRole.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QUrlQuery>

// With QtInfoMsg as the threshold, the debug trace of RESTClient is silent by default while the
// warning RequestJson writes for a lost connection is shown. A Qt logging rule for this category
// can switch the trace on.
Q_LOGGING_CATEGORY(lcCheckoutHttp, "kaldo.integracao.checkout", QtInfoMsg)

double IdApiCheckout(const QString &AIdAPI)
{
    // Both caches are keyed by this number and not by the text, so two spellings of an id that
    // convert to the same value share one entry.
    return StrToFloat(AIdAPI);
}

TBrovalinCheckoutConn::TBrovalinCheckoutConn() : FDConnection(AliasConexaoPropria(QStringLiteral("BrovalinCheckout.API.Conn")))
{
    RESTClient.trace = [](const QString &linha) { qCDebug(lcCheckoutHttp).noquote() << linha; };
    // The hook is set before anything can open the connection, so the first Open made by Conexao()
    // already runs the session set-up.
    FDConnection.AfterConnect = &TBrovalinCheckoutConn::FDConnectionAfterConnect;
}

TBrovalinCheckoutConn::~TBrovalinCheckoutConn()
{
    Fechar();
}

// The parameters are copied at each opening and not at construction, so a connection reopened
// after Fechar() takes what the host holds at that moment. Code here should reach the database
// through this method unless an earlier step has surely opened it.
TDatabase &TBrovalinCheckoutConn::Conexao()
{
    if (!FDConnection.Connected()) {
        FDConnectionBeforeConnect();
        FDConnection.Open();
    }
    return FDConnection;
}

void TBrovalinCheckoutConn::Fechar()
{
    FDConnection.Close();
}

void TBrovalinCheckoutConn::FDConnectionBeforeConnect()
{
    // Inside this module's process there is no application-server session.
    if (const TDatabase *host = TDatabase::FindDatabase(AliasConexaoHost())) {
        // The host's component wins. Returning here keeps the values of Global_Library from
        // overwriting the ones just copied.
        CopiaParametrosConexao(*host, FDConnection);
        return;
    }
    // Global_Library may be null, which leads to the exception below. Just these three parameters
    // are set, so other settings of FDConnection stay as they were.
    if (Global_Library) {
        FDConnection.SetParamValue(QStringLiteral("SERVER NAME"), Global_Library->DBXConnection.Database);
        FDConnection.SetParamValue(QStringLiteral("USER NAME"), Global_Library->DBXConnection.UserName);
        FDConnection.SetParamValue(QStringLiteral("PASSWORD"), Global_Library->DBXConnection.Password);
        return;
    }
    throw Exception(
        QCoreApplication::translate("BrovalinCheckoutConn", "Não foi possível conectar ao banco de dados."));
}

void TBrovalinCheckoutConn::FDConnectionAfterConnect(TDatabase &Sender)
{
    // The connection is already open here, so the work is done on Sender. The handler is static
    // and has no module to call Conexao() on.
    HabilitaRoleBanco(Sender);
    TQuery nls(Sender.DatabaseName());
    nls.SQL.Add(QStringLiteral("select kaldo.set_nls_parameters() from dual"));
    // The function is run by a select, hence Open() and not ExecSQL(). Its result is not read.
    nls.Open();
}

namespace {

// The API row and, by name, its first resource (none when the name is
// empty or the API has no such resource); com_url is the rule for making
// a call.
const QString kRegistroDaApi = QStringLiteral(
    "select ia.id_integracao_api, ia.nome,\n"
    "       case when right(ia.url, 1) = '/' then substr(ia.url, 1, length(ia.url) - 1) else ia.url end url,\n"
    "       trim(ia.usuario) usuario, trim(ia.senha) senha, trim(ia.token) token, ia.validade_token,\n"
    "       case when coalesce(trim(ia.url), '') <> '' then 1 else 0 end com_url,\n"
    "       ir.id_integracao_recurso, ir.stored_procedure\n"
    "  from kaldo_mat.integracao_api ia\n"
    "  left join lateral (select r.id_integracao_recurso, r.stored_procedure\n"
    "                       from kaldo_mat.integracao_recurso r\n"
    "                      where r.id_integracao_api = ia.id_integracao_api\n"
    "                        and upper(r.nome_recurso) = upper(:nome_recurso)\n"
    "                      order by r.id_integracao_recurso\n"
    "                      limit 1) ir on true\n"
    " where ia.id_integracao_api = :id_integracao_api");

} // namespace

// The lateral join adds the resource to the API row without removing that row when no resource
// matches. A found API with an unknown resource therefore gives a filled result and an empty
// ARecurso. The statement takes one "/" off the end of the url, so a path "/api/" is read as
// "/api" and "/api//" as "/api/".
TBrovalinCheckoutConn::TDadosAPI TBrovalinCheckoutConn::lerRegistro(double AIdAPI, const QString &ANomeRecurso,
                                                                     std::optional<TRecursoAPI> *ARecurso)
{
    TQuery q(Conexao().DatabaseName());
    q.SQL.SetText(kRegistroDaApi);
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(AIdAPI);
    q.ParamByName(QStringLiteral("nome_recurso")).SetAsString(ANomeRecurso);
    q.Open();
    TDadosAPI api;
    std::optional<TRecursoAPI> recurso;
    if (!q.IsEmpty()) {
        api.encontrada = true;
        api.idIntegracaoApi = q.FieldByName(QStringLiteral("id_integracao_api")).AsFloat();
        api.nome = q.FieldByName(QStringLiteral("nome")).AsString();
        // A url refused by UrlIntegracaoInformada leaves api.url empty, which is the state
        // RequestJson tests before it sends anything.
        if (UrlIntegracaoInformada(q.FieldByName(QStringLiteral("url")).Value()))
            api.url = q.FieldByName(QStringLiteral("url")).AsString();
        api.usuario = q.FieldByName(QStringLiteral("usuario")).AsString();
        api.senha = q.FieldByName(QStringLiteral("senha")).AsString();
        api.token = q.FieldByName(QStringLiteral("token")).AsString();
        // A null validity stays without value, and AtualizarToken takes that as a token to be
        // renewed.
        if (!q.FieldByName(QStringLiteral("validade_token")).IsNull())
            api.validadeToken = q.FieldByName(QStringLiteral("validade_token")).AsDateTime();
        // A null id is the sign that the lateral join found no resource. The optional then stays
        // empty, even though the API itself was found.
        if (!q.FieldByName(QStringLiteral("id_integracao_recurso")).IsNull()) {
            recurso = TRecursoAPI{q.FieldByName(QStringLiteral("id_integracao_recurso")).AsFloat(),
                                  q.FieldByName(QStringLiteral("stored_procedure")).AsString(),
                                  q.FieldByName(QStringLiteral("com_url")).AsInteger() == 1};
        }
    }
    // Misses are kept too: an unknown API as a row with encontrada false, an unknown resource as
    // an empty optional. Asking again in the same operation then costs no statement.
    if (guardaRegistro) {
        // Looking up a further resource reads the API row again and replaces the kept one. No new
        // token is lost by that, since GravarToken writes the registry before it touches the
        // cache.
        apisGuardadas.insert(AIdAPI, api);
        if (ARecurso)
            recursosGuardados.insert({AIdAPI, ANomeRecurso.toUpper()}, recurso);
    }
    // ARecurso is null when DadosAPI asks for the row alone. Nothing is then cached about
    // resources, because none was asked for.
    if (ARecurso)
        *ARecurso = recurso;
    return api;
}

// The row is returned by value, so a copy taken before GravarToken still holds the old token.
// RequestJson calls this anew for each request and so picks up a token renewed just before.
TBrovalinCheckoutConn::TDadosAPI TBrovalinCheckoutConn::DadosAPI(const QString &AIdAPI)
{
    const double id = IdApiCheckout(AIdAPI);
    if (guardaRegistro) {
        if (const auto guardada = apisGuardadas.constFind(id); guardada != apisGuardadas.cend())
            return *guardada;
    }
    return lerRegistro(id, QString(), nullptr);
}

void TBrovalinCheckoutConn::GuardarRegistroDaOperacao()
{
    // Nothing here turns the flag off again, and changes made to the registry by others are not
    // noticed for rows already kept. Look-ups made before this call were not kept.
    guardaRegistro = true;
}

void TBrovalinCheckoutConn::GravarToken(const QString &AIdAPI, const QString &AToken, const QDateTime &AValidade)
{
    const double id = IdApiCheckout(AIdAPI);
    // The registry comes first: if this raises, the kept row still shows the old token and
    // validity.
    GravarTokenIntegracao(Conexao(), id, AToken, AValidade);
    // With no kept row there is nothing to update, as the next DadosAPI reads the registry.
    if (const auto guardada = apisGuardadas.find(id); guardada != apisGuardadas.end()) {
        guardada->token = AToken.trimmed();
        // The token is trimmed as the registry's select does, and the validity is cut to whole
        // seconds: 10:00:00.750 is kept as 10:00:00.000.
        guardada->validadeToken = AValidade.addMSecs(-AValidade.time().msec());
    }
}

std::optional<TBrovalinCheckoutConn::TRecursoAPI> TBrovalinCheckoutConn::recurso(const QString &AIdAPI,
                                                                                const QString &ANomeRecurso)
{
    const double id = IdApiCheckout(AIdAPI);
    if (guardaRegistro) {
        // The name is upper-cased as in the statement's comparison, so "Token" and "TOKEN" share
        // one entry. An entry holding an empty optional is a known miss, unlike no entry at all,
        // which leads to a read.
        const auto guardado = recursosGuardados.constFind({id, ANomeRecurso.toUpper()});
        if (guardado != recursosGuardados.cend())
            return *guardado;
    }
    std::optional<TRecursoAPI> lido;
    lerRegistro(id, ANomeRecurso, &lido);
    return lido;
}

std::optional<QString> TBrovalinCheckoutConn::caminhoRecurso(const QString &AIdAPI, const QString &ANomeRecurso)
{
    const std::optional<TRecursoAPI> r = recurso(AIdAPI, ANomeRecurso);
    // Both conditions count: a registered resource of an API without url yields nothing.
    // RecursoHabilitado is then false and RetornaNomeServico falls back to the name it was given.
    if (!r || !r->apiComUrl)
        return std::nullopt;
    return r->caminho;
}

bool TBrovalinCheckoutConn::RecursoHabilitado(const QString &AIdAPI, const QString &ANomeRecurso)
{
    return caminhoRecurso(AIdAPI, ANomeRecurso).has_value();
}

QString TBrovalinCheckoutConn::RetornaNomeServico(const QString &AIdAPI, const QString &ANomeRecurso)
{
    return caminhoRecurso(AIdAPI, ANomeRecurso).value_or(ANomeRecurso);
}

QString TBrovalinCheckoutConn::RetornaOperacao(const QString &AOperacao)
{
    return OperacaoJson(AOperacao);
}

TJson TBrovalinCheckoutConn::RetornaHeadJson(const QString &ADocumento, const QString &AOperacao,
                                              const QString &Aid_integracao)
{
    return CabecalhoJson(ADocumento, AOperacao, Aid_integracao);
}

QString TBrovalinCheckoutConn::RetornaErroJson(const QString &AMensagem)
{
    // The leading :: selects the free function. Without it the method would call itself without
    // end.
    return ::RetornaErroJson(AMensagem);
}

double TBrovalinCheckoutConn::GerarSequencial(const QString &ANome)
{
    return ProximoSequencial(ANome, Conexao().DatabaseName());
}

void TBrovalinCheckoutConn::GravarLogIntegracao(const QString &AIdAPI, const QString &ARecurso, const QString &APrefixo,
                                                const QString &AJsonRetorno, const QString &AJsonEnvio,
                                                const QString &AChave, int AStatusCode, const QString &AMetodo)
{
    try {
        TLinhaLogIntegracao linha;
        linha.identificador = IdentificadorLogIntegracao(APrefixo, RotuloOperacao(AMetodo));
        linha.situacao = SituacaoIntegracao(AStatusCode, TEscritorLogIntegracao::Registro);
        linha.mensagemRetorno = AJsonRetorno;
        linha.jsonRetorno = AJsonRetorno;
        linha.jsonEnvio = MascaraSenhaEnvio(AJsonEnvio);
        linha.chave = AChave;

        // The resource is looked up before a sequence number is drawn, so an unregistered name
        // uses up no number and writes nothing. In an operation that keeps its registry this is
        // normally answered from the cache.
        const std::optional<TRecursoAPI> registrado = recurso(AIdAPI, ARecurso);
        if (!registrado)
            return;
        linha.idIntegracaoRecurso = registrado->idIntegracaoRecurso;

        // GerarSequencial goes through Conexao(), so the connection is open by now and the steps
        // below can use FDConnection directly.
        linha.idIntegracaoLog = GerarSequencial(QStringLiteral("kaldo_mat.sq_integracao_log"));
        // One stamp serves both the log row and the resource, so the two carry the same moment.
        linha.timestampLog = CarimboIntegracao();
        InsereLogIntegracaoSemTextos(FDConnection, linha);
        GravaTextosLogIntegracao(FDConnection, linha);
        CarimbaRecursoIntegracao(FDConnection, linha.idIntegracaoRecurso, linha.timestampLog,
                                 linha.situacao.ultimaMensagem);
    } catch (const EAbort &) {
        // EAbort is let through. This handler stands first so that the general one below cannot
        // swallow it.
        throw;
    } catch (const std::exception &) {
        // Logging never changes the outcome of the call.
    }
}

namespace {

QByteArray metodoCheckout(const QString &letra)
{
    // The comparison is case-sensitive: "I" gives POST, while "i" falls through to PATCH.
    if (letra == QLatin1String("I"))
        return "POST";
    if (letra == QLatin1String("U"))
        return "PUT";
    if (letra == QLatin1String("G"))
        return "GET";
    if (letra == QLatin1String("D"))
        return "DELETE";
    return "PATCH";
}

// Base address, "/" and the resource; the parameter after one more "/",
// its "?..." part (the amount of a capture) as the query, never encoded
// into the path.
QUrl enderecoCheckout(const QString &base, const QString &servico, const QString &parametro)
{
    QString caminho = servico;
    QString consulta;
    if (!parametro.isEmpty()) {
        // Example: service "orders" and parameter "77/capture?amount=1050" give the path part
        // "orders/77/capture" and the query "amount=1050". Without a "?" the index is -1, and
        // left(-1) returns the whole text.
        const qsizetype interrogacao = parametro.indexOf(QLatin1Char('?'));
        caminho += QLatin1Char('/') + parametro.left(interrogacao);
        if (interrogacao >= 0)
            consulta = parametro.mid(interrogacao + 1);
    }
    QUrl url(base);
    // The path is read decoded and written back in decoded mode, so a "%" in it is encoded as a
    // plain character and not taken for an existing escape.
    url.setPath(url.path(QUrl::FullyDecoded) + QLatin1Char('/') + caminho, QUrl::DecodedMode);
    if (!consulta.isEmpty())
        url.setQuery(consulta);
    return url;
}

// The failure of a call that had a reply, or none: the message is
// "Erro ao executar " + the reply as the clerk may read it.
struct FalhaChamada
{
    // Carries the text from the send step to the inner handler of RequestJson, which turns it into
    // an Exception. It is no std::exception, so throwing it outside that inner try would slip past
    // the outer handlers.
    QString resposta;
};

// Counts the hops after the first request, so at most 11 requests go out. If the last reply is
// still a redirection it is handed back, and RequestJson treats its 3xx status as a failure.
const int kMaximoRedirecionamentos = 10;

QString agoraIso(const QDateTime &agora)
{
    return agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

} // namespace

// Has the members ProcessarRetornoPagamentoLink reads: the first of "orders" and its "payment".
// The status "EXPIRED" becomes code 4 in StatusTransacao, and the price "0" passes the number
// check there.
TJson TBrovalinCheckoutConn::RetornoLinkExpirado(const QDateTime &agora)
{
    const std::string data = JsonTexto(agoraIso(agora));
    TJson pagamento = TJson::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = data;
    pagamento["status"] = "EXPIRED";
    TJson pedido = TJson::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = data;
    pedido["payment"] = pagamento;
    TJson retorno = TJson::object();
    retorno["$id"] = "1";
    retorno["productId"] = "";
    retorno["createdDate"] = data;
    retorno["orders"] = TJson::array({pedido});
    return retorno;
}

HttpResponse TBrovalinCheckoutConn::enviar(HttpRequest requisicao)
{
    HttpResponse resposta = RESTClient.send(requisicao);
    for (int i = 0; i < kMaximoRedirecionamentos; ++i) {
        std::optional<HttpRequest> seguinte = HttpClient::Redirect(requisicao, resposta);
        if (!seguinte)
            break;
        // The next hop is worked out from the request just answered, so the request has to move on
        // together with the reply.
        requisicao = *seguinte;
        resposta = RESTClient.send(requisicao);
    }
    return resposta;
}

// Works in three steps: serialise the body, make the call, write the log. The outcome starts as
// "OK" and changes only in the last handler, so whatever is raised on the way, EAbort apart, ends
// as an error object in the result.
QString TBrovalinCheckoutConn::RequestJson(const QString &AIdAPI, const QString &AOperacao, const QString &AServico,
                                           const QString &ARecurso, const QString &Aid_integracao, const TJson &AJson,
                                           const QString &AParametro, int &AStatusCode, QString &AJsonRetorno,
                                           const QString &AMetodoLog, TAutenticacao AAutenticacao,
                                           bool AVerificaVigencia, bool ADataVigente)
{
    AJsonRetorno.clear();
    QString envio;
    try {
        envio = JsonSerializado(AJson);
    } catch (const std::exception &e) {
        // A body that cannot be serialised ends the call here, before anything is sent or logged.
        return RetornaErroJson(MensagemFalha(e));
    }

    QString resultado = QStringLiteral("OK");
    QString respostaLog;
    try {
        const TDadosAPI api = DadosAPI(AIdAPI);
        if (api.url.isEmpty()) {
            // No reply will set a status in this case, so it is set by hand for the log and the
            // caller. The exception then takes the common way out and produces the result text.
            AStatusCode = 500;
            AJsonRetorno = RetornaErroJson(QStringLiteral("URL API não informado."));
            throw Exception(QCoreApplication::translate("BrovalinCheckoutConn", "URL API não informado."));
        }

        // The secrets are handed to the client before it sends anything. The contains() test keeps
        // a second call on the same module from adding them again.
        for (const QString &segredo : {api.senha, api.token}) {
            if (!segredo.isEmpty() && !RESTClient.secrets.contains(segredo))
                RESTClient.secrets << segredo;
        }
        HttpRequest requisicao;
        requisicao.method = metodoCheckout(AOperacao);
        requisicao.url = enderecoCheckout(api.url, AServico, AParametro);
        requisicao.body = envio.toUtf8();
        requisicao.setHeader("Content-Type", "application/json");
        // GerarToken uses BASIC to ask for the token itself, and the order operations use OAUTH2
        // with the token stored by then.
        if (AAutenticacao == TAutenticacao::OAUTH2)
            requisicao.setBearer(api.token);
        else
            requisicao.setBasicAuth(api.usuario, api.senha);

        // Works on a copy, so the method of this call does not alter the subject the operation has
        // set for later ones.
        TAssuntoServico daChamada = assunto;
        daChamada.altera = requisicao.method != "GET";
        try {
            const HttpResponse http = enviar(requisicao);
            // No status, or a connection lost even after a status line, is
            // no reply; Qt's protocol errors (a 400, say) come with one.
            if (!http.error.isEmpty()
                && (http.status == 0 || http.errorKind != HttpErrorKind::Other)) {
                qCWarning(lcCheckoutHttp).noquote() << MaskSecrets(http.error, requisicao.secrets);
                throw FalhaChamada{FraseServico(TextoFalhaServico(FalhaResposta(http, TFormatoResposta::Json), daChamada))};
            }
            // Set before the status is judged, so the caller also gets the body of a refused call.
            AJsonRetorno = http.text();
            AStatusCode = http.status;
            // Taken before the expired-link reply can replace AJsonRetorno, so the log keeps the
            // empty body and the 404 that really came.
            respostaLog = AJsonRetorno;
            if (http.status > 299) {
                if (AVerificaVigencia && AJsonRetorno.isEmpty() && http.status == 404 && !ADataVigente)
                    AJsonRetorno = JsonSerializado(RetornoLinkExpirado());
                else
                    throw FalhaChamada{FraseParaAtendente(http, TFormatoResposta::Json, daChamada)};
            }
        } catch (const FalhaChamada &falha) {
            // The prefix is added here and not in the outer handler, so it marks failures of the
            // call itself. The missing url, for one, is reported without it.
            throw Exception(QCoreApplication::translate("BrovalinCheckoutConn", "Erro ao executar ") + falha.resposta);
        }
    } catch (const EAbort &) {
        // An abort also skips the log below.
        throw;
    } catch (const std::exception &e) {
        // After a failure the log gets this error object in place of the raw reply, which the
        // caller still finds in AJsonRetorno if one came.
        resultado = RetornaErroJson(MensagemFalha(e));
        respostaLog = resultado;
    }
    if (!ARecurso.isEmpty())
        GravarLogIntegracao(AIdAPI, ARecurso, QString(), respostaLog, envio, Aid_integracao, AStatusCode, AMetodoLog);
    return resultado;
}
