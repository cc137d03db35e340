/*
 * Binds code 224 to TCobBancoAgenciaCarteira and declares its own formatting of the printed slip;
 * the other rules are inherited.
 */
#pragma once
// Banco Fibra: the rules of its family.
#include "cobranca/core/cobFamilias.h"

class TCobBanco224 : public TCobBancoAgenciaCarteira
{
public:
    TCobBanco224() : TCobBancoAgenciaCarteira(u"224") {}
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
