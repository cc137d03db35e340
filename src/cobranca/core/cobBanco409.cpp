#include "cobranca/core/cobBanco409.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco409::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 10), 9, false);
}

QString TCobBanco409::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString nosso = Zeros(t.NossoNumero, 10);
    const QString d1 = DigitoModulo11(nosso, 9, false);
    const QString d2 = DigitoModulo11(u'1' + nosso + d1, 9, false);
    return u"04" + t.DataVencimento.toString(QStringLiteral("yyMMdd")) + Zeros(conta.CodigoAgencia, 4)
        + Zeros(conta.DigitoAgencia, 1) + nosso + d1 + d2;
}

void TCobBanco409::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString numero = Zeros(t.NossoNumero, 10) + t.DigitoNossoNumero();
    agencia = Direita(conta.CodigoAgencia, 4) + u'-' + Zeros(conta.DigitoAgencia, 1) + u'/' + Zeros(t.Cedente.CodigoCedente, 6) + u'-'
        + Zeros(t.Cedente.DigitoCodigoCedente, 1);
    nosso = u"1/" + numero + u'/' + DigitoModulo11(u'1' + numero, 9, false);
    carteira = Esquerda(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
