#pragma once
// One CT-e on its way to the manager.
#include "edoc/core/TX2Writer.h"

#include <QString>

struct TCTe
{
    qlonglong id_cte = 0;
    TTX2Lines CTe;              // the CT-e's TX2 block
    QString chave_acesso;       // the 44-digit key, read while the block is built
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};
