#pragma once
// The module's own routines found by name, as a host finds the routines a
// module exports. Each takes the address of a window variable (for
// instance &F_eDoc). The production module exports none: a configured name
// is never found and the caller shows its message; tests register routines.
// Names never reach the dynamic loader.
#include <QString>

#include <functional>

class RotinasModulo
{
public:
    using Rotina = std::function<void(void *enderecoJanela)>;

    // The routine of that name (exact, after trimming); empty when none.
    static Rotina Procura(const QString &nome);
    // Registers (or, with an empty routine, removes) a routine.
    static void Registra(const QString &nome, Rotina rotina);
    static void Limpa();
};
