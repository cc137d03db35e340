#include "cobranca/core/cobBanco479.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco479::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 8), 9, false);
}

QString TCobBanco479::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return Zeros(t.Cedente.CodigoCedente, 9) + Zeros(t.NossoNumero, 14) + CalcularDigitoNossoNumero(t) + u'8';
}

void TCobBanco479::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    agencia = conta.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    nosso = Direita(t.NossoNumero, 14) + u'-' + t.DigitoNossoNumero();
    carteira = Esquerda(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
