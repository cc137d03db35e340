/*
 * Declares the rules kept under code 021. The free field ends in the key from ChaveAsbace, which
 * is static and works on the text alone, so it can be called without a bank or a title.
 */
#pragma once
// Banestes.
#include "cobranca/core/cobBancoTabela.h"

class TCobBanco021 : public TCobBancoTabela
{
public:
    TCobBanco021() : TCobBancoTabela(u"021") {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    // The two ASBACE check digits of the 23-digit key text.
    static QString ChaveAsbace(const QString &s);
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
