#pragma once
// Which load lists the console's trip follow-ups hand over after an NF-e
// send or cancellation: the statements of the three walks and the rules
// that pick their rows. The calls themselves are the integrations' (the
// SOAP trip service, the traceability export, the trip-monitoring window).
#include <QString>

// One row per load list holding an exit note of an invoice under key 1: the
// carrier's monitoring switch (0 without a carrier), the load list (its
// master for a transshipment), its own pending ('G' or none) and approved
// ('I') exit notes, its own status ('P' when empty) and the protocol of the
// last SOAP send.
QString SqlRomaneioEnvioXMLMonitoramento();
// One row per load list under key 14 whose company monitors trips through
// the trip-monitoring window (UTILIZA_MONITORAMENTO_VIAGEM 1, layout 'T'),
// with the same counts and status (no protocol).
QString SqlRomaneioEnvioMonitoramentoViagem();
// The distinct load lists of the exit notes under key 1 in status 'I' whose
// client takes part in the traceability service.
QString SqlRomaneioXMLSafeTrace();

struct TRomaneioMonitoramento
{
    int utilizaMonitoramento = 0;  // of the carrier, or the company's switch for the window
    int notasPendentes = 0;
    int notasAprovadas = 0;
    QString status;
};

// The SOAP send: the carrier monitors, no pending note, status 'P'.
bool EnviaXMLViagem(const TRomaneioMonitoramento &r);
// The SOAP cancellation: the carrier monitors, no pending and no approved
// note left, status 'A' or 'M'.
bool CancelaIntegracaoViagem(const TRomaneioMonitoramento &r);
// The window's hand-over: no pending note and status 'P' or a text that
// reads as the whole number 0. Any other status (another number, a letter
// of the SOAP service) is left alone.
bool IntegraMonitoramentoViagem(const TRomaneioMonitoramento &r);
