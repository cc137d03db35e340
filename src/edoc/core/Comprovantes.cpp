/*
 * Builds the SQL texts behind the delivery receipts and stub lists and decides when an invoice is
 * refused its receipts. Nothing is executed here: a caller first loads ids into kaldo.clausula_in
 * or binds an invoice id, then runs the text. ComprovanteQuebra comes first and cuts invoices into
 * sheets; its inicio_selecao and fim_selecao are the bounds that Comprovante takes as :inicio and
 * :fim. Both number the items by id_item_nota within the invoice, and that order must stay the
 * same in both. Comprovante and ComprovanteTotal share the item query and the amount expression,
 * so the lines and the total are computed alike.
 */
#include "edoc/core/Comprovantes.h"

namespace {

// The invoice's header columns every item row of a sheet carries.
const char *const kCabecalhoNota = R"(
       ep.razao_social emitente_nome, concat_ws(', ', ep.endereco, ep.numero) emitente_endereco,
       ep.cep || ' - ' || ep.cidade || ' - ' || ep.uf emitente_cidade, kaldo.formata_cnpj(ep.cgc) emitente_cnpj,
       n.id_nota_fiscal, n.especie || ' ' || n.numero_documento documento, n.numero_documento, n.serie,
       kaldo.formata_cnpj(cl.cpf_cnpj) cliente_cnpj, cl.codigo_entidade || ' - ' || cl.nome cliente_codigo_nome,
       cl.nome || ' (' || coalesce(kaldo.formata_cnpj(cl.cpf_cnpj), '') || ')' cliente_nome_cnpj,
       cl.fantasia cliente_fantasia, cl.endereco || ', ' || cl.numero cliente_endereco,
       'CEP ' || coalesce(cl.cep, '') || ' - ' || coalesce(cl.bairro, '') || ' - ' || coalesce(ccl.descricao, '')
         || ' - ' || coalesce(cl.uf, '') cliente_cep_linha,
       'Fone:' || case when cl.fone_contato is not null then concat_ws(' / ', cl.fone, cl.fone_contato)
                       else concat_ws(' / ', cl.fone, cl.celular) end cliente_fone,
       n.data_emissao, p.numero_pedido, rp.razao_social representante, ec.descricao especie_cobranca,
       cp.descricao condicao_pagamento, p.ordem_carregamento, mo.nome motorista, rv.nome regiao_venda,
       coalesce(r.placa_veiculo, n.placa_veiculo) placa, r.sequencial_romaneio)";

// The aliases feed kCabecalhoNota and build on one another. ns is the invoice's nota_saida row
// with the lowest sequencial_nota_saida, p is that row's order, and r is the romaneio named by the
// row or, failing that, by the order. The limit 1 in both laterals keeps an invoice with several
// nota_saida rows from repeating its items. Since these are left joins, an item stays on the sheet
// when its order, romaneio or driver is missing, with those columns null. A missing charge kind is
// looked up as id 0.
const char *const kJuncoesNota = R"(
  left join kaldo_fis.empresa ep on ep.codigo_empresa = n.codigo_empresa
  left join kaldo_ven.entidade cl on cl.id_entidade = n.id_entidade_dest
  left join kaldo_fin.cidade ccl on ccl.id_cidade = cl.id_cidade
  left join lateral (
    select s.sequencial_pedido, s.sequencial_romaneio from kaldo_mat.nota_saida s
     where s.id_nota_fiscal = n.id_nota_fiscal order by s.sequencial_nota_saida nulls last limit 1) ns on true
  left join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido
  left join kaldo_ven.romaneio r on r.sequencial_romaneio = coalesce(ns.sequencial_romaneio, p.sequencial_romaneio)
  left join kaldo_fin.representante rp on rp.codigo_representante = p.codigo_representante
  left join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = coalesce(p.id_especie_cobranca, 0)
  left join kaldo_ven.condicao_pagamento cp on cp.codigo_condicao_pagamento = p.codigo_condicao_pagamento
  left join kaldo_fin.regiao_venda rv on rv.codigo_regiao_venda = r.codigo_regiao_venda
  left join lateral (
    select e.nome from kaldo_rh.funcionario f join kaldo_ven.entidade e on e.id_entidade = f.id_entidade
     where f.codigo_funcionario = r.codigo_motorista limit 1) mo on true)";

