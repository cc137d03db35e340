/*
 * Builds the TX2 text of one coupon, as an NFC-e or an NF-e, in the line list of the record it is
 * given. The SQL constants do the choosing and formatting in the database; the C++ side binds
 * parameters, opens the queries in order and frames the rows with INCLUIR and SALVAR markers.
 * gerarTX2NFCe drives the run: header, totals, items, payments, printer, e-mail. The payments step
 * reads back, and may delete, a line written by the header, so the header has to come first. The
 * queries and the environment read from the manager are members shared by the methods, so a
 * generator handles one coupon at a time.
 */
#include "edoc/core/NFCeTX2.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/StatusNFCe.h"
#include "framework/core/DataHoraServidor.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <QCoreApplication>

using namespace ConsultasTX2;

namespace {

// The phone of the layout: the last 11 of 12 zero-padded digits.
QString fone(const char *coluna)
{
    // Padding to 12 and dropping the first digit gives a fixed width of 11: "1133334444" becomes
    // "001133334444" and then "01133334444". A null phone comes out as eleven zeros, which is why
    // the header query tests cl.fone itself before it uses this expression for the buyer.
    return QStringLiteral("substr(lpad(coalesce(kaldo_pdv.so_numero(%1), ''), 12, '0'), 2, 11)").arg(QLatin1String(coluna));
}

// The header of the coupon. The buyer is identified unless the document
// is empty or "00000000000"; a foreign customer (UF "EX") has no CNPJ or
// CPF; the address comes from the rural property when the coupon names
// one, else from the customer.
const char *const kSqlTagsNFCe = R"(/*PRG# 9091*/
with c as (
  select c.*, kaldo_pdv.so_numero(c.cpf) documento,
         coalesce(kaldo_pdv.so_numero(c.cpf), '00000000000') <> '00000000000' identificado,
         case when :ptipo_envio = 'NFE' then :pversao_xml_nfe else :pversao_xml end versao
    from kaldo_pdv.cupom c
   where c.id_cupom = cast(:p_id_cupom as numeric)
), nt as (
  select coalesce(kaldo.sysdate() >= kaldo_pdv.datavigencianotatecnica('2020.006', cast(:empresa as numeric),
                  cast(:modelo_doc as text), '1.10', cast(:ambiente as text)), false) nt006_110,
         coalesce(kaldo.sysdate() >= kaldo_pdv.datavigencianotatecnica('2020.006', cast(:empresa as numeric),
                  cast(:modelo_doc as text), '1.00', cast(:ambiente as text)), false) nt006_100
)
select :ptipo_envio || c.chave_acesso id_a03,
       c.versao versao_a02,
       substr(c.chave_acesso, 1, 2) cuf_b02,
       coalesce(c.senha_chave_acesso, c.id_cupom)::text cnf_b03,
       (select substr(i.cfop || ' ' || coalesce(i.descricao_cfop, ''), 1, 60)
          from kaldo_pdv.cupom_item i where i.id_cupom = c.id_cupom
         group by i.cfop, i.descricao_cfop order by sum(i.valor_total) desc, i.cfop limit 1) natop_b04,
       case when c.versao = '3.10' then kaldo_pdv.retorna_forma_pgto_nfce(c.id_cupom) end indpag_b05,
       coalesce(nullif(cast(:modelo_doc as text), ''), case when :ptipo_envio = 'NFE' then '55' else '65' end) mod_b06,
       case when :ptipo_envio = 'NFCE' then c.serie else c.serie_nfe end serie_b07,
       case when :ptipo_envio = 'NFCE' then c.numero_cupom else c.numero_documento end::text nnf_b08,
       case when :ptipo_envio = 'NFCE' or c.versao in ('3.10', '4.00') then kaldo_pdv.format_date_nfce(c.data_emissao) end dhemi_b09,
       case when not (:ptipo_envio = 'NFCE' or c.versao in ('3.10', '4.00'))
            then to_char(c.data_emissao, 'YYYY-MM-DD') || 'T' || to_char(c.data_emissao, 'HH24:MI:SS') end demi_b09,
       '1' tpnf_b11,
       '1' iddest_b11a,
       ce.codigo_municipio_ibge::text cmunfg_b12,
       case when :ptipo_envio = 'NFCE' then '4' else '1' end tpimp_b21,
       c.tipo_emissao_nfce::text tpemis_b22,
       substr(c.chave_acesso, 44, 1) cdv_b23,
       p.identificacao_ambiente_nfce::text tpamb_b24,
       '1' finnfe_b25,
       '1' indfinal_b25a,
       '1' indpres_b25b,
       case when nt.nt006_110 then coalesce(cat.utiliza_intermediador, 0)::text
            when nt.nt006_100 then null end indIntermed_b25c,
       '0' procemi_b26,
       '000' verproc_b27,
       kaldo_pdv.so_numero(e.cgc) cnpj_c02,
       e.razao_social xnome_c03,
       e.fantasia xfant_c04,
       e.endereco xlgr_c06,
       e.numero nro_c07,
       e.complemento xcpl_c08,
       e.bairro xbairro_c09,
       ce.codigo_municipio_ibge::text cmun_c10,
       ce.descricao xmun_c11,
       e.uf uf_c12,
       kaldo_pdv.so_numero(e.cep) cep_c13,
       '1058' cpais_c14,
       'BRASIL' xpais_c15,
       %1 fone_c16,
       kaldo_pdv.so_numero(e.inscricao_estadual) ie_c17,
       coalesce(pe.regime_tributario, 3)::text crt_c21,
       case when c.identificado and coalesce(cl.uf, '') <> 'EX'
            then case when length(c.documento) = 14 then c.documento else kaldo_pdv.so_numero(pr.cnpj) end end cnpj_e02,
       case when c.identificado and coalesce(cl.uf, '') <> 'EX' and length(c.documento) < 14
                 and kaldo_pdv.so_numero(pr.cnpj) is null then c.documento end cpf_e03,
       case when c.identificado then
            case when p.identificacao_ambiente_nfce = 2 then 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'
                 else coalesce(c.nome_consumidor, cl.nome) end end xnome_e04,
       case when c.identificado then coalesce(pr.endereco, cl.endereco) end xlgr_e06,
       case when c.identificado then coalesce(pr.numero, cl.numero) end nro_e07,
       case when c.identificado then coalesce(pr.complemento, cl.complemento) end xcpl_e08,
       case when c.identificado then coalesce(pr.bairro, cl.bairro) end xbairro_e09,
       case when c.identificado then cd.codigo_municipio_ibge::text end cmun_e10,
       case when c.identificado then cd.descricao end xmun_e11,
       case when c.identificado then coalesce(pr.uf, cl.uf) end uf_e12,
       case when c.identificado then kaldo_pdv.so_numero(coalesce(pr.cep, cl.cep)) end cep_e13,
       case when c.identificado and cd.id_cidade is not null then '1058' end cpais_e14,
       case when c.identificado and cd.id_cidade is not null then 'BRASIL' end xpais_e15,
       case when c.identificado and cl.fone is not null then %2 end fone_e16,
       case when c.identificado and :ptipo_envio <> 'NFCE'
            then kaldo_pdv.so_numero(coalesce(c.inscricao_estadual, cl.inscricao_estadual)) end ie_e17,
       case when not c.identificado then null
            when :ptipo_envio = 'NFCE' then case when c.versao <> '3.00' then '9' end
            when c.versao not in ('3.10', '4.00') then null
            when coalesce(cl.uf, '') = 'EX' or (length(c.documento) < 14 and kaldo_pdv.so_numero(pr.cnpj) is null) then '9'
            when kaldo_pdv.so_numero(coalesce(c.inscricao_estadual, cl.inscricao_estadual)) is null then '2'
            else '1' end indiedest_e16a,
       null::text isuf_e18,
       c.informacoes_complementares infcpl_z03,
       case when :ptipo_envio = 'NFCE' and c.versao >= '4.00'
            then kaldo_pdv.format_valor_nfce((select sum(i.valor_desoneracao_beneficio) from kaldo_pdv.cupom_item i
                                               where i.id_cupom = c.id_cupom), 2) end vicmsdeson_w04a,
       case when c.versao <> '3.10' then '0.00' end vfcp_w04h,
       p.cnpj_resp_tecnico cnpj_zd02,
       p.nome_resp_tecnico xcontato_zd04,
       p.email_resp_tecnico email_zd05,
       p.fone_resp_tecnico fone_zd06,
       c.id_cupom
  from c
  cross join nt
  join kaldo_pdv.empresa e on e.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.cidade ce on ce.id_cidade = e.id_cidade
  left join kaldo_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.parametros p on p.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.categoria_pedido cat on cat.sequencial_categoria_pedido = c.sequencial_categoria_pedido
  left join kaldo_pdv.cliente cl on cl.id_cliente = c.id_cliente
  left join kaldo_pdv.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural
  left join kaldo_pdv.cidade cd on cd.id_cidade = case when pr.id_propriedade_rural is not null then pr.id_cidade
                                                       else cl.id_cidade end)";

