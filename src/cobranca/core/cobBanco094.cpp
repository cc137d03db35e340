#include "cobranca/core/cobBanco094.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco094::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return Zeros(t.Cedente.CodigoCedente, 12) + Zeros(t.NossoNumero, 10) + Zeros(t.Carteira, 2) + u'3';
}
