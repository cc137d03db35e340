// The item blocks of the NF-e: the item lines over kaldo_nfe.vw_item_nfe2
// and, per item, its import declaration, export lines, indirect export and
// fuel origins.
#include "edoc/core/NFeTX2.h"
#include "edoc/core/ConsultasTX2.h"

using namespace ConsultasTX2;

namespace {

// One row per item. f: the layout branch and the item's facts (the
// simplified-regime code, the packaged-box case, the destination kind, the
// final consumer, the bar-code note in force); k: the two-digit CST of a
// normal-regime code (origin digit 0 to 8 first), null otherwise; g: the
// product's GTIN-14 for the packaged-box case.
const char *const kSqlItem = R"(/*PRG# 9035*/
select i.numero_item::text nitem_h02,
       i.codigo_produto cprod_i02,
       case when f.v3 then coalesce(nullif(trim(i.ean), ''), ' ')
            when f.caixa then case when kaldo.valida_gtin(g.gtin14) = 1 then g.gtin14
                                   else coalesce(nullif(trim(i.ean), ''), 'SEM GTIN') end
            else coalesce(nullif(trim(i.dun14), ''), nullif(trim(i.ean), ''), 'SEM GTIN') end cean_i03,
       case when f.nt005_100 then trim(i.codigo_barra) end cbarra_i03a,
       case when nullif(trim(i.codigo_item_cliente), '') is not null
            then trim(i.codigo_item_cliente) || ' - ' || i.descricao else i.descricao end xprod_i04,
       i.ncm ncm_i05,
       i.cest cest_i05c,
       case when not f.v3 and i.cest is not null then 'S' end indescala_i05d,
       null::text cnpjfab_i05e,
       case when not f.v3 then i.codigo_beneficio end cbenef_i05f,
       null::text extipi_i06,
       i.cfop cfop_i08,
       case when f.v3 then i.unidade_medida
            when f.caixa then 'CX'
            else coalesce(i.unidade_comercial, i.unidade_medida) end ucom_i09,
       case when i.tipo_devolucao = 'V' then '0'
            when f.v3 then i.quantidade
            when f.caixa then to_char(i.quantidade::numeric / pr.quantidade_embalagem, 'FM99999999990.0000')
            else coalesce(i.quantidade_comercial, i.quantidade) end qcom_i10,
       case when f.v3 then i.valor_unitario
            when f.caixa then to_char(i.valor_unitario::numeric * pr.quantidade_embalagem, 'FM99999999990.0000000000')
            else coalesce(i.valor_unitario_comercial, i.valor_unitario) end vuncom_i10a,
       case when v.origem = 'A' and coalesce(i.valor_desconto::numeric, 0) > 0
            then to_char(i.quantidade::numeric * i.valor_unitario::numeric, 'FM999999999999990.00')
            else i.valor_total end vprod_i11,
       case when f.v3 then coalesce(nullif(trim(i.ean), ''), ' ')
            else coalesce(nullif(trim(i.ean), ''), 'SEM GTIN') end ceantrib_i12,
       case when f.nt005_100 then case when f.v3 then i.codigo_barra_tributavel else trim(i.codigo_barra_tributavel) end
       end cbarratrib_i71,
       i.unidade_tributavel utrib_i13,
       case when i.tipo_devolucao = 'V' then '0' else i.quantidade_tributavel end qtrib_i14,
       i.valor_unitario_tributavel vuntrib_i14a,
       nullif(i.valor_frete, '0.00') vfrete_i15,
       i.valor_seguro vseg_i16,
       i.valor_desconto vdesc_i17,
       i.valor_outros voutro_i17a,
       i.indicador_total indtot_i17b,
       i.informacoes_adicionais infadprod_v01,
       -- ICMS
       case when i.origem_mercadoria = '9' or f.simples then '0' else i.origem_mercadoria end orig_n11,
       case when not f.simples then coalesce(k.cst, i.tag_icms) end cst_n12,
       case when k.cst in ('30', '40', '41', '50', '60') or i.tag_icms in ('002', '015', '053', '061') then null
            else i.modalidade_bc end modbc_n13,
       case when k.base_zerada then null when k.tributado then i.base_icms end vbc_n15,
       case when k.base_zerada then null
            when k.tributado then case when f.v3 then i.aliquota_icms
                                       else to_char(i.aliquota_icms::numeric - coalesce(i.perc_fcp::numeric, 0), 'FM99990.0000') end
       end picms_n16,
       case when k.base_zerada then null
            when k.tributado then case when f.v3 then i.valor_icms
                                       else to_char(i.valor_icms::numeric - coalesce(i.valor_fcp::numeric, 0), 'FM999999999999990.00') end
       end vicms_n17,
       case when not f.v3 and not f.sem_fcp and coalesce(i.perc_fcp::numeric, 0) <> 0
                 and k.cst in ('10', '20', '51', '70', '90') then i.base_fcp end vbcfcp_n17a,
       case when not f.v3 and not f.sem_fcp and coalesce(i.perc_fcp::numeric, 0) <> 0
                 and k.cst in ('00', '10', '20', '51', '70', '90') then i.perc_fcp end pfcp_n17b,
       case when not f.v3 and not f.sem_fcp and coalesce(i.perc_fcp::numeric, 0) <> 0
                 and k.cst in ('00', '10', '20', '51', '70', '90') then i.valor_fcp end vfcp_n17c,
       case when not f.v3 and k.cst in ('10', '30', '70', '90') then i.base_fcp_st end vbcfcpst_n23a,
       case when not f.v3 and k.cst in ('10', '30', '70', '90') then i.perc_fcp_st end pfcpst_n23b,
       case when not f.v3 and k.cst in ('10', '30', '70', '90') then i.valor_fcp_st end vfcpst_n23d,
       case when not f.v3 and k.cst = '60' then i.aliquota_st_consumidor end pst_n26a,
       case when not f.v3 and k.cst = '60' then i.valor_icms_substituto end vicmssubstituto_n26b,
       case when not f.v3 and k.cst = '60' then i.base_fcp_st_ret end vbcfcpstret_n27a,
       case when not f.v3 and k.cst = '60' then i.perc_fcp_st_ret end pfcpstret_n27b,
       case when not f.v3 and k.cst = '60' then i.valor_fcp_st_ret end vfcpstret_n27d,
       case when not f.v3 and k.cst in ('20', '30', '40', '41', '50', '70', '90')
                 and coalesce(i.valor_icms_desonerado::numeric, 0) > 0 then i.valor_icms_desonerado end vicmsdeson_n28a,
       case when k.mono_proprio then i.qbc_mono end qbcmono_n37a,
       case when k.mono_proprio then i.ad_rem_icms end adremicms_n38,
       case when k.mono_proprio then i.valor_icms_mono end vicmsmono_n39,
       case when k.com_st then i.modalidade_bc_st end modbcst_n18,
       case when not f.v3 and k.com_st and i.modalidade_bc_st = '4' and coalesce(i.mva_st::numeric, 0) <> 0
            then i.mva_st end pmvast_n19,
       case when k.com_st and coalesce(i.valor_icms_st::numeric, 0) <> 0 then i.base_icms_st end vbcst_n21,
       case when k.com_st and coalesce(i.valor_icms_st::numeric, 0) <> 0
            then case when f.v3 then i.aliquota_icms_st
                      else to_char(i.aliquota_icms_st::numeric - coalesce(i.perc_fcp_st::numeric, 0), 'FM99990.0000') end
       end picmsst_n22,
       case when k.com_st then case when f.v3 then i.valor_icms_st
                                    else to_char(i.valor_icms_st::numeric - coalesce(i.valor_fcp_st::numeric, 0), 'FM999999999999990.00') end
       end vicmsst_n23,
       case when k.mono_retencao then i.qbc_mono_reten end qbcmonoreten_n39a,
       case when k.mono_retencao then i.ad_rem_icms_reten end adremicmsreten_n40,
       case when k.mono_retencao then i.valor_icms_mono_reten end vicmsmonoreten_n41,
       case when k.mono_retencao then i.perc_red_ad_rem end predadrem_n47,
       case when k.mono_retencao then i.motivo_red_ad_rem end motredadrem_n48,
       case when k.cst in ('20', '51', '70', '90') or i.tag_icms = '900' then nullif(i.perc_reducao_bc, '0.00') end predbc_n14,
       case when k.cst in ('30', '70', '90') or i.tag_icms = '900' then nullif(i.perc_reducao_bc_st, '0.00') end predbcst_n20,
       case when f.v3 then case when coalesce(i.valor_icms_desonerado::numeric, 0) > 0
                                     and k.cst in ('20', '30', '40', '41', '50', '51', '70', '90') then i.motivo_desoneracao end
            when coalesce(i.valor_icms_desonerado::numeric, 0) > 0
                 and (k.cst in ('30', '40', '41', '51') or i.tag_icms = '090'
                      or (i.codigo_beneficio is not null and i.motivo_desoneracao is not null)) then i.motivo_desoneracao
       end motdesicms_n28,
       case when k.diferido then coalesce(i.valor_icms_operacao, '0') end vicmsop_n16a,
       case when k.diferido then coalesce(i.perc_diferimento, '0') end pdif_n16b,
       case when k.diferido then coalesce(i.valor_icms_diferido, '0') end vicmsdif_n16c,
       case when k.mono_diferido then i.valor_icms_mono_op end vicmsmonoop_n41a,
       case when k.mono_diferido then i.perc_dif_mono end pdif_n42,
       case when k.mono_diferido then i.valor_icms_mono_dif end vicmsmonodif_n43,
       case when k.cst = '60' then case when f.v3 then i.base_icms_st else coalesce(i.base_icms_st_retido, '0.00') end end vbcstret_n26,
       case when k.cst = '60' then case when f.v3 then i.valor_icms_st else coalesce(i.valor_icms_st_retido, '0.00') end end vicmsstret_n27,
       case when k.cst = '60' then case when f.v3 then '0.00' else coalesce(i.base_icms_st, '0.00') end end vbcstdest_n31,
       case when k.cst = '60' then case when f.v3 then '0.00' else coalesce(i.valor_icms_st, '0.00') end end vicmsstdest_n32,
       case when f.v3 then i.valor_icms_desonerado end vicmsdeson_n27a,
       case when k.mono_retido then i.qbc_mono_ret end qbcmonoret_n43a,
       case when k.mono_retido then i.ad_rem_icms_ret end adremicmsret_n44,
       case when k.mono_retido then i.valor_icms_mono_ret end vicmsmonoret_n45,
       case when i.tag_icms in ('101', '102', '201', '202', '900') or f.simples then i.tag_icms end csosn_n12a,
       case when i.tag_icms in ('101', '201', '900') then nullif(i.aliquota_icms, '0.0000') end pcredsn_n29,
       case when i.tag_icms in ('101', '201', '900') then nullif(i.valor_icms, '0.00') end vcredicmssn_n30,
       -- IPI, import tax, PIS, COFINS
       lpad(i.enquadramento_ipi, 3, '0') cenq_o06,
       i.cst_ipi cst_o09,
       case when i.tag_ipi = '07' then i.base_ipi end vbc_o10,
       case when i.tag_ipi = '07' then i.aliquota_ipi end pipi_o13,
       case when i.tag_ipi = '07' then i.valor_ipi end vipi_o14,
       case when coalesce(i.valor_ii::numeric, 0) <> 0 then i.base_ii end vbc_p02,
       case when coalesce(i.valor_ii::numeric, 0) <> 0 then i.despesas_aduaneiras end vdespadu_p03,
       case when coalesce(i.valor_ii::numeric, 0) <> 0 then i.valor_ii end vii_p04,
       case when coalesce(i.valor_ii::numeric, 0) <> 0 then i.valor_iof end viof_p05,
       i.cst_pis cst_q06,
       case when i.cst_pis not in ('03', '04', '06', '07', '08', '09') then i.base_pis end vbc_q07,
       case when i.cst_pis not in ('03', '04', '06', '07', '08', '09') then i.aliquota_pis end ppis_q08,
       case when i.cst_pis not in ('04', '06', '07', '08', '09') then i.valor_pis end vpis_q09,
       case when i.cst_pis = '03' then to_char(i.quantidade::numeric, 'FM99999999990.0000') end qbcprod_q10,
       case when i.cst_pis = '03' then to_char(i.valor_pis::numeric, 'FM99999999990.0000') end valiqprod_q11,
       i.cst_cofins cst_s06,
       case when i.cst_cofins not in ('03', '04', '06', '07', '08', '09') then i.base_cofins end vbc_s07,
       case when i.cst_cofins not in ('03', '04', '06', '07', '08', '09') then i.aliquota_cofins end pcofins_s08,
       case when i.cst_cofins not in ('04', '06', '07', '08', '09') then i.valor_cofins end vcofins_s11,
       case when i.cst_cofins = '03' then to_char(i.quantidade::numeric, 'FM99999999990.0000') end qbcprod_s09,
       case when i.cst_cofins = '03' then to_char(i.valor_cofins::numeric, 'FM99999999990.0000') end valiqprod_s10,
       -- fuel, RECOPI, interstate destination, order
       null::text cprodanp_l102,
       null::text ufcons_l120,
       coalesce(i.valor_tributos, '0') vtottrib_m02,
       case when i.codigo_anp <> '0' then coalesce(i.uf_consumo, v.uf_dest) end ufcons_la06,
       case when i.codigo_anp <> '0' then i.codigo_anp end cprodanp_la02,
       case when i.codigo_anp <> '0' then i.descricao_anp end descanp_la03,
       case when i.codigo_anp <> '0' then to_char(i.indice_mistura::numeric, 'FM9990.0000') end pbio_la17,
       i.nrecopi nrecopi_lb01,
       case when f.interestadual then i.base_icms_uf_dest end vbcufdest_na03,
       case when f.interestadual and not f.v3 and coalesce(i.valor_fcp_uf_dest, '0.00') <> '0.00'
            then i.base_fcp_uf_dest end vbcfcpufdest_na04,
       case when f.interestadual then i.perc_fcp_uf_dest end pfcpufdest_na05,
       case when f.interestadual then i.aliquota_interna_uf_dest end picmsufdest_na07,
       case when f.interestadual then i.aliquota_interestadual end picmsinter_na09,
       case when f.interestadual then i.perc_partilha end picmsinterpart_na11,
       case when f.interestadual then i.valor_fcp_uf_dest end vfcpufdest_na13,
       case when f.interestadual then i.valor_icms_uf_dest end vicmsufdest_na15,
       case when f.interestadual then i.valor_icms_uf_remet end vicmsufremet_na17,
       null::text xped_i30,
       null::text nitemped_i31,
       substr(trim(i.pedido_cliente), 1, 15) xped_i60,
       to_char(coalesce(i.item_pedido_cliente, i.numero_item), 'FM000000') nitemped_i61,
       i.id_item_nota /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_item_nfe2 i
  join kaldo_nfe.vw_nfe2 v on v.id_nota_fiscal = i.id_nota_fiscal
  left join kaldo_nfe.parametros p on p.codigo_empresa = v.codigo_empresa
  left join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
  left join kaldo_fin.cliente c on c.id_entidade = v.id_entidade_dest
  left join kaldo_fis.empresa e on e.codigo_empresa = v.codigo_empresa
 cross join lateral (
   select y.*,
          y.final and coalesce(v.indicador_ie_dest, 0) = 9 and y.id_dest = 2 sem_fcp
     from (select coalesce(p.versao_xml, '4.00') like '3%' v3,
                  coalesce(e.regime_tributario, 3) = 1
                    and i.tag_icms in ('101', '102', '103', '201', '202', '203', '300', '400', '500', '900') simples,
                  (select upper(min(name)) from kaldo.parameters) = 'DAVODIR'
                    and coalesce(pr.apuracao_quantidade_expedida, 0) > 0 and coalesce(pr.quantidade_embalagem, 0) > 1 caixa,
                  case when v.uf_dest = 'EX' then 3 when v.uf_dest = v.uf_emit then 1 else 2 end id_dest,
                  coalesce(c.consumidor_final, 0) = 1 or coalesce(v.valor_icms_uf_dest::numeric, 0) > 0
                    or v.ie_dest is null or coalesce(v.indicador_ie_dest, 0) in (9, 2) final,
                  coalesce(i.aliquota_interna_uf_dest::numeric, 0) > 0 interestadual,
                  coalesce(kaldo.sysdate()::date >= kaldo_pdv.datavigencianotatecnica('2020.005', cast(:empresa as numeric),
                           cast(:modelo_doc as text), '1.00', cast(:ambiente as text)), false) nt005_100) y
 ) f
 cross join lateral (
   select z.*,
          (z.cst = '51' or i.tag_icms in ('002', '015', '053', '061')) and i.base_icms = '0.00' base_zerada,
          z.cst in ('00', '10', '20', '51', '70', '90') or i.tag_icms = '900' tributado,
          z.cst in ('10', '30', '70', '90') or i.tag_icms in ('203', '900') com_st,
          i.tag_icms = '051' and coalesce(i.valor_icms_diferido::numeric, 0) > 0 and not f.v3 diferido,
          i.tributacao_monofasica = 1 and i.tag_icms in ('002', '015', '053')
            and coalesce(i.valor_icms_mono::numeric, 0) <> 0 mono_proprio,
          i.tributacao_monofasica = 1 and i.tag_icms = '015' and coalesce(i.valor_icms_mono_reten::numeric, 0) <> 0 mono_retencao,
          i.tributacao_monofasica = 1 and i.tag_icms = '053' mono_diferido,
          i.tributacao_monofasica = 1 and i.tag_icms = '061' mono_retido
     from (select case when not f.simples and substr(i.tag_icms, 1, 1) between '0' and '8'
                       then substr(i.tag_icms, 2, 2) end cst) z
 ) k
 left join lateral (
   select max(pe.codigo_ean) gtin14
     from kaldo_ven.produto_ean pe
    where f.caixa and pe.padrao = '14' and pe.codigo_empresa = v.codigo_empresa
      and kaldo.so_numero(pe.codigo_produto)::numeric = pr.codigo_produto
 ) g on true
 where i.id_nota_fiscal = :id_nota_fiscal
 order by i.numero_item)";

