/*
 * Keeps one process-wide table of routines under their trimmed, case-sensitive names; registering
 * a name again replaces its routine.
 */
#include "framework/core/RotinasModulo.h"

#include <QHash>

namespace {

QHash<QString, RotinasModulo::Rotina> &rotinas()
{
    // Built on first use, so a registration made during static initialisation already finds it.
    static QHash<QString, RotinasModulo::Rotina> r;
    return r;
}

} // namespace

RotinasModulo::Rotina RotinasModulo::Procura(const QString &nome)
{
    const QString chave = nome.trimmed();
    if (chave.isEmpty())
        return {};
    return rotinas().value(chave);
}

void RotinasModulo::Registra(const QString &nome, Rotina rotina)
{
    if (rotina)
        rotinas().insert(nome.trimmed(), std::move(rotina));
    else
        rotinas().remove(nome.trimmed());
}

void RotinasModulo::Limpa()
{
    rotinas().clear();
}
