#pragma once
// Banco Real.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco275 : public TCobBancoTabela
{
public:
    TCobBanco275() : TCobBancoTabela(u"275") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    // The nosso-número digit shared with bank 356.
    static QString DigitoBancoReal(const TCobTitulo &ATitulo);
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