// An item's weight, volumes, unit and unit value; the product of its
// batch when the order shows composed products.
const char *const kItens = R"(
  select i.id_nota_fiscal, row_number() over (partition by i.id_nota_fiscal order by i.id_item_nota) linha,
         coalesce(case when coalesce(p.mostra_produto_composto, 0) = 1 then lp.codigo_produto::text end,
                  i.codigo_produto) codigo_produto,
         coalesce(case when coalesce(p.mostra_produto_composto, 0) = 1 then lp.descricao end, i.descricao) descricao,
         coalesce(i.quantidade_volume, 0) volumes, coalesce(i.quantidade, i.quantidade_comercial, 0) peso,
         coalesce(i.unidade_comercial, i.unidade_medida) unidade,
         coalesce(i.valor_unitario_comercial, i.valor_unitario, 0) valor_unitario, coalesce(i.valor_icms_st, 0) valor_icms_st
    from kaldo_nfe.item_nota i
    left join lateral (
      select s.sequencial_pedido from kaldo_mat.nota_saida s where s.id_nota_fiscal = i.id_nota_fiscal
       order by s.sequencial_nota_saida nulls last limit 1) ns on true
    left join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido
    left join lateral (
      select pr.codigo_produto, pr.descricao from kaldo_ven.item_pedido_lote l
        join kaldo_ven.produto pr on pr.sequencial_produto = l.sequencial_produto
       where l.sequencial_item_pedido = i.sequencial_item_pedido order by l.id_item_pedido_lote limit 1) lp on true)";

// The items of one invoice (:id_nota_fiscal).
QString itensDaNota()
{
    // kItens ends after its last join and has no where clause, which is what lets the filter be
    // appended; a where added to the constant would break this. The filter sits inside the item
    // query, so row_number still counts all the items of the invoice before a sheet's range is cut
    // out of them.
    return QString::fromUtf8(kItens) + QStringLiteral("\n   where i.id_nota_fiscal = :id_nota_fiscal");
}

// The amount of one item, for a query that names the item rows "it". Unit KG, in upper or lower
// case, is charged by weight and other units by volumes: 12.5 KG at 8.40 with 1.20 of ICMS ST
// gives 106.20, while 3 volumes at 10.00 without ST give 30.00. The operands are already zero
// instead of null in kItens, so the sum cannot turn null. Rounding happens per item, so a sum of
// these amounts equals the sum of the printed lines.
const char *const kValorItem =
    "round(case when upper(coalesce(it.unidade, '')) = 'KG' then it.peso else it.volumes end * it.valor_unitario"
    " + it.valor_icms_st, 2)";

} // namespace

