#include "cobranca/core/cobBanco329.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco329::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + LarguraMinima7(t.Cedente.CodigoCedente) + u'-' + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.NossoNumero.left(11), 11) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    UsoBancoZeros7(t, uso);
}
