#pragma once
// Rule families: banks whose nosso-número digit and free field follow the
// same rule and differ only in name and number widths.
#include "cobranca/core/cobBancoTabela.h"

// 212, 224, 246, 604, 643, 707: agency, portfolio, agreement and a mod-10 digit.
class TCobBancoAgenciaCarteira : public TCobBancoTabela
{
public:
    using TCobBancoTabela::TCobBancoTabela;
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;

protected:
    // The printed texts of 212 and 246: a five-digit agency and the agency-portfolio nosso número.
    void FormatarBoletoAgenciaCincoDigitos(const TCobTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                           QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const;
};

// 094, 329, 457: portfolio and nosso número under R11 base 7 with the digit "P";
// the free field is Bradesco's (094 writes its own).
class TCobBancoCarteiraP : public TCobBancoTabela
{
public:
    TCobBancoCarteiraP(QStringView codigo, int larguraNossoNumero)
        : TCobBancoTabela(codigo), m_larguraNossoNumero(larguraNossoNumero) {}
    QString CalcularDigitoNossoNumero(const TCobTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TCobTitulo &ATitulo) const override;

private:
    int m_larguraNossoNumero;
};

namespace cob {
// Z(Ag, 4) + Z(Cart, 2) + Z(NN, 11) + Z(codigo, 7) + "0" (237 and its followers).
QString CampoLivreAgenciaCarteira(const TCobTitulo &t, const QString &codigo);
// Z(Ag, 4) + Z(codigo, 7) + M10(Z(NN, 13) + Z(Ag, 4) + Z(codigo, 7)) + Z(NN, 13) (347, 356).
QString CampoLivreAgenciaCodigoNossoNumero(const TCobTitulo &t, const QString &codigo);
} // namespace cob
