#pragma once
// The shell service of the module's windows: PDF files print through Qt Pdf
// on the default printer (no outside viewer needed); other files go to the
// spooler as the desktop service does. Installed when the module loads.
#include "platform/core/ShellService.h"

class PrintingShellService : public DesktopShellService
{
public:
    bool Print(const QString &path) override;
};

// Renders every page of the PDF onto the default printer; false when the
// document cannot be read or the printer cannot start.
bool PrintPdfOnDefaultPrinter(const QString &path);
