/*
 * Declares the slip rules kept under code 001: the nosso número's check digit, the bar code's free
 * field and the printed fields, each overriding TCobBancoTabela.
 */
#pragma once
// Banco do Brasil.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco001 : public TCobBancoTabela
{
public:
    TCobBanco001() : TCobBancoTabela(u"001") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
