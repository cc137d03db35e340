#pragma once
// Banco Real ABN AMRO.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco356 : public TCobBancoTabela
{
public:
    TCobBanco356() : TCobBancoTabela(u"356") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
