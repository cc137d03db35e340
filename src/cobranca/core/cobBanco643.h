#pragma once
// Banco Pine: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco643 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco643() : TCobBancoAgenciaCarteira(u"643") {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