// The import declaration of an incoming item.
const char *const kSqlDI = R"(/*PRG# 9035*/
select i.numero_di ndi_i19,
       to_char(i.data_di, 'YYYY-MM-DD') ddi_i20,
       i.local_desembaraco xlocdesemb_i21,
       i.uf_desembaraco ufdesemb_i22,
       case when i.tipo_intermedio <> 1 then ci.uf end ufterceiro_i23e,
       to_char(i.data_desembaraco, 'YYYY-MM-DD') ddesemb_i23,
       i.via_transporte::text tpviatransp_i23a,
       case when i.via_transporte = 1 then to_char(coalesce(i.despesas_aduaneiras, 0), 'FM99990.00') end vafrmm_i23b,
       i.tipo_intermedio::text tpintermedio_i23c,
       case when i.tipo_intermedio <> 1 then kaldo.so_numero(ex.cpf_cnpj) end cnpj_i23d,
       i.id_entidade_exportador::text cexportador_i24,
       i.id_item_nota /* campo chave sempre na ultima posicao */
  from kaldo_nfe.item_nota i
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal
  left join kaldo_ven.entidade ei on ei.id_entidade = i.import_id_entidade_inter
  left join lateral (
    select max(cd.uf) uf
      from kaldo_fin.cep ce
      join kaldo_fin.cidade cd on cd.id_cidade = ce.codigo_cidade
     where kaldo.so_numero(ce.cep) = kaldo.so_numero(ei.cep)
  ) ci on true
  left join kaldo_ven.entidade ex on ex.id_entidade = i.id_entidade_exportador
 where i.id_item_nota = :id_item_nota and n.tipo_documento = 0 and nullif(trim(i.numero_di), '') is not null)";

