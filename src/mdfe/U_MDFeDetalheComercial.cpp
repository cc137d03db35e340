// The commercial pages of the manifest editor: contractors, CIOT, insurance,
// toll vouchers and freight payments.
#include "mdfe/U_MDFeDetalhe.h"

void TF_MDFeDetalhe::montaComercial()
{
}
