#pragma once
// Banco Rural.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco453 : public TCobBancoTabela
{
public:
    TCobBanco453() : TCobBancoTabela(u"453") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
