/*
 * Binds code 212 to TCobBancoAgenciaCarteira and overrides just the printed slip texts, so the bar
 * code rules stay with the base.
 */
#pragma once
// Banco Original: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco212 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco212() : TCobBancoAgenciaCarteira(u"212") {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
