#include "platform/PrintingShellService.h"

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
        if (&ShellService::Instance() == &service)
            ShellService::Install(previous);
    }
} installer;

} // namespace

bool PrintingShellService::Print(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return PrintPdfOnDefaultPrinter(path);
    return DesktopShellService::Print(path);
}

bool PrintPdfOnDefaultPrinter(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() == 0)
        return false;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path).fileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        const QRect target = painter.viewport();
        const QSizeF points = document.pagePointSize(page);
        QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
        painter.drawImage(QRect(target.topLeft(), size), document.render(page, size));
    }
    return painter.end();
}
