// The demo SOAP trip-monitoring service: the tests' fake on 127.0.0.1, on a
// port of its own choice. It writes that port to the file given with
// --porta-arquivo (or to standard output), prints one line per request it
// answers, and serves until it is stopped. Its address ends in
// "/sivirafull/Service.asmx", which is also the namespace it expects.
#include "support/DemoPeerMain.h"
#include "support/FakeMonitoramentoSoap.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeMonitoramentoSoap servico;
    return ExecutaServicoDemo(app, "fake-monitoramento-soap", servico.peer());
}
