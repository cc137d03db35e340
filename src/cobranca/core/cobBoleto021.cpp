// Banestes' form: its own logo, no bank-name text, the "CHAVE ASBACE" lines.
#include "cobranca/core/cobPreenchimentoBoleto.h"
#include "cobranca/core/cobPreencherBoleto.h"

namespace {

class TPreenchimentoBoleto021 : public TPreenchimentoBoleto
{
public:
    using TPreenchimentoBoleto::TPreenchimentoBoleto;

protected:
    QString AgenciaCodigoCedenteInicial() const override
    {
        return conta.CodigoAgencia + u'/' + titulo.Cedente.CodigoCedente;
    }

    QStringList LinhasInstrucao() const override { return LinhasPadraoEProprias(); }

    TLogoSecao LogoBanco() const override { return {true, {}, cob::TNomeSobLogo::Esvaziado, 0}; }
    QString CodigoImpresso() const override { return CodigoComDigito(); }
    QString LegendaLocalPagamento() const override { return {}; }
    QString LocalPagamento() const override { return titulo.LocalPagamento.toUpper(); }
    double PontosLocalPagamento() const override { return 8; }

    // Only the registration sheet knows the correspondents' marks.
    QString NomeCedente(TSecaoBoleto secao) const override
    {
        return secao == TSecaoBoleto::Ficha ? NomeCedenteCorrespondentes() : titulo.Cedente.Nome.toUpper();
    }
    bool MostraEnderecoCedente(TSecaoBoleto secao) const override
    {
        return secao != TSecaoBoleto::Compensacao && TPreenchimentoBoleto::MostraEnderecoCedente(secao);
    }

    QString EspecieDocumento() const override { return especieDocumento; }
    QString CarteiraImpressa() const override { return carteira; }
    QString EspecieMoeda() const override { return QStringLiteral("R$"); }
    bool SemValoresCobranca() const override { return false; }
    QString CodigoBaixa() const override { return nossoNumeroImpresso; }

    // The key of the last bar code built for the title when the line is
    // filled: the payer's receipt's typed line builds one before these lines,
    // the compensation slip's only after them.
    void PreencherExtras(TSecaoBoleto secao) override
    {
        const QString linha = u"CHAVE ASBACE: " + titulo.ChaveASBACE;
        switch (secao) {
        case TSecaoBoleto::Recibo: Definir(QStringLiteral("txtChaveASBACE1"), linha); break;
        case TSecaoBoleto::Ficha: Definir(QStringLiteral("txtChaveASBACE2"), linha); break;
        case TSecaoBoleto::Compensacao: Definir(QStringLiteral("txtChaveASBACE3"), linha); break;
        default: break;
        }
    }
};

} // namespace

void PreencherBoleto021(TCobTitulo &titulo, TBoleto021 &form)
{
    TPreenchimentoBoleto021(titulo, form).Executar();
}
