/*
 * Routes print requests through one replaceable pointer: Instance() dereferences it and Install()
 * swaps it. It starts at a service that knows no printers and falls back to it, so it is never
 * null.
 */
#include "platform/core/PrinterService.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>

namespace {

// Without the window layer there is no print system to ask.
class NoPrinterService : public PrinterService
{
public:
    QStringList PrinterNames() override { return {}; }
    QString DefaultPrinter() override { return {}; }
    void PrintReport(TReport &, const QString &) override
    {
        throw Exception(QCoreApplication::translate("PrinterService", "Nenhuma impressora disponível"));
    }
};

NoPrinterService &none()
{
    static NoPrinterService service;
    return service;
}

// Returns the pointer by reference, so that Install() can assign through it.
PrinterService *&current()
{
    static PrinterService *service = &none();
    return service;
}

} // namespace

PrinterService &PrinterService::Instance()
{
    return *current();
}

PrinterService *PrinterService::Install(PrinterService *service)
{
    PrinterService *previous = current();
    current() = service ? service : &none();
    return previous;
}
