#pragma once
// HSBC.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco399 : public TCobBancoTabela
{
public:
    TCobBanco399() : TCobBancoTabela(u"399") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
