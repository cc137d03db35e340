#include "cobranca/core/cobBanco745.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco745::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 11), 9, false);
}

QString TCobBanco745::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return u'3' + Zeros(t.Carteira, 3) + Zeros(t.Cedente.CodigoConvenio.trimmed(), 9) + Zeros(t.NossoNumero, 11)
        + t.DigitoNossoNumero();
}
