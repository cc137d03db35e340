#pragma once
// Unibanco.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco409 : public TCobBancoTabela
{
public:
    TCobBanco409() : TCobBancoTabela(u"409") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