// Orders by the row key, so the ADI parts keep one sequence on each run. Unlike the declaration
// query above, it tests neither the document type nor the declaration number, so it also returns
// rows for an outgoing item, which the fuel origins depend on. A null or zero discount gives a
// null column, while 12.5 gives "12.50".
const char *const kSqlDIAdicoes = R"(/*PRG# 9035*/
select a.numero_adicao::text nadicao_i26,
       a.sequencial_adicao::text nseqadic_i27,
       a.codigo_fabricante cfabricante_i28,
       case when coalesce(a.valor_desconto, 0) <> 0 then to_char(a.valor_desconto, 'FM999999999999990.00') end vdescdi_i29,
       a.numero_drawback ndraw_i29a,
       a.id_item_nota_adicao /* campo chave sempre na ultima posicao */
  from kaldo_nfe.item_nota_adicao a
 where a.id_item_nota = :id_item_nota
 order by a.id_item_nota_adicao)";

// The containers of the order item behind an outgoing item.
const char *const kSqlExportacaoItem = R"(/*PRG# 9035*/
select cp.numero_drawback ndraw_i51,
       cp.numero_re nre_i53,
       null::text chnfe_i54,
       null::text qexport_i55,
       cp.id_container_produto /* campo chave sempre na ultima posicao */
  from kaldo_nfe.item_nota i
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal
  join kaldo_ven.container_produto cp on cp.sequencial_item_pedido = i.sequencial_item_pedido
 where i.id_item_nota = :id_item_nota and n.tipo_documento = 1
 order by cp.id_container_produto
 limit 1)";

