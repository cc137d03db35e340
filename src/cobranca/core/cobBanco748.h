/*
 * Declares the class for bank code 748, which takes its name and file support from the banks table
 * and overrides the check digit, free field and slip texts.
 */
#pragma once
// Sicredi.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco748 : public TCobBancoTabela
{
public:
    TCobBanco748() : TCobBancoTabela(u"748") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
