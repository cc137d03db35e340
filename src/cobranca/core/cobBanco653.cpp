#include "cobranca/core/cobBanco653.h"
#include "cobranca/core/cobCnab400Comum.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco653::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo10(Zeros(t.NossoNumero, 8));
}

QString TCobBanco653::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return u"30000" + Zeros(t.NossoNumero, 8) + Zeros(t.Cedente.CodigoEmpresaBanco, 8) + u"0000";
}

bool TCobBanco653::GerarRemessa(TCobranca &cobranca, QStringList &remessa) const
{
    return CobRemessaCnab400Comum(cobranca, remessa, Codigo(), GetNomeBanco());
}

bool TCobBanco653::LerRetorno(TCobranca &cobranca, const QStringList &retorno) const
{
    TCobLinhasLista linhas(retorno);
    return LerRetornoLinhas(cobranca, linhas);
}

bool TCobBanco653::LerRetornoLinhas(TCobranca &cobranca, TCobFonteLinhas &retorno) const
{
    return CobRetornoCnab400Comum(cobranca, retorno, Codigo(), GetNomeBanco());
}

void TCobBanco653::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Cedente.CodigoCedente, 9) + u'-' + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.NossoNumero, 8);
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
