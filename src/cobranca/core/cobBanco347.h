#pragma once
// Sudameris.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco347 : public TCobBancoTabela
{
public:
    TCobBanco347() : TCobBancoTabela(u"347") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
