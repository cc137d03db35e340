#pragma once
// UY3: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco457 : public TCobBancoCarteiraP
{
public:
    TCobBanco457() : TCobBancoCarteiraP(u"457", 11) {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
