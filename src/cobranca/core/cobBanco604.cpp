#include "cobranca/core/cobBanco604.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco604::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + Zeros(conta.DigitoAgencia, 1) + u'/' + Zeros(t.Cedente.CodigoCedente, 8)
        + Zeros(t.Cedente.DigitoCodigoCedente, 1);
    nosso = Zeros(conta.CodigoAgencia, 4) + Zeros(conta.DigitoAgencia, 1) + u'/' + Zeros(t.Carteira, 3) + u'/' + Zeros(t.NossoNumero, 10)
        + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
