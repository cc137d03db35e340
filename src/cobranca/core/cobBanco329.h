#pragma once
// QI SCD: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco329 : public TCobBancoCarteiraP
{
public:
    TCobBanco329() : TCobBancoCarteiraP(u"329", 11) {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
