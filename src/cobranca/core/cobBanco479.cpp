#include "cobranca/core/cobBanco479.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco479::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 8), 9, false);
}

QString TCobBanco479::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return Zeros(t.Cedente.CodigoCedente, 9) + Zeros(t.NossoNumero, 14) + CalcularDigitoNossoNumero(t) + u'8';
}
