#pragma once
// The CNAB 400 remittance and return shared by banks 341 and 653; the bank
// class passes its code and name.
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobCobranca.h"

bool CobRemessaCnab400Comum(TCobranca &cobranca, QStringList &remessa, const QString &codigo, const QString &nome);
bool CobRetornoCnab400Comum(TCobranca &cobranca, TCobFonteLinhas &retorno, const QString &codigo, const QString &nome);
