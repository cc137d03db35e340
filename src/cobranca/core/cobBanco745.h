#pragma once
// Citibank.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco745 : public TCobBancoTabela
{
public:
    TCobBanco745() : TCobBancoTabela(u"745") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
