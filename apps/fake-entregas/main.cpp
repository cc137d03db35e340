// The demo delivery-monitoring service: the tests' fake on 127.0.0.1, on a
// port of its own choice. It writes that port to the file given with
// --porta-arquivo (or to standard output), prints one line per request it
// answers, and serves until it is stopped.
#include "support/DemoPeerMain.h"
#include "support/FakeEntregas.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeEntregas servico;
    return ExecutaServicoDemo(app, "fake-entregas", servico.peer());
}
