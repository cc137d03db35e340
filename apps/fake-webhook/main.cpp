// The demo stock-reclassification webhook: the tests' fake webhook on
// 127.0.0.1, on a port of its own choice. It writes that port to the file
// given with --porta-arquivo (or to standard output), prints one line per
// request it answers, and serves until it is stopped.
#include "support/FakeWebhook.h"
#include "support/DemoPeerMain.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeWebhook webhook;
    return ExecutaServicoDemo(app, "fake-webhook", webhook.peer());
}