// The totals. The ICMS base is zero when the items' bases are, or in the
// simplified regime without an item of CST 900.
const char *const kSqlTotais = R"(/*PRG# 9091*/
select case when coalesce(sum(i.icms_base), 0) = 0
                 or (coalesce(max(pe.regime_tributario), 3) = 1 and cast(:pexistecst900 as integer) = 0) then '0.00'
            else kaldo_pdv.format_valor_nfce(sum(i.icms_base), 2) end vbc_w03,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.icms_valor), 0), 2) vicms_w04,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.icms_st_base), 0), 2) vbcst_w05,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.icms_st_valor), 0), 2) vst_w06,
       case when :pversao_xml_nfe <> '3.10' then '0.00' end vfcpst_w06a,
       case when :pversao_xml_nfe <> '3.10' then '0.00' end vfcpstret_w06b,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.valor_total), 0), 2) vprod_w07,
       '0.00' vii_w11,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.ipi_valor), 0), 2) vipi_w12,
       case when :pversao_xml_nfe <> '3.10' then '0.00' end vipidevol_w12a,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.pis_valor), 0), 2) vpis_w13,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.cofins_valor), 0), 2) vcofins_w14,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.valor_acrescimo), 0), 2) voutro_w15,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.valor_desconto), 0), 2) vdesc_w10,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.valor_total - i.valor_desconto + i.icms_st_valor + i.valor_acrescimo
                                                + i.ipi_valor), 0), 2) vnf_w16,
       kaldo_pdv.format_valor_nfce(case when max(c.valor_aproximado_tributos) > 0 then max(c.valor_aproximado_tributos)
                                        else coalesce(sum(i.valor_aproximado_tributos), 0) end, 2) vTotTrib_W16a,
       kaldo_pdv.format_valor_nfce(coalesce(sum(i.valor_desoneracao_beneficio), 0), 2) vICMSDeson_W04a,
       case when :pversao_xml_nfe <> '3.10' then '0.00' end vfcp_w04h,
       '0.00' vfrete_w08,
       '0.00' vseg_w09,
       '9' modfrete_x02,
       c.id_cupom
  from kaldo_pdv.cupom c
  left join kaldo_pdv.cupom_item i on i.id_cupom = c.id_cupom
  left join kaldo_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa
 where c.id_cupom = cast(:p_id_cupom as numeric)
 group by c.id_cupom)";

