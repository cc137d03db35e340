#include "cobranca/core/cobBanco422.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco422::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11Alternado(Zeros(t.NossoNumero, 8), 9, false);
}

QString TCobBanco422::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    return u'7' + Zeros(conta.CodigoAgencia, 5) + Zeros(conta.NumeroConta, 8) + Zeros(t.Cedente.DigitoCodigoCedente, 1)
        + Zeros(t.NossoNumero, 8) + Zeros(t.DigitoNossoNumero(), 1) + u'2';
}

void TCobBanco422::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 5) + u'/' + Zeros(t.Cedente.CodigoCedente, 8) + u'-' + Zeros(t.Cedente.DigitoCodigoCedente, 1);
    nosso = Zeros(t.NossoNumero, 8) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
