/*
 * Opens and prints files for the module's windows, with PDF files handled through Qt Pdf where
 * needed. A static object installs the service at load time. Opening tries the desktop first, then
 * the PDF viewer, then tells the user where the file is; printing a PDF bypasses the desktop and
 * draws each page as an image.
 */
#include "platform/PrintingShellService.h"
#include "platform/core/PrinterService.h"
#include "platform/DialogService.h"
#include "platform/PdfViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Made when the module's library loads, undone when it unloads.
struct Installer
{
    PrintingShellService service;
    ShellService *previous = nullptr;
    Installer() { previous = ShellService::Install(&service); }
    ~Installer()
    {
        // The earlier service comes back only while this one is still current; otherwise a service
        // installed later would be thrown out.
        if (&ShellService::Instance() == &service)
            ShellService::Install(previous);
    }
} installer;

bool isPdf(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool PrintingShellService::Open(const QString &path)
{
    if (DesktopOpen ? DesktopOpen(path) : DesktopShellService::Open(path))
        return true;
    // A PDF the viewer cannot read falls through to the message.
    if (isPdf(path) && ShowPdfInViewer(path))
        return true;
    MessageDlg(QCoreApplication::translate("PrintingShellService",
                                           "Não há programa neste computador para abrir o arquivo. Ele foi gravado em:")
                   + QLatin1Char('\n') + QDir::toNativeSeparators(path),
               TMsgDlgType::mtInformation, mbOK);
    // False even though the user has been told, so a caller need not repeat the message.
    return false;
}

bool PrintingShellService::Print(const QString &path)
{
    if (isPdf(path))
        return PrintPdfOnDefaultPrinter(path);
    return DesktopShellService::Print(path);
}

bool PrinterAvailable()
{
    PrinterService &printers = PrinterService::Instance();
    return !printers.DefaultPrinter().isEmpty() || !printers.PrinterNames().isEmpty();
}

bool PrintPdfOnDefaultPrinter(const QString &path)
{
    // Without a printer Qt would "print" into nowhere and report success.
    if (!PrinterAvailable())
        return false;
    QPdfDocument document;
    // An empty document is refused before the printer starts a job.
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() == 0)
        return false;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path).fileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The painter's begin already supplies the first page, so a new one is needed only from
        // the second on.
        if (page > 0)
            printer.newPage();
        const QRect target = painter.viewport();
        const QSizeF points = document.pagePointSize(page);
        // Page points serve only as a ratio: a 600 x 800 page in a 3000 x 4400 viewport becomes
        // 3000 x 4000, drawn from the top-left corner.
        QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
        painter.drawImage(QRect(target.topLeft(), size), document.render(page, size));
    }
    return painter.end();
}
