/*
 * Declares the rules kept under code 033: a modulo 11 check digit, a free field with a
 * twelve-digit nosso número, and the texts printed on the slip.
 */
#pragma once
// Santander.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco033 : public TCobBancoTabela
{
public:
    TCobBanco033() : TCobBancoTabela(u"033") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
