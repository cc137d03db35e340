#include "cobranca/core/cobBanco347.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobFamilias.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco347::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.Carteira, 2) + Zeros(t.NossoNumero, 6), 9, false);
}

QString TCobBanco347::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    return CampoLivreAgenciaCodigoNossoNumero(t, t.Cedente.CodigoCedente);
}

namespace {

// Sudameris writes the kind of document as a two-digit code.
QString especieSudameris(TEspecieDocumento especie)
{
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return {};
    }
}

} // namespace

void TCobBanco347::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString agencia4 = Zeros(conta.CodigoAgencia, 4);
    const QString cedente7 = Zeros(t.Cedente.CodigoCedente, 7);
    const QString numero = Zeros(t.NossoNumero, 13);
    agencia = agencia4 + u'.' + cedente7 + u'.' + DigitoModulo10(numero + agencia4 + cedente7);
    nosso = numero;
    carteira = Esquerda(t.Carteira, 2);
    especie = especieSudameris(t.EspecieDocumento);
    uso = UsoBancoAparado(t);
}
