#include "cobranca/core/cobBanco004.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco004::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 7), 9, false);
}

QString TCobBanco004::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7) + Zeros(conta.DigitoConta, 1)
        + Zeros(t.NossoNumero, 7) + Zeros(t.DigitoNossoNumero(), 1) + Zeros(t.Carteira, 2) + u"000";
}
