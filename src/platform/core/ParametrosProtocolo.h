#pragma once
// Statements whose values travel as protocol parameters ($1, $2 …), for
// secrets (the role password, access tokens). The Qt driver writes bound
// values into the text of the EXECUTE it sends, which the server logs when
// the statement fails; protocol parameters it neither logs nor echoes.
#include <QString>
#include <QVariantList>

class TDatabase;

// Values go as text (numbers with a point, date-times ISO, an empty text or
// Null as NULL); the statement casts them. A failure raises EDatabaseError
// whose texts carry none of the values. Returns the rows affected.
int ExecParams(TDatabase &database, const QString &statement, const QVariantList &values);

// The statement with its values as protocol parameters, QByteArray values
// (bytea) in binary, so a file goes as its bytes instead of an escaped text
// twice its size; the others as text the server reads by the column's type
// (a null value, or an empty text, as NULL). A failure raises the same
// EDatabaseError the Qt driver's would give. Returns the rows affected.
int ExecParamsBinarios(TDatabase &database, const QString &statement, const QVariantList &values);
