#include "cobranca/core/cobBanco347.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobFamilias.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco347::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.Carteira, 2) + Zeros(t.NossoNumero, 6), 9, false);
}

QString TCobBanco347::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return CampoLivreAgenciaCodigoNossoNumero(t, t.Cedente.CodigoCedente);
}
