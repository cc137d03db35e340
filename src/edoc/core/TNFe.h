#pragma once
// One invoice (NF-e, model 55) on its way to the manager.
#include "edoc/core/TX2Writer.h"

#include <QString>

struct TNFe
{
    qlonglong id_nota = 0;       // kaldo_nfe.nota_fiscal.id_nota_fiscal
    TTX2Lines NFe;               // the invoice's TX2 block
    QString chave_acesso;        // the 44-digit key, read while the block is built
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};
