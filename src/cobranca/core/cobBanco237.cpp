#include "cobranca/core/cobBanco237.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobFamilias.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {
// Slips issued through bank 422 carry the year and Safra's own digit in the nosso número.
QString nossoNumeroSafra(const TCobTitulo &t)
{
    const QString nosso = Zeros(t.NossoNumero, 8);
    return AnoCorrente() + nosso + DigitoModulo11Alternado(nosso, 9, false);
}
} // namespace

QString TCobBanco237::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString carteira = Zeros(t.Carteira, 2);
    if (conta.BancoCorrespondente == u"320")
        return DigitoRestoP(carteira + Zeros(conta.CodigoAgenciaCorrespondente, 2) + Zeros(t.NossoNumero, 9));
    if (conta.BancoCorrespondente == u"422")
        return DigitoRestoP(carteira + nossoNumeroSafra(t));
    return DigitoRestoP(carteira + Zeros(t.NossoNumero, 11));
}

QString TCobBanco237::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString &correspondente = conta.BancoCorrespondente;
    if (correspondente == u"229" || correspondente == u"707")
        return CampoLivreAgenciaCarteira(t, t.Cedente.CodigoCedente);
    if (correspondente == u"422")
        return Zeros(conta.CodigoAgencia, 4) + Zeros(t.Carteira, 2) + nossoNumeroSafra(t) + Zeros(conta.NumeroConta, 7) + u'0';
    return CampoLivreAgenciaCarteira(t, conta.NumeroConta);
}

void TCobBanco237::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + LarguraMinima7(t.Cedente.CodigoCedente) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    especie = QStringLiteral("DM");
    const QString &correspondente = conta.BancoCorrespondente;
    if (correspondente.isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
        nosso = Zeros(t.Carteira, 3) + u'/' + Zeros(t.NossoNumero.left(4), 4) + u'/' + Zeros(t.NossoNumero, 7) + u'-'
            + t.DigitoNossoNumero();
        carteira = Zeros(t.Carteira, 3);
        UsoBancoZeros7(t, uso);
    } else if (correspondente != u"422") {
        nosso = Zeros(t.Carteira, 2) + u'/' + Zeros(t.NossoNumero, 11) + u'-' + t.DigitoNossoNumero();
        carteira = Zeros(t.Carteira, 2);
        uso = conta.UsoBanco;
    } else {
        nosso = Zeros(t.Carteira, 2) + u'/' + AnoCorrente() + Zeros(t.NossoNumero, 8) + DigitoModulo11Alternado(t.NossoNumero, 9, false)
            + u'-' + t.DigitoNossoNumero();
        carteira = Zeros(t.Carteira, 2);
        uso = UsoBancoAparado(t);
        if (uso.isEmpty())
            uso = QStringLiteral("CIP130");
    }
}
