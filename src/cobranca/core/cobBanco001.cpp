#include "cobranca/core/cobBanco001.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>

using namespace cob;

namespace {

// The digits of the nosso número in the bank's code: 17 with a seven-digit
// agreement, 11 with a shorter one. A longer agreement is none the bank's
// rules know, and a nosso número longer than its digits would be cut to
// another number: either way the bar code would name no title, so the slip
// is refused.
int digitosNossoNumero(const TCobTitulo &t)
{
    const QString &convenio = t.Cedente.CodigoConvenio;
    if (convenio.size() > 7)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Convênio %1 do Banco do Brasil com %2 dígitos: as "
                                                                  "regras do banco conhecem convênios de até 7 dígitos, e "
                                                                  "o boleto do nosso número %3 não foi gerado.")
                            .arg(convenio)
                            .arg(convenio.size())
                            .arg(t.NossoNumero));
    const int digitos = convenio.size() == 7 ? 17 : 11;
    const QString numero = RemoverZerosEsquerda(QStringView(t.NossoNumero).trimmed());
    if (numero.size() > digitos)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Nosso número %1 com mais de %2 dígitos para o "
                                                                  "convênio %3 do Banco do Brasil: o boleto não foi gerado.")
                            .arg(t.NossoNumero)
                            .arg(digitos)
                            .arg(convenio));
    return digitos;
}

} // namespace

QString TCobBanco001::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, digitosNossoNumero(t)), 9, false);
}

QString TCobBanco001::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const int digitos = digitosNossoNumero(t);
    if (digitos == 17)
        return u"000000" + Zeros(t.NossoNumero, 17) + Zeros(t.Carteira, 2);
    return Zeros(t.NossoNumero, 11) + Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Cedente.CodigoCedente, 8)
        + Zeros(t.Carteira, 2);
}

void TCobBanco001::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString numero = Zeros(t.NossoNumero, digitosNossoNumero(t));
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + Zeros(t.Cedente.CodigoCedente, 8) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    nosso = conta.ImprimirDigitoBoleto == 1 ? numero + u'-' + t.DigitoNossoNumero() : numero;
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
