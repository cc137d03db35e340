/*
 * Passes the title and the output strings straight to FormatarBoletoAgenciaCincoDigitos, which
 * fills in the printed slip texts.
 */
#include "cobranca/core/cobBanco212.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco212::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    FormatarBoletoAgenciaCincoDigitos(t, agencia, nosso, carteira, especie, uso);
}
