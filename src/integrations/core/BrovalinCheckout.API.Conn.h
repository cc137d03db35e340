#pragma once
// The checkout connection module: the card-payment checkout's REST client
// bound to the integration registry, addressing its API by id. Created for
// one operation; its own database connection opens on first use (role step,
// then the language set-up) and is closed when the operation ends. Every
// statement of the module and of its callers' business queries runs on that
// connection, each committed at once. Its log writer never lets a failure
// change the outcome of a call.
//
// The request layer and the access token (RequestJson, AtualizarToken) build
// on this: they read the API with TDadosAPI, send through RESTClient, store
// tokens with GravarTokenIntegracao (IntegracaoRegistro.h) on Conexao() and
// log with GravarLogIntegracao.
#include "integrations/core/JsonOrdenado.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/HttpClient.h"
#include "platform/core/TDatabase.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

enum class TAutenticacao { BASIC, OAUTH2 };

class TBrovalinCheckoutConn
{
public:
    TBrovalinCheckoutConn();
    ~TBrovalinCheckoutConn();
    TBrovalinCheckoutConn(const TBrovalinCheckoutConn &) = delete;
    TBrovalinCheckoutConn &operator=(const TBrovalinCheckoutConn &) = delete;

    TDatabase FDConnection;
    // Peers are verified; the trace goes to "kaldo.integracao.checkout".
    HttpClient RESTClient;
    // What the operation's calls are for, as their failures name it (the
    // operation sets it; "o envio" when it did not); whether a call may
    // change something follows its method.
    TAssuntoServico assunto;

    // The connection, connected on first use.
    TDatabase &Conexao();
    // Ends the operation's connection (also done when the module goes).
    void Fechar();

    // Database, user and password of the host's component ("Data_Base");
    // else of the suite's global library module; else
    // "Não foi possível conectar ao banco de dados.".
    void FDConnectionBeforeConnect();
    // The role step, then kaldo.set_nls_parameters(); no company.
    static void FDConnectionAfterConnect(TDatabase &Sender);

    // The API's row: url without its trailing "/", trimmed user, password
    // and token.
    struct TDadosAPI
    {
        bool encontrada = false;
        double idIntegracaoApi = 0;
        QString nome;
        QString url;  // empty when the API has none
        QString usuario;
        QString senha;
        QString token;
        std::optional<QDateTime> validadeToken;  // none when null
    };
    TDadosAPI DadosAPI(const QString &AIdAPI);

    // From here on the module serves one operation: the API row and each
    // resource are read once (the row together with the first resource
    // looked up) and kept, and a token stored with GravarToken is kept with
    // them. Without it every look-up reads the registry again.
    void GuardarRegistroDaOperacao();
    // The API's new token and validity (GravarTokenIntegracao on Conexao()),
    // also in what the operation keeps.
    void GravarToken(const QString &AIdAPI, const QString &AToken, const QDateTime &AValidade);

    // The API (by id, a number as text) has the resource (its exact name,
    // any case) and a url.
    bool RecursoHabilitado(const QString &AIdAPI, const QString &ANomeRecurso);
    // The resource's path (stored_procedure); the name itself when none matches.
    QString RetornaNomeServico(const QString &AIdAPI, const QString &ANomeRecurso);
    // D "delete", I "insert", any other "update".
    QString RetornaOperacao(const QString &AOperacao);
    // {"documento", "operacao", "id_integracao" as a JSON number}; raises
    // when Aid_integracao is not a whole number.
    TJson RetornaHeadJson(const QString &ADocumento, const QString &AOperacao, const QString &Aid_integracao);
    QString RetornaErroJson(const QString &AMensagem);

    // The log row of one call (the checkout writer): the resource found by
    // name and API id (a call without a resource name is not logged), no
    // earlier row changed, the row inserted and then its texts written, the
    // resource stamped after every logged call. Failures are swallowed.
    void GravarLogIntegracao(const QString &AIdAPI, const QString &ARecurso, const QString &APrefixo,
                             const QString &AJsonRetorno, const QString &AJsonEnvio, const QString &AChave,
                             int AStatusCode, const QString &AMetodo);
    // Next value of the sequence, on the module's connection.
    double GerarSequencial(const QString &ANome);

    // One call of the API (by id): the method from the letter (I POST, U PUT,
    // G GET, D DELETE, any other PATCH), always with AJson as body; the path
    // is AServico, "/" and AParametro when given, whose "?..." part becomes
    // the query. Redirections are followed. "OK" on a reply up to 299,
    // else the error object (also in AJsonRetorno when the API has no url):
    // "Erro ao executar " + the reply when it reads, else the sentence of
    // what became of the call (FalhaServico) for `assunto`.
    // AStatusCode keeps the caller's value when no reply came. With
    // AVerificaVigencia, a 404 without body for an authorisation no longer
    // valid (ADataVigente false) answers the expired-link reply and counts
    // as "OK". Logged under ARecurso (not at all when it is empty). Never
    // raises.
    QString RequestJson(const QString &AIdAPI, const QString &AOperacao, const QString &AServico,
                        const QString &ARecurso, const QString &Aid_integracao, const TJson &AJson,
                        const QString &AParametro, int &AStatusCode, QString &AJsonRetorno,
                        const QString &AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia = false,
                        bool ADataVigente = false);

    // The reply that stands for an expired payment link, "now" being the
    // local clock written with milliseconds and "Z" (no zone conversion).
    static TJson RetornoLinkExpirado(const QDateTime &agora = QDateTime::currentDateTime());

private:
    // A resource of the API by name: its id and path, and whether the API
    // has a url (the rule for making the call).
    struct TRecursoAPI
    {
        double idIntegracaoRecurso = 0;
        QString caminho;
        bool apiComUrl = false;
    };

    HttpResponse enviar(HttpRequest requisicao);
    // The path of the API's resource; nothing when the API has no url or no
    // such resource.
    std::optional<QString> caminhoRecurso(const QString &AIdAPI, const QString &ANomeRecurso);
    // The resource whatever the url; nothing when the API has none by that name.
    std::optional<TRecursoAPI> recurso(const QString &AIdAPI, const QString &ANomeRecurso);
    // The API row and, when a name is given, that resource, on one statement.
    TDadosAPI lerRegistro(double AIdAPI, const QString &ANomeRecurso, std::optional<TRecursoAPI> *ARecurso);

    // What the operation keeps (GuardarRegistroDaOperacao).
    bool guardaRegistro = false;
    QHash<double, TDadosAPI> apisGuardadas;
    QHash<QPair<double, QString>, std::optional<TRecursoAPI>> recursosGuardados;
};

// The API id as the registry stores it; raises the module's conversion
// error when the text is not a number.
double IdApiCheckout(const QString &AIdAPI);
