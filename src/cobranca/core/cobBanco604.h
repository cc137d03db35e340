#pragma once
// Banco Industrial do Brasil: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco604 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco604() : TCobBancoAgenciaCarteira(u"604") {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
