#pragma once
// The framework's one-value routines that a module with a database
// connection of its own runs on that connection instead of "Data_Base".
#include <QString>

// Next value of a sequence on the component aliasBanco; any failure raises
// "Sequence <name> não existe!", as ProximoSequencial does.
double ProximoSequencial(const QString &nome, const QString &aliasBanco);
