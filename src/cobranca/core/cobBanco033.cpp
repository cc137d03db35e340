/*
 * Builds the free field and the printed slip texts around a nosso número of two possible widths.
 * Its length in characters picks the width, which the check digit, the bar code and the print must
 * share.
 */
#include "cobranca/core/cobBanco033.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

namespace {
// Nosso números of eight characters and more use the twelve-digit form.
bool nossoNumeroLongo(const TCobTitulo &t)
{
    // Leading zeros count: "00001234" has eight characters and takes the long form, "1234" the
    // short one.
    return t.NossoNumero.size() > 7;
}
} // namespace

QString TCobBanco033::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, nossoNumeroLongo(t) ? 12 : 7), 9, false);
}

QString TCobBanco033::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const QString nosso = nossoNumeroLongo(t) ? Zeros(t.NossoNumero, 12) : u"00000" + Zeros(t.NossoNumero, 7);
    // Both forms of nosso fill twelve digits, so 1 + 7 + 12 + 1 + 1 + 3 is 25 either way.
    return u'9' + Zeros(t.Cedente.CodigoCedente, 7) + nosso + t.DigitoNossoNumero() + u'0' + Zeros(t.Carteira, 3);
}

void TCobBanco033::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    const QString &cedente = t.Cedente.CodigoCedente;
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(cedente, cedente.size() > 7 ? 9 : 7);
    // The limit of 7 repeats nossoNumeroLongo and must change together with it.
    nosso = Zeros(t.NossoNumero, t.NossoNumero.size() > 7 ? 12 : 7) + u'-' + t.DigitoNossoNumero();
    carteira = Zeros(t.Carteira, 3);
    especie = QStringLiteral("DM");
    uso = UsoBancoAparado(t);
}
