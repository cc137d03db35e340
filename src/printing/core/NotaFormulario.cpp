/*
 * Supplies the SQL for printing an invoice on a form: the header with its totals and shipment
 * data, the item lines, and the stored layout. The two Prepara functions load a statement into a
 * query and type its parameters, after which the caller still has to set the id and open it.
 * MarcaNotaImpressa is the only function here that runs SQL and changes data; it records the
 * printed state in a transaction of its own.
 */
#include "printing/core/NotaFormulario.h"

#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

namespace NotaFormulario {

// Only a note with tipo_documento '1' comes back; the id of any other note gives an empty result.
// Left joins keep the note when its order, load or category is absent, and the layout id then
// reads 0.
QString SqlNotaFiscal()
{
    // The ns subquery takes just the row with the lowest order number, so a note with orders 12
    // and 15 is not doubled and shows the load, container and advance of order 12. The iva
    // subquery is a sum without grouping, which yields one row even for a note without items, so
    // the cross join cannot lose the note. Formatted amounts read null as 0 and use a decimal
    // comma: 1234.5 becomes "1234,50". In rodape the load and order numbers are coalesced because
    // joining text with null would blank the whole footer.
    return QStringLiteral(R"(/*PRG# 9107*/ select n.*,
       v.cnpj_emit, v.nome_emit, v.endereco_emit, v.numero_emit, v.bairro_emit, v.municipio_emit, v.uf_emit,
       v.ie_emit, v.fone_emit, v.tipo_pessoa_dest, v.endereco_dest, v.numero_dest, v.bairro_dest, v.uf_dest,
       v.cep_dest, v.fone_dest, v.ie_dest, v.nome_transp, v.endereco_transp, v.municipio_transp, v.uf_transp,
       de.cpf_cnpj cpf_cnpj_dest, cde.descricao municipio_dest,
       replace(to_char(coalesce(n.valor_total, 0), 'FM999999999990.00'), '.', ',') valor_total_formatado,
       replace(to_char(coalesce(n.valor_produtos, 0), 'FM999999999990.00'), '.', ',') valor_produtos_formatado,
       replace(to_char(coalesce(n.valor_desconto, 0), 'FM999999999990.00'), '.', ',') valor_desconto_formatado,
       replace(to_char(coalesce(n.valor_frete, 0), 'FM999999999990.00'), '.', ',') valor_frete_formatado,
       coalesce(cp.id_layout_nota_fiscal, 0) id_layout_nota_fiscal,
       coalesce(cp.desc_categoria, cp.descricao) desc_categoria,
       case when coalesce(n.forma_pagamento, 0) = 0 then 'CONTADO' else 'CREDITO' end condicao_venda,
       (select max(d.data_vencimento::date - n.data_emissao::date)
          from kaldo_nfe.nota_fiscal_duplicata d where d.id_nota_fiscal = n.id_nota_fiscal) prazo_maximo,
       kaldo.extenso_espanhol(n.valor_total, 1) valor_extenso_espanhol,
       kaldo.extenso_ingles(n.valor_total) valor_extenso_ingles,
       iva.iva_5, iva.iva_10, iva.iva_5 + iva.iva_10 iva_total,
       ns.sequencial_romaneio, ns.sequencial_pedido,
       r.marca_veiculo, r.nome_motorista, r.ponto_partida, r.ponto_chegada,
       p.referencia_exportacao, p.navio, p.incoterms, p.numero_invoice,
       (select min(c.numero) from kaldo_ven.container c where c.sequencial_pedido = ns.sequencial_pedido) container,
       coalesce(p.valor_adiantamento, 0) valor_adiantamento,
       coalesce(n.valor_total, 0) - coalesce(p.valor_adiantamento, 0) valor_liquido,
       'EMBARQUE No.: ' || coalesce(ns.sequencial_romaneio::text, '') || ' Pedido: '
         || coalesce(ns.sequencial_pedido::text, '') || ' NF: ' || n.numero_documento::text rodape,
       to_char(n.data_emissao, 'HH24:MI:SS') hora_emissao,
       case when n.tipo_documento = '0' then 'X' else '' end marca_entrada,
       case when n.tipo_documento = '1' then 'X' else '' end marca_saida
  from kaldo_nfe.nota_fiscal n
  left join kaldo_nfe.vw_nfe2 v on v.id_nota_fiscal = n.id_nota_fiscal
  left join kaldo_ven.entidade de on de.id_entidade = n.id_entidade_dest
  left join kaldo_fin.cidade cde on cde.id_cidade = de.id_cidade
  left join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
  left join lateral (select s.sequencial_romaneio, s.sequencial_pedido from kaldo_mat.nota_saida s
                      where s.id_nota_fiscal = n.id_nota_fiscal order by s.sequencial_pedido limit 1) ns on true
  left join kaldo_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio
  left join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido
  cross join lateral (select coalesce(sum(i.valor_icms) filter (where i.aliquota_icms = 5), 0) iva_5,
                             coalesce(sum(i.valor_icms) filter (where i.aliquota_icms = 10), 0) iva_10
                        from kaldo_nfe.item_nota i where i.id_nota_fiscal = cast(:id_nota_fiscal as bigint)) iva
 where n.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
   and n.tipo_documento = '1')");
}

// For items sold by KG the two measures change places: quantidade 500 with peso_liquido 20 is
// returned as quantidade 20 and peso 500. The unit is trimmed and upper-cased first, so " kg "
// counts too. The same CASE is repeated in descricao_linha and in both totals, and all copies must
// change together.
QString SqlItemNota()
{
    // An item adds its total to the base of its rate, with null counted as 0; a rate other than 0,
    // 5 or 10 adds to none of them. The sums "over ()" repeat the total of the whole note on every
    // row, so a form can read them from any line. The weight in descricao_linha is cut, not
    // rounded: 12.349 prints as 12,34.
    return QStringLiteral(R"(/*PRG# 9108*/ select i.id_item_nota, i.id_nota_fiscal, i.codigo_produto, i.descricao,
       case when upper(trim(i.unidade_medida)) = 'KG' then coalesce(i.peso_liquido, 0) else i.quantidade end quantidade,
       case when upper(trim(i.unidade_medida)) = 'KG' then i.quantidade else coalesce(i.peso_liquido, 0) end peso,
       i.quantidade_comercial, i.valor_unitario, i.unidade_medida unidade, i.valor_total, i.ncm classificacao_fiscal,
       i.cst_icms situacao_tributaria,
       case when coalesce(i.aliquota_icms, 0) = 0 then i.valor_total else 0 end base_exenta,
       case when i.aliquota_icms = 5 then i.valor_total else 0 end base_5,
       case when i.aliquota_icms = 10 then i.valor_total else 0 end base_10,
       sum(case when coalesce(i.aliquota_icms, 0) = 0 then i.valor_total else 0 end) over () total_base_exenta,
       sum(case when i.aliquota_icms = 5 then i.valor_total else 0 end) over () total_base_5,
       sum(case when i.aliquota_icms = 10 then i.valor_total else 0 end) over () total_base_10,
       trim(to_char(case when upper(trim(i.unidade_medida)) = 'KG' then coalesce(i.peso_liquido, 0) else i.quantidade end,
                    'FM999999999990.###'), '.') || ' UNID. ' || coalesce(i.descricao, '') || ' '
         || replace(to_char(trunc(case when upper(trim(i.unidade_medida)) = 'KG' then i.quantidade
                                       else coalesce(i.peso_liquido, 0) end, 2), 'FM999999999990.00'), '.', ',')
         || ' KG.' descricao_linha,
       sum(case when upper(trim(i.unidade_medida)) = 'KG' then coalesce(i.peso_liquido, 0) else i.quantidade end) over () total_quantidade,
       sum(case when upper(trim(i.unidade_medida)) = 'KG' then i.quantidade else coalesce(i.peso_liquido, 0) end) over () total_peso
  from kaldo_nfe.item_nota i
 where i.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
 order by i.id_item_nota)");
}

namespace {
// The query is closed before its text changes, and the parameters are typed after it, since they
// belong to the new statement. Ids travel as floating-point numbers, which is why the SQL casts
// them to bigint.
void prepara(TQuery &q, const QString &sql)
{
    q.Close();
    q.SQL.SetText(sql);
    for (int i = 0; i < q.Params.Count(); ++i)
        q.Params[i].SetDataType(TFieldType::ftFloat);
}
} // namespace

void PreparaNotaFiscal(TQuery &q)
{
    prepara(q, SqlNotaFiscal());
}

void PreparaItemNota(TQuery &q)
{
    prepara(q, SqlItemNota());
}

// Keyed by the layout id that SqlNotaFiscal takes from the note's category.
QString SqlLayoutPorId()
{
    return QStringLiteral("/*PRG# 9109*/ select l.id_layout_nota_fiscal, l.descricao, l.layout"
                          " from kaldo_fis.layout_nota_fiscal l"
                          " where l.id_layout_nota_fiscal = cast(:ID_LAYOUT_NOTA_FISCAL as numeric)");
}

// Any standard exception, from the update or from the commit, is raised again as Exception with a
// lead text, a carriage return and the original message.
void MarcaNotaImpressa(double id_nota)
{
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("/*PRG# 9110*/ update kaldo_nfe.nota_fiscal set situacao = 'A'"
                                     " where id_nota_fiscal = cast(:id_nota as bigint)"));
        q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(id_nota);
        // Opened before the update so that the change lasts only if Commit is reached. Being
        // declared after q, it is also destroyed before the query.
        TTransaction transacao(q.Database());
        q.ExecSQL();
        transacao.Commit();
    } catch (const std::exception &e) {
        // "TF_eDoc" is the translation context; changing it or the text loses the existing
        // translation.
        throw Exception(QCoreApplication::translate("TF_eDoc", "Problemas ao setar a situação da Nota para Impressa! ")
                        + QLatin1Char('\r') + MessageOf(e));
    }
}

} // namespace NotaFormulario
