#include "cobranca/core/cobBanco453.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {
QString contratoNossoNumero(const TCobTitulo &t)
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    return Zeros(conta.TipoContrato, 2) + Zeros(conta.NumeroContrato, 7) + Zeros(conta.DigitoContrato, 1) + Zeros(t.NossoNumero, 7);
}
} // namespace

QString TCobBanco453::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    const int d = DigitoPesos01973(Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + contratoNossoNumero(t)).toInt();
    return QString::number(d == 0 ? 0 : 10 - d);
}

QString TCobBanco453::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return u'0' + Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 3) + contratoNossoNumero(t) + Zeros(t.DigitoNossoNumero(), 1) + u"000";
}

void TCobBanco453::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u' ' + Zeros(conta.TipoConta, 2) + u'.' + Zeros(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    nosso = Zeros(t.NossoNumero, 7) + u'-' + t.DigitoNossoNumero();
    carteira = QStringLiteral("CV");
    especie = QStringLiteral("DM");
    uso = Zeros(conta.UsoBanco, 10);
}
