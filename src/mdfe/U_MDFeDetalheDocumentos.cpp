// The pages "Documentos" and "Totais" of the manifest editor: the carried
// documents per model, their row checks, the totals and the imports from
// load lists and trips.
#include "mdfe/U_MDFeDetalhe.h"

void TF_MDFeDetalhe::montaDocumentos()
{
}
