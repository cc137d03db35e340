/*
 * Declares the rules kept under code 004, where the check digit, the free field and the printed
 * slip all take the nosso número as seven digits.
 */
#pragma once
// Banco do Nordeste.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco004 : public TCobBancoTabela
{
public:
    TCobBanco004() : TCobBancoTabela(u"004") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
