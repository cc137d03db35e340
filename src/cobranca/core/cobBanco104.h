/*
 * Declares the rules kept under code 104, which cover files as well as slips: besides the check
 * digit, free field and printed texts, it writes remittances and reads returns, from a list or
 * line by line.
 */
#pragma once
// Caixa.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco104 : public TCobBancoTabela
{
public:
    TCobBanco104() : TCobBancoTabela(u"104") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    bool LerRetorno(TCobranca &ACobranca, const QStringList &Retorno) const override;
    bool LerRetornoLinhas(TCobranca &ACobranca, TCobFonteLinhas &Retorno) const override;
    bool GerarRemessa(TCobranca &ACobranca, QStringList &Remessa) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
