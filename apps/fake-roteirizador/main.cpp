// The demo routing and load-release service: the tests' fake on
// 127.0.0.1, on a port of its own choice (the delivery service's token
// route included). It writes that port to the file
// given with --porta-arquivo (or to standard output), prints one line per
// request it answers, and serves until it is stopped.
#include "support/FakeRoteirizador.h"
#include "support/DemoPeerMain.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeRoteirizador servico;
    return ExecutaServicoDemo(app, "fake-roteirizador", servico.peer());
}
