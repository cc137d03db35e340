#include "cobranca/core/cobBanco748.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {
// Beneficiaries without a code are known by their account number.
QString codigoBeneficiario(const TCobTitulo &t)
{
    const QString codigo = Zeros(t.Cedente.CodigoCedente, 5);
    return codigo == u"00000" ? Zeros(t.Cedente.ContaBancaria.NumeroConta, 5) : codigo;
}

QString agenciaPosto(const TCobTitulo &t)
{
    return Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Cedente.ContaBancaria.PostoAgencia, 2);
}
} // namespace

QString TCobBanco748::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(agenciaPosto(t) + codigoBeneficiario(t) + Zeros(t.NossoNumero, 8), 9, false);
}

QString TCobBanco748::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const QChar tipoCobranca = t.CobrancaRegistrada == 1 ? u'1' : u'3';
    const QString s = tipoCobranca + Zeros(t.Carteira, 1) + Zeros(QString(t.NossoNumero + t.DigitoNossoNumero()), 9)
        + agenciaPosto(t) + codigoBeneficiario(t) + u"10";
    return s + DigitoModulo11(s, 9, false);
}

void TCobBanco748::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'.' + conta.PostoAgencia + u'.' + Zeros(t.Cedente.CodigoCedente, 5);
    nosso = Zeros(t.NossoNumero.left(2), 2) + u'/' + Zeros(t.NossoNumero.mid(2, 6), 6) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    UsoBancoZeros7(t, uso);
}
