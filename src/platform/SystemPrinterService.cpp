/*
 * Connects the application's printer service to the print system and installs itself through a
 * static object at load. Reports go to the text device or to QPrinter, depending on the queue.
 */
#include "platform/SystemPrinterService.h"

#include "platform/ImpressoraTexto.h"
#include "platform/ReportPrint.h"

#include <QPrinterInfo>

namespace {

SystemPrinterService &sistema()
{
    static SystemPrinterService service;
    return service;
}

// Made when the module's library loads, undone when it unloads.
struct Installer
{
    // sistema() is first built inside this constructor, so it is destroyed after the installer and
    // still exists in ~Installer.
    Installer() { PrinterService::Install(&sistema()); }
    ~Installer()
    {
        // A service installed later by someone else is left in place.
        if (&PrinterService::Instance() == &sistema())
            PrinterService::Install(nullptr);
    }
} installer;

} // namespace

QStringList SystemPrinterService::PrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterService::DefaultPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

void SystemPrinterService::PrintReport(TReport &report, const QString &printerName)
{
    const QString queue = printerName.isEmpty() ? DefaultPrinter() : printerName;
    if (ImpressoraTexto(queue)) {
        ImprimeRelatorioTexto(report, queue);
        return;
    }
    PrintReportOnPrinter(report, printerName);
}
