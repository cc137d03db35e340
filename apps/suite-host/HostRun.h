#pragma once
// The host's whole life of the module, as main runs it: options, database,
// session parameters and company; then load the module, DBSync, the
// manifest list (Ex_F_MDFe), LibExit and unload. Apart from main so that
// tests and the screenshot tool run the same road.
#include <QString>
#include <QStringList>

class QApplication;

// Runs the host on the given module file with the program's arguments;
// returns the program's exit status. Errors are shown in a message box.
int RunSuiteHost(QApplication &app, const QString &modulePath);
// The same with the host's options given apart (the program's name first).
int RunSuiteHostWithArguments(QApplication &app, const QStringList &arguments, const QString &modulePath);

// The title of the host's own message boxes.
QString SuiteTitle();
