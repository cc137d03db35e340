/*
 * Asks the database for its current time with a one-row query and returns it.
 */
#include "framework/core/DataHoraServidor.h"
#include "platform/core/TQuery.h"

QDateTime DataHoraServidor()
{
    TQuery query(QStringLiteral("Data_Base"));
    query.SQL.Add(QStringLiteral("SELECT kaldo.sysdate() \"Data\" FROM dual"));
    query.Open();
    return query.FieldByName(QStringLiteral("Data")).AsDateTime();
}
