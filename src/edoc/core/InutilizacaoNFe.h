#pragma once
// What the NF-e and NFS-e number voiding dialog says to the manager, without
// widgets: the request's seven fields and the reading of an accepted answer.
// The range's checks and the answer check are the CT-e dialog's
// (InutilizacaoCTe), which the invoices' dialog shares.
#include "edoc/core/InutilizacaoCTe.h"

// Grupo, CNPJ, Ano, Serie, NFIni, NFFin, Justificativa, in that order.
ManagerFields CamposInutilizacaoNFe(const QString &grupo, const QString &cnpj, const QString &ano,
                                    const TFaixaInutilizacao &faixa);

// "|" and ";" become blanks; the protocol is the text before the first
// blank; after it, the text through the next "," is dropped and the rest is
// the message.
TRetornoInutilizacao LerRetornoInutilizacaoNFe(const QString &retorno);

// The manager's two-digit year as an integer without leading zero ("05" →
// "5").
QString AnoInutilizacao(const QString &doisDigitos);
