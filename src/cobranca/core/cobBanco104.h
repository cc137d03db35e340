#pragma once
// Caixa.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco104 : public TCobBancoTabela
{
public:
    TCobBanco104() : TCobBancoTabela(u"104") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
};
