// The demo trip-risk monitoring service: the tests' fake on 127.0.0.1, on a
// port of its own choice. The user, password and application code it
// accepts come from the environment (KALDO_DEMO_TRAFEGUS_USUARIO,
// KALDO_DEMO_TRAFEGUS_SENHA, KALDO_DEMO_TRAFEGUS_CODIGO), as scripts/run
// reads them from the demo registry and settings. It writes its port to the
// file given with --porta-arquivo (or to standard output), prints one line
// per request it answers, and serves until it is stopped.
#include "support/DemoPeerMain.h"
#include "support/FakeTrafegus.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeTrafegus servico(qEnvironmentVariable("KALDO_DEMO_TRAFEGUS_USUARIO"),
                         qEnvironmentVariable("KALDO_DEMO_TRAFEGUS_SENHA"),
                         qgetenv("KALDO_DEMO_TRAFEGUS_CODIGO"));
    return ExecutaServicoDemo(app, "fake-trafegus", servico.peer());
}
