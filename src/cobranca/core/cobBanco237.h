#pragma once
// Bradesco.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco237 : public TCobBancoTabela
{
public:
    TCobBanco237() : TCobBancoTabela(u"237") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
