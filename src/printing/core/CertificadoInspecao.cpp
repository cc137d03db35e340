/*
 * Builds the SQL that feeds the sanitary certificate and transit guide, and picks the page each
 * plant's print routine needs. The statement functions only return text with named parameters, and
 * the caller binds the values and runs them. Page lookup goes by the exact routine name through
 * two tables, one for guides and one for certificates, with a default page for a name that is not
 * listed. One guide routine is decided in code instead, because its page also depends on the
 * edible flag.
 */
#include "printing/core/CertificadoInspecao.h"

#include <QHash>

namespace CertificadoInspecaoSql {

// The one-row derived table d on the left of the join guarantees a row even when the company has
// no parameters, so the coalesce defaults take effect. informar_numero_sif has no default and
// reads null in that case.
QString ParametroImpressao()
{
    return QStringLiteral(
        "/*PRG 6005*/ select coalesce(p.serie, '1') serie, coalesce(p.graus, '0') graus, coalesce(p.vias, '3') vias,"
        " p.informar_numero_sif"
        " from (select 1) d left join kaldo_ven.parametros p on p.codigo_empresa = cast(:CODIGO_EMPRESA as numeric)");
}

// Uses the same one-row left join as ParametroImpressao, so a missing parameters row and a null
// flag both read as 0.
QString VerificaImprimeDados()
{
    return QStringLiteral(
        "select coalesce(p.imprime_dados_certificado, 0) imprime_dados_certificado"
        " from (select 1) d left join kaldo_ven.parametros p on p.codigo_empresa = cast(:CODIGO_EMPRESA as numeric)");
}

// Reads the company table directly, so an unknown company gives no row at all, unlike the two
// statements above.
QString SifEmpresa()
{
    return QStringLiteral("select e.sif from kaldo_fis.empresa e where e.codigo_empresa = cast(:CODIGO_EMPRESA as numeric)");
}

// itens joins each item to its product, company and customer, resumo reduces the whole note to one
// row, and the final select groups by description. The lateral join takes a single product row,
// since a code with two rows would otherwise double the item's quantity and weight.
// count(distinct) skips nulls, so a note with customer A and an item without a customer still
// reads A, while A and B read DIVERSOS. quantidade_total is a window count evaluated after
// grouping: five items under two descriptions give 2.
QString Relatorio(bool codigoProdutoSif)
{
    // Consignee, destination and its address each read "DIVERSOS" unless
    // every item's customer agrees on it; the notes read "first a last"
    // when the rows span several numbers.
    QString sql = QStringLiteral(R"(with itens as (
  select coalesce(nullif(trim(p.descricao_certificado), ''), i.descricao) descricao,
         n.nota_saida, coalesce(i.quantidade, 0) quantidade, coalesce(i.peso, 0) peso, p.marca,
         case when p.codigo_produto is null then i.unidade else p.especie_volume end natureza_volume,
         i.codigo_produto || '/' || coalesce(e.sif, '') codigo_produto_sif,
         nf.data_emissao,
         e.cidade || ' - ' || e.uf ponto_embarque, e.cidade, e.endereco endereco_origem,
         e.razao_social empresa, e.nome_fantasia estabelecimento_origem, e.sif,
         c.razao_social cliente, c.cidade || ' - ' || c.uf destino_cliente, c.endereco endereco_cliente
    from kaldo_mat.nota_saida n
    join kaldo_mat.item_nota_servico i on i.sequencial_nota_saida = n.sequencial_nota_saida
    left join lateral (select pr.codigo_produto, pr.descricao_certificado, pr.marca, pr.especie_volume
                         from kaldo_ven.produto pr where pr.codigo_produto = i.codigo_produto
                        order by pr.sequencial_produto limit 1) p on true
    left join kaldo_fis.empresa e on e.codigo_empresa = n.codigo_empresa
    left join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal
    left join kaldo_fin.cliente c on c.codigo_cliente = coalesce(i.codigo_cliente, n.codigo_cliente)
   where n.sequencial_nota_saida = cast(:NOTA_SAIDA as bigint) and n.situacao = 'I'),
resumo as (
  select min(nota_saida) primeira, max(nota_saida) ultima,
         case when count(distinct cliente) <= 1 then min(cliente) else 'DIVERSOS' end consignatario,
         case when count(distinct destino_cliente) <= 1 then min(destino_cliente) else 'DIVERSOS' end destino,
         case when count(distinct endereco_cliente) <= 1 then min(endereco_cliente) else 'DIVERSOS' end endereco_destino,
         sum(peso) peso_total
    from itens)
select i.descricao%1, max(i.marca) marca, sum(i.quantidade) quantidade, sum(i.peso) peso,
       count(*) over () quantidade_total, r.peso_total,
       max(i.data_emissao) data_emissao, max(i.nota_saida) nota_saida,
       case when r.primeira = r.ultima then r.primeira::text else r.primeira || ' a ' || r.ultima end notas,
       max(i.ponto_embarque) ponto_embarque, max(i.cidade) cidade, max(i.endereco_origem) endereco_origem,
       max(i.empresa) remetente, max(i.empresa) embarcador, max(i.estabelecimento_origem) estabelecimento_origem,
       max(i.sif) sif, r.consignatario, r.destino, r.endereco_destino,
       max(i.natureza_volume) natureza_volume
  from itens i
 cross join resumo r
 group by i.descricao%1, r.primeira, r.ultima, r.consignatario, r.destino, r.endereco_destino, r.peso_total
 order by i.descricao%1)");
    // arg() replaces every %1 at once, which keeps the select list, group by and order by in step.
    // With true they read "i.descricao, i.codigo_produto_sif"; with false the marker disappears.
    // Any other % followed by a digit in the text would also be taken as a marker.
    return sql.arg(codigoProdutoSif ? QStringLiteral(", i.codigo_produto_sif") : QString());
}

