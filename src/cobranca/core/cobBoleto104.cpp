// Caixa's form: its default logo and "Local de Pagamento" in every section,
// the typed line twice, no bank exceptions in the boxes.
#include "cobranca/core/cobPreenchimentoBoleto.h"
#include "cobranca/core/cobPreencherBoleto.h"

namespace {

// Supplies Caixa's answers to the form filler; the inherited Executar does the filling and asks
// these overrides for each text, so a change here alters only the Caixa form.
class TPreenchimentoBoleto104 : public TPreenchimentoBoleto
{
public:
    using TPreenchimentoBoleto::TPreenchimentoBoleto;

protected:
    QStringList LinhasInstrucao() const override
    {
        QStringList linhas = LinhasPadraoEProprias();
        // The assignment lines go after the standard and the beneficiary's own ones, and only for
        // correspondent 320.
        if (correspondente == u"320")
            linhas << LinhasCessao320();
        return linhas;
    }

    TLogoSecao LogoBanco() const override { return {true, {}, cob::TNomeSobLogo::Esvaziado, 15}; }
    QString CodigoImpresso() const override { return CodigoComDigito(); }
    QString LegendaLocalPagamento() const override { return QStringLiteral("Local de Pagamento"); }
    QString LocalPagamento() const override { return titulo.LocalPagamento.toUpper(); }
    double PontosLocalPagamento() const override { return 0; }

    // Only an exact "S" gives the guarantor wording; an empty switch or a lowercase "s" leaves the
    // beneficiary's. The registration sheet's guarantor text differs from the other sections' by
    // its final period alone.
    QString LegendaInstrucoes(TSecaoBoleto secao) const override
    {
        if (conta.BoletoResponsabilidade != u"S")
            return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        return secao == TSecaoBoleto::Ficha ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                            : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    }

    QString EspecieDocumento() const override { return especieDocumento; }
    // The portfolio is printed as held, with no bank-specific rewriting.
    QString CarteiraImpressa() const override { return carteira; }
    QString EspecieMoeda() const override { return QStringLiteral("R$"); }
    bool SemValoresCobranca() const override { return false; }
    QString CodigoBaixa() const override { return nossoNumeroImpresso; }

    // The typed line heads the payer's receipt whatever the beneficiary's switch.
    void CabecalhoRecibo() override { Definir(QStringLiteral("txtLinhaDigitavel4"), CodigoBarra().LinhaDigitavel()); }
};

} // namespace

void PreencherBoleto104(TCobTitulo &titulo, TBoleto104 &form)
{
    // The filler is a temporary that lives for this one call; what it produces stays in the form.
    TPreenchimentoBoleto104(titulo, form).Executar();
}
