#pragma once
// Banco do Brasil.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco001 : public TCobBancoTabela
{
public:
    TCobBanco001() : TCobBancoTabela(u"001") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
};
