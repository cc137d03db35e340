#pragma once
#include "platform/core/Exceptions.h"
#include <QSqlError>

// The server's primary message out of the driver's text ("ERROR:  msg\n…(SQLSTATE)").
QString ServerMessage(const QString &driverText);
EDatabaseError ToDatabaseError(const QSqlError &error);
[[noreturn]] void RaiseDatabaseError(const QSqlError &error);
