#include "cobranca/core/cobBanco356.h"
#include "cobranca/core/cobBanco275.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobFamilias.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco356::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return TCobBanco275::DigitoBancoReal(t);
}

QString TCobBanco356::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return cob::CampoLivreAgenciaCodigoNossoNumero(t, t.Cedente.ContaBancaria.NumeroConta);
}

void TCobBanco356::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString agencia4 = Zeros(conta.CodigoAgencia, 4);
    const QString conta7 = Zeros(conta.NumeroConta, 7);
    const QString numero = Zeros(t.NossoNumero, 7);
    agencia = agencia4 + u'/' + conta7 + u'-' + DigitoModulo10(numero + agencia4 + conta7);
    nosso = numero;
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
