#include "cobranca/core/cobBanco707.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco707::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + Zeros(t.Cedente.CodigoCedente, 7) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(conta.CodigoAgencia, 4) + conta.DigitoAgencia + u'/' + Zeros(t.Carteira, 3) + u'/' + Zeros(t.NossoNumero, 10) + u'-'
        + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = conta.UsoBanco;
}
