/*
 * Replaces the installed printer service and renders each job to a PDF in a temporary folder; the
 * destructor puts the previous service back, so nested instances must end in reverse order.
 */
#include "support/FakePrinters.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ReportModel.h"
#include "platform/core/ReportRender.h"

FakePrinters::FakePrinters(QStringList printers, QString defaultPrinter)
    : m_printers(std::move(printers)), m_default(defaultPrinter.isEmpty() ? m_printers.value(0) : std::move(defaultPrinter))
{
    m_previous = PrinterService::Install(this);
}

FakePrinters::~FakePrinters()
{
    PrinterService::Install(m_previous);
}

QStringList FakePrinters::PrinterNames()
{
    ++m_listQueries;
    return m_printers;
}

void FakePrinters::PrintReport(TReport &report, const QString &printerName)
{
    const QString printer = printerName.isEmpty() ? m_default : printerName;
    if (!m_printers.contains(printer))
        throw Exception(QStringLiteral("Impressora %1 não encontrada").arg(printer));
    // The first job writes job1.pdf. The job is listed only after rendering, so one that throws
    // leaves no entry.
    const QString file = m_folder.filePath(QStringLiteral("job%1.pdf").arg(m_jobs.size() + 1));
    RenderReportToPdf(report, file);
    m_jobs.append({printer, report.Name, file});
}
