#pragma once
// The module's entry points, called by the host in the order DBSync,
// Ex_F_MDFe (any number of times), LibExit. Exceptions propagate to the
// host, which is a C++ program as well.
#include <QSqlDatabase>

extern "C" {
// databaseHandle: the host's open QSqlDatabase; the first and third
// arguments carry nothing the module reads.
void DBSync(void *first, QSqlDatabase *databaseHandle, void *third);
// Opens the manifest list; modal runs it to its end after the clock check.
void Ex_F_MDFe(void *first, bool modal);
// Frees every window, translator and object the module made, so the host
// can unload the library.
void LibExit();
}