namespace ComprovanteSql {

// An invoice without items has no sheet and does not appear in the result. For an invoice of 30
// items and :linhas = 13, item 14 falls in ceil(14 / 13) = sheet 2, which runs from 2 * 13 - 12 =
// 14 to 26. Sheet 3 runs from 27 to 39 although only 30 items exist, which does no harm because
// the range is applied with between. quebra_final is ceil(30 / 13.0) = 3.
QString ComprovanteQuebra()
{
    // The cast of :linhas to numeric and the ".0" written after %1 both prevent integer division,
    // which would drop the fraction before ceil sees it and put items 1 to 12 in sheet 0. The
    // limit 1 on nota_saida keeps a sheet from being listed once per nota_saida row.
    return QStringLiteral(
        "/*PRG# 9105*/\n"
        "with itens as (\n"
        "  select i.id_nota_fiscal,\n"
        "         row_number() over (partition by i.id_nota_fiscal order by i.id_item_nota) linha,\n"
        "         count(*) over (partition by i.id_nota_fiscal) total\n"
        "    from kaldo_nfe.item_nota i\n"
        "   where i.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 1)),\n"
        "folhas as (\n"
        "  select id_nota_fiscal, ceil(linha / cast(:linhas as numeric)) quebra,\n"
        "         ceil(max(total) / %1.0) quebra_final\n"
        "    from itens group by id_nota_fiscal, ceil(linha / cast(:linhas as numeric)))\n"
        "select f.id_nota_fiscal, cast(f.quebra as integer) quebra, cast(f.quebra_final as integer) quebra_final,\n"
        "       cast(f.quebra * :linhas - (:linhas - 1) as integer) inicio_selecao,\n"
        "       cast(f.quebra * :linhas as integer) fim_selecao,\n"
        "       ns.sequencial_pedido, coalesce(pv.imprime_recibo_pgto_entrega, 0) imprime_recibo_pgto_entrega\n"
        "  from folhas f\n"
        "  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = f.id_nota_fiscal\n"
        "  left join kaldo_ven.parametros pv on pv.codigo_empresa = n.codigo_empresa\n"
        "  left join lateral (\n"
        "    select s.sequencial_pedido from kaldo_mat.nota_saida s where s.id_nota_fiscal = n.id_nota_fiscal\n"
        "     order by s.sequencial_nota_saida nulls last limit 1) ns on true\n"
        " order by n.serie, n.numero_documento, f.id_nota_fiscal, f.quebra")
        .arg(kItensFolhaComprovante);
}

// :inicio and :fim are inclusive positions in the invoice's own numbering, as ComprovanteQuebra
// returns them. The range is applied outside the "itens" block; inside it, the filter would run
// before the numbering exists. The header columns repeat on every row, so a sheet can be filled
// from any of its rows.
QString Comprovante()
{
    // The four texts go in with a single arg call, which replaces the markers in one pass and does
    // not search the inserted SQL for further markers. %3 and %4 follow the preceding text
    // directly because both constants begin with a line break.
    return QStringLiteral("/*PRG# 9105*/\n"
                          "with itens as (%1)\n"
                          "select it.linha, it.codigo_produto, it.descricao, it.volumes, it.peso, it.unidade,\n"
                          "       it.valor_unitario, it.valor_icms_st, %2 valor_total,%3\n"
                          "  from itens it\n"
                          "  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = it.id_nota_fiscal%4\n"
                          " where it.id_nota_fiscal = :id_nota_fiscal and it.linha between :inicio and :fim\n"
                          " order by it.linha")
        .arg(itensDaNota(),
             QString::fromLatin1(kValorItem), QString::fromUtf8(kCabecalhoNota), QString::fromUtf8(kJuncoesNota));
}

// The titles are chosen with "in" rather than a join, so a title linked to several nota_saida rows
// of the invoice is listed once. The title's own key closes the ordering, giving a fixed sequence
// to titles that share due date and number.
QString ComprovanteTitulos()
{
    return QStringLiteral("/*PRG# 9105*/\n"
                          "select t.numero_titulo, t.data_vencimento, t.valor\n"
                          "  from kaldo_fin.titulo_receber t\n"
                          " where t.sequencial_titulo_receber in (\n"
                          "         select r.sequencial_titulo_receber from kaldo_fin.relacionamento_titulo_receber r\n"
                          "           join kaldo_mat.nota_saida s on s.sequencial_nota_saida = r.sequencial_nota_saida\n"
                          "          where s.id_nota_fiscal = :ID_NOTA_FISCAL)\n"
                          " order by t.data_vencimento, t.numero_titulo, t.sequencial_titulo_receber");
}

// Without a group by there is always exactly one row: for an invoice without items the count is 0,
// the sums are null and the receipt sentence still reads R$ 0,00. The min calls only satisfy the
// aggregation, since the rows belong to one invoice and carry the same header values. An amount of
// 1234.5 becomes "1,234.50" and, after the swap, "1.234,50". The picture uses literal "," and "."
// instead of the locale symbols, so the session's settings do not change the sentence.
QString ComprovanteTotal()
{
    // The amount is the pt_BR money text: the picture's groups and decimals
    // written with "," and "." and then swapped.
    return QStringLiteral("/*PRG# 9105*/\n"
                          "with itens as (%1)\n"
                          "select count(*) itens, sum(it.volumes) total_volumes, sum(it.peso) total_peso,\n"
                          "       sum(%2) total_valor,\n"
                          "       min(cl.nome) cliente, min(n.especie || ' ' || n.numero_documento) documento,\n"
                          "       min(n.data_emissao) data_emissao, min(p.numero_pedido) numero_pedido,\n"
                          "       'Recebemos de ' || coalesce(min(cl.nome), '') || ' ('\n"
                          "         || coalesce(kaldo.formata_cnpj(min(cl.cpf_cnpj)), '') || ') a importância de ' || 'R$ '\n"
                          "         || translate(to_char(round(coalesce(sum(%2), 0), 2), 'FM999,999,999,999,990.00'), ',.', '.,')\n"
                          "         dados_recibo\n"
                          "  from itens it\n"
                          "  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = it.id_nota_fiscal\n"
                          "  left join kaldo_ven.entidade cl on cl.id_entidade = n.id_entidade_dest\n"
                          "  left join lateral (\n"
                          "    select s.sequencial_pedido from kaldo_mat.nota_saida s where s.id_nota_fiscal = n.id_nota_fiscal\n"
                          "     order by s.sequencial_nota_saida nulls last limit 1) ns on true\n"
                          "  left join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido")
        .arg(itensDaNota(),
             QString::fromLatin1(kValorItem));
}

// Key 13 must hold order ids here, whereas Canhotos reads the same key as invoice ids, so it has
// to be loaded for the query about to run. The inner joins act as filters: an order yields nothing
// unless its company has imp_rastreab_comprov_entrega = 1, and a lot without a registro_abate row
// is left out.
QString ComprovanteRastreabilidade()
{
    // The lot's product takes precedence over the order item's. The invoice is the one on the
    // order's first nota_saida row; when there is none, its columns are null and the client is
    // taken from the order instead of the invoice's recipient. Missing weight or price counts as
    // zero in valor.
    return QStringLiteral(
        "/*PRG# 9105*/\n"
        "select ra.especie, ra.sequencia_abate, ra.data_abate, l.quantidade, pr.descricao produto, l.peso,\n"
        "       l.valor_unitario, round(coalesce(l.peso, 0) * coalesce(l.valor_unitario, 0), 2) valor,\n"
        "       cl.nome cliente, kaldo.formata_cnpj(cl.cpf_cnpj) cliente_cnpj,\n"
        "       concat_ws(', ', cl.endereco, cl.numero) cliente_endereco,\n"
        "       concat_ws(' - ', ccl.descricao, cl.uf) cliente_cidade,\n"
        "       cp.descricao condicao_pagamento, p.numero_pedido, n.especie || ' ' || n.numero_documento documento,\n"
        "       n.data_emissao\n"
        "  from kaldo_ven.pedido p\n"
        "  join kaldo_ven.parametros pv on pv.codigo_empresa = p.codigo_empresa and pv.imp_rastreab_comprov_entrega = 1\n"
        "  join kaldo_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido\n"
        "  join kaldo_ven.item_pedido_lote l on l.sequencial_item_pedido = ip.sequencial_item_pedido\n"
        "  join kaldo_pec.registro_abate ra on ra.id_registro_abate = l.id_registro_abate\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = coalesce(l.sequencial_produto, ip.sequencial_produto)\n"
        "  left join lateral (\n"
        "    select s.id_nota_fiscal from kaldo_mat.nota_saida s where s.sequencial_pedido = p.sequencial_pedido\n"
        "     order by s.sequencial_nota_saida nulls last limit 1) ns on true\n"
        "  left join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = ns.id_nota_fiscal\n"
        "  left join kaldo_ven.entidade cl on cl.id_entidade = coalesce(n.id_entidade_dest, p.codigo_cliente)\n"
        "  left join kaldo_fin.cidade ccl on ccl.id_cidade = cl.id_cidade\n"
        "  left join kaldo_ven.condicao_pagamento cp on cp.codigo_condicao_pagamento = p.codigo_condicao_pagamento\n"
        " where p.sequencial_pedido in (select k.numero from kaldo.clausula_in k where k.chave = 13)\n"
        " order by cl.nome, ra.sequencia_abate, l.id_item_pedido_lote");
}

// Key 13 must hold invoice ids here. An invoice without an order is listed unless its origem is
// "A"; the coalesce matters because comparing a null origem with "A" gives null and would drop the
// row. Situation is returned but not filtered, so cancelled invoices under the key are listed too.
QString Canhotos()
{
    // When the invoice has an order, the plate is the romaneio's alone and stays null if there is
    // no romaneio; the invoice's own plate is used only without an order. Comprovante differs,
    // falling back to the invoice's plate whenever the romaneio has none. Rows without a romaneio
    // sort last, as PostgreSQL places nulls after values in ascending order.
    return QStringLiteral(
        "/*PRG# 9105*/\n"
        "select kaldo.formata_cnpj(cl.cpf_cnpj) cliente_cnpj, cl.nome cliente_nome, n.numero_documento, n.serie,\n"
        "       n.data_emissao, n.valor_total,\n"
        "       case when p.sequencial_pedido is not null then r.placa_veiculo else n.placa_veiculo end placa,\n"
        "       r.sequencial_romaneio, n.situacao, n.chave_acesso, ep.razao_social empresa, rp.razao_social representante,\n"
        "       p.numero_pedido, ec.descricao especie_cobranca, 'SÉRIE : ' || n.serie serie_texto,\n"
        "       'No. ' || n.numero_documento numero_texto, upper(session_user) usuario\n"
        "  from kaldo_nfe.nota_fiscal n\n"
        "  left join kaldo_fis.empresa ep on ep.codigo_empresa = n.codigo_empresa\n"
        "  left join kaldo_ven.entidade cl on cl.id_entidade = n.id_entidade_dest\n"
        "  left join lateral (\n"
        "    select s.sequencial_pedido, s.sequencial_romaneio from kaldo_mat.nota_saida s\n"
        "     where s.id_nota_fiscal = n.id_nota_fiscal order by s.sequencial_nota_saida nulls last limit 1) ns on true\n"
        "  left join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
        "  left join kaldo_ven.romaneio r on r.sequencial_romaneio = coalesce(ns.sequencial_romaneio, p.sequencial_romaneio)\n"
        "  left join kaldo_fin.representante rp on rp.codigo_representante = p.codigo_representante\n"
        "  left join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = coalesce(p.id_especie_cobranca, 0)\n"
        " where n.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 13)\n"
        "   and upper(n.especie) = 'NFE'\n"
        "   and n.codigo_empresa in (select e.codigo_empresa from kaldo.empresas_permitidas e)\n"
        "   and (p.sequencial_pedido is not null or coalesce(n.origem, '') <> 'A')\n"
        " order by r.sequencial_romaneio, n.data_emissao, n.numero_documento");
}

// max gives a single row in every case: one order category with the flag at 1 is enough to return
// 1, and an invoice without a nota_saida row, order or category gives null, turned into 0. The
// value is what ComprovanteRecusado expects as semValidadeFiscal.
QString DocumentoSemValidadeFiscal()
{
    return QStringLiteral("/*PRG# 9105*/ select coalesce(max(c.gera_doc_sem_validade_fiscal), 0) gera_doc_sem_validade_fiscal\n"
                          "  from kaldo_mat.nota_saida s\n"
                          "  join kaldo_ven.pedido p on p.sequencial_pedido = s.sequencial_pedido\n"
                          "  join kaldo_ven.categoria_pedido c on c.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
                          " where s.id_nota_fiscal = :id_nota_fiscal");
}

} // namespace ComprovanteSql

// All three conditions must hold for a refusal. ("P", 1, 0) is refused, while ("A", 1, 0), ("P",
// 2, 0) and ("P", 1, 1) each fail one condition and are let through.
bool ComprovanteRecusado(const QString &situacao, int formaEmissao, int semValidadeFiscal)
{
    // The comparison is exact and case-sensitive, so an empty situation or a lower-case "a" counts
    // as neither authorised nor cancelled.
    const bool autorizadaOuCancelada = situacao == QLatin1String("A") || situacao == QLatin1String("C");
    return !autorizadaOuCancelada && formaEmissao == 1 && semValidadeFiscal == 0;
}
