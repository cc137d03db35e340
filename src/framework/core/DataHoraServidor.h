#pragma once
// The database server's clock: the time that records store and that the
// manifest list compares with the local clock before it opens.
#include <QDateTime>

// Runs on its own query on "Data_Base"; a database error propagates.
QDateTime DataHoraServidor();
