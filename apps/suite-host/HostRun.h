#pragma once
// The host's whole life of the module, as main runs it: the application,
// options, database, session parameters and company; then load the module,
// DBSync, the manifest list (Ex_F_MDFe), LibExit; then the application
// goes, and the module is unloaded last. Apart from main so that tests, the
// screenshot tool and the console's demo launcher run the same road.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QApplication;
class QObject;
class QSqlDatabase;

// Made once the application exists (a test's user, the screenshot tool);
// it may take its own options out of the arguments, and lives until the
// module's windows are gone.
using HostCompanion = std::function<std::unique_ptr<QObject>(QApplication &app, QStringList &arguments)>;

// The module's three exports.
struct HostExports
{
    void (*dbSync)(void *, QSqlDatabase *, void *) = nullptr;
    void (*exMdfe)(void *, bool) = nullptr;
    void (*libExit)() = nullptr;
};

// What the host opens between DBSync and LibExit, given the exports and
// the modal flag of its options; by default the manifest list.
using HostOpening = std::function<void(const HostExports &exports, bool modal)>;

// Runs the host on the given module file; returns the program's exit
// status. Errors are shown in a message box.
int RunSuiteHost(int &argc, char **argv, const QString &modulePath, const HostCompanion &companion = {});

// The same road over a module linked into the program: nothing is loaded
// or unloaded, and `opening` replaces the manifest list when given.
int RunSuiteHostLinked(int &argc, char **argv, const HostExports &exports, const HostCompanion &companion = {},
                       const HostOpening &opening = {});

// The title of the host's own message boxes.
QString SuiteTitle();
