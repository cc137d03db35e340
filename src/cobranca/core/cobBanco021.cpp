/*
 * Builds a free field that carries its own two-digit key, and the printed slip texts. The nosso
 * número is eight digits wide throughout and has a check number of two digits.
 */
#include "cobranca/core/cobBanco021.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco021::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    const QString nosso = Zeros(t.NossoNumero, 8);
    const QString d1 = DigitoModulo11(nosso, 9, false);
    // The second digit also covers the first, so d1 has to be ready before it.
    return d1 + DigitoModulo11(nosso + d1, 10, false);
}

QString TCobBanco021::ChaveAsbace(const QString &s)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            CobFalhaInteiro(s);
        int product = (c - u'0') * weight;
        // Taking 9 off a two-digit product adds its digits: 7 * 2 = 14 gives 5, as 1 + 4.
        sum += product > 9 ? product - 9 : product;
        weight = 3 - weight;
    }
    // A sum ending in 0 gives 0, since 10 - 0 would be two digits; a sum of 47 gives 3.
    int d1 = sum % 10 == 0 ? 0 : 10 - sum % 10;
    int r = CobRestoModulo11(s + QString::number(d1), 7);
    if (r == 1) {
        // d1 carries the weight 2, so one step always leaves remainder 1 behind.
        d1 = (d1 + 1) % 10;
        r = CobRestoModulo11(s + QString::number(d1), 7);
    }
    // Remainder 0 gives 0, as 11 is no single digit; remainder 1, which would give 10, was removed
    // above.
    const int d2 = r > 1 ? 11 - r : 0;
    return QString::number(d1) + QString::number(d2);
}

QString TCobBanco021::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    // 8 + 11 + 4 digits make the 23 that the key covers; its two digits complete the 25.
    const QString s = Zeros(t.NossoNumero, 8) + Zeros(QString(conta.NumeroConta + conta.DigitoConta).left(11), 11) + u"4021";
    return s + ChaveAsbace(s);
}

void TCobBanco021::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Cedente.CodigoCedente, 11) + u'-' + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.NossoNumero, 8) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 2);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
