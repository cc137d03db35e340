// Stand-in for the suite's host program: opens the database, writes the
// connection parameters for the module, sets the company, loads the module,
// hands over the connection and opens the manifest list.
#include "HostRun.h"

// The built module (a file the build makes: kaldo_path_constant).
extern const char kKaldoModuleFile[];

int main(int argc, char **argv)
{
    return RunSuiteHost(argc, argv, QString::fromUtf8(kKaldoModuleFile));
}
