#pragma once
// Printing a band report on the device it names: "Screen" opens the preview
// window the framework installs, "Printer" renders to a QPrinter after the
// print dialog (through the dialog service), "PDFFile" writes TextFileName
// without any dialog.
#include "platform/core/ReportModel.h"

#include <functional>

class QPrinter;

void PrintReport(TReport &report);
// The "Printer" device; false when the user cancelled the print dialog.
bool PrintReportToPrinter(TReport &report, bool showDialog);
// The printer every report prints on (its set-up survives between prints).
QPrinter &ReportPrinter();
// The report on the named printer (empty: the default) without a dialog;
// raises when no such printer exists or it cannot start.
void PrintReportOnPrinter(TReport &report, const QString &printerName);

using TScreenPreview = std::function<void(TReport &)>;
// The preview behind the "Screen" device; returns the one it replaces.
TScreenPreview SetReportScreenPreview(TScreenPreview preview);
