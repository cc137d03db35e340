#pragma once
// Daycoval: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco707 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco707() : TCobBancoAgenciaCarteira(u"707") {}
};
