#pragma once
// Caixa's CNAB 240 remittance (segments P and Q) and return (segments T and U).
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobCobranca.h"

bool CobRemessaCaixa240(TCobranca &cobranca, QStringList &remessa);
bool CobRetornoCaixa240(TCobranca &cobranca, const QStringList &retorno);
// The same, the lines taken one at a time.
bool CobRetornoCaixa240(TCobranca &cobranca, TCobFonteLinhas &retorno);

// Bank 104's name and code, which its files and messages carry.
inline const QString &CobCodigoCaixa() { static const QString c = QStringLiteral("104"); return c; }
inline const QString &CobNomeCaixa() { static const QString n = QStringLiteral("Caixa Econ. Federal"); return n; }
