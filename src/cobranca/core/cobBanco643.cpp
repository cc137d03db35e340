#include "cobranca/core/cobBanco643.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco643::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Cedente.CodigoCedente, 7);
    // The digit follows the number directly.
    nosso = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Carteira, 3) + u'/' + Zeros(t.NossoNumero, 10) + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = conta.UsoBanco;
}