// The indirect export of an outgoing item of an export sale, from five
// sources in this order: the service-note item's export rows keyed by their
// incoming note (venda_exportacao_indireta) and by their remittance
// (venda_exportacao_lote) for origin 'A'; the same for the export rows of
// the order's items of the same material for origin 'F'; and the
// indirect-export containers of the order (for a return, of the returned
// invoices' orders) for the item's product, which share the item's
// quantity: each share cut to 4 decimals, the first row taking what is left.
const char *const kSqlDetExportIndireta = R"(/*PRG# 9035*/
with it as (
  select i.id_item_nota, i.id_item_nota_servico, i.sequencial_produto, i.quantidade, n.origem, n.finalidade,
         n.id_nota_fiscal, pr.codigo_material, cp.venda_exportacao_indireta, cp.venda_exportacao_lote,
         (select s.sequencial_pedido from kaldo_mat.nota_saida s where s.id_nota_fiscal = n.id_nota_fiscal
           order by s.sequencial_pedido limit 1) pedido
    from kaldo_nfe.item_nota i
    join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal
    join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
    left join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
    left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
   where i.id_item_nota = :id_item_nota and n.tipo_documento = 1 and cp.sub_operacao = 'EXP'
     and coalesce(p.versao_xml, '4.00') not like '2%'
), conteineres as (
  select c.id_container, cx.id_container_export_indireta, c.numero, ne.chave_acesso_nfe chave
    from it
    join kaldo_ven.container c on c.exportacao_indireta = 1
         and (c.sequencial_pedido = it.pedido
              or (it.finalidade = 4 and c.sequencial_pedido in (
                    select s.sequencial_pedido
                      from kaldo_nfe.nota_fiscal_devolucao d
                      join kaldo_mat.nota_saida s on s.id_nota_fiscal = d.id_nota_fiscal_devolvida
                     where d.id_nota_fiscal = it.id_nota_fiscal)))
    join kaldo_ven.container_export_indireta cx on cx.id_container = c.id_container
         and cx.sequencial_produto = it.sequencial_produto
    left join kaldo_mat.nota_entrada ne on ne.id_nota_entrada = cx.id_nota_entrada
), partes as (
  select 1 fonte, e.id_item_nota_exportacao ordem, substr(e.numero_re, 1, 12) nre, ne.chave_acesso chave,
         to_char(e.quantidade, 'FM99999999990.0000') qexport
    from it
    join kaldo_mat.item_nota_exportacao e on e.id_item_nota_servico = it.id_item_nota_servico
    left join kaldo_nfe.nota_fiscal ne on ne.id_nota_fiscal = e.id_nota_fiscal_entrada
   where it.origem = 'A' and it.venda_exportacao_indireta = 1
  union all
  select 2, e.id_item_nota_exportacao, substr(e.numero_re, 1, 12), nr.chave_acesso, to_char(e.quantidade, 'FM99999999990.0000')
    from it
    join kaldo_mat.item_nota_exportacao e on e.id_item_nota_servico = it.id_item_nota_servico
    left join kaldo_nfe.nota_fiscal nr on nr.id_nota_fiscal = e.id_nota_fiscal_remessa
   where it.origem = 'A' and it.venda_exportacao_lote = 1
  union all
  select 3, e.id_item_pedido_exportacao, substr(e.numero_re, 1, 12), ne.chave_acesso, to_char(e.quantidade, 'FM99999999990.0000')
    from it
    join kaldo_ven.item_pedido ip on ip.sequencial_pedido = it.pedido
    join kaldo_ven.produto pp on pp.sequencial_produto = ip.sequencial_produto and pp.codigo_material = it.codigo_material
    join kaldo_ven.item_pedido_exportacao e on e.sequencial_item_pedido = ip.sequencial_item_pedido
    left join kaldo_nfe.nota_fiscal ne on ne.id_nota_fiscal = e.id_nota_fiscal_entrada
   where it.origem = 'F' and it.venda_exportacao_indireta = 1
  union all
  select 4, e.id_item_pedido_exportacao, substr(e.numero_re, 1, 12), nr.chave_acesso, to_char(e.quantidade, 'FM99999999990.0000')
    from it
    join kaldo_ven.item_pedido ip on ip.sequencial_pedido = it.pedido
    join kaldo_ven.produto pp on pp.sequencial_produto = ip.sequencial_produto and pp.codigo_material = it.codigo_material
    join kaldo_ven.item_pedido_exportacao e on e.sequencial_item_pedido = ip.sequencial_item_pedido
    left join kaldo_nfe.nota_fiscal nr on nr.id_nota_fiscal = e.id_nota_fiscal_remessa
   where it.origem = 'F' and it.venda_exportacao_lote = 1
  union all
  select 5, q.posicao, lpad(coalesce(q.numero, ''), 12, '0'), q.chave,
         to_char(case when q.posicao = 1 then q.quantidade - q.parte * (q.linhas - 1) else q.parte end, 'FM99999999990.0000')
    from (select k.*, it.quantidade,
                 row_number() over (order by k.id_container, k.id_container_export_indireta) posicao,
                 count(*) over () linhas,
                 trunc(it.quantidade / count(*) over (), 4) parte
            from conteineres k cross join it) q
)
select p.nre nre_i53,
       p.chave chnfe_i54,
       p.qexport qexport_i55,
       p.ordem /* campo chave sempre na ultima posicao */
  from partes p
 order by p.fonte, p.ordem)";

