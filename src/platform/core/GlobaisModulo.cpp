/*
 * Keeps pairs of build and free callbacks in one list, where a flag per entry lets Libera and Cria
 * alternate or repeat without freeing or building anything twice.
 */
#include "platform/core/GlobaisModulo.h"

#include <vector>

namespace {

struct Global
{
    std::function<void()> criar, liberar;
    bool criado = false;
};

std::vector<Global> &registrados()
{
    // Built on first use, so static initialisers can register in whatever order they run.
    static std::vector<Global> globais;
    return globais;
}

} // namespace

namespace GlobaisModulo {

bool Registra(std::function<void()> criar, std::function<void()> liberar)
{
    registrados().push_back({std::move(criar), std::move(liberar)});
    Global &g = registrados().back();
    g.criar();
    g.criado = true;
    return true;
}

void Libera()
{
    auto &globais = registrados();
    for (auto it = globais.rbegin(); it != globais.rend(); ++it) {
        if (it->criado) {
            // Cleared before the callback runs, so a nested Libera skips this entry.
            it->criado = false;
            it->liberar();
        }
    }
}

void Cria()
{
    for (Global &g : registrados()) {
        if (!g.criado) {
            g.criar();
            g.criado = true;
        }
    }
}

} // namespace GlobaisModulo
