/*
 * Builds the texts peculiar to bank 756 from a title and its beneficiary, mostly by joining fields
 * padded to fixed widths.
 */
#include "cobranca/core/cobBanco756.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco756::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    const QString s = Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Cedente.CodigoCedente, 9)
        + Zeros(t.Cedente.DigitoCodigoCedente, 1) + Zeros(t.NossoNumero, 7);
    // Remainders 0 and 1 both give 0, since 11 - r would be 11 or 10, two characters in a
    // one-digit field; r = 4 gives 7.
    const int r = CobRestoPesos(s, u"3197", 11);
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString TCobBanco756::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    // The widths must add up to the 25 positions of the free field: 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3.
    return Zeros(t.Carteira, 1) + Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Carteira, 2)
        + Zeros(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) + Zeros(t.Cedente.DigitoCodigoCedente, 1)
        + Zeros(t.NossoNumero, 7) + Zeros(t.DigitoNossoNumero(), 1) + ZerosDireita(t.Parcela, 3);
}

void TCobBanco756::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    // Agency 1234, code 12345 and digit 6 print as 1234/0123456.
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6)
        + t.Cedente.DigitoCodigoCedente;
    const QString numero = Zeros(t.NossoNumero, 7);
    nosso = conta.ImprimirDigitoBoleto == 1 ? numero + u'-' + t.DigitoNossoNumero() : numero;
    carteira = Zeros(t.Carteira, 1);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
