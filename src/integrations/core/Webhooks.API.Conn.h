#pragma once
// The webhook module: a small JSON-over-HTTP client bound to the integration
// registry, addressing its API by name. Created for one operation: creating
// it opens its own database connection (role step only) and freeing it
// closes that. The API row, the resource row and the log rows are read and
// written on that connection (each change committed at once); the registry
// look-ups by name and the log ids run on the host's connection
// ("Data_Base").
#include "integrations/core/JsonOrdenado.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/HttpClient.h"
#include "platform/core/TDatabase.h"

#include <QString>

class TConexao
{
public:
    // Runs DataModuleCreate: a failure to connect leaves the creation with
    // the database error.
    TConexao();
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    // Peers are verified (no switch to turn it off); the trace goes to the
    // logging category "kaldo.integracao.webhook", secrets masked.
    HttpClient idHTTP;
    TDatabase Conexao;
    // What the calls are for, as a lost or unreadable answer names it (the
    // caller sets it); without a record, the message's "documento" and
    // "id_integracao".
    TAssuntoServico assunto;

    // Takes "SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT COMPANY" of
    // the host's component and connects.
    void DataModuleCreate();
    // The role step (VerificaSenhaRole, SET ROLE kaldo_user) and nothing else:
    // no language set-up, no company.
    static void ConexaoAfterConnect(TDatabase &Sender);

    // Sends AJson to the API ANomeApi (its name, any case, exactly) at the
    // resource path AServico: AOperacao I POST, U PUT, D DELETE (any other
    // letter sends nothing and answers the error object naming it);
    // AMetodoLog labels the log row, Aid_integracao is its key; AStatusCode
    // receives the status of the call. With AJsonRetorno "N" the result is
    // "OK" or raises with the reply's message; otherwise it is the reply.
    // An HTTP error status is answered, not raised; any other failure is
    // logged and raised again. A failure of the transport, an answer that
    // is spoilt, cut short or empty and an error status without readable
    // words are told in words (FalhaServico) for `assunto`; the spoilt
    // bytes go to the log row only.
    QString RequestJson(const QString &ANomeApi, const QString &AOperacao, const QString &AServico,
                        const QString &Aid_integracao, const TJson &AJson, int &AStatusCode, const QString &AMetodoLog,
                        const QString &AJsonRetorno);

    // The API (its name contained in the registry's, any case) has the
    // resource (its exact name, any case) and a url.
    bool RecursoHabilitado(const QString &ANomeApi, const QString &ANomeRecurso);
    // The resource's path (stored_procedure); the name itself when none matches.
    QString RetornaNomeServico(const QString &ANomeApi, const QString &ANomeRecurso);
    // D "delete", I "insert", any other "update".
    QString RetornaOperacao(const QString &AOperacao);
    // {"documento", "operacao", "id_integracao" as a JSON number}; raises
    // when Aid_integracao is not a whole number.
    TJson RetornaHeadJson(const QString &ADocumento, const QString &AOperacao, const QString &Aid_integracao);
    QString RetornaErroJson(const QString &AMensagem);

    // The log row of one call (the webhook writer): resource found by its
    // path, earlier pending rows of the same resource, label and key
    // superseded, and the resource's stamp and short result written only
    // when none was. A failure propagates to the caller.
    void GravarLogIntegracao(const QString &ANomeApi, const QString &AServico, const QString &AMensagemErro,
                             const QString &APrefixo, const QString &AJsonRetorno, const QString &AJsonEnvio,
                             const QString &AChave, int AStatusCode, const QString &AMetodo);
    // Next value of the sequence, on the host's connection.
    double GerarSequencial(const QString &ANome);

private:
    struct DadosApi
    {
        bool encontrada = false;
        QString url;  // without its trailing "/"
        QString usuario;
        QString senha;
    };
    DadosApi TDadosAPI(const QString &nomeApi);
    QString campoDoRecurso(const QString &coluna, const QString &colunaChave, const QString &nomeApi,
                           const QString &valor);
};