// The items. ICMS_CST holds the origin and the tax situation; in the
// simplified regime it is the CSOSN. Each ICMS tag is written only for the
// situations of its group.
const char *const kSqlItens = R"(/*PRG# 9091*/
select row_number() over (order by i.sequencia)::text nitem_h02,
       coalesce(nullif(trim(i.gtin), ''), 'SEM GTIN') cean_i03,
       i.codigo_produto cprod_i02,
       case when row_number() over (order by i.sequencia) = 1 and p.identificacao_ambiente_nfce = 2
            then 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' else i.descricao end xprod_i04,
       case when i.ncm = '99' then '99' else lpad(replace(i.ncm, '.', ''), 8, '0') end ncm_i05,
       case when kaldo_pdv.so_numero(i.cest) is not null then lpad(kaldo_pdv.so_numero(i.cest), 7, '0') end cest_i05c,
       null::text indEscala_I05d,
       null::text CNPJFab_I05e,
       i.codigo_beneficio cBenef_I05f,
       null::text extipi_i06,
       i.cfop::text cfop_i08,
       i.unidade ucom_i09,
       kaldo_pdv.format_valor_nfce(i.quantidade, 4) qcom_i10,
       kaldo_pdv.format_valor_nfce(i.valor_unitario, 2) vuncom_i10a,
       kaldo_pdv.format_valor_nfce(i.valor_total, 2) vprod_i11,
       coalesce(nullif(trim(i.gtin), ''), 'SEM GTIN') cEANTrib_I12,
       i.unidade utrib_i13,
       kaldo_pdv.format_valor_nfce(i.quantidade, 4) qtrib_i14,
       kaldo_pdv.format_valor_nfce(i.valor_unitario, 2) vuntrib_i14a,
       case when s.simples then '0' else substr(i.icms_cst, 1, 1) end orig_n11,
       case when not s.simples then s.cst end cst_n12,
       case when s.cst in ('00', '10', '20', '51', '70', '90') then '3' end modbc_n13,
       case when s.cst in ('00', '10', '20', '51', '70', '90') then kaldo_pdv.format_valor_nfce(i.icms_base, 2) end vbc_n15,
       case when s.cst in ('00', '10', '20', '51', '70', '90') then kaldo_pdv.format_valor_nfce(i.icms_aliquota, 2) end picms_n16,
       case when s.cst in ('00', '10', '20', '51', '70', '90') then kaldo_pdv.format_valor_nfce(i.icms_valor, 2) end vicms_n17,
       null::text vBCFCP_N17a,
       null::text pFCP_N17b,
       null::text vFCP_N17c,
       null::text vBCFCPST_N23a,
       null::text pFCPST_N23b,
       null::text vFCPST_N23d,
       case when s.cst = '60' then '0.00' end pST_N26a,
       case when s.cst = '60' then '0.00' end vICMSSubstituto_N26b,
       case when s.cst = '60' then '0.00' end vBCFCPSTRet_N27a,
       case when s.cst = '60' then '0.00' end pFCPSTRet_N27b,
       case when s.cst = '60' then '0.00' end vFCPSTRet_N27d,
       case when s.cst in ('20', '30', '40', '41', '50', '70', '90') and i.valor_desoneracao_beneficio > 0
            then kaldo_pdv.format_valor_nfce(i.valor_desoneracao_beneficio, 2) end vICMSDeson_N28a,
       case when s.cst in ('20', '30', '40', '41', '50', '70', '90') and i.valor_desoneracao_beneficio > 0
            then i.motivo_desoneracao end motdesicms_n28,
       case when s.cst in ('10', '30', '70', '90') then '4' end modbcst_n18,
       null::text pmvast_n19,
       case when s.cst in ('10', '30', '70', '90') then kaldo_pdv.format_valor_nfce(i.icms_st_base, 2) end vbcst_n21,
       case when s.cst in ('10', '30', '70', '90') then kaldo_pdv.format_valor_nfce(i.icms_st_aliquota, 2) end picmsst_n22,
       case when s.cst in ('10', '30', '70', '90') then kaldo_pdv.format_valor_nfce(i.icms_st_valor, 2) end vicmsst_n23,
       case when s.cst in ('20', '70') or (s.cst in ('51', '90') and i.icms_reducao_base > 0)
            then kaldo_pdv.format_valor_nfce(i.icms_reducao_base, 2) end predbc_n14,
       case when s.simples then i.icms_cst end csosn_n12a,
       null::text pcredsn_n29,
       null::text vcredicmssn_n30,
       case when i.ipi_valor > 0 then '999' end cenq_o06,
       case when i.ipi_valor > 0 then '50' end cst_o09,
       null::text vBC_O10,
       null::text pIPI_O13,
       case when i.ipi_valor > 0 then kaldo_pdv.format_valor_nfce(i.ipi_valor, 2) end vIPI_O14,
       i.pis_cst cst_q06,
       case when i.pis_cst in ('01', '02') then kaldo_pdv.format_valor_nfce(i.pis_base, 2) end vbc_q07,
       case when i.pis_cst in ('01', '02') then kaldo_pdv.format_valor_nfce(i.pis_aliquota, 2) end ppis_q08,
       case when i.pis_cst in ('01', '02') then kaldo_pdv.format_valor_nfce(i.pis_valor, 2) end vpis_q09,
       null::text qbcprod_q10,
       null::text valiqprod_q11,
       i.cofins_cst cst_s06,
       case when i.cofins_cst in ('01', '02') then kaldo_pdv.format_valor_nfce(i.cofins_base, 2) end vbc_s07,
       case when i.cofins_cst in ('01', '02') then kaldo_pdv.format_valor_nfce(i.cofins_aliquota, 2) end pcofins_s08,
       case when i.cofins_cst in ('01', '02') then kaldo_pdv.format_valor_nfce(i.cofins_valor, 2) end vcofins_s11,
       null::text qbcprod_s09,
       null::text valiqprod_s10,
       case when i.valor_desconto > 0 then kaldo_pdv.format_valor_nfce(i.valor_desconto, 2) end vdesc_i17,
       case when i.valor_acrescimo > 0 then kaldo_pdv.format_valor_nfce(i.valor_acrescimo, 2) end voutro_i17a,
       '1' indtot_i17b,
       kaldo_pdv.format_valor_nfce(i.valor_aproximado_tributos, 2) vTotTrib_M02,
       case when nt.nt005_100 then i.codigo_barras_interno end cBarra_I03a,
       case when nt.nt005_100 then i.codigo_barras_interno end cBarraTrib_I71,
       i.id_cupom_item
  from kaldo_pdv.cupom_item i
  join kaldo_pdv.cupom c on c.id_cupom = i.id_cupom
  left join kaldo_pdv.parametros p on p.codigo_empresa = c.codigo_empresa
  left join kaldo_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa
  cross join lateral (
    select coalesce(pe.regime_tributario, 3) = 1 simples,
           case when coalesce(pe.regime_tributario, 3) = 1 then null else substr(i.icms_cst, 2, 2) end cst
  ) s
  cross join (
    select coalesce(kaldo.sysdate() >= kaldo_pdv.datavigencianotatecnica('2020.005', cast(:empresa as numeric),
                    cast(:modelo_doc as text), '1.00', cast(:ambiente as text)), false) nt005_100
  ) nt
 where i.id_cupom = cast(:p_id_cupom as numeric)
 order by i.sequencia)";

