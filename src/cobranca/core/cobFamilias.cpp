/*
 * Builds the nosso número digit and the bar code's free field for banks that share a rule. Values
 * are brought to fixed widths and joined in a set order, and the check digits are computed over
 * texts of fixed width too. The free fields here have widths that add up to 25, the stretch
 * LinhaDigitavel reads from the 20th digit on. The two free functions take the code to embed as an
 * argument, so the caller chooses which one goes in.
 */
#include "cobranca/core/cobFamilias.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBancoAgenciaCarteira::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo10(Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Carteira, 3) + Zeros(t.NossoNumero, 10));
}

QString TCobBancoAgenciaCarteira::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    // The class's own digit, not the dispatch: the same value for every member.
    return Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Carteira, 3) + Zeros(t.Cedente.CodigoConvenio, 7)
        + Zeros(t.NossoNumero, 10) + CalcularDigitoNossoNumero(t);
}

void TCobBancoAgenciaCarteira::FormatarBoletoAgenciaCincoDigitos(const TCobTitulo &t, QString &agencia, QString &nosso,
                                                                 QString &carteira, QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 5) + u'/' + Zeros(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(conta.CodigoAgencia, 4) + Zeros(conta.DigitoAgencia, 1) + u'/' + Zeros(t.Carteira, 3) + u'/' + Zeros(t.NossoNumero, 10)
        + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}

QString TCobBancoCarteiraP::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    // The digit is taken over the bank's own number width, while the free field uses 11 places for
    // the number whatever that width is.
    return DigitoRestoP(Zeros(t.Carteira, 2) + Zeros(t.NossoNumero, m_larguraNossoNumero));
}

QString TCobBancoCarteiraP::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return CampoLivreAgenciaCarteira(t, t.Cedente.ContaBancaria.NumeroConta);
}

QString cob::CampoLivreAgenciaCarteira(const TCobTitulo &t, const QString &codigo)
{
    return Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Carteira, 2) + Zeros(t.NossoNumero, 11)
        + Zeros(codigo, 7) + u'0';
}

QString cob::CampoLivreAgenciaCodigoNossoNumero(const TCobTitulo &t, const QString &codigo)
{
    const QString agencia = Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4);
    const QString codigo7 = Zeros(codigo, 7);
    const QString nosso = Zeros(t.NossoNumero, 13);
    // The number comes first in the checked text but last in the result; weights go by position
    // from the right, so reordering the parts can change the digit.
    return agencia + codigo7 + DigitoModulo10(nosso + agencia + codigo7) + nosso;
}
