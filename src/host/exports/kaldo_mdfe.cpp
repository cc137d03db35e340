// The module's shared library: its code lives in the area libraries linked
// whole; the entry points are defined in U_Library. When it loads it
// installs its services on the console's seams.
#include "host/exports/ServicosModulo.h"

namespace {

const bool servicosInstalados = [] {
    InstalaServicosModulo();
    return true;
}();

} // namespace
