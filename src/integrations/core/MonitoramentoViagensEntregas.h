#pragma once
// What the delivery-monitoring units (layout 'X') share: the values of a
// body as the service takes them, its acceptance test, the write-back of a
// returned identifier, and the part each unit prepares for a new window.
#include "integrations/core/MonitoramentoViagens.h"

namespace Entregas {

using TResposta = TMonitoramentoViagens::TResposta;

// True when the query has no current row or the field is null.
bool Nulo(const TDataSet &q, const QString &campo);
// The field's text in the module's formats ("" when Nulo).
QString Texto(const TDataSet &q, const QString &campo);
// The field's text with its first "," written "." (the service's decimals).
QString Decimal(const TDataSet &q, const QString &campo);
// A date and time as the service reads it: ISO 8601 with milliseconds and
// "Z", the clock's value written unchanged (no zone conversion).
QString Iso(const QDateTime &momento);
QString Iso(const TDataSet &q, const QString &campo);
inline bool Nulo(const TDataSet &q, const char *campo) { return Nulo(q, QLatin1String(campo)); }
inline QString Texto(const TDataSet &q, const char *campo) { return Texto(q, QLatin1String(campo)); }
inline QString Decimal(const TDataSet &q, const char *campo) { return Decimal(q, QLatin1String(campo)); }

// A member of the reply by the window's member search ("" when absent).
QString Membro(const TResposta &r, const char *nome);
// The service accepted: status 200 and "success" reading "true" (a
// Boolean or a string).
bool Aceito(const TResposta &r);

// One bound UPDATE on "Data_Base" setting :valor (empty text: null) on the
// row of :chave; the rows it changed.
int GravaIdentificador(const QString &sql, const QString &valor, double chave);

// Reopens a query bound by company and load list.
void ReabrePorRomaneio(TQuery &q, int empresa, double romaneio);

// Each unit's SQL for a new window, and its operations' steps (once).
void PreparaQuerysViagem(TMonitoramentoViagens &m);
void PreparaQuerysCadastros(TMonitoramentoViagens &m);
void RegistraPassosViagem();
void RegistraPassosCadastros();

} // namespace Entregas
