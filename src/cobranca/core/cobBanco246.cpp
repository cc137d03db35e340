#include "cobranca/core/cobBanco246.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco246::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    FormatarBoletoAgenciaCincoDigitos(t, agencia, nosso, carteira, especie, uso);
}
