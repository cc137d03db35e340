#include "cobranca/core/cobBanco275.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco275::DigitoBancoReal(const TCobTitulo &t)
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    return DigitoModulo10(Zeros(t.NossoNumero, 15) + Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7));
}

QString TCobBanco275::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoBancoReal(t);
}

QString TCobBanco275::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7) + Zeros(conta.DigitoConta, 1) + Zeros(t.NossoNumero, 13);
}

void TCobBanco275::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    nosso = Zeros(t.NossoNumero, 15) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 1);
    especie.clear();
    uso = UsoBancoAparado(t);
}
