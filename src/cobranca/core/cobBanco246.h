#pragma once
// ABC do Brasil: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco246 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco246() : TCobBancoAgenciaCarteira(u"246") {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
