#pragma once
// Bank Boston.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco479 : public TCobBancoTabela
{
public:
    TCobBanco479() : TCobBancoTabela(u"479") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
