// The demo e-document manager: the tests' demo manager (every kind the
// console sends) on 127.0.0.1, and the point of sale's SAT manager, each on
// a port of its own choice. It writes the two ports (the manager first, one
// a line) to the file given with --porta-arquivo (or to standard output)
// and serves until it is stopped.
#include "support/DemoManager.h"
#include "support/DemoPeerMain.h"

#include <QGuiApplication>
#include <QPrinterInfo>

int main(int argc, char **argv)
{
    // The PDFs it serves are drawn with QPdfWriter, which needs a GUI
    // application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DemoManager demo;
    // It prints on the printers of the machine it runs on, as the manager
    // does on its own: without one, every print is refused.
    demo.impressao().setSemImpressora(QPrinterInfo::availablePrinters().isEmpty());
    return ExecutaServicoDemo(app, "fake-manager", {&demo.manager().peer(), &demo.managerSat().peer()});
}
