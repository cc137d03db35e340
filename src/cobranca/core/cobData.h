#pragma once
// The engine's dates are date-times; a null value is "not set" and counts
// as the day 0 of the suite's calendar, 1899-12-30.
#include <QDateTime>

// Days since 1899-12-30 with the time of day as the fraction.
double CobDiasDesdeOrigem(const QDateTime &data);
// The same as whole milliseconds, by day numbers (no time-zone conversion).
qint64 CobMsDesdeOrigem(const QDateTime &data);
inline constexpr qint64 CobMsDia = 86400000;
// Whole days from `de` to `ate`: the difference with its fraction cut towards zero.
qint64 CobDiasEntre(const QDateTime &de, const QDateTime &ate);
// "dd/mm/yyyy" of the module's format settings; empty for a null date.
QString CobFormatarData(const QDateTime &data);

// The clock the bank rules read for the current year; tests set their own.
using TCobRelogio = QDateTime (*)();
QDateTime CobAgora();
// The system's wall clock as the engine reads it: the local time, its
// offset from UTC looked up at most once a minute.
QDateTime CobRelogioSistema();
void CobDefinirRelogio(TCobRelogio relogio); // nullptr: the system clock
