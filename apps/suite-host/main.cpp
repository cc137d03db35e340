// Stand-in for the suite's host program: opens the database, writes the
// connection parameters for the module, sets the company, loads the module,
// hands over the connection and opens the manifest list.
#include "HostRun.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return RunSuiteHost(app, QStringLiteral(KALDO_MODULE_PATH));
}
