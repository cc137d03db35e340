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

#include <QLoggingCategory>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcCheckoutHttp, "kaldo.integracao.checkout", QtInfoMsg)

double IdApiCheckout(const QString &AIdAPI)
{
    return StrToFloat(AIdAPI);
}

TBrovalinCheckoutConn::TBrovalinCheckoutConn() : FDConnection(AliasConexaoPropria(QStringLiteral("BrovalinCheckout.API.Conn")))
{
    RESTClient.trace = [](const QString &linha) { qCDebug(lcCheckoutHttp).noquote() << linha; };
    FDConnection.AfterConnect = &TBrovalinCheckoutConn::FDConnectionAfterConnect;
}

TBrovalinCheckoutConn::~TBrovalinCheckoutConn()
{
    Fechar();
}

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
        CopiaParametrosConexao(*host, FDConnection);
        return;
    }
    if (Global_Library) {
        FDConnection.SetParamValue(QStringLiteral("SERVER NAME"), Global_Library->DBXConnection.Database);
        FDConnection.SetParamValue(QStringLiteral("USER NAME"), Global_Library->DBXConnection.UserName);
        FDConnection.SetParamValue(QStringLiteral("PASSWORD"), Global_Library->DBXConnection.Password);
        return;
    }
    throw Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
}

void TBrovalinCheckoutConn::FDConnectionAfterConnect(TDatabase &Sender)
{
    HabilitaRoleBanco(Sender);
    TQuery nls(Sender.DatabaseName());
    nls.SQL.Add(QStringLiteral("select kaldo.set_nls_parameters() from dual"));
    nls.Open();
}

TBrovalinCheckoutConn::TDadosAPI TBrovalinCheckoutConn::DadosAPI(const QString &AIdAPI)
{
    const double id = IdApiCheckout(AIdAPI);
    TQuery q(Conexao().DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "select id_integracao_api, nome,\n"
        "       case when right(url, 1) = '/' then substr(url, 1, length(url) - 1) else url end url,\n"
        "       trim(usuario) usuario, trim(senha) senha, trim(token) token, validade_token\n"
        "  from kaldo_mat.integracao_api\n"
        " where id_integracao_api = :id_integracao_api"));
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(id);
    q.Open();
    TDadosAPI api;
    if (q.IsEmpty())
        return api;
    api.encontrada = true;
    api.idIntegracaoApi = q.FieldByName(QStringLiteral("id_integracao_api")).AsFloat();
    api.nome = q.FieldByName(QStringLiteral("nome")).AsString();
    if (UrlIntegracaoInformada(q.FieldByName(QStringLiteral("url")).Value()))
        api.url = q.FieldByName(QStringLiteral("url")).AsString();
    api.usuario = q.FieldByName(QStringLiteral("usuario")).AsString();
    api.senha = q.FieldByName(QStringLiteral("senha")).AsString();
    api.token = q.FieldByName(QStringLiteral("token")).AsString();
    if (!q.FieldByName(QStringLiteral("validade_token")).IsNull())
        api.validadeToken = q.FieldByName(QStringLiteral("validade_token")).AsDateTime();
    return api;
}

namespace {

// The resource of the API by its name; with a url rule for the look-ups
// that decide whether a call is made.
const QString kRecursoDaApi = QStringLiteral(
    "select ir.id_integracao_recurso, ir.stored_procedure\n"
    "  from kaldo_mat.integracao_api ia, kaldo_mat.integracao_recurso ir\n"
    " where ir.id_integracao_api = ia.id_integracao_api\n"
    "   and ia.id_integracao_api = :id_integracao_api\n"
    "   and upper(ir.nome_recurso) = upper(:nome_recurso)\n");
const QString kComUrl = QStringLiteral("   and coalesce(trim(ia.url), '') <> ''\n");
const QString kPrimeiro = QStringLiteral(" order by ir.id_integracao_recurso\n limit 1");

} // namespace

