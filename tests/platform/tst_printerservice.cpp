// The printer service: the default that knows no printer, installing and
// restoring a service, the system's printing on a named printer, and the
// tests' printers that write each job to a PDF.
#include "platform/ReportPrint.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrinterService.h"
#include "platform/core/ReportModel.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"

#include <QTest>

namespace {

// Fills the smallest report the tests need: one detail band with one label. The name comes back as
// the job's document and the label text is searched for in the PDF, so changing either breaks the
// checks below.
void buildReport(TReport &r)
{
    r.Name = QStringLiteral("Etiqueta");
    auto &band = r.AddBand(TBandKind::Detail);
    auto &t = band.Add(TElementKind::Label, QStringLiteral("Texto"));
    t.Text = QStringLiteral("Impresso na fila");
    t.Width = 80, t.Height = 8;
}

} // namespace

// The current service is shared by the whole program, so a test that swaps it must put the earlier
// one back for those that follow.
class TestPrinterService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultKnowsNoPrinter()
    {
        // Installing null brings back the built-in default; the service it replaces is returned
        // and kept for the last line.
        PrinterService *previous = PrinterService::Install(nullptr);
        TReport r;
        buildReport(r);
        QVERIFY(PrinterService::Instance().PrinterNames().isEmpty());
        QVERIFY(PrinterService::Instance().DefaultPrinter().isEmpty());
        try {
            PrinterService::Instance().PrintReport(r, {});
            QFAIL("printed without printers");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Nenhuma impressora disponível"));
        }
        PrinterService::Install(previous);
    }

    void installedServiceIsRestored()
    {
        // Addresses are compared, since the very same object has to return, not an equal one.
        PrinterService *before = &PrinterService::Instance();
        {
            // The constructor installs the fake and the end of this block restores the service
            // before it.
            FakePrinters printers({QStringLiteral("Fila 1")});
            QCOMPARE(&PrinterService::Instance(), static_cast<PrinterService *>(&printers));
            QCOMPARE(PrinterService::Instance().PrinterNames(), QStringList{QStringLiteral("Fila 1")});
        }
        QCOMPARE(&PrinterService::Instance(), before);
    }

    void fakePrintersWriteEachJob()
    {
        FakePrinters printers({QStringLiteral("Laser"), QStringLiteral("Térmica")}, QStringLiteral("Térmica"));
        TReport r;
        buildReport(r);
        printers.PrintReport(r, QStringLiteral("Laser"));
        // An empty name selects the default printer, here Térmica, the second constructor
        // argument.
        printers.PrintReport(r, {});
        QCOMPARE(printers.jobs().size(), 2);
        QCOMPARE(printers.jobs().at(0).printer, QStringLiteral("Laser"));
        QCOMPARE(printers.jobs().at(1).printer, QStringLiteral("Térmica"));
        QCOMPARE(printers.jobs().at(1).document, QStringLiteral("Etiqueta"));
        // value(0) gives an empty text if the PDF has no page, so the check fails instead of
        // reading past the list.
        QVERIFY(PdfPageTexts(printers.jobs().at(0).file).value(0).contains(QStringLiteral("Impresso na fila")));
        QVERIFY_THROWS_EXCEPTION(Exception, printers.PrintReport(r, QStringLiteral("Outra")));
        // The refused print must not leave a job behind.
        QCOMPARE(printers.jobs().size(), 2);
    }

    void systemPrintingRefusesAnUnknownPrinter()
    {
        TReport r;
        buildReport(r);
        const QString name = QStringLiteral("Fila que não existe 8f3a");
        try {
            // Calls the system's printing directly, past the installed service, and must raise the
            // error with the name filled in.
            PrintReportOnPrinter(r, name);
            QFAIL("printed on a printer that does not exist");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Impressora %1 não encontrada").arg(name));
        }
    }
};

QTEST_MAIN(TestPrinterService)
#include "tst_printerservice.moc"
