#include "cobranca/core/cobBanco356.h"
#include "cobranca/core/cobBanco275.h"
#include "cobranca/core/cobFamilias.h"

QString TCobBanco356::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return TCobBanco275::DigitoBancoReal(t);
}

QString TCobBanco356::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return cob::CampoLivreAgenciaCodigoNossoNumero(t, t.Cedente.ContaBancaria.NumeroConta);
}
