// The demo e-document manager: the tests' demo manager (every kind the
// console sends) on 127.0.0.1, and the point of sale's SAT manager, each on
// a port of its own choice. It writes the two ports (the manager first, one
// a line) to the file given with --porta-arquivo (or to standard output)
// and serves until it is stopped. It starts knowing the documents of the
// file KALDO_DEMO_MANAGER_DOCUMENTOS names (DemoManager::conhecer).
#include "support/DemoManager.h"
#include "support/DemoPeerMain.h"

#include <QFile>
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
    // What the demo database has authorised, which a working manager would
    // hold (the file of KALDO_DEMO_MANAGER_DOCUMENTOS, written by scripts/run).
    const QString documentos = qEnvironmentVariable("KALDO_DEMO_MANAGER_DOCUMENTOS");
    if (!documentos.isEmpty()) {
        QFile arquivo(documentos);
        if (arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            demo.conhecer(QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
    return ExecutaServicoDemo(app, "fake-manager", {&demo.manager().peer(), &demo.managerSat().peer()});
}