// The receipts: card receipts of a TEF sale (a card operation and no
// cancellation of it) first, then the typed ones.
const char *const kSqlPagamentos = R"(/*PRG# 9091*/
with r as (
  select r.*, f.codigo_forma_pgto_sefaz codigo, f.descricao forma, 1 conjunto, t.nome_rede, t.cnpj_rede,
         t.nome_administradora, t.codigo_autorizacao
    from kaldo_pdv.cupom_recebimento r
    join kaldo_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
    join lateral (select * from kaldo_pdv.cupom_tef_operacao t
                   where t.id_cupom_recebimento = r.id_cupom_recebimento and t.tipo = 'CRT'
                   order by t.id_cupom_tef_operacao limit 1) t on true
   where r.id_cupom = cast(:p_id_cupom as numeric) and r.origem = 'T'
     and not exists (select 1 from kaldo_pdv.cupom_tef_operacao x
                      where x.id_cupom_recebimento = r.id_cupom_recebimento and x.tipo = 'CNC')
  union all
  select r.*, f.codigo_forma_pgto_sefaz, f.descricao, 2, null, null, null, null
    from kaldo_pdv.cupom_recebimento r
    join kaldo_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
   where r.id_cupom = cast(:p_id_cupom as numeric) and coalesce(r.origem, 'M') = 'M'
), nt as (
  select coalesce(kaldo.sysdate() >= kaldo_pdv.datavigencianotatecnica('2020.006', cast(:empresa as numeric),
                  cast(:modelo_doc as text), '1.10', cast(:ambiente as text)), false) nt006_110,
         coalesce(kaldo.sysdate() >= kaldo_pdv.datavigencianotatecnica('2020.006', cast(:empresa as numeric),
                  cast(:modelo_doc as text), '1.20', cast(:ambiente as text)), false) nt006_120
)
select r.codigo tpag_ya02,
       case when r.codigo = '99' and nt.nt006_120 then r.forma end xpag_ya02a,
       kaldo_pdv.format_valor_nfce(case when :pversao_xml like '3%%' or r.codigo <> '01' then r.valor
                                        else r.valor + coalesce(c.valor_troco, 0) end, 2) vpag_ya03,
       case when r.conjunto = 1 then '1' when r.codigo in ('03', '04') then '2' end tpintegra_ya04a,
       case when nt.nt006_110 then
            case when :enviou_b25c = '1' then :cnpj_intermed
                 when r.conjunto = 1 then kaldo_pdv.so_numero(r.cnpj_rede) end end cnpj_ya05,
       case when r.conjunto = 1 then %1 end tband_ya06,
       case when r.conjunto = 1 then r.codigo_autorizacao end caut_ya07,
       case when :pversao_xml >= '4' and r.codigo = '01' then kaldo_pdv.format_valor_nfce(c.valor_troco, 2) end vtroco_ya09,
       r.id_cupom
  from r
  cross join nt
  join kaldo_pdv.cupom c on c.id_cupom = r.id_cupom
 order by r.conjunto, r.id_cupom_recebimento)";

// The values come from the parameters, not from a table, so the row exists even when enviou_b25c
// is not '1' and then carries nulls. The caller therefore has to test the indicator as well as
// IsEmpty before it writes the YB part.
const char *const kSqlParteYB = R"(/*PRG# 9091*/
select case when :enviou_b25c = '1' then cast(:cnpj_intermed as text) end cnpj_yb02,
       case when :enviou_b25c = '1' then cast(:id_perfil as text) end idcadinttran_yb03,
       1 chave
  from dual)";

// Card brands as the card administrator names them (the operator's name
// when the administrator is not known), tried in this order (HIPERCARD
// before HIPER); anything else is "99".
struct Bandeira
{
    // Pattern placed between two percent signs of a LIKE. It must be in capitals because the name
    // is upper-cased before the test, and an inner percent sign accepts any text between the
    // words, so "AMERICAN%EXPRESS" matches with or without the space.
    const char *padrao;
    // Two-digit text written as tband_ya06; it stays text so that the leading zero of "01" is
    // kept.
    const char *codigo;
};
// The match is by substring and the first hit wins, so "VISA ELECTRON" gives "01". A pattern
// contained in a longer brand name has to stand below that name: with HIPER first, "HIPERCARD"
// would give "17" instead of "07". Short patterns such as VR match anywhere in a name, which
// matters when a brand is added.
const Bandeira kBandeiras[] = {
    {"VISA", "01"},       {"MASTERCARD", "02"},  {"AMERICAN%EXPRESS", "03"}, {"SOROCRED", "04"},
    {"DINERS%CLUB", "05"}, {"ELO", "06"},        {"HIPERCARD", "07"},        {"AURA", "08"},
    {"CABAL", "09"},      {"ALELO", "10"},       {"BANES CARD", "11"},       {"CALCARD", "12"},
    {"CREDZ", "13"},      {"DISCOVER", "14"},    {"GOODCARD", "15"},         {"GREENCARD", "16"},
    {"HIPER", "17"},      {"JCB", "18"},         {"MAIS", "19"},             {"MAXVAN", "20"},
    {"POLICARD", "21"},   {"REDECOMPRAS", "22"}, {"SODEXO", "23"},           {"VALECARD", "24"},
    {"VEROCHEQUE", "25"}, {"VR", "26"},          {"TICKET", "27"},
};

// Turns the table into one SQL case expression over the columns of the card receipts, so the brand
// is decided by the database while the payments query runs. A name of "Hiper Itau" is upper-cased,
// passes the HIPERCARD test unmatched and leaves with '17'.
QString casoBandeira()
{
    QString texto = QStringLiteral("case");
    // nullif makes a blank administrator count as missing, so the operator's name is tried next;
    // with neither, the empty text matches no pattern and falls to '99'. The alias r is the one
    // used by the payments query, and renaming it there breaks this expression.
    const QString nome = QStringLiteral("upper(coalesce(nullif(trim(r.nome_administradora), ''), r.nome_rede, ''))");
    // The two-percent sequence before the 2 is a literal wildcard followed by the placeholder %2,
    // giving for example like '%ELO%' then '06'. The patterns are pasted into the SQL as literals,
    // so one with an apostrophe would end the literal early.
    for (const Bandeira &b : kBandeiras)
        texto += QStringLiteral(" when %1 like '%%2%' then '%3'").arg(nome, QLatin1String(b.padrao), QLatin1String(b.codigo));
    return texto + QStringLiteral(" else '99' end");
}

// Tells whether a means of payment is one of 16 to 19, which gerarPagamentosNFCe holds back until
// the technical note takes effect. The comparison is numeric after trimming, so "17" and "017" are
// both true, while empty or non-numeric text is false.
bool codigoRestrito(const QString &tPag)
{
    bool numero = false;
    const int codigo = tPag.trimmed().toInt(&numero);
    return numero && codigo >= 16 && codigo <= 19;
}

// Reduces an environment name to the letter that the queries take: " Producao" gives "P". Empty or
// blank text gives an empty string, and the callers decide whether to replace it with a default.
QString primeiraLetra(const QString &texto)
{
    return texto.trimmed().left(1);
}

