#include "cobranca/core/cobBanco399.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco399::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    if (t.CobrancaRegistrada != 0)
        return DigitoModulo11(Zeros(t.NossoNumero, 10), 7, false);
    return DigitoModulo11(t.NossoNumero, 9, false);
}

QString TCobBanco399::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    if (t.CobrancaRegistrada == 0)
        return Zeros(t.Cedente.CodigoCedente, 7) + Zeros(t.NossoNumero.chopped(qMin<qsizetype>(3, t.NossoNumero.size())), 13)
            + Zeros(t.DataJuliana, 4) + u'2';

    QString contaDigito;
    if (conta.BancoCorrespondente != u"637")
        contaDigito = Zeros(conta.NumeroConta, 5) + Zeros(conta.DigitoConta, 2);
    else if (conta.DigitoConta.size() == 1)
        contaDigito = Zeros(conta.NumeroConta, 6) + conta.DigitoConta;
    else
        contaDigito = Zeros(conta.NumeroConta, 5) + conta.DigitoConta;
    const QString nosso = Zeros(t.NossoNumero, 10);
    return nosso + DigitoModulo11(nosso, 7, false) + Zeros(conta.CodigoAgencia, 4) + contaDigito + u"001";
}

void TCobBanco399::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    especie.clear();
    if (t.CobrancaRegistrada != 1)
        return;
    const QString agencia4 = Zeros(conta.CodigoAgencia, 4);
    if (conta.BancoCorrespondente == u"637" && conta.DigitoConta.size() == 1)
        agencia = agencia4 + u'/' + Zeros(conta.NumeroConta, 6) + u'-' + conta.DigitoConta;
    else
        agencia = agencia4 + u'/' + Zeros(conta.NumeroConta, 5) + u'-' + Zeros(conta.DigitoConta, 2);
    nosso = Zeros(t.NossoNumero, 10) + u'-' + t.DigitoNossoNumero();
    uso = UsoBancoAparado(t);
}