// The drawback of an item: its service-note item's, else its order item's.
const char *const kSqlDrawBack = R"(/*PRG# 9035*/
select coalesce(nullif(trim(s.numero_drawnback), ''), nullif(trim(ip.numero_drawnback), '')) numero_drawnback
  from kaldo_nfe.item_nota i
  left join kaldo_mat.item_nota_servico s on s.id_item_nota_servico = i.id_item_nota_servico
  left join kaldo_ven.item_pedido ip on ip.sequencial_item_pedido = i.sequencial_item_pedido
 where i.id_item_nota = :id_item_nota)";

// The fuel origins of the product of an outgoing item.
const char *const kSqlOrigemCombustivel = R"(/*PRG# 9035*/
select coalesce(o.indicador_importacao, 0)::text indimport_la19,
       es.codigo_orgao_sefaz::text cuforig_la20,
       to_char(o.percentual_origem, 'FM9990.0000') porig_la21,
       o.id_produto_origem_combustivel /* campo chave sempre na ultima posicao */
  from kaldo_nfe.item_nota i
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal
  join kaldo_ven.produto_origem_combustivel o on o.sequencial_produto = i.sequencial_produto
  left join kaldo_mat.estado es on es.uf = o.uf_origem
 where i.id_item_nota = :id_item_nota and n.tipo_documento = 1
 order by o.id_produto_origem_combustivel)";

} // namespace