// Runs a query that takes nothing but the coupon. It is closed first so that the new id is applied
// by a fresh Open and not answered by rows left from another coupon. The parameter name is an
// argument because the small lookups call it CUPOM and the others p_id_cupom. The id travels as a
// double and is cast to numeric in the SQL.
void abrirCupom(TQuery &q, double idCupom, const char *parametro = "p_id_cupom")
{
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro)).SetAsFloat(idCupom);
    q.Open();
}

} // namespace

// Stores the collaborators and sets the SQL texts; no query is opened here. The server clock is
// held as a function, so the time is asked for at the moment a validity check needs it and not
// fixed at construction.
TGeradorNFCeTX2::TGeradorNFCeTX2(ManagerClient &manager, Log exibirLog, TQuery &parametros)
    : relogioServidor([] { return DataHoraServidor(); }), Q_TagsNFCe(AliasConexaoPDV),
      Q_TagsNFCe_Soma_Totais(AliasConexaoPDV), Q_TagsNFCeItem(AliasConexaoPDV), Q_ParteNFCe(AliasConexaoPDV),
      Q_TagsNFCeExtra(AliasConexaoPDV), Q_existeCST900_NFCe(AliasConexaoPDV), Q_EmpresaCupom(AliasConexaoPDV),
      Q_ModeloDocumentoCupom(AliasConexaoPDV), Q_DataVigencia(AliasConexaoPDV), Q_EmailCupom(AliasConexaoPDV),
      m_manager(manager), m_log(std::move(exibirLog)), m_parametros(parametros)
{
    // Both phone expressions go into one arg call, the issuer's first and the buyer's second. In
    // this query a buyer document of 14 digits is a CNPJ; a shorter one gives way to the rural
    // property's CNPJ when there is one, and is otherwise sent as CPF. The nature of the operation
    // is the CFOP with the largest item total, the lower CFOP winning a tie.
    Q_TagsNFCe.SQL.SetText(QString::fromUtf8(kSqlTagsNFCe).arg(fone("e.fone"), fone("cl.fone")));
    // The document total adds, per item, value less discount plus ICMS-ST, surcharge and IPI:
    // 100.00 - 10.00 + 0.00 + 5.00 + 2.00 gives 97.00. The left join keeps a row for a coupon
    // without items, whose sums then come out as zero. The approximate taxes come from the coupon
    // when it has a positive amount, else from the items.
    sql(Q_TagsNFCe_Soma_Totais, kSqlTotais);
    // Outside the simplified regime icms_cst is split: '010' gives origin '0' and situation '10',
    // which fills both the ICMS and the ICMS-ST columns, while '060' fills just the zeros of the
    // retained group. In the simplified regime the whole code goes to csosn_n12a and the situation
    // is null, so no column that depends on it gets a value.
    sql(Q_TagsNFCeItem, kSqlItens);
    // QString::arg does not collapse a doubled percent sign, so the text is completed with
    // replace: the doubled sign in like '3%%' becomes a single one, and %1 then receives the brand
    // expression, whose own single percent signs are left alone.
    Q_ParteNFCe.SQL.SetText(QString::fromUtf8(kSqlPagamentos).replace(QLatin1String("%%"), QLatin1String("%"))
                                .replace(QLatin1String("%1"), casoBandeira()));
    sql(Q_Parte_YB, kSqlParteYB);
    // Carries the change amount for layout 3.10, where the totals query leaves its FCP columns
    // null and gerarTX2NFCe appends this row after SALVAR.
    Q_TagsNFCeExtra.SQL.SetText(QStringLiteral(
        "/*PRG# 9091*/ select kaldo_pdv.format_valor_nfce(c.valor_troco, 2) ValorTroco, c.id_cupom\n"
        "  from kaldo_pdv.cupom c where c.id_cupom = cast(:p_id_cupom as numeric)"));
    // max without a group by returns one row even when nothing matches, so the absence of CST 900
    // shows as a null value and not as an empty result. The whole code is compared, origin digit
    // included, since '900' is a simplified regime code.
    Q_existeCST900_NFCe.SQL.SetText(QStringLiteral(
        "select max(i.id_cupom) existe from kaldo_pdv.cupom_item i\n"
        " where i.id_cupom = cast(:p_id_cupom as numeric) and i.icms_cst = '900'"));
    Q_EmpresaCupom.SQL.SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA FROM kaldo_pdv.CUPOM WHERE ID_CUPOM = cast(:CUPOM as numeric)"));
    // The inner join drops a coupon that has no fiscal model, so the lookup is then empty and the
    // header query falls back to '55' for an NF-e or '65' for an NFC-e.
    Q_ModeloDocumentoCupom.SQL.SetText(QStringLiteral(
        "select m.codigo from kaldo_pdv.cupom c\n"
        "  join kaldo_pdv.modelo_documento_efd m on m.id_modelo_documento_efd = c.id_modelo_documento_efd\n"
        " where c.id_cupom = cast(:CUPOM as numeric)"));
    Q_CategoriaPedidoCupom.SQL.SetText(QStringLiteral(
        "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM kaldo_pdv.CUPOM WHERE ID_CUPOM = cast(:CUPOM as numeric)"));
    // One row serves both the intermediary's CNPJ and its profile identification; campoCategoria
    // picks the column.
    Q_CategoriaPedido.SQL.SetText(QStringLiteral(
        "select cnpj_intermediador, identificacao_perfil from kaldo_pdv.categoria_pedido\n"
        " where sequencial_categoria_pedido = cast(:categoria as numeric)"));
    // Asks for the date itself, where the large queries compare the same function with the
    // database clock and keep a yes or no. The payments step needs the date to show it in a
    // message.
    Q_DataVigencia.SQL.SetText(QStringLiteral(
        "SELECT kaldo_pdv.datavigencianotatecnica(:CODTECNICO, cast(:EMPRESA as numeric), :MODELO_DOCUMENTO, :VERSAO,"
        " :AMBIENTE) AS DATA_VIGENCIA FROM DUAL"));
    Q_EmailCupom.SQL.SetText(QStringLiteral(
        "select email from kaldo_pdv.cupom where id_cupom = cast(:p_id_cupom as numeric)"));
}

