#include "cobranca/core/cobBanco341.h"
#include "cobranca/core/cobCnab400Comum.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {
QString agenciaConta(const TCobTitulo &t)
{
    return Zeros(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(t.Cedente.ContaBancaria.NumeroConta, 5);
}
} // namespace

QString TCobBanco341::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo10(agenciaConta(t) + Zeros(t.Carteira, 3) + Zeros(t.NossoNumero, 8));
}

QString TCobBanco341::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const QString carteiraNosso = Zeros(t.Carteira, 3) + Zeros(t.NossoNumero, 8);
    const QString agConta = agenciaConta(t);
    return carteiraNosso + DigitoModulo10(agConta + carteiraNosso) + agConta + DigitoModulo10(agConta) + u"000";
}

bool TCobBanco341::GerarRemessa(TCobranca &cobranca, QStringList &remessa) const
{
    return CobRemessaCnab400Comum(cobranca, remessa, Codigo(), GetNomeBanco());
}

bool TCobBanco341::LerRetorno(TCobranca &cobranca, const QStringList &retorno) const
{
    TCobLinhasLista linhas(retorno);
    return LerRetornoLinhas(cobranca, linhas);
}

bool TCobBanco341::LerRetornoLinhas(TCobranca &cobranca, TCobFonteLinhas &retorno) const
{
    return CobRetornoCnab400Comum(cobranca, retorno, Codigo(), GetNomeBanco());
}

void TCobBanco341::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Cedente.CodigoCedente, 5) + u'-' + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.Carteira, 3) + u'/' + Zeros(t.NossoNumero, 8) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
