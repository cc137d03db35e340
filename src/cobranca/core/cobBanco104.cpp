#include "cobranca/core/cobBanco104.h"
#include "cobranca/core/cobCaixaCnab240.h"
#include "cobranca/core/cobCaixaCnab400.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobLeiaute.h"
#include "platform/core/Exceptions.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco104::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 17), 9, false);
}

QString TCobBanco104::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobCedente &cedente = t.Cedente;
    const QString n = Zeros(t.NossoNumero, 17);
    const QString codigo = cedente.Cedente7posicoes ? Zeros(cedente.CodigoCedente, 7)
                                                    : Zeros(cedente.CodigoCedente, 6) + Zeros(cedente.DigitoCodigoCedente, 1);
    // The nosso número's kind digits (positions 1 and 2) are interleaved with its groups.
    const QString s = codigo + QStringView(n).mid(2, 3) + n[0] + QStringView(n).mid(5, 3) + n[1] + QStringView(n).mid(8, 9);
    return s + DigitoModulo11(s, 9, false);
}

bool TCobBanco104::GerarRemessa(TCobranca &cobranca, QStringList &remessa) const
{
    switch (cobranca.LayoutArquivo) {
    case laCNAB240: return CobRemessaCaixa240(cobranca, remessa);
    case laCNAB400: return CobRemessaCaixa400(cobranca, remessa);
    default: return false;
    }
}

bool TCobBanco104::LerRetorno(TCobranca &cobranca, const QStringList &retorno) const
{
    cob::ExigirRetornoNaoVazio(retorno);
    const qsizetype tamanho = retorno.first().size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return CobRetornoCaixa240(cobranca, retorno);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return CobRetornoCaixa400(cobranca, retorno);
    }
    cobranca.LayoutArquivo = laOutro;
    throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}
