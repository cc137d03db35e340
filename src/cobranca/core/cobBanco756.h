/*
 * Declares the class for bank code 756, which takes its name and file support from the banks table
 * and overrides the check digit, free field and slip texts.
 */
#pragma once
// Sicoob.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco756 : public TCobBancoTabela
{
public:
    TCobBanco756() : TCobBancoTabela(u"756") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
