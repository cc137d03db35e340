/*
 * Builds the free field and the printed slip texts; the nosso número's check digit is left to the
 * base class.
 */
#include "cobranca/core/cobBanco094.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco094::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    // 12 + 10 + 2 + 1 digits make the 25 of the free field.
    return Zeros(t.Cedente.CodigoCedente, 12) + Zeros(t.NossoNumero, 10) + Zeros(t.Carteira, 2) + u'3';
}

void TCobBanco094::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + LarguraMinima7(t.Cedente.CodigoCedente) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    // Cut to its first ten characters before padding, so the print never exceeds ten digits.
    nosso = Zeros(t.NossoNumero.left(10), 10) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    UsoBancoZeros7(t, uso);
}
