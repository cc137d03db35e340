/*
 * Reduces a driver's SQL error to the server's main message and wraps it in EDatabaseError with
 * the native code and the fuller text. When the server gave no message, the driver's own text
 * takes its place.
 */
#include "platform/core/SqlError.h"

#include <QRegularExpression>

QString ServerMessage(const QString &driverText)
{
    QString text = driverText.trimmed();
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC|WARNING):\\s+"));
    text.remove(severity);
    const int eol = text.indexOf(QLatin1Char('\n'));
    if (eol >= 0)
        text.truncate(eol);
    // "ERROR:  duplicate key (23505)" ends up as "duplicate key".
    static const QRegularExpression stateSuffix(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    text.remove(stateSuffix);
    return text.trimmed();
}

EDatabaseError ToDatabaseError(const QSqlError &error)
{
    const QString dbText = error.databaseText();
    QString message = ServerMessage(dbText);
    if (message.isEmpty())
        message = error.driverText();
    return EDatabaseError(message, error.nativeErrorCode(), dbText.isEmpty() ? error.text() : dbText);
}

void RaiseDatabaseError(const QSqlError &error)
{
    throw ToDatabaseError(error);
}
