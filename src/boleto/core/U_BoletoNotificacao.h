#pragma once
// The e-mail notice of a slip: one notification to the title's client with
// the company's sender, the client's financial addresses, the template's
// subject and message, the tags and the slip PDF attached. The window hands
// in how to reach the console log, the warning box and the composer, so the
// notice itself runs headless.
#include "framework/core/Notificacoes.h"

#include <QString>
#include <functional>

// Set once the missing-address lines were written to the console log;
// cleared by each new slip window.
extern bool AvisoEmailExibido;

struct TSaidaNotificacaoBoleto
{
    std::function<bool()> ConsoleExiste;               // the console window F_eDoc exists
    std::function<void(const QString &)> LogVermelho;  // a red line in the console's log
    std::function<void(const QString &)> Aviso;        // a warning box with an OK button
    std::function<bool(const TListaNotificacoes &)> Notificar;  // the composer's notificar
};

// Queues the notice of one title. caminho is the slip PDF, or empty to take
// the title's newest stored slip. True when nothing was to be sent, when
// the notice was queued, when the company has no notification data, and
// when addresses are missing after the first report; false when the
// composer fails and when missing addresses are reported.
bool GerarNotificacaoEnvioBoleto(const TSaidaNotificacaoBoleto &saida, double sequencialTitulo,
                                 const QString &caminho, bool enviar);
bool GerarNotificacaoEnvioBoleto(const TSaidaNotificacaoBoleto &saida, double sequencialTitulo, bool enviar);
