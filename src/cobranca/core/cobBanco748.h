#pragma once
// Sicredi.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco748 : public TCobBancoTabela
{
public:
    TCobBanco748() : TCobBancoTabela(u"748") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
};
