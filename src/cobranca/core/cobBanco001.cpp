#include "cobranca/core/cobBanco001.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {
// A seven-digit agreement carries the 17-digit nosso número.
bool convenioSeteDigitos(const TCobTitulo &t)
{
    return t.Cedente.CodigoConvenio.size() == 7;
}
} // namespace

QString TCobBanco001::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, convenioSeteDigitos(t) ? 17 : 11), 9, false);
}

QString TCobBanco001::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    if (convenioSeteDigitos(t))
        return u"000000" + Zeros(t.NossoNumero, 17) + Zeros(t.Carteira, 2);
    return Zeros(t.NossoNumero, 11) + Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Cedente.CodigoCedente, 8)
        + Zeros(t.Carteira, 2);
}

void TCobBanco001::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString numero = Zeros(t.NossoNumero, t.Cedente.CodigoConvenio.size() == 7 ? 17 : 11);
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + Zeros(t.Cedente.CodigoCedente, 8) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    nosso = conta.ImprimirDigitoBoleto == 1 ? numero + u'-' + t.DigitoNossoNumero() : numero;
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
