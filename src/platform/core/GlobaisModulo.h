#pragma once
// Globals that a unit of the module builds when the library loads and that
// LibExit frees, so nothing of the module outlives it. A unit registers its
// pair from a static initialiser: the build runs at once (load time); LibExit
// frees every registered global, the last registered first; the start code
// after a LibExit (the host starts the module again without unloading it)
// builds them again in registration order.
#include <functional>

namespace GlobaisModulo {

// Returns true, for the initialiser that registers.
bool Registra(std::function<void()> criar, std::function<void()> liberar);
// LibExit.
void Libera();
// The start code: builds what Libera freed; nothing for what stands.
void Cria();

} // namespace GlobaisModulo
