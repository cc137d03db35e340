#pragma once
// Daycoval: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco707 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco707() : TCobBancoAgenciaCarteira(u"707") {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
