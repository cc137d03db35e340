#pragma once
// The check of the role password before SET ROLE. The Qt driver writes
// bound values into the text of the EXECUTE it sends, and the server logs
// the text of a failing statement: the password therefore goes as a real
// protocol parameter, which the server neither logs nor shows.
#include <QString>

class TDatabase;

// Raises EDatabaseError (SQLSTATE 28P01) when the database refuses it.
void VerificaSenhaRole(TDatabase &database, const QString &senha);
