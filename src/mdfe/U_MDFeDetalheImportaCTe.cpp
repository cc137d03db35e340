// Copies a CT-e's commercial data into the manifest after its CT-e row was
// typed.
#include "mdfe/U_MDFeDetalhe.h"

void TF_MDFeDetalhe::importarDadosCTe()
{
}