// Gives the seven item queries their text and opens none of them, so it has to run before the item
// methods below. Parameter names are part of the contract with those methods: the item query takes
// id_nota_fiscal, modelo_doc, empresa and ambiente, and the other six take id_item_nota alone.
void TGeradorNFeTX2::criarComponentesItens()
{
    // The id_item_nota column must stay last in this statement, because gerarItensNFe finds the
    // item's key by position and hands it to the sub-part methods. A new tag column therefore goes
    // somewhere before it.
    sql(Q_TagsNFeItem, kSqlItem);
    sql(Q_TagsNFeItemDI, kSqlDI);
    sql(Q_TagsNFeItemDIAdicoes, kSqlDIAdicoes);
    sql(Q_TagsNFeItemExportacao, kSqlExportacaoItem);
    // The share arithmetic for containers lives wholly in this statement, so the C++ side only
    // writes rows. With a quantity of 10 over three containers, each share is cut to 3.3333 and
    // the first row takes 10 - 2 x 3.3333 = 3.3334, so the parts add up to 10.0000 again.
    sql(Q_DetExportIndireta, kSqlDetExportIndireta);
    // The one statement of this group that yields no tag columns: its single value is fetched by
    // the name numero_drawnback, so the alias in the SQL and the string in
    // gerarExportacaoIndiretaItem must be changed together.
    sql(Q_buscaDrawBack, kSqlDrawBack);
    sql(Q_TagsNFeItemIndicadorOrigemCombustivel, kSqlOrigemCombustivel);
}

