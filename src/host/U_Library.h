#pragma once
// The module's entry points, called by the host in the order DBSync,
// Ex_F_MDFe (any number of times), LibExit.
#include <QSqlDatabase>

extern "C" {
// databaseHandle: the host's open QSqlDatabase; the first and third
// arguments carry nothing the module reads.
void DBSync(void *first, QSqlDatabase *databaseHandle, void *third);
void Ex_F_MDFe(void *first, bool modal);
void LibExit();
}
