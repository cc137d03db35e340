#pragma once
// The shell service of the module's windows: PDF files print through Qt Pdf
// on the default printer (no outside viewer needed); other files go to the
// spooler as the desktop service does. A file the desktop has no program
// for opens in the module's PDF viewer when it is a PDF; otherwise a
// message says where it is. Installed when the module loads.
#include "platform/core/ShellService.h"

#include <functional>

class PrintingShellService : public DesktopShellService
{
public:
    bool Open(const QString &path) override;
    bool Print(const QString &path) override;

    // The desktop's own opener (replaceable in tests).
    std::function<bool(const QString &)> DesktopOpen;
};

// Renders every page of the PDF onto the default printer; false when the
// machine has no printer, the document cannot be read or the printer
// cannot start.
bool PrintPdfOnDefaultPrinter(const QString &path);
// Whether the machine has a printer to print on.
bool PrinterAvailable();
