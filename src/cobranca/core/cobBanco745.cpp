#include "cobranca/core/cobBanco745.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco745::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 11), 9, false);
}

QString TCobBanco745::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return u'3' + Zeros(t.Carteira, 3) + Zeros(t.Cedente.CodigoConvenio.trimmed(), 9) + Zeros(t.NossoNumero, 11)
        + t.DigitoNossoNumero();
}

void TCobBanco745::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Cedente.CodigoConvenio.trimmed(), 9);
    nosso = Zeros(t.NossoNumero, 10) + u'-' + t.DigitoNossoNumero();
    if (t.EspecieDocumento == edDuplicataMercantil)
        especie = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
        especie = QStringLiteral("DMI");
    uso = UsoBancoAparado(t);
}
