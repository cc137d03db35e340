/*
 * Passes a password to a database function through libpq, on the connection Qt already holds. The
 * raw handle is borrowed from the driver, so it must not be closed here. A normal return means
 * acceptance; every other outcome raises.
 */
#include "host/core/SenhaRole.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <memory>

namespace {

PGconn *serverConnection(const TDatabase &database)
{
    const QSqlDatabase connection = database.Connection();
    const QVariant handle = connection.isOpen() ? connection.driver()->handle() : QVariant();
    // The type name is checked before the cast below, because reading another driver's handle as a
    // PGconn pointer would be undefined. A closed connection gives an invalid QVariant and also
    // ends here.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(database.DatabaseName()));
    return *static_cast<PGconn *const *>(handle.constData());
}

} // namespace

void VerificaSenhaRole(TDatabase &database, const QString &senha)
{
    PGconn *conn = serverConnection(database);
    const QByteArray value = senha.toUtf8();
    const char *values[] = {value.constData()};
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, "select kaldo.verificar_senha_role($1::text) from dual", 1, nullptr, values, nullptr, nullptr, 0),
        &PQclear);
    if (PQresultStatus(result.get()) == PGRES_TUPLES_OK)
        return;
    // Both fields can be null, as when the connection breaks without a server reply; the message
    // then comes from the connection and the SQLSTATE is empty.
    const char *primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    const char *state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    const QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    throw EDatabaseError(message, QString::fromLatin1(state ? state : ""), message);
}
