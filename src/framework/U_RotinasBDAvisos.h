#pragma once
// The database routines that answer the user themselves: their checks live
// in framework/core/U_RotinasBD, the warnings go through the dialog service.
#include <QString>

// True when the bank account and collection species are homologated for
// slips; without a row and with avisar set, warns first.
bool BoletoHomologado(const QString &conta, bool avisar, double sequencialContaCorrente, double idEspecieCobranca);
// Warns and ends the caller's action silently when the database user may not
// bill CT-e (also when the user has no employee row).
void VerificaPermissaoFaturarCTe();
