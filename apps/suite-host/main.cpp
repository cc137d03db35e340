// Stand-in for the suite's host program: opens the database, writes the
// connection parameters for the module, sets the company, loads the module,
// hands over the connection and opens the manifest list.
#include "HostRun.h"

int main(int argc, char **argv)
{
    return RunSuiteHost(argc, argv, QStringLiteral(KALDO_MODULE_PATH));
}
