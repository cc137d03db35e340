#pragma once
// UY3: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco457 : public TCobBancoCarteiraP
{
public:
    TCobBanco457() : TCobBancoCarteiraP(u"457", 11) {}
};
