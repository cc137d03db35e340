#pragma once
// The application log kaldo.log_kaldo: who, when, which window and action,
// and the text of a manager's answer.
#include "platform/core/TQuery.h"

#include <QString>

// Writes rows with one prepared statement, for a batch that logs each answer.
class TLogKaldo
{
public:
    TLogKaldo();
    // One row (user = the database user, time = the server clock). A failed
    // write is swallowed: logging never fails the operation that logs.
    void Registra_Log_Retorno(const QString &form, const QString &action, const QString &obs);

private:
    TQuery m_insert;
};

void Registra_Log_Retorno(const QString &form, const QString &action, const QString &obs);

// lead + number + " - " + the first 1800 characters of the answer, trimmed
// ("Retorno MDFE - 123 - ...").
QString TextoLogRetorno(const QString &lead, const QString &numero, const QString &retorno);
