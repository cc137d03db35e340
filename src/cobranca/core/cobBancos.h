#pragma once
// The banks the engine supports, in the order they register at load.
#include "cobranca/core/cobBancoClasse.h"

#include <vector>

struct TCobClassePadrao
{
    QString nome;
    TCobFabricaBanco fabrica;
};

const std::vector<TCobClassePadrao> &CobClassesPadrao();
