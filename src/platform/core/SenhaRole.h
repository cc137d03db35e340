#pragma once
// The suite's database role KALDO_USER on a connection of the module: the
// role password (deployment setting "SenhaRoleBanco") is checked by the
// database against its stored hash, then the role is set. The password
// travels as a protocol parameter (ExecParams), which the server
// neither logs nor shows.
#include <QString>

class TDatabase;

// Raises EDatabaseError (SQLSTATE 28P01) when the database refuses it.
void VerificaSenhaRole(TDatabase &database, const QString &senha);

// The role step every real connect of the module runs first: the check
// with the setting "SenhaRoleBanco", then SET ROLE kaldo_user. Nothing else
// (no language set-up, no company): the callers add what their connection
// needs.
void HabilitaRoleBanco(TDatabase &database);
