/*
 * Declares the free field and slip texts kept under code 094; TCobBancoCarteiraP, constructed with
 * 10, supplies the other rules.
 */
#pragma once
// Finaxis.
#include "cobranca/core/cobFamilias.h"

class TCobBanco094 : public TCobBancoCarteiraP
{
public:
    TCobBanco094() : TCobBancoCarteiraP(u"094", 10) {}
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;
    void FormatarBoleto(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
