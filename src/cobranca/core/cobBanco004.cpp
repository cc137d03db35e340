/*
 * Turns a title into the bar code's free field and the texts printed on the slip, with a modulo 11
 * check digit computed over the nosso número padded to seven digits.
 */
#include "cobranca/core/cobBanco004.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco004::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 7), 9, false);
}

QString TCobBanco004::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    // The widths 4 + 7 + 1 + 7 + 1 + 2 + 3 add up to the 25 digits of the free field, so widening
    // one part means narrowing another.
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7) + Zeros(conta.DigitoConta, 1)
        + Zeros(t.NossoNumero, 7) + Zeros(t.DigitoNossoNumero(), 1) + Zeros(t.Carteira, 2) + u"000";
}

void TCobBanco004::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + Zeros(t.Cedente.CodigoCedente, 7) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.NossoNumero, 7) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
