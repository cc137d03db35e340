#pragma once
// Banco Pine: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco643 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco643() : TCobBancoAgenciaCarteira(u"643") {}
};
