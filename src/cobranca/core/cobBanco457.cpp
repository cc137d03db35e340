#include "cobranca/core/cobBanco457.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

void TCobBanco457::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + LarguraMinima7(t.Cedente.CodigoCedente) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.Carteira, 2) + u'/' + Zeros(t.NossoNumero, 11) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = conta.UsoBanco;
}