std::optional<QString> TBrovalinCheckoutConn::caminhoRecurso(const QString &AIdAPI, const QString &ANomeRecurso)
{
    const double id = IdApiCheckout(AIdAPI);
    TQuery q(Conexao().DatabaseName());
    q.SQL.SetText(kRecursoDaApi + kComUrl + kPrimeiro);
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(id);
    q.ParamByName(QStringLiteral("nome_recurso")).SetAsString(ANomeRecurso);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("stored_procedure")).AsString();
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

        TQuery recurso(Conexao().DatabaseName());
        recurso.SQL.SetText(kRecursoDaApi + kPrimeiro);
        recurso.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(IdApiCheckout(AIdAPI));
        recurso.ParamByName(QStringLiteral("nome_recurso")).SetAsString(ARecurso);
        recurso.Open();
        if (recurso.IsEmpty())
            return;
        linha.idIntegracaoRecurso = recurso.FieldByName(QStringLiteral("id_integracao_recurso")).AsFloat();
        recurso.Close();

        linha.idIntegracaoLog = GerarSequencial(QStringLiteral("kaldo_mat.sq_integracao_log"));
        linha.timestampLog = CarimboIntegracao();
        InsereLogIntegracaoSemTextos(FDConnection, linha);
        GravaTextosLogIntegracao(FDConnection, linha);
        CarimbaRecursoIntegracao(FDConnection, linha.idIntegracaoRecurso, linha.timestampLog,
                                 linha.situacao.ultimaMensagem);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        // Logging never changes the outcome of the call.
    }
}

namespace {

QByteArray metodoCheckout(const QString &letra)
{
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
        const qsizetype interrogacao = parametro.indexOf(QLatin1Char('?'));
        caminho += QLatin1Char('/') + parametro.left(interrogacao);
        if (interrogacao >= 0)
            consulta = parametro.mid(interrogacao + 1);
    }
    QUrl url(base);
    url.setPath(url.path(QUrl::FullyDecoded) + QLatin1Char('/') + caminho, QUrl::DecodedMode);
    if (!consulta.isEmpty())
        url.setQuery(consulta);
    return url;
}

// The failure of a call that had a reply, or none: the message is
// "Erro ao executar " + the reply as received.
struct FalhaChamada
{
    QString resposta;
};

const int kMaximoRedirecionamentos = 10;

QString agoraIso(const QDateTime &agora)
{
    return agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

} // namespace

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
        requisicao = *seguinte;
        resposta = RESTClient.send(requisicao);
    }
    return resposta;
}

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
        return RetornaErroJson(MensagemFalha(e));
    }

    QString resultado = QStringLiteral("OK");
    QString respostaLog;
    try {
        const TDadosAPI api = DadosAPI(AIdAPI);
        if (api.url.isEmpty()) {
            AStatusCode = 500;
            AJsonRetorno = RetornaErroJson(QStringLiteral("URL API não informado."));
            throw Exception(QStringLiteral("URL API não informado."));
        }

        for (const QString &segredo : {api.senha, api.token}) {
            if (!segredo.isEmpty() && !RESTClient.secrets.contains(segredo))
                RESTClient.secrets << segredo;
        }
        HttpRequest requisicao;
        requisicao.method = metodoCheckout(AOperacao);
        requisicao.url = enderecoCheckout(api.url, AServico, AParametro);
        requisicao.body = envio.toUtf8();
        requisicao.setHeader("Content-Type", "application/json");
        if (AAutenticacao == TAutenticacao::OAUTH2)
            requisicao.setBearer(api.token);
        else
            requisicao.setBasicAuth(api.usuario, api.senha);

        try {
            const HttpResponse http = enviar(requisicao);
            // No status, or a connection lost even after a status line, is
            // no reply; Qt's protocol errors (a 400, say) come with one.
            if (!http.error.isEmpty()
                && (http.status == 0 || http.errorKind != HttpErrorKind::Other)) {
                qCWarning(lcCheckoutHttp).noquote() << MaskSecrets(http.error, requisicao.secrets);
                throw FalhaChamada{};
            }
            AJsonRetorno = http.text();
            AStatusCode = http.status;
            respostaLog = AJsonRetorno;
            if (http.status > 299) {
                if (AVerificaVigencia && AJsonRetorno.isEmpty() && http.status == 404 && !ADataVigente)
                    AJsonRetorno = JsonSerializado(RetornoLinkExpirado());
                else
                    throw FalhaChamada{AJsonRetorno};
            }
        } catch (const FalhaChamada &falha) {
            throw Exception(QStringLiteral("Erro ao executar ") + falha.resposta);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        resultado = RetornaErroJson(MensagemFalha(e));
        respostaLog = resultado;
    }
    if (!ARecurso.isEmpty())
        GravarLogIntegracao(AIdAPI, ARecurso, QString(), respostaLog, envio, Aid_integracao, AStatusCode, AMetodoLog);
    return resultado;
}
