/*
 * Writes and updates the rows of kaldo_mat.integracao_log and stamps the resource they belong to.
 * A writer either inserts the whole row at once or inserts it without its texts and fills them in
 * later by id, then may resolve older pending rows and stamp the resource. The statements take
 * their values from the caller's row, or from plain arguments for the stamp, and run on the
 * caller's database. No transaction is opened here, so grouping the statements is up to the
 * caller.
 */
#include "integrations/core/LogIntegracao.h"

#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

namespace {

// The mask is a constant joined into the SQL, while the time itself stays the parameter
// :timestamp_log that bindCabecalho fills. The cast to timestamp(0) drops the time zone and the
// fractions of a second.
QString momentoSql()
{
    return QStringLiteral("to_timestamp(:timestamp_log, '") + QLatin1String(kMascaraCarimboSql)
           + QStringLiteral("')::timestamp(0)");
}

// Binds the seven values both inserts share; a statement using this must name all seven
// parameters.
void bindCabecalho(TQuery &q, const TLinhaLogIntegracao &linha)
{
    q.ParamByName(QStringLiteral("id_integracao_log")).SetAsFloat(linha.idIntegracaoLog);
    q.ParamByName(QStringLiteral("id_integracao_recurso")).SetAsFloat(linha.idIntegracaoRecurso);
    q.ParamByName(QStringLiteral("timestamp_log")).SetAsString(linha.timestampLog);
    q.ParamByName(QStringLiteral("identificador")).SetAsString(linha.identificador);
    q.ParamByName(QStringLiteral("chave")).SetAsString(linha.chave);
    q.ParamByName(QStringLiteral("situacao")).SetAsString(linha.situacao.situacao);
    q.ParamByName(QStringLiteral("resolve_integracao")).SetAsInteger(linha.situacao.resolveIntegracao);
}

// Kept apart from bindCabecalho because the full insert and the later update need the texts, while
// the short insert has no such parameters.
void bindTextos(TQuery &q, const TLinhaLogIntegracao &linha)
{
    q.ParamByName(QStringLiteral("json_envio")).SetAsString(linha.jsonEnvio);
    q.ParamByName(QStringLiteral("json_retorno")).SetAsString(linha.jsonRetorno);
    q.ParamByName(QStringLiteral("mensagem_retorno")).SetAsString(linha.mensagemRetorno);
}

} // namespace

void InsereLogIntegracao(TDatabase &database, const TLinhaLogIntegracao &linha)
{
    TQuery q(database.DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "insert into kaldo_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador,\n"
        "       chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "values (:id_integracao_log, :id_integracao_recurso, ") + momentoSql() + QStringLiteral(", :identificador,\n"
        "       :chave, :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)"));
    bindCabecalho(q, linha);
    bindTextos(q, linha);
    q.ExecSQL();
}

void InsereLogIntegracaoSemTextos(TDatabase &database, const TLinhaLogIntegracao &linha)
{
    TQuery q(database.DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "insert into kaldo_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador,\n"
        "       chave, situacao, resolve_integracao)\n"
        "values (:id_integracao_log, :id_integracao_recurso, ") + momentoSql() + QStringLiteral(", :identificador,\n"
        "       :chave, :situacao, :resolve_integracao)"));
    bindCabecalho(q, linha);
    q.ExecSQL();
}

// The row is found by its id alone, so it must already be inserted; otherwise the update matches
// nothing.
void GravaTextosLogIntegracao(TDatabase &database, const TLinhaLogIntegracao &linha)
{
    TQuery q(database.DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "update kaldo_mat.integracao_log\n"
        "   set json_envio = :json_envio, json_retorno = :json_retorno, mensagem_retorno = :mensagem_retorno\n"
        " where id_integracao_log = :id_integracao_log"));
    bindTextos(q, linha);
    q.ParamByName(QStringLiteral("id_integracao_log")).SetAsFloat(linha.idIntegracaoLog);
    q.ExecSQL();
}

// The id comparison leaves out the new row itself and later ones. With rows 10 and 12 pending and
// row 15 passed in, both get id_resolve_integracao 15 and flag 0, the result is 2, and row 15
// keeps its own flag.
int ResolvePendentesLogIntegracao(TDatabase &database, const TLinhaLogIntegracao &linha)
{
    TQuery q(database.DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "update kaldo_mat.integracao_log\n"
        "   set id_resolve_integracao = :id_integracao_log, resolve_integracao = 0\n"
        " where id_integracao_recurso = :id_integracao_recurso\n"
        "   and chave = :chave\n"
        "   and identificador = :identificador\n"
        "   and resolve_integracao = 1\n"
        "   and id_integracao_log < :id_integracao_log"));
    q.ParamByName(QStringLiteral("id_integracao_log")).SetAsFloat(linha.idIntegracaoLog);
    q.ParamByName(QStringLiteral("id_integracao_recurso")).SetAsFloat(linha.idIntegracaoRecurso);
    q.ParamByName(QStringLiteral("chave")).SetAsString(linha.chave);
    q.ParamByName(QStringLiteral("identificador")).SetAsString(linha.identificador);
    q.ExecSQL();
    return q.RowsAffected();
}

void CarimbaRecursoIntegracao(TDatabase &database, double idIntegracaoRecurso, const QString &carimbo,
                              const QString &ultimaMensagem)
{
    TQuery q(database.DatabaseName());
    // Null and empty differ here: a null QString leaves ultima_mensagem as it was, while an empty
    // but non-null one is written. The parameter is bound inside the second branch because only
    // that statement names it.
    if (ultimaMensagem.isNull()) {
        q.SQL.SetText(QStringLiteral("update kaldo_mat.integracao_recurso set ponteiro_integracao = :ponteiro\n"
                                     " where id_integracao_recurso = :id_integracao_recurso"));
    } else {
        q.SQL.SetText(QStringLiteral("update kaldo_mat.integracao_recurso\n"
                                     "   set ponteiro_integracao = :ponteiro, ultima_mensagem = :ultima_mensagem\n"
                                     " where id_integracao_recurso = :id_integracao_recurso"));
        q.ParamByName(QStringLiteral("ultima_mensagem")).SetAsString(ultimaMensagem);
    }
    q.ParamByName(QStringLiteral("ponteiro")).SetAsString(carimbo);
    q.ParamByName(QStringLiteral("id_integracao_recurso")).SetAsFloat(idIntegracaoRecurso);
    q.ExecSQL();
}
