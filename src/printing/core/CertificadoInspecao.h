#pragma once
// What the sanitary certificate and transit guide window reads and how it
// sets up the page for each plant's form: the statements of its queries and
// the page geometry of the configured guide and certificate routines.
#include <QString>

namespace CertificadoInspecaoSql {
// SERIE, GRAUS, VIAS (defaults 1, 0, 3) and INFORMAR_NUMERO_SIF of the
// company (:CODIGO_EMPRESA); one row also without sales parameters.
QString ParametroImpressao();
// IMPRIME_DADOS_CERTIFICADO of the company (:CODIGO_EMPRESA), 0 without
// sales parameters.
QString VerificaImprimeDados();
// SIF of the company (:CODIGO_EMPRESA).
QString SifEmpresa();
// The products of the outgoing note (:NOTA_SAIDA, its sequential number) in
// status "I", one row per product description; QUANTIDADE_TOTAL counts
// those rows. The plant of
// RotinaGuiaComCodigoSif() reads one more column, CODIGO_PRODUTO_SIF, and
// groups by it as well.
QString Relatorio(bool codigoProdutoSif = false);
// The edible flags (null read as 0) of the products of the outgoing notes
// numbered :NOTA_SAIDA of the company :CODIGO_EMPRESA, edible first.
QString ProdutoComestivel();
} // namespace CertificadoInspecaoSql

// The guide routine whose plant lists each product with its S.I.F. code.
QString RotinaGuiaComCodigoSif();

// Lines, columns, lines per inch and characters per inch; 0 keeps what the
// engine holds.
struct GeometriaPagina
{
    int linhas = 0;
    int colunas = 0;
    int linhasPorPolegada = 0;
    int caracteresPorPolegada = 0;
    bool operator==(const GeometriaPagina &) const = default;
};

// Guide routines whose page depends on whether the note carries edible products.
bool GuiaDependeDeComestivel(const QString &rotina);
// The page of the guide routine (a name not listed: 44 × 136); `comestivel`
// counts only for the routines of GuiaDependeDeComestivel.
GeometriaPagina GeometriaGuia(const QString &rotina, bool comestivel);
// The page of the certificate routine (a name not listed: 44 lines).
GeometriaPagina GeometriaCertificado(const QString &rotina);
