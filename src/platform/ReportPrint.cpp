/*
 * Sends a report to the device named in its DeviceType: a PDF file, a printer, or a preview
 * callback installed from outside. PrintReport picks the branch. Both printer routes prepare a
 * QPrinter with full page, page layout and document name, then wrap it in a TPagedDeviceTarget
 * that GenerateReport draws on. The dialog route shares one long-lived printer, while printing by
 * name builds its own.
 */
#include "platform/ReportPrint.h"

#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ReportRender.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
// A function-local static is built at first use, so a preview can be installed even while other
// static objects are still being initialised.
TScreenPreview &screenPreview()
{
    static TScreenPreview preview;
    return preview;
}
} // namespace

QPrinter &ReportPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

TScreenPreview SetReportScreenPreview(TScreenPreview preview)
{
    TScreenPreview previous = std::move(screenPreview());
    screenPreview() = std::move(preview);
    return previous;
}

bool PrintReportToPrinter(TReport &report, bool showDialog)
{
    QPrinter &printer = ReportPrinter();
    printer.setFullPage(true);
    ApplyPageLayout(report, printer);
    printer.setDocName(report.Name);
    // Layout and document name are set before the dialog opens, so its choices come last.
    // Cancelling returns before a target exists, and nothing is generated.
    if (showDialog && !DialogService::Instance().PrintDialog(printer))
        return false;
    TPagedDeviceTarget target(printer);
    GenerateReport(report, target);
    return true;
}

void PrintReportOnPrinter(TReport &report, const QString &printerName)
{
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        throw Exception(printerName.isEmpty() ? QCoreApplication::translate("ReportPrint", "Nenhuma impressora padrão definida")
                                              : QCoreApplication::translate("ReportPrint", "Impressora %1 não encontrada").arg(printerName));
    // A printer local to the call leaves the set-up kept in ReportPrinter() untouched.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    ApplyPageLayout(report, printer);
    printer.setDocName(report.Name);
    TPagedDeviceTarget target(printer);
    GenerateReport(report, target);
}

void PrintReport(TReport &report)
{
    const QString device = report.DeviceType;
    if (device.compare(QLatin1String("PDFFile"), Qt::CaseInsensitive) == 0) {
        RenderReportToPdf(report, report.TextFileName);
    } else if (device.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0) {
        PrintReportToPrinter(report, report.ShowPrintDialog);
    } else if (device.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        if (!screenPreview())
            throw Exception(QCoreApplication::translate("ReportPrint", "Visualização de relatórios não disponível"));
        screenPreview()(report);
    } else {
        throw Exception(QCoreApplication::translate("ReportPrint", "Dispositivo de impressão desconhecido: %1").arg(device));
    }
}