// Sums the counters of the thirteen queries that the class owns; the parameters query belongs to
// the caller and is left out. A query added to the class has to be added to this list by hand, or
// its prepares go uncounted.
int TGeradorNFCeTX2::PrepareCount() const
{
    int n = 0;
    for (const TQuery *q : {&Q_TagsNFCe, &Q_TagsNFCe_Soma_Totais, &Q_TagsNFCeItem, &Q_ParteNFCe, &Q_Parte_YB,
                            &Q_TagsNFCeExtra, &Q_existeCST900_NFCe, &Q_EmpresaCupom, &Q_ModeloDocumentoCupom,
                            &Q_CategoriaPedidoCupom, &Q_CategoriaPedido, &Q_DataVigencia, &Q_EmailCupom})
        n += q->PrepareCount();
    return n;
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

int TGeradorNFCeTX2::empresaCupom(double idCupom)
{
    Fechar fechar(Q_EmpresaCupom);
    abrirCupom(Q_EmpresaCupom, idCupom, "CUPOM");
    // Zero stands for a coupon that was not found. It is passed on as the company parameter like
    // any other number, so callers get no error from here.
    return Q_EmpresaCupom.IsEmpty() ? 0 : Q_EmpresaCupom.FieldByName(QStringLiteral("codigo_empresa")).AsInteger();
}

// Gives the model code of the coupon's document, or empty text when the coupon or its model is
// missing. It is used as a key for the validity dates and as mod_b06 in the header.
QString TGeradorNFCeTX2::modeloDocumentoCupom(double idCupom)
{
    Fechar fechar(Q_ModeloDocumentoCupom);
    abrirCupom(Q_ModeloDocumentoCupom, idCupom, "CUPOM");
    return Q_ModeloDocumentoCupom.IsEmpty() ? QString()
                                            : Q_ModeloDocumentoCupom.FieldByName(QStringLiteral("codigo")).AsString();
}

// Returns a variant so that "no category" stays distinct from a number; both a missing coupon and
// a null column can reach the caller as null.
QVariant TGeradorNFCeTX2::categoriaPedidoCupom(double idCupom)
{
    Fechar fechar(Q_CategoriaPedidoCupom);
    abrirCupom(Q_CategoriaPedidoCupom, idCupom, "CUPOM");
    return Q_CategoriaPedidoCupom.IsEmpty()
               ? QVariant()
               : Q_CategoriaPedidoCupom.FieldByName(QStringLiteral("sequencial_categoria_pedido")).Value();
}

namespace {

// One column of the order category's row; empty when there is none.
QString campoCategoria(TQuery &Q_CategoriaPedido, const QVariant &categoria, const char *campo)
{
    Fechar fechar(Q_CategoriaPedido);
    Q_CategoriaPedido.Close();
    // A null category is searched as 0, so the result is empty as long as no category has that
    // number.
    Q_CategoriaPedido.ParamByName(QStringLiteral("categoria")).SetAsFloat(categoria.isNull() ? 0 : categoria.toDouble());
    Q_CategoriaPedido.Open();
    return Q_CategoriaPedido.IsEmpty() ? QString() : Q_CategoriaPedido.FieldByName(QString::fromLatin1(campo)).AsString();
}

} // namespace

// Runs the category query for this one column; identificacaoPerfilIntermediador runs it again for
// the other, so the two calls do not depend on their order.
QString TGeradorNFCeTX2::cnpjIntermediador(const QVariant &categoria)
{
    return campoCategoria(Q_CategoriaPedido, categoria, "cnpj_intermediador");
}

QString TGeradorNFCeTX2::identificacaoPerfilIntermediador(const QVariant &categoria)
{
    return campoCategoria(Q_CategoriaPedido, categoria, "identificacao_perfil");
}

// Finds when a version of a technical note takes effect for a company, document model and
// environment. Four of the arguments are strings in a row, in an order that differs from that of
// the database function, so a swapped pair compiles and simply finds another date or none.
QDateTime TGeradorNFCeTX2::dataVigenciaNotaTecnicaNFCe(const QString &codigoTecnico, const QString &modelo,
                                                       const QString &ambiente, const QString &versao, int empresa)
{
    TQuery &q = Q_DataVigencia;
    Fechar fechar(q);
    q.Close();
    q.ParamByName(QStringLiteral("CODTECNICO")).SetAsString(codigoTecnico);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("MODELO_DOCUMENTO")).SetAsString(modelo);
    q.ParamByName(QStringLiteral("VERSAO")).SetAsString(versao);
    q.ParamByName(QStringLiteral("AMBIENTE")).SetAsString(ambiente);
    q.Open();
    // No row and a null date both become an invalid QDateTime. Callers must test isValid before
    // comparing, and they read an invalid date as "not in force".
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("data_vigencia")).IsNull())
        return {};
    return q.FieldByName(QStringLiteral("data_vigencia")).AsDateTime();
}

// ---------------------------------------------------------------------------
// The coupon
// ---------------------------------------------------------------------------

QString TGeradorNFCeTX2::ambienteConhecido()
{
    // An environment set on the generator wins and spares the request to the manager.
    if (!ambiente.trimmed().isEmpty())
        return ambiente.trimmed();
    // The flag, not the text, records that the manager was asked, so an empty answer is not
    // requested again for the same coupon. It is set after the request, so a request that throws
    // leaves it false and the next call tries again.
    if (!m_statusLido) {
        m_ambienteStatus = ValidarStatusNFCe(m_manager.get(QStringLiteral("/ManagerAPIWeb/nfce/status"))).Ambiente;
        m_statusLido = true;
    }
    return m_ambienteStatus;
}

// Reads from the row the parameters query stands on at the time of the call. That query must be
// open and positioned while a coupon is generated, and a change of row in between would mix the
// settings of two companies.
QString TGeradorNFCeTX2::parametro(const char *campo) const
{
    return m_parametros.FieldByName(QString::fromLatin1(campo)).AsString();
}

// Single way by which the header, totals, items, receipts and extra rows enter the text. Column
// aliases in the SQL are thus part of the layout: gerarPagamentosNFCe looks for the header's
// indIntermed_b25c by name.
void TGeradorNFCeTX2::gerarTagsNFCe(TTX2Lines &linhas, const TDataSet &query)
{
    adicionarCamposTX2(linhas, query);
}