// Writes one INCLUIRITEM to SALVARITEM block per row, in numero_item order, and lets the sub-part
// methods add their lines while the block is still open. Those methods work on query members of
// their own, so the cursor of this loop stays on its item while they open and close theirs. An
// invoice without items adds no line. An exception from a sub-part leaves the method with the last
// block unfinished in linhas.
void TGeradorNFeTX2::gerarItensNFe(TTX2Lines &linhas, qlonglong idNota)
{
    TQuery &q = Q_TagsNFeItem;
    // Covers the early exits too: a sub-part that throws still leaves this query closed for the
    // next invoice of the batch. The guard swallows an error from Close, since one escaping a
    // destructor would end the program.
    Fechar fechar(q);
    // The parameters are set on a closed query. The guard of an earlier call may have hidden a
    // failed Close, so this does not rely on it having worked.
    q.Close();
    // Set by hand and not through abrir, because this statement has four parameters and abrir
    // takes a single id.
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
    // Model and company serve only the start date of the bar-code note inside the query. Until
    // that date, or when the date is null, the flag nt005_100 is false and the columns cbarra_i03a
    // and cbarratrib_i71 stay null.
    q.ParamByName(QStringLiteral("modelo_doc")).SetAsString(modeloDocumentoNota(idNota));
    // This value does not choose the layout: the statement reads versao_xml through the company of
    // the invoice view's own row, and takes "4.00" when that is null.
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresaNota(idNota));
    // The item query reads the technical notes of production.
    q.ParamByName(QStringLiteral("ambiente")).SetAsString(QStringLiteral("P"));
    // The tax columns are settled here by the statement's lateral joins. Under the normal regime
    // tag_icms "060" becomes CST "60"; in a simplified-regime company "102" leaves the CST null
    // and goes to csosn_n12a. The newer layout takes the FCP out of the ICMS: a rate of 20 with 2
    // of FCP gives picms_n16 "18.0000". In the packaged-box case 24 units at 2.50, 12 to a box,
    // become 2.0000 "CX" at 30.0000000000, the same 60.00 in total.
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // The key is read before any sub-part runs and is taken by position, as the last column of
        // the row. A column appended after it would send a wrong id to the four calls below
        // without any error.
        const qlonglong item = q.Fields(q.FieldCount() - 1).AsLargeInt();
        // The kept additions belong to a member that outlives this call. The id test alone would
        // accept lines kept from an earlier run of the same invoice, so they are dropped here and
        // the additions are read afresh for every item.
        m_adicoes.reset();
        linhas.Add(QStringLiteral("INCLUIRITEM"));
        // The item's own fields go in before the sub-parts, directly after the opening marker, so
        // none of them lands inside a DI, detExport or LA18 part.
        adicionarCamposTX2(linhas, q);
        // The statements divide the work by document type: the declaration needs an incoming
        // invoice (tipo_documento 0), the other three an outgoing one (1). The calls can thus be
        // made for each item without a test here, and those that do not apply add nothing.
        gerarDeclaracaoImportacaoItem(linhas, item);
        // Adds bare fields without markers of its own, so it must run while the item is open and
        // no part is. It stands after the declaration has written its closing marker and before
        // the detExport parts begin.
        gerarExportacaoItem(linhas, item);
        gerarExportacaoIndiretaItem(linhas, item);
        gerarOrigemCombustivelItem(linhas, item);
        linhas.Add(QStringLiteral("SALVARITEM"));
    }
}

// Writes the DI part with the ADI parts nested in it. The statement gives a row only for an
// incoming invoice whose declaration number is not blank, so an item with additions but no number
// gets no part here.
void TGeradorNFeTX2::gerarDeclaracaoImportacaoItem(TTX2Lines &linhas, qlonglong idItem)
{
    TQuery &q = Q_TagsNFeItemDI;
    Fechar fechar(q);
    // The third argument names the statement's parameter. The default of abrir, id_nota, does not
    // exist in the item sub-part statements, so leaving it out would miss the parameter.
    abrir(q, idItem, "id_item_nota");
    // Leaving here also spares the query for the additions, and the guard above still closes this
    // one.
    if (q.IsEmpty())
        return;
    linhas.Add(QStringLiteral("INCLUIRPARTE=DI"));
    // Some columns depend on the kind of import. With tipo_intermedio 1 the third party's state
    // and CNPJ are null, as they are when the kind itself is null. vafrmm_i23b is filled only for
    // via_transporte 1, where missing customs expenses count as zero and give "0.00".
    adicionarCamposTX2(linhas, q);
    // Must come before the closing marker, since the additions are children of this declaration.
    // It uses another query object, so the open declaration row is not disturbed.
    gerarAdicoesDeclaracaoImportacao(linhas, idItem);
    linhas.Add(QStringLiteral("SALVARPARTE=DI"));
}

// Appends the ADI parts of an item, from the kept copy when that copy is of this same item. A
// declaration needs an incoming invoice and a fuel origin an outgoing one, so the copy pays off
// between the origins of one item: with three origins the statement runs once and its lines are
// written three times.
void TGeradorNFeTX2::gerarAdicoesDeclaracaoImportacao(TTX2Lines &linhas, qlonglong idItem)
{
    // The additions are read once per item: the fuel origins repeat them.
    if (!m_adicoes || m_adicoesItem != idItem) {
        // The parts are collected in a local list and kept only when complete. If the query or the
        // writing fails midway, m_adicoes is not set to a half-filled list that a later call would
        // repeat.
        TTX2Lines adicoes;
        TQuery &q = Q_TagsNFeItemDIAdicoes;
        // This guard ends with the block, so the query is closed before the lines are appended
        // below.
        Fechar fechar(q);
        abrir(q, idItem, "id_item_nota");
        partes(adicoes, q, QStringLiteral("INCLUIRPARTE=ADI"), QStringLiteral("SALVARPARTE=ADI"));
        // An item without additions is kept as well, as an empty list. The optional tells "read,
        // none found" from "not read yet", so such an item is not queried again for each fuel
        // origin.
        m_adicoes = adicoes;
        // Has to change together with the list: the pair says whose additions are kept, and a
        // stale id would give one item the additions of another.
        m_adicoesItem = idItem;
    }
    // The optional holds a value on both paths to this line: either the test above found it filled
    // for this item, or the block has just filled it.
    linhas.AddText(m_adicoes->Text());
}

