#pragma once
// Caixa's CNAB 400 remittance and return.
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobCobranca.h"

bool CobRemessaCaixa400(TCobranca &cobranca, QStringList &remessa);
bool CobRetornoCaixa400(TCobranca &cobranca, const QStringList &retorno);
// The same, the lines taken one at a time.
bool CobRetornoCaixa400(TCobranca &cobranca, TCobFonteLinhas &retorno);
