// The demo bank-slip registration service: the tests' fake on 127.0.0.1,
// its API host and its download host each on a port of its own choice. It
// writes the two ports (API first, one a line) to the file given with
// --porta-arquivo (or to standard output), prints one line per request it
// answers, and serves until it is stopped. It registers every title it is
// sent and serves a one-page PDF for every print batch.
#include "support/DemoPeerMain.h"
#include "support/FakePlugBoleto.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // The batches' PDFs are drawn with QPdfWriter, which needs a GUI
    // application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FakePlugBoleto servico;
    return ExecutaServicoDemo(app, "fake-plugboleto", {&servico.api(), &servico.download()});
}
