// The demo endorsement service of the insurers: the tests' fake, https on
// 127.0.0.1 with the tests' CA, on a port of its own choice. It writes that
// port to the file given with --porta-arquivo and the CA certificate to the
// file of --ca-arquivo (the demo's HttpCaFile), prints one line per request
// it answers, and serves until it is stopped. Every CT-e it gets is
// endorsed with a new protocol; its endpoint is "/index.soap".
#include "support/DemoPeerMain.h"
#include "support/FakeServicoAverbacao.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeServicoAverbacao servico;
    return ExecutaServicoDemo(app, "fake-averbacao", servico.peer());
}
