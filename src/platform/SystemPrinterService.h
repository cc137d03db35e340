#pragma once
// The printer service of the module: the print system's queues (Qt's
// printer list, CUPS here) and reports printed through QPrinter, or through
// the text device on the text printers (ImpressoraTexto.h). Installed
// when the module loads.
#include "platform/core/PrinterService.h"

class SystemPrinterService : public PrinterService
{
public:
    QStringList PrinterNames() override;
    QString DefaultPrinter() override;
    void PrintReport(TReport &report, const QString &printerName) override;
};