// Replaces the text in rec.NFCe with that of the coupon rec.id_NFCe; rec.TipoEnvio must be set
// beforehand, as it selects the series, number, payments and e-mail wording. If a step throws, the
// record is left with the lines written so far and no SALVAR.
void TGeradorNFCeTX2::gerarTX2NFCe(TNFCe &rec)
{
    // Each coupon asks the manager for its status anew, because the environment may have changed
    // since the last one; within the coupon the answer is reused.
    m_statusLido = false;
    // The environment is obtained before the lines are cleared, so a status request that throws
    // leaves the record's earlier text in place.
    const QString letra = primeiraLetra(ambienteConhecido());
    rec.NFCe.Clear();
    rec.NFCe.Add(QStringLiteral("INCLUIR"));
    const double id = rec.id_NFCe;
    const int empresa = empresaCupom(id);
    const QString modelo = modeloDocumentoCupom(id);

    Fechar fechar900(Q_existeCST900_NFCe);
    abrirCupom(Q_existeCST900_NFCe, id);
    // The query returns a row in either case, so it is the null test that decides.
    const bool existeCST900 =
        !Q_existeCST900_NFCe.IsEmpty() && !Q_existeCST900_NFCe.FieldByName(QStringLiteral("existe")).IsNull();

    // The names cross over here: the NFC-e version goes to the parameter pversao_xml, while the
    // setting versao_xml is the NF-e version and goes to pversao_xml_nfe. Swapping them would
    // apply the wrong layout rules without any error.
    const QString versaoNFCe = parametro("versao_xml_nfce");
    const QString versaoNFe = parametro("versao_xml");
    TQuery &tags = Q_TagsNFCe;
    Fechar fecharTags(tags);
    tags.Close();
    tags.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(id);
    tags.ParamByName(QStringLiteral("pversao_xml")).SetAsString(versaoNFCe);
    tags.ParamByName(QStringLiteral("pversao_xml_nfe")).SetAsString(versaoNFe);
    // A type other than teNFCE is treated as NF-e by the header query.
    tags.ParamByName(QStringLiteral("ptipo_envio"))
        .SetAsString(rec.TipoEnvio == teNFCE ? QStringLiteral("NFCE") : QStringLiteral("NFE"));
    tags.ParamByName(QStringLiteral("ambiente")).SetAsString(letra);
    tags.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    tags.ParamByName(QStringLiteral("modelo_doc")).SetAsString(modelo);
    tags.Open();

    TQuery &totais = Q_TagsNFCe_Soma_Totais;
    Fechar fecharTotais(totais);
    totais.Close();
    totais.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(id);
    totais.ParamByName(QStringLiteral("pversao_xml_nfe")).SetAsString(versaoNFe);
    // With regime 1 and item bases adding up to 100.00, a 0 here makes the total base '0.00' and a
    // 1 lets the 100.00 through. In the other regimes the value has no effect.
    totais.ParamByName(QStringLiteral("pexistecst900")).SetAsInteger(existeCST900 ? 1 : 0);
    totais.Open();
    // Exact text comparison: a setting written as "3.1" would not count as layout 3.10.
    const bool layout310 = versaoNFe == QLatin1String("3.10");
    Fechar fecharExtra(Q_TagsNFCeExtra);
    if (layout310)
        abrirCupom(Q_TagsNFCeExtra, id);

    // The header comes back empty when the coupon or its company does not exist, because the
    // company is an inner join; its lines are then left out and the run goes on.
    if (!tags.IsEmpty())
        gerarTagsNFCe(rec.NFCe, tags);
    if (!totais.IsEmpty())
        gerarTagsNFCe(rec.NFCe, totais);
    // Items go after the totals and before the payments, so the item blocks are closed by the time
    // the first YA part opens.
    gerarItensNFCe(rec.NFCe, id);
    // An NF-e gets payment parts in version 4.00 and not in 3.10. The call has to follow the
    // header, since it takes the intermediary indicator from the lines already written.
    if (rec.TipoEnvio == teNFCE || (rec.TipoEnvio == TeNFE && versaoNFe == QLatin1String("4.00")))
        gerarPagamentosNFCe(rec.NFCe, id);
    // The printer is named when the print mode is "E" and a printer is configured; with either
    // missing the field is left out.
    if (rec.TipoEnvio == teNFCE && parametro("forma_impressao") == QLatin1String("E")
        && !parametro("nfce_impressora").isEmpty())
        rec.NFCe.AddField(QStringLiteral("Impressora"), parametro("nfce_impressora"));
    gerarEmailNFCe(rec.NFCe, rec.TipoEnvio, id);
    rec.NFCe.Add(QStringLiteral("SALVAR"));
    // layout310 is tested first because the extra query was opened under that same condition;
    // otherwise it is closed and must not be asked for rows. Its line lands after SALVAR.
    if (layout310 && !Q_TagsNFCeExtra.IsEmpty())
        gerarTagsNFCe(rec.NFCe, Q_TagsNFCeExtra);
}

// Writes one INCLUIRITEM and SALVARITEM block per item, in the order of i.sequencia. The item
// number in the row comes from the same ordering, so blocks and numbers run together from 1. A
// coupon without items adds nothing.
void TGeradorNFCeTX2::gerarItensNFCe(TTX2Lines &linhas, double idCupom)
{
    // An unset environment counts as "P" here, without a request to the manager. The letter feeds
    // the validity date that decides whether the internal bar code columns are filled.
    const QString letra = ambiente.trimmed().isEmpty() ? QStringLiteral("P") : primeiraLetra(ambiente);
    TQuery &q = Q_TagsNFCeItem;
    Fechar fechar(q);
    q.Close();
    // Model and company are looked up again from the coupon id, so the method needs no state from
    // gerarTX2NFCe beyond the list it appends to.
    q.ParamByName(QStringLiteral("modelo_doc")).SetAsString(modeloDocumentoCupom(idCupom));
    q.ParamByName(QStringLiteral("ambiente")).SetAsString(letra);
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresaCupom(idCupom));
    q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        linhas.Add(QStringLiteral("INCLUIRITEM"));
        gerarTagsNFCe(linhas, q);
        linhas.Add(QStringLiteral("SALVARITEM"));
    }
}