// Puts the drawback and export registration numbers straight into the item, with no part markers.
// The statement is limited to one row, so an order item spread over two containers shows only the
// one with the lowest id_container_produto. An incoming item, or one without a container, adds
// nothing.
void TGeradorNFeTX2::gerarExportacaoItem(TTX2Lines &linhas, qlonglong idItem)
{
    TQuery &q = Q_TagsNFeItemExportacao;
    Fechar fechar(q);
    abrir(q, idItem, "id_item_nota");
    if (!q.IsEmpty())
        adicionarCamposTX2(linhas, q);
}

// Combines two independent lookups into detExport parts. With indirect-export rows there is one
// detExport per row, each repeating the drawback number and holding one ExportInd. Without rows, a
// drawback number still gets a detExport of its own. With neither, nothing is written.
void TGeradorNFeTX2::gerarExportacaoIndiretaItem(TTX2Lines &linhas, qlonglong idItem)
{
    // Copied out of the query so that it outlives the inner block, which closes the drawback query
    // before the export rows are opened.
    QString drawback;
    {
        TQuery &q = Q_buscaDrawBack;
        Fechar fechar(q);
        // The statement turns blank numbers into null before it chooses, so a service-note item
        // holding only spaces does not hide the number of the order item.
        abrir(q, idItem, "id_item_nota");
        if (!q.IsEmpty())
            drawback = q.FieldByName(QStringLiteral("numero_drawnback")).AsString();
    }
    // Shared by both branches below so that they treat a missing number alike: no nDraw_I51 line
    // at all, not an empty one. It writes into whichever part is open, so it is called right after
    // INCLUIRPARTE=detExport.
    const auto linhaDrawback = [&] {
        if (!drawback.isEmpty())
            linhas.AddField(QStringLiteral("nDraw_I51"), drawback);
    };
    TQuery &q = Q_DetExportIndireta;
    Fechar fechar(q);
    // Rows come only for an outgoing invoice whose order category has sub_operacao "EXP", and not
    // when the company's versao_xml begins with 2. The sources are not exclusive: a category with
    // both the indirect and the lot flag set gives rows from both, the incoming notes first.
    // Container numbers are padded to 12 places, so "123" becomes "000000000123".
    abrir(q, idItem, "id_item_nota");
    // Reached by ordinary items as well, since the drawback lookup tests neither the document type
    // nor the category. An item with a drawback number outside an export sale therefore also gets
    // the short part.
    if (q.IsEmpty()) {
        if (!drawback.isEmpty()) {
            linhas.Add(QStringLiteral("INCLUIRPARTE=detExport"));
            linhaDrawback();
            linhas.Add(QStringLiteral("SALVARPARTE=detExport"));
        }
        return;
    }
    // Two rows with a drawback number give two complete detExport parts, not one part with two
    // ExportInd. The number comes before the nested part, so it belongs to detExport and not to
    // ExportInd.
    for (q.First(); !q.Eof(); q.Next()) {
        linhas.Add(QStringLiteral("INCLUIRPARTE=detExport"));
        linhaDrawback();
        linhas.Add(QStringLiteral("INCLUIRPARTE=ExportInd"));
        adicionarCamposTX2(linhas, q);
        // The markers nest, so the inner part is closed before the outer one; swapping these two
        // lines would break the pairing.
        linhas.Add(QStringLiteral("SALVARPARTE=ExportInd"));
        linhas.Add(QStringLiteral("SALVARPARTE=detExport"));
    }
}

// Writes an LA18 part for each fuel origin of the item's product, followed by a DI part with the
// item's additions. The statement asks for an outgoing invoice, so an incoming item adds nothing,
// and neither does a product without registered origins.
void TGeradorNFeTX2::gerarOrigemCombustivelItem(TTX2Lines &linhas, qlonglong idItem)
{
    TQuery &q = Q_TagsNFeItemIndicadorOrigemCombustivel;
    Fechar fechar(q);
    abrir(q, idItem, "id_item_nota");
    // The additions read inside the loop use a different query object, so the position among the
    // origins is kept from one turn to the next.
    for (q.First(); !q.Eof(); q.Next()) {
        linhas.Add(QStringLiteral("INCLUIRPARTE=LA18"));
        // A missing import indicator is written as "0", and the share always carries four
        // decimals: 62.5 gives "62.5000". The state code is null when uf_origem has no match in
        // the state table.
        adicionarCamposTX2(linhas, q);
        linhas.Add(QStringLiteral("SALVARPARTE=LA18"));
        // The manager reads the declaration's additions again here.
        linhas.Add(QStringLiteral("INCLUIRPARTE=DI"));
        // The DI part around this call carries no declaration fields, only the ADI parts, and its
        // markers are written even when the item has no additions. The first origin of an item
        // runs the query and the following ones reuse the kept lines.
        gerarAdicoesDeclaracaoImportacao(linhas, idItem);
        linhas.Add(QStringLiteral("SALVARPARTE=DI"));
    }
}
