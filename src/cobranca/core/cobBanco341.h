#pragma once
// Itaú.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco341 : public TCobBancoTabela
{
public:
    TCobBanco341() : TCobBancoTabela(u"341") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
};
