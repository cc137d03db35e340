/*
 * Lets a connection switch to the database role only after a password check, which throws on
 * refusal.
 */
#include "platform/core/SenhaRole.h"
#include "platform/core/ParametrosProtocolo.h"
#include "platform/core/Settings.h"
#include "platform/core/TDatabase.h"

void VerificaSenhaRole(TDatabase &database, const QString &senha)
{
    ExecParams(database, QStringLiteral("select kaldo.verificar_senha_role($1::text) from dual"), {senha});
}

void HabilitaRoleBanco(TDatabase &database)
{
    // SET ROLE itself takes no password in PostgreSQL.
    VerificaSenhaRole(database, Settings::Required(QStringLiteral("SenhaRoleBanco")));
    // Lasts for the session, but rolling back a surrounding transaction undoes it.
    database.ExecDirect(QStringLiteral("SET ROLE kaldo_user"));
}