// Distinct flags in descending order give at most one row per value, so a note mixing both kinds
// returns 1 and then 0, and the first row tells whether it has an edible product. The inner join
// drops items whose product is not registered, so the result can be empty. :NOTA_SAIDA is compared
// with the note number here, not with the sequential number used by Relatorio.
QString ProdutoComestivel()
{
    return QStringLiteral(
        "/*PRG#8939*/ select distinct coalesce(p.comestivel, 0) comestivel"
        " from kaldo_mat.nota_saida n"
        " join kaldo_mat.item_nota_servico i on i.sequencial_nota_saida = n.sequencial_nota_saida"
        " join kaldo_ven.produto p on p.codigo_produto = i.codigo_produto"
        " where n.nota_saida = cast(:NOTA_SAIDA as numeric) and n.codigo_empresa = cast(:CODIGO_EMPRESA as numeric)"
        " order by 1 desc");
}

} // namespace CertificadoInspecaoSql

// This name is also a key in guias(); if the two spellings differ, the guide falls back to the
// default page.
QString RotinaGuiaComCodigoSif() { return QStringLiteral("ex_impressao_guia_transito_sinop"); }

namespace {

using Tabela = QHash<QString, GeometriaPagina>;

// Flattens groups of routines sharing one page into one entry per name. A name listed twice keeps
// the later geometry, because insert replaces the value.
Tabela tabela(std::initializer_list<std::pair<std::initializer_list<const char *>, GeometriaPagina>> linhas)
{
    Tabela t;
    for (const auto &[nomes, geometria] : linhas)
        for (const char *nome : nomes)
            t.insert(QString::fromLatin1(nome), geometria);
    return t;
}

// Built once, on the first call. Keys are case-sensitive and mix two naming styles, so they must
// match the configured routine letter by letter. Values follow the field order of GeometriaPagina:
// {57, 155, 8, 20} is 57 lines of 155 columns at 8 lines and 20 characters per inch.
const Tabela &guias()
{
    static const Tabela t = tabela({
        {{"ex_impressao_guia_transito_ambrel_para"}, {51, 136, 0, 0}},
        {{"ex_impressao_guia_transito_dunamel", "ex_ImpressaoGuiaTransitoDunamelSinop",
          "ex_impressao_guia_transito_dunamel_iguatemi"},
         {57, 155, 8, 20}},
        {{"ex_impressao_guia_transito_sinop"}, {44, 136, 6, 20}},
        {{"ex_impressao_guia_transito_keplunde"}, {64, 160, 8, 17}},
        {{"ex_impressao_guia_transito_calventra"}, {51, 136, 6, 17}},
        {{"ex_ImpressaoGuiaTransitoQuildor"}, {48, 133, 6, 17}},
        {{"ex_impressao_guia_transito_vantorelle"}, {64, 133, 8, 17}},
        {{"ex_impressao_guia_transito_mervix_cassilandia"}, {48, 136, 0, 0}},
        {{"ex_impressao_guia_transito_qyx_alimentos"}, {44, 136, 6, 17}},
    });
    return t;
}

// Kept apart from guias() because the same plant can need different pages for its two documents.
// The first entry sets only the line count and leaves the other three settings to the engine.
const Tabela &certificados()
{
    static const Tabela t = tabela({
        {{"ex_impressao_certificado_sanitario_weskamor", "ex_impressao_certificado_sanitario_ambrel_para"}, {51, 0, 0, 0}},
        {{"ex_impressao_certificado_sanitario_dunamel", "ex_impressao_certificado_sanitario_lirope",
          "ex_impressao_certificado_sanitario_dunamel_iguatemi", "ex_ImpressaoCertificadoSanitarioDunamelSinop",
          "ex_impressao_certificado_sanitario_dunamel_jiparana"},
         {57, 155, 8, 20}},
        {{"ex_impressao_certificado_sanitario_keplunde"}, {64, 160, 8, 17}},
        {{"ex_ImpressaoCertificadoSanitarioQuildor"}, {48, 133, 6, 17}},
        {{"ex_impressao_certificado_sanitario_vantorelle"}, {64, 133, 8, 17}},
        {{"ex_impressao_certificado_sanitario_kwz_beef"}, {44, 136, 6, 17}},
        {{"ex_impressao_certificado_sanitario_qyx_alimentos"}, {48, 136, 6, 17}},
    });
    return t;
}

// Not a key in guias(), since its page varies with the edible flag and a table keyed by name holds
// one page per routine.
const QString kKwzBeef = QStringLiteral("ex_impressao_guia_transito_kwz_beef");

} // namespace

bool GuiaDependeDeComestivel(const QString &rotina)
{
    return rotina == kKwzBeef || rotina == QLatin1String("ex_impressao_guia_transito_qyx_alimentos");
}

GeometriaPagina GeometriaGuia(const QString &rotina, bool comestivel)
{
    // Must come before the lookup, which would give this routine the default page. The edible form
    // is 63 lines at 8 per inch, 7.875 inches, against 44 at 6, about 7.33 inches.
    if (rotina == kKwzBeef)
        return comestivel ? GeometriaPagina{63, 140, 8, 17} : GeometriaPagina{44, 136, 6, 17};
    // An unknown or empty name raises no error; it gets the default, with both pitches left as the
    // engine has them.
    return guias().value(rotina, GeometriaPagina{44, 136, 0, 0});
}

GeometriaPagina GeometriaCertificado(const QString &rotina)
{
    // Unlike the guide default, this one also leaves the column count untouched.
    return certificados().value(rotina, GeometriaPagina{44, 0, 0, 0});
}
