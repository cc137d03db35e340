// HSBC's form for collection without registration: no check digit, no kind,
// acceptance or processing date in the full sections, the instalment box and
// the beneficiary's address in the payer's receipt.
#include "cobranca/core/cobPreenchimentoBoleto.h"
#include "cobranca/core/cobPreencherBoleto.h"

namespace {

// Overrides the texts and switches that differ for unregistered collection; the inherited Executar
// drives the filling and PreencherExtras adds the fields particular to this form.
class TPreenchimentoBoletoSemRegistro : public TPreenchimentoBoleto
{
public:
    using TPreenchimentoBoleto::TPreenchimentoBoleto;

protected:
    // The beneficiary code stands alone here, without the agency and slash that the Banestes form
    // puts before it.
    QString AgenciaCodigoCedenteInicial() const override { return titulo.Cedente.CodigoCedente; }
    QString NossoNumeroInicial() const override { return titulo.NossoNumero; }

    QStringList LinhasInstrucao() const override
    {
        QStringList linhas = LinhasPadraoEProprias();
        // Because + binds tighter than <<, this appends two entries: the company name joined to
        // its registration number, then the address.
        if (correspondente == u"320")
            linhas << titulo.Cedente.RazaoSocial + u"CNPJ: " + titulo.Cedente.NumeroCPFCGC << EnderecoCedente();
        return linhas;
    }

    // Document number 15 gives "Cobrança - 15 - ", then the bank name, " - Sacado: " and the
    // payer's name.
    QString TituloRelatorio() const override
    {
        return u"Cobrança - " + titulo.NumeroDocumento + u" - " + nomeBanco + u" - Sacado: " + titulo.Sacado.Nome;
    }

    TLogoSecao LogoBanco() const override { return {true, {}, cob::TNomeSobLogo::Coberto, 0}; }
    QString CodigoImpresso() const override { return CodigoComDigito(); }
    QString LegendaLocalPagamento() const override
    {
        return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    }

    // The section is ignored, so the same name goes wherever it is asked for. Correspondent 707 is
    // tested first and wins over the rest; otherwise an empty registration number leaves the name
    // alone, without a dangling "CNPJ: " label.
    QString NomeCedente(TSecaoBoleto) const override
    {
        if (correspondente == u"707")
            return NomeCedente707();
        const TCobCedente &c = titulo.Cedente;
        return c.NumeroCPFCGC.isEmpty() ? c.Nome.toUpper() : c.Nome.toUpper() + u"CNPJ: " + c.NumeroCPFCGC;
    }

    QString EspecieDocumento() const override { return {}; }
    QString Aceite() const override { return {}; }
    QString DataProcessamento() const override { return {}; }
    QString CarteiraImpressa() const override { return carteira; }
    QString EspecieMoeda() const override { return QStringLiteral("REAL"); }
    bool SemValoresCobranca() const override { return false; }
    // Empty, where the Caixa and Banestes forms print the bank's title number.
    QString CodigoBaixa() const override { return {}; }

    void PreencherExtras(TSecaoBoleto secao) override
    {
        // The section's suffix picks the control: "2" gives txtParcela2, "3" gives txtParcela3.
        Definir(u"txtParcela" + Sufixo(secao), titulo.Parcela);
        if (secao == TSecaoBoleto::Recibo) {
            // The slip run puts two ready address lines in these fields.
            Definir(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), titulo.Cedente.Endereco.Rua);
            // Complemento is expected to hold the second ready line, not a bare address
            // complement.
            Definir(QStringLiteral("txtCedenteCEPEstado"), titulo.Cedente.Endereco.Complemento);
        }
    }
};

} // namespace

void PreencherBoletoSemRegistro(TCobTitulo &titulo, TBoletoSemRegistro &form)
{
    TPreenchimentoBoletoSemRegistro(titulo, form).Executar();
}
