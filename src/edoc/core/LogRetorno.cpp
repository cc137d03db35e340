#include "edoc/core/LogRetorno.h"
#include "platform/core/TDatabase.h"

TLogKaldo::TLogKaldo()
{
    m_insert.SQL.Add(QStringLiteral("/*PRG# 9038*/ insert into kaldo.log_kaldo (usuario, data, form, action, observacao)"
                                    " values (upper(session_user), kaldo.sysdate(), :form, :action, :observacao)"));
}

void TLogKaldo::Registra_Log_Retorno(const QString &form, const QString &action, const QString &obs)
{
    try {
        TDatabase &db = m_insert.Database();
        // Joins the caller's transaction when there is one; the savepoint
        // keeps that transaction usable when the insert fails.
        TTransaction transaction(db);
        TrySavepointed(db, [&] {
            m_insert.ParamByName(QStringLiteral("form")).SetAsString(form);
            m_insert.ParamByName(QStringLiteral("action")).SetAsString(action);
            m_insert.ParamByName(QStringLiteral("observacao")).SetAsString(obs);
            m_insert.ExecSQL();
        });
        transaction.Commit();
    } catch (...) {
        // The log records the talk with the manager; it is no part of it.
    }
}

void Registra_Log_Retorno(const QString &form, const QString &action, const QString &obs)
{
    TLogKaldo().Registra_Log_Retorno(form, action, obs);
}

QString TextoLogRetorno(const QString &lead, const QString &numero, const QString &retorno)
{
    return lead + numero + QStringLiteral(" - ") + retorno.left(1800).trimmed();
}
