#pragma once
// The console's load-list tab without its controls: the SQL of its list,
// of the trip and billing checks and of the term of commitment, and the
// invoicing-date rule.
#include <QDate>
#include <QString>

// Q_Romaneio: one row per invoice of the load lists under key 14 (a
// transshipment load list lists its master's), by note number.
QString SqlRomaneioConsole();

// Q_VerificaFat_NFe_CTe: the trips (id_cte_viagem) whose CT-e carry orders
// of exit notes of :sequencial_romaneio.
QString SqlVerificaFatNFeCTe();

// The distinct load lists of the exit notes of the invoices under key 1,
// in the order of their first note.
QString SqlRomaneiosSelecionados();

// SITUACAO of KALDO_FIS.CONTROLE_DATA_FATURAMENTO for :data_faturamento
// and :codigo_empresa.
QString SqlControleDataFaturamento();

// The refusal of an exit date against the invoicing date chosen in the
// opener's window; empty when the date passes. existe: the control row
// was found; situacao its SITUACAO.
QString RecusaDataFaturamento(bool existe, const QString &situacao, const QString &dataFaturamento,
                              const QString &dataSaida);
