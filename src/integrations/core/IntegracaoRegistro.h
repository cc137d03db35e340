#pragma once
// What every client of the integration registry shares (the webhook, the
// card-payment checkout and the trip-monitoring window): the status
// vocabulary of a logged call, the operation labels, the error object, the
// base-address rule, the time stamps, the member search of a reply and the
// token write. The registry tables are kaldo_mat.integracao_api,
// integracao_recurso and integracao_log (db/schema/1300).
#include "integrations/core/JsonOrdenado.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <exception>
#include <optional>

class TDatabase;

// The writers of log rows differ in one code each: the webhook and checkout
// writers know 10061 (connection refused), the trip-monitoring window 999
// (a failed call without a usable reply).
enum class TEscritorLogIntegracao { Registro, Monitoramento };

struct TSituacaoIntegracao
{
    QString situacao;        // integracao_log.situacao
    QString ultimaMensagem;  // integracao_recurso.ultima_mensagem
    int resolveIntegracao;   // integracao_log.resolve_integracao
};

// The status code of a call (HTTP status or the client's own code) in the
// registry's words; ranges inclusive.
TSituacaoIntegracao SituacaoIntegracao(int statusCode, TEscritorLogIntegracao escritor);

// I "INCLUSÃO", U "ALTERAÇÃO", G "CONSULTA", D "EXCLUSÃO", any other "PATCH".
QString RotuloOperacao(const QString &letra);
// The label, after the caller's prefix and one blank when there is one.
QString IdentificadorLogIntegracao(const QString &prefixo, const QString &rotulo);
// The letter's word in the body of a message: D "delete", I "insert",
// any other "update".
QString OperacaoJson(const QString &letra);

// {"documento", "operacao", "id_integracao"}: the head of a webhook or
// checkout message; id_integracao is the caller's id as a JSON number, and
// a text that is not a whole number raises the module's message.
TJson CabecalhoJson(const QString &documento, const QString &operacao, const QString &idIntegracao);
// The id as a whole number; raises "O identificador da integração "<id>"
// não é um número inteiro!" for any other text.
qlonglong IdIntegracao(const QString &idIntegracao);

// {"errorCode":"404","status":"Erro","message":<mensagem>}, members in this
// order; "404" whatever the failure was.
TJson ErroJson(const QString &mensagem);
QString RetornaErroJson(const QString &mensagem);

// A url that is null, empty or blank is no url.
bool UrlIntegracaoInformada(const QVariant &url);
// The API's address without one trailing "/" ("x//" keeps one).
QString EnderecoBaseIntegracao(const QString &url);

// Local time as the registry stores it in ponteiro_integracao and passes
// timestamp_log: "dd/MM/yyyy HH:mm:ss", whatever the locale. SQL reads it
// back with kMascaraCarimboSql.
QString CarimboIntegracao(const QDateTime &momento = QDateTime::currentDateTime());
inline const char *const kMascaraCarimboSql = "DD/MM/YYYY HH24:MI:SS";

// A request logged in json_envio never holds a password in the clear: its
// password members are written as eight asterisks (the request sent is
// not changed).
QString MascaraSenhaEnvio(const QString &jsonEnvio);

// Numbers as the module writes them in texts: whole numbers as their digits,
// others in the shortest text that reads back the same, with "," and no
// grouping.
QString TextoNumeroModulo(double valor);
// A whole number written as digits (optional sign, no blanks); nothing for
// any other text.
std::optional<qlonglong> NumeroInteiro(const QString &texto);

// The text of the first member named value (case and surrounding blanks
// ignored) in a JSON reply, searching nested objects and the first element
// of arrays; empty when there is none or the text is no JSON object. The
// text is read as 7-bit ASCII first (other characters become "?"). Never
// raises.
QString getCamposJsonString(const QString &json, const QString &value);

// The message of any failure: the module's text for its own exceptions,
// what() for the others.
QString MensagemFalha(const std::exception &e);

// Stores an API's access token (and its validity, when given) in
// kaldo_mat.integracao_api. The token travels as a protocol parameter, so a
// failing write leaves it in no server log line and no error text.
void GravarTokenIntegracao(TDatabase &database, double idIntegracaoApi, const QString &token,
                           const std::optional<QDateTime> &validade = std::nullopt);
