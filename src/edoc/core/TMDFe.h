#pragma once
// One manifest on its way to the manager.
#include "edoc/core/TX2Writer.h"

#include <QString>

struct TMDFe
{
    qlonglong id_mdfe = 0;
    TTX2Lines MDFe;             // the manifest's TX2 block
    QString chave_acesso;       // the 44-digit key, read while the block is built
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};
