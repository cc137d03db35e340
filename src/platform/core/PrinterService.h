#pragma once
// The system's printers: their names, the default one, and a report printed
// on a printer chosen by name without any dialog. One service for the
// module, installable like the shell service, so tests put a printer list of
// their own in place and read back what each print job wrote.
#include <QString>
#include <QStringList>

class TReport;

class PrinterService
{
public:
    virtual ~PrinterService() = default;

    // The printer names in the system's order.
    virtual QStringList PrinterNames() = 0;
    // The default printer's name; empty when there is none.
    virtual QString DefaultPrinter() = 0;
    // Prints the report on the named printer (empty: the default), no dialog.
    // Raises when the printer is unknown or cannot start.
    virtual void PrintReport(TReport &report, const QString &printerName) = 0;

    static PrinterService &Instance();
    // Installs a service; returns the one it replaces. nullptr restores the
    // default, which knows no printer (the window layer installs the system's).
    static PrinterService *Install(PrinterService *service);
};
