#pragma once
// Safra.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco422 : public TCobBancoTabela
{
public:
    TCobBanco422() : TCobBancoTabela(u"422") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
