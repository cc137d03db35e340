#include "cobranca/cobSaidaBoletoJanelas.h"

#include "cobranca/core/cobSaidaBoleto.h"
#include "framework/U_Preview.h"
#include "platform/core/PrinterService.h"

void InstalaSaidaBoleto()
{
    CobDefinirSaidaBoleto({
        [](TReport &report) { MostraPreview(report); },
        [](TReport &report, const QString &impressora) { PrinterService::Instance().PrintReport(report, impressora); },
    });
}

namespace {
// Slips preview and print through the windows from the module's start.
const bool saidaInstalada = (InstalaSaidaBoleto(), true);
} // namespace