// Appends one YA part per receipt and, when a sale went through an intermediary, one YB part. It
// takes the indicator from the header line, withdraws it while the technical note is not in force,
// and refuses certain payment codes before their start date. Checks come before the first YA line,
// so a refusal leaves no half-written payment part.
void TGeradorNFCeTX2::gerarPagamentosNFCe(TTX2Lines &linhas, double idCupom)
{
    const QString campoIntermediador = QStringLiteral("indIntermed_B25c");
    int indice = linhas.IndexOfName(campoIntermediador);
    QString indicador = QStringLiteral("0");
    // The line holds what the header query wrote. A value that reads as the number 1 becomes "1";
    // a 0, an empty value, other text or a missing line leave "0". The queries below compare with
    // '1' as text, so the value is normalised here.
    if (indice >= 0) {
        bool numero = false;
        const int valor = linhas.ValueFromIndex(indice).trimmed().toInt(&numero);
        indicador = numero && valor == 1 ? QStringLiteral("1") : QStringLiteral("0");
    }
    const QVariant categoria = categoriaPedidoCupom(idCupom);
    // The full text is kept for the message to the user, while the queries get its first letter.
    // When neither the setting nor the manager gives an environment, "P" is assumed.
    QString textoAmbiente = ambienteConhecido();
    if (textoAmbiente.isEmpty())
        textoAmbiente = QStringLiteral("P");
    const QString letra = primeiraLetra(textoAmbiente);
    const int empresa = empresaCupom(idCupom);
    const QString modelo = modeloDocumentoCupom(idCupom);
    // This is the date of version 1.00, whereas the header fills the indicator from the date of
    // version 1.10. The two can differ, which is why the line already written is checked again
    // here.
    const QDateTime vigencia = dataVigenciaNotaTecnicaNFCe(QStringLiteral("2020.006"), modelo, letra,
                                                           QStringLiteral("1.00"), empresa);

    // With a start of 5 April 2021 00:00, a server time of 4 April 23:59 is not in force and
    // midnight is. The lower bound is strict, so a date of exactly 1 January 2021 00:00, or an
    // earlier one, counts as not in force.
    const bool emVigor = vigencia.isValid() && vigencia > QDateTime(QDate(2021, 1, 1), QTime(0, 0))
                         && relogioServidor() >= vigencia;
    // The line and the variable are withdrawn together: the text must not announce an intermediary
    // that the parts below leave out, and the "0" keeps its CNPJ out of the YA and YB rows.
    if (!emVigor) {
        indice = linhas.IndexOfName(campoIntermediador);
        if (indice > 0)
            linhas.Delete(indice);
        indicador = QStringLiteral("0");
    }

    // Fetched whatever the indicator says; the SQL uses it when enviou_b25c is '1' and otherwise
    // falls back, on card receipts, to the CNPJ of the card network.
    const QString cnpj = cnpjIntermediador(categoria);
    TQuery &parte = Q_ParteNFCe;
    Fechar fecharParte(parte);
    parte.Close();
    parte.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
    // The version decides how cash is shown. For a receipt of 42.00 with 8.00 of change, version
    // 4.00 gives a payment of 50.00 and a change of 8.00, while a version starting with 3 gives
    // 42.00 and no change field. Codes other than '01' keep the receipt's value in both.
    parte.ParamByName(QStringLiteral("pversao_xml")).SetAsString(parametro("versao_xml_nfce"));
    parte.ParamByName(QStringLiteral("enviou_b25c")).SetAsString(indicador);
    parte.ParamByName(QStringLiteral("cnpj_intermed")).SetAsString(cnpj);
    parte.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    parte.ParamByName(QStringLiteral("modelo_doc")).SetAsString(modelo);
    parte.ParamByName(QStringLiteral("ambiente")).SetAsString(letra);
    parte.Open();

    // A first receipt with a code from 16 to 19 stops the coupon when the note has no date or its
    // day has not come. This compares calendar days of the local clock, not the server time used
    // above: with a start on 5 April, 4 April is refused and the whole of 5 April is accepted. The
    // query stands on its first row after Open, and IsEmpty guards a coupon without receipts.
    if (!parte.IsEmpty() && codigoRestrito(parte.FieldByName(QStringLiteral("tpag_ya02")).AsString())
        && (!vigencia.isValid() || dataLocal() < vigencia.date())) {
        // The message is logged before Abort because the generation ends there. Without a known
        // start the date is left blank in it.
        m_log(QCoreApplication::translate("TF_eDoc",
                                          "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos "
                                          "a partir do dia %1 para o ambiente de %2.")
                  .arg(vigencia.isValid() ? DateTimeToStr(vigencia) : QString(), textoAmbiente),
              CorFalha);
        // By now the record holds the header and the items but no SALVAR, so the caller must not
        // send it.
        Abort();
    }

    // Opened even when the indicator is "0"; its row then has null columns and goes unused.
    TQuery &yb = Q_Parte_YB;
    Fechar fecharYB(yb);
    yb.Close();
    yb.ParamByName(QStringLiteral("enviou_b25c")).SetAsString(indicador);
    yb.ParamByName(QStringLiteral("cnpj_intermed")).SetAsString(cnpj);
    yb.ParamByName(QStringLiteral("id_perfil")).SetAsString(identificacaoPerfilIntermediador(categoria));
    yb.Open();

    // Card receipts come first, then typed ones, by the order of the query. Each row gets its own
    // pair of markers, so two receipts give two YA parts and not one merged part.
    for (parte.First(); !parte.Eof(); parte.Next()) {
        linhas.Add(QStringLiteral("INCLUIRPARTE=YA"));
        gerarTagsNFCe(linhas, parte);
        linhas.Add(QStringLiteral("SALVARPARTE=YA"));
    }
    // The indicator is the real condition, since this query returns a row in either case. One YB
    // part covers the coupon, whatever its number of receipts.
    if (indicador == QLatin1String("1") && !yb.IsEmpty()) {
        linhas.Add(QStringLiteral("INCLUIRPARTE=YB"));
        adicionarCamposTX2(linhas, yb);
        linhas.Add(QStringLiteral("SALVARPARTE=YB"));
    }
}

// Adds the fields that have the document mailed to the buyer, using the address stored on the
// coupon itself and not the customer's record.
void TGeradorNFCeTX2::gerarEmailNFCe(TTX2Lines &linhas, TTipoEnvioNFCe tipoEnvio, double idCupom)
{
    Fechar fechar(Q_EmailCupom);
    abrirCupom(Q_EmailCupom, idCupom);
    const QString email =
        Q_EmailCupom.IsEmpty() ? QString() : Q_EmailCupom.FieldByName(QStringLiteral("email")).AsString().trimmed();
    // Without an address, subject, text and attachment flag are left out too, so there is no
    // message without a recipient. An address made of blanks was trimmed to nothing above and ends
    // here as well.
    if (email.isEmpty())
        return;
    linhas.AddField(QStringLiteral("EmailDestinatario"), email, kSeparadoresDestinatario);
    // The wording follows the type of sending; a type other than teNFCE gets the NF-e text, in
    // line with the choice made for the header query.
    if (tipoEnvio == teNFCE) {
        linhas.Add(QStringLiteral("Assunto= Você recebeu uma NFC-e!"));
        linhas.Add(QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e"));
    } else {
        linhas.Add(QStringLiteral("Assunto= Você recebeu uma NF-e!"));
        linhas.Add(QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e"));
    }
    // The PDF is asked for in both cases, as both texts announce it.
    linhas.Add(QStringLiteral("AnexaPDF=1"));
}
