// The NF-e block's header, referenced documents, invoice and instalments,
// export place, observations, authorised parties, e-mail lines, checks,
// single lookups and the stored copy. Items: NFeTX2Itens.cpp; payments:
// NFeTX2Pagamento.cpp.
#include "edoc/core/NFeTX2.h"
#include "edoc/core/MDFeTX2.h"
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/ConsultasTX2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>

using namespace ConsultasTX2;

namespace {

// Data the block needs before its header: the key as stored (for the hash)
// and whether the company sends the technical responsible's hash.
const char *const kSqlDadosNFe = R"(/*PRG# 9035*/
select n.chave_acesso, coalesce(p.envia_hash_resp_tecnico, 0) envia_hash_resp_tecnico, p.versao_xml
  from kaldo_nfe.nota_fiscal n
  left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
 where n.id_nota_fiscal = :id_nota)";

// The header. l: the layout branch and the item facts the totals read;
// d: the recipient's facts (destination kind, final consumer); t: the
// trailer plate of the load lists; nt: the technical notes in force.
const char *const kSqlTagsNFe = R"(/*PRG# 9035*/
select l.versao versao_a02,
       'NFe' || v.chave_acesso id_a03,
       v.codigo_uf_emit cuf_b02,
       coalesce(v.senha_chave_acesso, v.id_nota_fiscal::text) cnf_b03,
       v.natureza_operacao natop_b04,
       case when l.v3 then v.forma_pagamento::text end indpag_b05,
       coalesce(v.modelo, '55') mod_b06,
       v.serie serie_b07,
       v.numero_documento nnf_b08,
       null::text demi_b09,
       kaldo_nfe.data_hora_tx2(v.data_emissao) dhemi_b09,
       null::text dsaient_b10,
       kaldo_nfe.data_hora_tx2(v.data_saida) dhsaient_b10,
       null::text hsaient_b10a,
       v.tipo_documento::text tpnf_b11,
       d.id_dest::text iddest_b11a,
       v.codigo_municipio_emit cmunfg_b12,
       '1' tpimp_b21,
       v.forma_emissao::text tpemis_b22,
       v.chave_acesso_digito cdv_b23,
       p.identificacao_ambiente_nfe::text tpamb_b24,
       v.finalidade::text finnfe_b25,
       case when d.final then '1' else '0' end indfinal_b25a,
       d.ind_pres indpres_b25b,
       case when (nt.nt006_110 or nt.nt006_100) and d.ind_pres = '9'
            then case when v.tipo_documento = 1 then coalesce(v.utiliza_intermediador, 0)::text else '0' end
       end indintermed_b25c,
       '0' procemi_b26,
       v.versao_processo verproc_b27,
       kaldo_nfe.data_hora_tx2(v.data_contingencia) dhcont_b28,
       v.justificativa_contingencia xjust_b29,
       -- issuer
       case when cast(:emitente_pf as integer) <> 1 then v.cnpj_emit end cnpj_c02,
       case when cast(:emitente_pf as integer) = 1 then v.cnpj_emit end cpf_c02a,
       v.nome_emit xnome_c03,
       v.fantasia_emit xfant_c04,
       v.endereco_emit xlgr_c06,
       v.numero_emit nro_c07,
       v.complemento_emit xcpl_c08,
       v.bairro_emit xbairro_c09,
       v.codigo_municipio_emit cmun_c10,
       v.municipio_emit xmun_c11,
       v.uf_emit uf_c12,
       v.cep_emit cep_c13,
       v.codigo_pais_emit cpais_c14,
       v.pais_emit xpais_c15,
       v.fone_emit fone_c16,
       v.ie_emit ie_c17,
       v.iest_emit iest_c18,
       e.regime_tributario::text crt_c21,
       -- recipient
       case when v.cnpj_cpf_dest is null or v.uf_dest = 'EX' then ' '
            when length(v.cnpj_cpf_dest) = 14 then v.cnpj_cpf_dest end cnpj_e02,
       case when v.uf_dest <> 'EX' and length(v.cnpj_cpf_dest) < 14 then v.cnpj_cpf_dest end cpf_e03,
       case when v.uf_dest = 'EX' then v.cnpj_cpf_dest end idestrangeiro_e03a,
       case when p.identificacao_ambiente_nfe = 2 then 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'
            else v.nome_dest end xnome_e04,
       v.indicador_ie_dest::text indiedest_e16a,
       v.endereco_dest xlgr_e06,
       v.numero_dest nro_e07,
       null::text xcpl_e08,
       v.bairro_dest xbairro_e09,
       v.codigo_municipio_dest cmun_e10,
       v.municipio_dest xmun_e11,
       v.uf_dest uf_e12,
       v.cep_dest cep_e13,
       v.codigo_pais_dest cpais_e14,
       v.pais_dest xpais_e15,
       v.fone_dest fone_e16,
       case when v.ie_dest is not null and coalesce(v.indicador_ie_dest, 0) not in (9, 2) then v.ie_dest end ie_e17,
       nullif(trim(v.suframa_dest), '') isuf_e18,
       substr(trim(c.email), 1, 60) email_e19,
       -- totals
       case when v.base_icms is null or l.sem_icms then '0' else v.base_icms end vbc_w03,
       case when v.valor_icms is null or l.sem_icms then '0'
            when l.v3 then v.valor_icms
            else to_char(v.valor_icms::numeric - coalesce(v.valor_fcp::numeric, 0), 'FM999999999999990.00') end vicms_w04,
       v.valor_icms_desonerado vicmsdeson_w04a,
       case when coalesce(v.valor_icms_uf_dest::numeric, 0) > 0 then v.valor_fcp_uf_dest end vfcpufdest_w04c,
       case when coalesce(v.valor_icms_uf_dest::numeric, 0) > 0 then v.valor_icms_uf_dest end vicmsufdest_w04e,
       case when coalesce(v.valor_icms_uf_dest::numeric, 0) > 0 then v.valor_icms_uf_remet end vicmsufremet_w04g,
       case when l.v3 then null
            when d.sem_fcp then '0'
            else to_char(coalesce(v.valor_fcp::numeric, 0), 'FM999999999999990.00') end vfcp_w04h,
       coalesce(v.base_icms_st, '0') vbcst_w05,
       case when v.valor_icms_st is null then '0'
            when l.v3 then v.valor_icms_st
            else to_char(v.valor_icms_st::numeric - coalesce(v.valor_fcpst::numeric, 0) - coalesce(v.valor_fcpstret::numeric, 0),
                         'FM999999999999990.00') end vst_w06,
       case when not l.v3 then to_char(coalesce(v.valor_fcpst::numeric, 0), 'FM999999999999990.00') end vfcpst_w06a,
       case when not l.v3 then to_char(coalesce(v.valor_fcpstret::numeric, 0), 'FM999999999999990.00') end vfcpstret_w06b,
       case when l.mono then v.base_icms end qbcmono_w06b1,
       case when l.mono then v.valor_icms end vicmsmono_w06c,
       case when coalesce(v.qbc_mono_reten::numeric, 0) > 0 or l.mono then v.qbc_mono_reten end qbcmonoreten_w06c1,
       case when coalesce(v.valor_icms_mono_reten::numeric, 0) > 0 or l.mono then v.valor_icms_mono_reten end vicmsmonoreten_w06d,
       case when coalesce(v.qbc_mono_ret::numeric, 0) > 0 or l.mono then v.qbc_mono_ret end qbcmonoret_w06d1,
       case when coalesce(v.valor_icms_mono_ret::numeric, 0) > 0 or l.mono then v.valor_icms_mono_ret end vicmsmonoret_w06e,
       coalesce(v.valor_produtos, '0') vprod_w07,
       coalesce(v.valor_frete, '0') vfrete_w08,
       coalesce(v.valor_seguro, '0') vseg_w09,
       coalesce(v.valor_desconto, '0') vdesc_w10,
       coalesce(v.valor_ii, '0') vii_w11,
       coalesce(v.valor_ipi, '0') vipi_w12,
       case when not l.v3 then '0.00' end vipidevol_w12a,
       coalesce(v.valor_pis, '0') vpis_w13,
       coalesce(v.valor_cofins, '0') vcofins_w14,
       coalesce(v.valor_outros, '0') voutro_w15,
       coalesce(v.valor_total, '0') vnf_w16,
       coalesce(v.valor_tributos, '0') vtottrib_w16a,
       -- transport
       v.modalidade_frete::text modfrete_x02,
       case when v.uf_transp is distinct from 'EX' and length(v.cnpj_cpf_transp) = 14 then v.cnpj_cpf_transp end cnpj_x04,
       case when v.uf_transp is distinct from 'EX' and length(v.cnpj_cpf_transp) < 14 then v.cnpj_cpf_transp end cpf_x05,
       case when d.com_transp then v.nome_transp end xnome_x06,
       case when d.com_transp then v.ie_transp end ie_x07,
       case when d.com_transp then nullif(v.endereco_transp, '') end xender_x08,
       case when d.com_transp then v.municipio_transp end xmun_x09,
       case when d.com_transp then v.uf_transp end uf_x10,
       case when coalesce(v.valor_icms_ret_transp::numeric, 0) <> 0 then v.valor_servico_transp end vserv_x12,
       case when coalesce(v.valor_icms_ret_transp::numeric, 0) <> 0 then v.base_icms_ret_transp end vbcret_x13,
       case when coalesce(v.valor_icms_ret_transp::numeric, 0) <> 0 then v.aliquota_icms_ret_transp end picmsret_x14,
       case when coalesce(v.valor_icms_ret_transp::numeric, 0) <> 0 then v.valor_icms_ret_transp end vicmsret_x15,
       case when coalesce(v.valor_icms_ret_transp::numeric, 0) <> 0 then v.cfop_transp end cfop_x16,
       case when coalesce(v.valor_icms_ret_transp::numeric, 0) <> 0 then v.codigo_municipio_emit end cmunfg_x17,
       case when d.com_veiculo then v.placa_veiculo end placa_x19,
       case when d.com_veiculo and v.placa_veiculo is not null then v.uf_veiculo end uf_x20,
       case when d.com_veiculo then v.rntc end rntc_x21,
       case when d.com_veiculo then t.placa end placa_x23,
       case when d.com_veiculo and t.placa is not null then kaldo_fro_pkg_equipamento.uf_placa(t.placa) end uf_x24,
       v.quantidade_volumes qvol_x27,
       v.especie_volumes esp_x28,
       v.marca_volumes marca_x29,
       v.peso_liquido pesol_x31,
       v.peso_bruto pesob_x32,
       v.numero_lacre nlacre_x34,
       v.informacoes_complementares infcpl_z03,
       cast(:impressora as text) impressora,
       -- technical responsible
       case when not l.v3 then v.reponsavel_tecnico_cnpj end cnpj_zd02,
       case when not l.v3 then v.reponsavel_tecnico_contato end xcontato_zd04,
       case when not l.v3 then v.reponsavel_tecnico_email end email_zd05,
       case when not l.v3 then v.reponsavel_tecnico_fone end fone_zd06,
       case when not l.v3 and coalesce(p.envia_hash_resp_tecnico, 0) = 1 and nt.nt005_120 then p.id_csrt_resp_tecnico end idcsrt_zd08,
       case when not l.v3 and coalesce(p.envia_hash_resp_tecnico, 0) = 1 and nt.nt005_120 then cast(:hashcsrt as text) end hashcsrt_zd09,
       v.id_nota_fiscal id_nota /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_nfe2 v
  left join kaldo_nfe.parametros p on p.codigo_empresa = v.codigo_empresa
  left join kaldo_fis.empresa e on e.codigo_empresa = v.codigo_empresa
  left join kaldo_fin.cliente c on c.id_entidade = v.id_entidade_dest
 cross join lateral (
   select coalesce(p.versao_xml, '4.00') versao,
          coalesce(p.versao_xml, '4.00') like '3%' v3,
          (coalesce(e.regime_tributario, 3) = 1
             and not exists (select 1 from kaldo_nfe.item_nota i where i.id_nota_fiscal = v.id_nota_fiscal and i.cst_icms = '900'))
          or exists (select 1 from kaldo_nfe.item_nota i
                      where i.id_nota_fiscal = v.id_nota_fiscal and i.cst_icms in ('002', '015', '053')) sem_icms,
          exists (select 1 from kaldo_nfe.item_nota i
                   where i.id_nota_fiscal = v.id_nota_fiscal and i.cst_icms in ('002', '015', '053')) mono
 ) l
 cross join lateral (
   select x.*,
          x.final and coalesce(v.indicador_ie_dest, 0) = 9 and x.id_dest = 2 sem_fcp,
          v.cnpj_cpf_transp is not null or v.uf_transp = 'EX' com_transp,
          case when cast(:nao_envia_transp as integer) = 1
                 then v.uf_dest = v.uf_emit and v.codigo_municipio_dest = v.codigo_municipio_emit
               when l.v3 then true
               else v.uf_dest = 'EX' or v.uf_dest = v.uf_emit end com_veiculo
     from (select case when v.uf_dest = 'EX' then 3 when v.uf_dest = v.uf_emit then 1 else 2 end id_dest,
                  coalesce(c.consumidor_final, 0) = 1 or coalesce(v.valor_icms_uf_dest::numeric, 0) > 0
                    or v.ie_dest is null or coalesce(v.indicador_ie_dest, 0) in (9, 2) final,
                  case when v.finalidade in (2, 3) then '0' else '9' end ind_pres) x
 ) d
 cross join lateral (
   select max(upper(regexp_replace(coalesce(nullif(trim(rm.placa_carreta2), ''), rm.placa_carreta), '[- .]', '', 'g'))) placa
     from kaldo_mat.nota_saida s
     join kaldo_ven.romaneio r on r.sequencial_romaneio = s.sequencial_romaneio
     join kaldo_ven.romaneio rm on rm.sequencial_romaneio =
          case when coalesce(r.transbordo_carga, 0) <> 0 then r.sequencial_romaneio_mestre else r.sequencial_romaneio end
    where s.id_nota_fiscal = v.id_nota_fiscal
 ) t
 cross join lateral (
   select coalesce(kaldo.sysdate()::date >= kaldo_pdv.datavigencianotatecnica('2020.006', v.codigo_empresa, v.modelo, '1.10', cast(:ambiente as text)), false) nt006_110,
          coalesce(kaldo.sysdate()::date >= kaldo_pdv.datavigencianotatecnica('2020.006', v.codigo_empresa, v.modelo, '1.00', cast(:ambiente as text)), false) nt006_100,
          coalesce(kaldo.sysdate()::date >= kaldo_pdv.datavigencianotatecnica('2020.005', v.codigo_empresa, v.modelo, '1.20', cast(:ambiente as text)), false) nt005_120
 ) nt
 where v.id_nota_fiscal = :id_nota and v.visualizar = 1)";

// An incoming stock entry whose category neither moves stock nor names the
// movement that reverses it.
const char *const kSqlCategoriaNotaEntrada = R"(/*PRG# 9035*/
select c.codigo_categoria, c.descricao
  from kaldo_nfe.nota_fiscal n
  join kaldo_mat.nota_entrada ne on ne.id_nota_fiscal = n.id_nota_fiscal
  join kaldo_mat.categoria_nota_entrada c on c.codigo_categoria = ne.codigo_categoria
 where n.id_nota_fiscal = :id_nota and n.origem = 'ES'
   and c.atualiza_estoque_entrada = 'N' and c.tipo_movimentacao_cancelamento is null
 limit 1)";

// ---------------------------------------------------------------------------
// Referenced documents. Columns that would always be null write no line and
// are left out. s(): a paper or producer note's series, "0" when it holds
// anything but digits.
// ---------------------------------------------------------------------------

// The entry note this incoming invoice complements (same supplier, number
// and series as nota_complemento and serie_complemento). k: 'C' its key,
// 'P' the paper-note fields, 'R' the producer-note fields.
const char *const kSqlRefComplementoEntrada = R"(/*PRG# 9035*/
select case when k.tipo = 'C' then k.chave end refnfe_ba02,
       case when k.tipo = 'P' then r.codigo_uf_dest end cuf_ba04,
       case when k.tipo = 'P' then to_char(r.data_emissao, 'YYMM') end aamm_ba05,
       case when k.tipo = 'P' then r.cnpj_cpf_dest end cnpj_ba06,
       case when k.tipo = 'P' then '01' end mod_ba07,
       case when k.tipo = 'P' then kaldo_nfe.serie_papel(r.serie) end serie_ba08,
       case when k.tipo = 'P' then r.numero_documento end nnf_ba09,
       case when k.tipo = 'R' then r.codigo_uf_dest end cuf_ba11,
       case when k.tipo = 'R' then to_char(r.data_emissao, 'YYMM') end aamm_ba12,
       case when k.tipo = 'R' and length(kaldo.so_numero(f.cpf_cnpj)) > 11 then kaldo.so_numero(f.cpf_cnpj) end cnpj_ba13,
       case when k.tipo = 'R' and length(kaldo.so_numero(f.cpf_cnpj)) <= 11 then kaldo.so_numero(f.cpf_cnpj) end cpf_ba14,
       case when k.tipo = 'R' then coalesce(kaldo.so_numero(f.inscricao_estadual), 'ISENTO') end ie_ba15,
       case when k.tipo = 'R' then '04' end mod_ba16,
       case when k.tipo = 'R' then r.serie end serie_ba17,
       case when k.tipo = 'R' then r.numero_documento end nnf_ba18,
       ce.id_nota_entrada /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_nfe2 n
  join kaldo_mat.nota_entrada ne on ne.id_nota_fiscal = n.id_nota_fiscal
  join kaldo_mat.nota_entrada ce on ce.nota_entrada = ne.nota_complemento and ce.serie = ne.serie_complemento
                                and ce.id_fornecedor = ne.id_fornecedor and ce.id_nota_entrada <> ne.id_nota_entrada
  join kaldo_nfe.vw_nfe2 r on r.id_nota_fiscal = ce.id_nota_fiscal
  left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
  left join kaldo_ven.entidade f on f.id_entidade = ne.id_fornecedor
 cross join lateral (
   select x.chave,
          case when (x.v3 or (n.finalidade = 2 and r.modelo in ('01', '1A') and x.chave is null))
                    and (r.situacao = 'A' or length(r.cnpj_cpf_dest) >= 14)
                 then case when r.situacao = 'A' then 'C' else 'P' end
               when n.finalidade = 3 and x.chave is null then 'R'
               when not x.v3 and x.chave is not null then 'C'
          end tipo
     from (select nullif(trim(coalesce(r.chave_acesso, ce.chave_acesso_nfe)), '') chave,
                  coalesce(p.versao_xml, '4.00') like '3%' v3) x
 ) k
 where n.id_nota_fiscal = :id_nota and n.tipo_documento = 0 and k.tipo is not null
 order by ce.id_nota_entrada)";

// The incoming notes bought for an indirect export, by the export rows of
// the items (service-note items for origin 'A', order items for 'F').
const char *const kSqlRefExportacaoIndireta = R"(/*PRG# 9035*/
select x.chave refnfe_ba02,
       0 chave /* campo chave sempre na ultima posicao */
  from (select distinct ne.chave_acesso chave
          from kaldo_nfe.nota_fiscal n
          join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
          join kaldo_nfe.item_nota i on i.id_nota_fiscal = n.id_nota_fiscal
          left join kaldo_mat.item_nota_exportacao ie on n.origem = 'A' and ie.id_item_nota_servico = i.id_item_nota_servico
          left join kaldo_ven.item_pedido_exportacao pe on n.origem = 'F' and pe.sequencial_item_pedido = i.sequencial_item_pedido
          join kaldo_nfe.nota_fiscal ne on ne.id_nota_fiscal = coalesce(ie.id_nota_fiscal_entrada, pe.id_nota_fiscal_entrada)
         where n.id_nota_fiscal = :id_nota and n.tipo_documento = 1
           and cp.sub_operacao = 'EXP' and cp.venda_exportacao_indireta = 1
           and ne.chave_acesso is not null) x
 order by x.chave)";

// The documents a return invoice returns (purpose 4), and those a
// complement or adjustment (2, 3) stands on. x: what is written: k 'N' a
// key, 'T' a CT-e key, 'R' producer-note fields, 'P' paper-note fields,
// 'TR' a CT-e key with the producer registration. Layout "2" writes the
// values under the B tags.
const char *const kSqlRefDevolucao = R"(/*PRG# 9035*/
select case when l.v2 and x.k = 'N' then r.chave_acesso end refnfe_b13,
       case when l.v2 and x.k = 'P' then r.codigo_uf_dest end cuf_b15,
       case when l.v2 and x.k = 'P' then x.aamm end aamm_b16,
       case when l.v2 and x.k = 'P' then r.cnpj_cpf_dest end cnpj_b17,
       case when l.v2 and x.k = 'P' then '01' end mod_b18,
       case when l.v2 and x.k = 'P' then x.serie end serie_b19,
       case when l.v2 and x.k = 'P' then r.numero_documento end nnf_b20,
       case when l.v2 and x.produtor then r.codigo_uf_dest end cuf_b20b,
       case when l.v2 and x.produtor then x.aamm end aamm_b20c,
       case when l.v2 and x.produtor and r.tipo_pessoa_dest = 'J' then r.cnpj_cpf_dest end cnpj_b20d,
       case when l.v2 and x.produtor and r.tipo_pessoa_dest is distinct from 'J' then r.cnpj_cpf_dest end cpf_b20e,
       case when l.v2 and x.k in ('R', 'TR') then x.ie end ie_b20f,
       case when l.v2 and x.k in ('R', 'TR') then x.modelo end mod_b20g,
       case when l.v2 and x.produtor then x.serie end serie_b20h,
       case when l.v2 and x.produtor then r.numero_documento end nnf_b20ha,
       case when not l.v2 and x.k = 'N' then r.chave_acesso end refnfe_ba02,
       case when not l.v2 and x.k = 'P' then r.codigo_uf_dest end cuf_ba04,
       case when not l.v2 and x.k = 'P' then x.aamm end aamm_ba05,
       case when not l.v2 and x.k = 'P' then r.cnpj_cpf_dest end cnpj_ba06,
       case when not l.v2 and x.k = 'P' then '01' end mod_ba07,
       case when not l.v2 and x.k = 'P' then x.serie end serie_ba08,
       case when not l.v2 and x.k = 'P' then r.numero_documento end nnf_ba09,
       case when not l.v2 and x.produtor then r.codigo_uf_dest end cuf_ba11,
       case when not l.v2 and x.produtor then x.aamm end aamm_ba12,
       case when not l.v2 and x.produtor and r.tipo_pessoa_dest = 'J' then r.cnpj_cpf_dest end cnpj_ba13,
       case when not l.v2 and x.produtor and r.tipo_pessoa_dest is distinct from 'J' then r.cnpj_cpf_dest end cpf_ba14,
       case when not l.v2 and x.k in ('R', 'TR') then x.ie end ie_ba15,
       case when not l.v2 and x.k in ('R', 'TR') then x.modelo end mod_ba16,
       case when not l.v2 and x.produtor then x.serie end serie_ba17,
       case when not l.v2 and x.produtor then r.numero_documento end nnf_ba18,
       case when x.k in ('T', 'TR') then r.chave_acesso end refcte_ba19,
       d.id_nota_fiscal_devolucao /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_nfe2 n
  join kaldo_nfe.nota_fiscal_devolucao d on d.id_nota_fiscal = n.id_nota_fiscal
  join kaldo_nfe.vw_nfe2 r on r.id_nota_fiscal = d.id_nota_fiscal_devolvida
  left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
 cross join lateral (select coalesce(p.versao_xml, '4.00') like '2%' v2) l
 cross join lateral (
   select y.*, y.k = 'R' or (y.k = 'TR' and y.entrada_produtor) produtor
     from (select case
                    when n.finalidade = 4 then
                      case when r.modelo = '55' and (r.situacao = 'A' or z.propria) then 'N'
                           when r.modelo = '57' and (r.situacao = 'A' or z.propria) then 'T'
                           when z.entrada_produtor then 'R'
                           else 'P' end
                    when n.finalidade in (2, 3) then
                      case when r.modelo <> '55' then 'TR'
                           when r.chave_acesso is not null then 'N' end
                  end k,
                  z.entrada_produtor,
                  to_char(r.data_emissao, 'YYMM') aamm,
                  kaldo_nfe.serie_papel(r.serie) serie,
                  coalesce(r.ie_dest, 'ISENTO') ie,
                  case when upper(r.especie) = 'NFP' then '04' else '01' end modelo
             from (select coalesce(r.origem in ('FE', 'ES') and r.emitente = 1, false) propria,
                          coalesce(r.origem in ('FE', 'ES') and r.emitente = 1, false)
                            and (upper(coalesce(r.especie, '')) = 'NFP' or r.modelo not in ('55', '57', '59', '65')) entrada_produtor) z) y
 ) x
 where n.id_nota_fiscal = :id_nota and coalesce(r.situacao, '') not in ('C', 'R') and r.modelo <> '2D' and x.k is not null
 order by d.id_nota_fiscal_devolucao)";

// Keys of the documents stored with the entry note that belongs to this invoice. Rows flagged
// devolucao = 1 are left out; a null flag counts as 0, so those rows stay. Keys are trimmed and
// blank ones dropped, because gerarReferenciasNFe opens one Nref part per row and a blank key
// would give a part that refers to nothing. The order by id keeps the parts in the same sequence
// on each run.
const char *const kSqlRefEntradaDocumentos = R"(/*PRG# 9035*/
select trim(d.chave_acesso) refnfe_ba02,
       d.id_nota_entrada_documentos /* campo chave sempre na ultima posicao */
  from kaldo_mat.nota_entrada ne
  join kaldo_mat.nota_entrada_documentos d on d.id_nota_entrada = ne.id_nota_entrada
 where ne.id_nota_fiscal = :id_nota and coalesce(d.devolucao, 0) <> 1 and nullif(trim(d.chave_acesso), '') is not null
 order by d.id_nota_entrada_documentos)";

// The keys stored with the outgoing note, then, for a batch export sale,
// those of the remittance notes of its export rows.
const char *const kSqlRefSaidaDocumentos = R"(/*PRG# 9035*/
select x.chave refnfe_ba02,
       x.ordem /* campo chave sempre na ultima posicao */
  from (select trim(d.chave_acesso) chave, 0 grupo, d.id_nota_saida_documentos ordem
          from kaldo_mat.nota_saida_documentos d
         where d.id_nota_fiscal = :id_nota and nullif(trim(d.chave_acesso), '') is not null
        union
        select r.chave_acesso, 1, min(pe.id_item_pedido_exportacao)
          from kaldo_nfe.nota_fiscal n
          join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
          join kaldo_mat.nota_saida s on s.id_nota_fiscal = n.id_nota_fiscal
          join kaldo_ven.item_pedido ip on ip.sequencial_pedido = s.sequencial_pedido
          join kaldo_ven.item_pedido_exportacao pe on pe.sequencial_item_pedido = ip.sequencial_item_pedido
          join kaldo_nfe.nota_fiscal r on r.id_nota_fiscal = pe.id_nota_fiscal_remessa
         where n.id_nota_fiscal = :id_nota and cp.sub_operacao = 'EXP' and cp.venda_exportacao_lote = 1
           and r.chave_acesso is not null
         group by r.chave_acesso) x
 order by x.grupo, x.ordem)";

// Returned fiscal-printer coupons; the layout "2" has no tags for them.
const char *const kSqlRefECF = R"(/*PRG# 9035*/
select r.modelo mod_ba21,
       lpad(r.serie, 3, '0') necf_ba22,
       r.numero_documento ncoo_ba23,
       d.id_nota_fiscal_devolucao /* campo chave sempre na ultima posicao */
  from kaldo_nfe.nota_fiscal n
  join kaldo_nfe.nota_fiscal_devolucao d on d.id_nota_fiscal = n.id_nota_fiscal
  join kaldo_nfe.vw_nfe2 r on r.id_nota_fiscal = d.id_nota_fiscal_devolvida
  left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
 where n.id_nota_fiscal = :id_nota and n.finalidade = 4 and r.modelo in ('2D', '2B')
   and coalesce(p.versao_xml, '4.00') not like '2%'
 order by d.id_nota_fiscal_devolucao)";

// Returned CF-e SAT and NFC-e coupons.
const char *const kSqlRefCupom = R"(/*PRG# 9035*/
select trim(d.chave_acesso_cupom) refnfe_ba02,
       d.id_nota_fiscal_devolucao /* campo chave sempre na ultima posicao */
  from kaldo_nfe.nota_fiscal n
  join kaldo_nfe.nota_fiscal_devolucao d on d.id_nota_fiscal = n.id_nota_fiscal
 where n.id_nota_fiscal = :id_nota and n.finalidade = 4 and nullif(trim(d.chave_acesso_cupom), '') is not null
 order by d.id_nota_fiscal_devolucao)";

// Rural-producer notes: their key when they have one, else their fields.
const char *const kSqlRefNotasProdutor = R"(/*PRG# 9035*/
select case when l.v2 and q.chave_acesso is null then q.codigo_uf end cuf_b20b,
       case when l.v2 and q.chave_acesso is null then q.aamm end aamm_b20c,
       case when l.v2 and q.chave_acesso is null then q.cnpj end cnpj_b20d,
       case when l.v2 and q.chave_acesso is null then q.cpf end cpf_b20e,
       case when l.v2 and q.chave_acesso is null then q.ie end ie_b20f,
       case when l.v2 and q.chave_acesso is null then q.modelo end mod_b20g,
       case when l.v2 and q.chave_acesso is null then q.serie end serie_b20h,
       case when l.v2 and q.chave_acesso is null then q.numero end nnf_b20ha,
       case when not l.v2 and q.chave_acesso is null then q.codigo_uf end cuf_ba11,
       case when not l.v2 and q.chave_acesso is null then q.aamm end aamm_ba12,
       case when not l.v2 and q.chave_acesso is null then q.cnpj end cnpj_ba13,
       case when not l.v2 and q.chave_acesso is null then q.cpf end cpf_ba14,
       case when not l.v2 and q.chave_acesso is null then q.ie end ie_ba15,
       case when not l.v2 and q.chave_acesso is null then q.modelo end mod_ba16,
       case when not l.v2 and q.chave_acesso is null then q.serie end serie_ba17,
       case when not l.v2 and q.chave_acesso is null then q.numero end nnf_ba18,
       q.chave_acesso refnfe_ba02,
       q.id_nota_entrada_produtor /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_nota_fiscal_produtor q
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = q.id_nota_fiscal
  left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
 cross join lateral (select coalesce(p.versao_xml, '4.00') like '2%' v2) l
 where q.id_nota_fiscal = :id_nota
 order by q.id_nota_entrada_produtor)";

// The incoming notes behind the indirect-export containers of the orders
// of the returned outgoing notes.
const char *const kSqlRefDevolucaoExportIndireta = R"(/*PRG# 9035*/
select x.chave refnfe_ba02,
       0 chave /* campo chave sempre na ultima posicao */
  from (select distinct ne.chave_acesso_nfe chave
          from kaldo_nfe.nota_fiscal n
          join kaldo_nfe.nota_fiscal_devolucao d on d.id_nota_fiscal = n.id_nota_fiscal
          join kaldo_mat.nota_saida s on s.id_nota_fiscal = d.id_nota_fiscal_devolvida
          join kaldo_ven.container c on c.sequencial_pedido = s.sequencial_pedido and c.exportacao_indireta = 1
          join kaldo_ven.container_export_indireta cx on cx.id_container = c.id_container
          join kaldo_mat.nota_entrada ne on ne.id_nota_entrada = cx.id_nota_entrada
         where n.id_nota_fiscal = :id_nota and n.finalidade = 4 and ne.chave_acesso_nfe is not null) x
 order by x.chave)";

// ---------------------------------------------------------------------------
// Invoice and instalments, export, observations, authorised parties
// ---------------------------------------------------------------------------

// The invoice group: one row whatever the number of instalments. vDesc is
// written when the company's NF-e environment is homologation (2), from 3
// September 2018 on, or when not zero.
const char *const kSqlFatura = R"(/*PRG# 9035*/
select f.nfat nfat_y03,
       f.vorig vorig_y04,
       case when p.identificacao_ambiente_nfe = 2 or kaldo.sysdate() >= timestamp '2018-09-03 00:00:00'
                 or coalesce(f.vdesc, '0.00') <> '0.00'
            then coalesce(f.vdesc, '0.00') end vdesc_y05,
       f.vliq vliq_y06,
       f.id_nota_fiscal /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_fatura2 f
  left join kaldo_nfe.parametros p on p.codigo_empresa = f.codigo_empresa
 where f.id_nota_fiscal = :id_nota and f.vdup::numeric > 0
 group by f.id_nota_fiscal, f.nfat, f.vorig, f.vdesc, f.vliq, p.identificacao_ambiente_nfe)";

// One row per instalment above zero. The number sent is counted here and is not the stored ndup:
// the filter runs before row_number, so instalments of 100.00, 0.00 and 50.00 come out as 001 and
// 002 with no gap. The window and the final order by use the same three keys; if they differed,
// the numbers would no longer rise in the order the lines are written. The filter on vdup is the
// one kSqlFatura uses, so both queries agree on whether the invoice has anything to charge.
const char *const kSqlDuplicatas = R"(/*PRG# 9035*/
select lpad((row_number() over (order by f.ndup, f.data_vencimento, f.vdup::numeric))::text, 3, '0') ndup_y08,
       f.dvenc dvenc_y09,
       f.vdup vdup_y10,
       f.id_nota_fiscal /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_fatura2 f
 where f.id_nota_fiscal = :id_nota and f.vdup::numeric > 0
 order by f.ndup, f.data_vencimento, f.vdup::numeric)";

// State and place of export. The limit keeps it to one row because gerarExportacaoNFe writes these
// fields straight among the header's, without part markers, and a second row would repeat the same
// tags. An invoice with no row in the view gets neither field.
const char *const kSqlExportacao = R"(/*PRG# 9035*/
select x.uf_saida_pais ufsaidapais_za02,
       x.local_exportacao xlocexporta_za03,
       x.id_nota_fiscal /* campo chave sempre na ultima posicao */
  from kaldo_nfe.vw_comercio_exterior x
 where x.id_nota_fiscal = :id_nota
 limit 1)";

// Taxpayer observations: the branch's order note, the early-slaughter map
// of a settlement's entry note, the containers' cover value; empty texts
// are dropped.
const char *const kSqlObsCont = R"(/*PRG# 9035*/
select o.xcampo xcampo_z05,
       o.xtexto xtexto_z06,
       o.ordem /* campo chave sempre na ultima posicao */
  from (select 'Filial' xcampo, pd.obs_cont xtexto, 1 ordem
          from kaldo_nfe.nota_fiscal n
          join kaldo_mat.nota_saida s on s.id_nota_fiscal = n.id_nota_fiscal
          join kaldo_ven.pedido pd on pd.sequencial_pedido = s.sequencial_pedido
         where n.id_nota_fiscal = :id_nota and n.origem = 'F'
        union all
        select 'Precoce_MS', kaldo_pec_pkg_acerto.numero_mapa_incentivo_precoce(n.codigo_empresa, a.id_acerto, 0), 2
          from kaldo_nfe.nota_fiscal n
          join kaldo_pec.acerto_nota_fiscal a on a.sequencial_nota_entrada = n.sequencial_nota
         where n.id_nota_fiscal = :id_nota
           and exists (select 1 from kaldo_pec.item_especie_nota ie where ie.incentivo_precoce = 1)
        union all
        select 'ValorContainer', trim(to_char(s.valor_cobertura_container, '9999999999990D99')), 3
          from kaldo_nfe.nota_fiscal n
          join kaldo_mat.nota_saida s on s.id_nota_fiscal = n.id_nota_fiscal
          join kaldo_ven.parametros_exportacao pe on pe.codigo_empresa = n.codigo_empresa
         where n.id_nota_fiscal = :id_nota and pe.inclui_valor_container_xml = 1 and s.valor_cobertura_container > 0) o
 where nullif(trim(o.xtexto), '') is not null
 order by o.ordem
 limit 1)";

// People and companies allowed to download the XML. The length of the cleaned document chooses the
// tag: 14 digits fill cnpj_ga02 and leave cpf_ga03 null, while 11 digits do the opposite, so a row
// never carries both. Rows come in the order of their own id, one AUTXML part each.
const char *const kSqlAutorizaXML = R"(/*PRG# 9035*/
select case when length(kaldo.so_numero(e.cpf_cnpj)) = 14 then kaldo.so_numero(e.cpf_cnpj) end cnpj_ga02,
       case when length(kaldo.so_numero(e.cpf_cnpj)) < 14 then kaldo.so_numero(e.cpf_cnpj) end cpf_ga03,
       a.id_nota_fiscal_autoriza_xml /* campo chave sempre na ultima posicao */
  from kaldo_nfe.nota_fiscal_autoriza_xml a
  join kaldo_ven.entidade e on e.id_entidade = a.id_entidade
 where a.id_nota_fiscal = :id_nota
 order by a.id_nota_fiscal_autoriza_xml)";

// Billing addresses of the recipient (D) and of the carrier (T).
const char *const kSqlEmailsNota = R"(/*PRG# 9035*/
select x.tipo, trim(x.email) email, x.numero_documento
  from (select 'D' tipo, ee.email, n.numero_documento, ee.id_entidade_email
          from kaldo_nfe.nota_fiscal n
          join kaldo_ven.entidade_email ee on ee.id_entidade = n.id_entidade_dest and ee.tipo_mail = 'FA'
         where n.id_nota_fiscal = :id_nota
        union all
        select 'T', ee.email, n.numero_documento, ee.id_entidade_email
          from kaldo_nfe.nota_fiscal n
          join kaldo_ven.transportadora t on t.id_entidade = n.id_entidade_transp
          join kaldo_ven.entidade_email ee on ee.id_entidade = t.id_entidade and ee.tipo_mail = 'FA'
         where n.id_nota_fiscal = :id_nota) x
 where nullif(trim(x.email), '') is not null
 order by x.tipo, x.id_entidade_email)";

// The left join keeps a row for an invoice that has no document model, and the coalesce turns it
// into '55'. No row at all means the invoice itself was not found; modeloDocumentoNota covers that
// case with the same default, so the two defaults must change together.
const char *const kSqlModeloDocumento = R"(/*PRG# 9035*/
select coalesce(m.codigo, '55') codigo
  from kaldo_nfe.nota_fiscal n
  left join kaldo_fis.modelo_documento_efd m on m.id_modelo_documento_efd = n.id_modelo_documento_efd
 where n.id_nota_fiscal = :id_nota)";

// Serves two getters, tipoDocumentoNota and empresaNota. Each of them opens it again for its own
// invoice and reads one of the two columns, so removing a column breaks a getter at run time and
// not at compile time.
const char *const kSqlNota = R"(/*PRG# 9035*/
select n.tipo_documento, n.codigo_empresa from kaldo_nfe.nota_fiscal n where n.id_nota_fiscal = :id_nota)";

// The inner join gives no row for an invoice without an order category. campoDaNota then hands a
// null value to cnpjIntermediadorNota and perfilIntermediadorNota, the two readers of this
// statement.
const char *const kSqlCategoriaPedido = R"(/*PRG# 9035*/
select cp.cnpj_intermediador, cp.identificacao_perfil
  from kaldo_nfe.nota_fiscal n
  join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
 where n.id_nota_fiscal = :id_nota)";

// Overwrites the copy kept by an earlier generation of the same invoice, so the row holds the last
// block stored and no history of the previous ones.
const char *const kSqlGravarArquivoTX2 =
    "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set arquivo_tx2 = :tx2 where id_nota_fiscal = :id_nota_fiscal";

// These helpers stand outside the class, so the translation context is named by hand. It has to
// match the context in the translation files: with another name Qt finds no entry and returns the
// source text unchanged. Callers fill %1 and %2 after the translation, which lets a translated
// sentence place them in another order.
QString tr(const char *texto)
{
    return QCoreApplication::translate("TGeradorNFeTX2", texto);
}

} // namespace

// Chooses the printer name to pass on; an empty result means none. Without a stored preference, or
// with the option at 0, the result is empty whatever the other arguments are. With 1 the combo
// decides: printer "X" gives "X", but gives an empty text when the combo stands on its first
// entry. With another value, such as 2, the combo is not looked at and "X" is returned in both
// cases.
QString impressoraEdocNFe(bool existePreferencia, int utilizaImpressaoEdoc, const QString &impressora,
                          bool comboNaPrimeiraEntrada)
{
    // The preference is tested first because the option's value has no meaning without one. The
    // combo matters only in the last test, so a new option value falls through to the printer
    // unless it is added here.
    if (!existePreferencia || utilizaImpressaoEdoc == 0 || (utilizaImpressaoEdoc == 1 && comboNaPrimeiraEntrada))
        return {};
    return impressora;
}

// Gives the queries their texts once, when the generator is built. The methods below then only
// bind values and open, which is what lets a statement prepared for one invoice serve the next. A
// query added to the class needs its text set here or in one of the two calls at the end, and its
// own entry in the list of PrepareCount.
TGeradorNFeTX2::TGeradorNFeTX2(ManagerClient &manager, Log exibirLog, TSituacaoNFe &situacao)
    : m_manager(manager), m_log(std::move(exibirLog)), m_situacao(situacao)
{
    sql(Q_DadosNFe, kSqlDadosNFe);
    sql(Q_TagsNFe, kSqlTagsNFe);
    sql(Q_CategoriaNotaEntrada, kSqlCategoriaNotaEntrada);
    sql(Q_TagsNFeRefComplementoEntrada, kSqlRefComplementoEntrada);
    sql(Q_nfRef_Exportacao_indireta, kSqlRefExportacaoIndireta);
    sql(Q_TagsNFeRefDevolucao, kSqlRefDevolucao);
    sql(Q_TagsNFeRefEntradaDocumentos, kSqlRefEntradaDocumentos);
    sql(Q_TagsNFeRefSaidaDocumentos, kSqlRefSaidaDocumentos);
    sql(Q_TagsNFeRefECF, kSqlRefECF);
    sql(Q_TagsNFeRefCupom, kSqlRefCupom);
    sql(Q_TagsNFeRefNotasProdutor, kSqlRefNotasProdutor);
    sql(Q_TagsNFeRefDevolucaoExportIndireta, kSqlRefDevolucaoExportIndireta);
    sql(Q_TagsNFeFatura, kSqlFatura);
    sql(Q_TagsNFeDuplicatas, kSqlDuplicatas);
    sql(Q_TagsNFeExportacao, kSqlExportacao);
    sql(Q_ObsCont, kSqlObsCont);
    sql(Q_TagsNFeAutorizaXML, kSqlAutorizaXML);
    sql(Q_EmailsNota, kSqlEmailsNota);
    sql(Q_ModeloDocumento, kSqlModeloDocumento);
    sql(Q_Nota, kSqlNota);
    sql(Q_CategoriaPedido, kSqlCategoriaPedido);
    sql(Q_GravarArquivoTX2, kSqlGravarArquivoTX2);
    // Queries such as Q_TagsNFeItem and Q_TagsNFePagamentoCartao receive no text above; their
    // setup is left to these two calls, which therefore belong to construction and must come
    // before the first gerarNFe.
    criarComponentesItens();
    criarComponentesPagamento();
}

// Adds up the prepare counters of the generator's queries. The list is kept by hand and also names
// the item and payment queries that the constructor body does not set up itself. A query missing
// from it still works, but its prepares go uncounted and the total comes out too low.
int TGeradorNFeTX2::PrepareCount() const
{
    int total = 0;
    for (const TQuery *q :
         {&Q_DadosNFe, &Q_TagsNFe, &Q_CategoriaNotaEntrada, &Q_TagsNFeRefComplementoEntrada, &Q_nfRef_Exportacao_indireta,
          &Q_TagsNFeRefDevolucao, &Q_TagsNFeRefEntradaDocumentos, &Q_TagsNFeRefSaidaDocumentos, &Q_TagsNFeRefECF,
          &Q_TagsNFeRefCupom, &Q_TagsNFeRefNotasProdutor, &Q_TagsNFeRefDevolucaoExportIndireta, &Q_TagsNFeFatura,
          &Q_TagsNFeDuplicatas, &Q_TagsNFeExportacao, &Q_ObsCont, &Q_TagsNFeAutorizaXML, &Q_TagsNFeItem,
          &Q_TagsNFeItemDI, &Q_TagsNFeItemDIAdicoes, &Q_TagsNFeItemExportacao, &Q_DetExportIndireta, &Q_buscaDrawBack,
          &Q_TagsNFeItemIndicadorOrigemCombustivel, &Q_TagsNFePagamentoCartao, &Q_Parte_YB, &Q_ParteNFe,
          &Q_DataVigenciaNotaTecnica, &Q_EmailsNota, &Q_ModeloDocumento, &Q_Nota, &Q_CategoriaPedido,
          &Q_GravarArquivoTX2})
        total += q->PrepareCount();
    // The status writer keeps a counter of its own, and it is included here. A caller that adds
    // the writer's count to this total would count the same prepares twice.
    return total + m_situacao.PrepareCount();
}

// Builds the whole block of nfe.id_nota in nfe.NFe, between INCLUIR and SALVAR, and fills
// nfe.chave_acesso. The order of the calls is the order of the lines: header fields, references,
// billing, export, observations, authorised parties, items, payment, e-mail. A missing key or a
// failed check raises an exception and leaves the lines written so far without their SALVAR, so
// after an exception the caller must not put nfe.NFe in a batch.
void TGeradorNFeTX2::gerarNFe(TNFe &nfe, const TParametrosTX2NFe &parametros)
{
    // Lines and key are emptied before anything can fail. A TNFe used a second time therefore
    // never mixes two invoices, and a failed call does not leave the key of the previous one
    // behind.
    nfe.NFe.Clear();
    nfe.chave_acesso.clear();
    // The generator lives longer than one invoice, so what it carries between methods is set again
    // at the start. Without this, parameters or a payment letter from the last invoice could still
    // be there when the parts of this one are built.
    m_parametros = parametros;
    m_letraPagamento.clear();
    TTX2Lines &linhas = nfe.NFe;
    // Opens the block that SALVAR closes at the end; the lines added between the two belong to
    // this one invoice.
    linhas.Add(QStringLiteral("INCLUIR"));

    // The hash stands on the key as stored; the CSRT code is read only for
    // a company that sends it.
    QString hash;
    {
        // The inner scope ends the use of this small query before the header is opened. It has to
        // run first, because the hash it leads to is bound as a parameter of the header statement
        // and cannot be added later.
        TQuery &q = Q_DadosNFe;
        Fechar fechar(q);
        abrir(q, nfe.id_nota);
        // A missing invoice or a flag other than 1 leaves the hash empty, and CodigoCSRT is then
        // not called. The statement already turns a null flag, or a company without a parameters
        // row, into 0. Having a hash does not mean it is sent: the header writes it only outside
        // the version 3 layouts and once the technical note it depends on is in force.
        if (!q.IsEmpty() && q.FieldByName(QStringLiteral("envia_hash_resp_tecnico")).AsInteger() == 1)
            hash = hashCSRT(CodigoCSRT(), q.FieldByName(QStringLiteral("chave_acesso")).AsString());
    }

    // This query stays open while the parts of the header are generated, since the loop below
    // still stands on its row. The methods called from the loop must therefore not close or reopen
    // Q_TagsNFe.
    TQuery &q = Q_TagsNFe;
    Fechar fechar(q);
    // abrir binds a single id, and this statement takes six values, so the same sequence is
    // written out: close, bind, open. A parameter added to kSqlTagsNFe has to be bound here as
    // well.
    q.Close();
    q.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(nfe.id_nota);
    // Decides which issuer tag carries the document: 1 sends cnpj_emit under cpf_c02a, and 0 sends
    // the same column under cnpj_c02. The other tag stays null.
    q.ParamByName(QStringLiteral("emitente_pf")).SetAsInteger(parametros.emitentePessoaFisica ? 1 : 0);
    // With 1 the vehicle's fields go out only when recipient and issuer share both state and
    // municipality. Other values leave it to the layout: version 3 sends them in each case, later
    // ones for a foreign recipient or one in the issuer's state.
    q.ParamByName(QStringLiteral("nao_envia_transp")).SetAsInteger(parametros.naoEnviaTransp);
    // The header selects this value back as a column of its own, so adicionarCamposTX2 handles the
    // printer like the other fields and needs no separate line for it.
    q.ParamByName(QStringLiteral("impressora")).SetAsString(parametros.impressora);
    // The environment letter is used to look up the dates on which the technical notes take
    // effect. Those dates switch the intermediary indicator and the two CSRT fields; a note
    // without a date for this environment counts as not in force.
    q.ParamByName(QStringLiteral("ambiente")).SetAsString(letraAmbiente(parametros.ambiente).toUpper());
    q.ParamByName(QStringLiteral("hashcsrt")).SetAsString(hash);
    q.Open();
    // The text is empty in three cases: the invoice does not exist, its row is not marked visible
    // (visualizar = 1), or its key is null, since in SQL 'NFe' joined to null is null. All of them
    // end in the exception below.
    const QString id = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("id_a03")).AsString();
    // id_a03 is the prefix "NFe" followed by the key. Starting at position 3 skips the prefix, and
    // 44 is the length of an access key, so a text of 47 characters gives back exactly the key.
    nfe.chave_acesso = id.mid(3, 44);
    // Tested before any header field is added, because the key identifies the block in everything
    // that follows. Trimming also refuses a key made of blanks, which mid alone would let through
    // as a text that is not empty.
    if (nfe.chave_acesso.trimmed().isEmpty())
        throw Exception(tr("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // Both checks stand before adicionarCamposTX2, so a refused invoice gets no header field. The
    // parts follow the header fields directly; moving one of these calls moves its lines within
    // the block.
    for (q.First(); !q.Eof(); q.Next()) {
        validarCategoriaNotaEntrada(q.FieldByName(QStringLiteral("tpnf_b11")).AsInteger(), nfe.id_nota);
        // The series is read from the row just opened, so the check sees the very value that would
        // be sent as serie_b07.
        validarSeriePessoaFisica(q.FieldByName(QStringLiteral("serie_b07")).AsString(), parametros.emitentePessoaFisica);
        adicionarCamposTX2(linhas, q);
        gerarReferenciasNFe(linhas, nfe.id_nota);
        gerarCobrancaNFe(linhas, nfe.id_nota);
        gerarExportacaoNFe(linhas, nfe.id_nota);
        gerarObservacoesContribuinteNFe(linhas, nfe.id_nota);
        gerarAutorizadosXML(linhas, nfe.id_nota);
    }

    // Items and payment come once per invoice, after the header and all its parts, and are
    // therefore outside the loop.
    gerarItensNFe(linhas, nfe.id_nota);
    gerarPagamentoNFe(linhas, nfe.id_nota);
    // The e-mail lines have to be added before SALVAR, which closes the block. The method takes
    // the whole TNFe because it needs both the id and the lines.
    gerarEmailNFe(nfe);
    linhas.Add(QStringLiteral("SALVAR"));
    // Runs last so that the stored copy is the complete block, SALVAR included. It raises nothing,
    // so at this point the generation has already succeeded.
    gravarArquivoTX2(nfe);
}

// Opens a query for one id. It closes first, so that a query still open from an earlier invoice
// runs again with the new id instead of showing the old rows. The calls in this group leave the
// parameter name to its default, which works because their statements all name it id_nota; a
// statement with another name has to pass it.
void TGeradorNFeTX2::abrir(TQuery &q, qlonglong id, const char *parametro)
{
    q.Close();
    q.ParamByName(QLatin1String(parametro)).SetAsLargeInt(id);
    q.Open();
}

// Writes one marked part per row, so the marker pair is repeated and never shared: two authorised
// people give INCLUIRPARTE=AUTXML, a document line and SALVARPARTE=AUTXML, and then the same three
// lines again. The query must already be open. With no rows nothing is written, not even the
// markers, so callers need no test for an empty result. Afterwards the query stands past its last
// row.
void TGeradorNFeTX2::partes(TTX2Lines &linhas, TQuery &q, const QString &incluir, const QString &salvar)
{
    for (q.First(); !q.Eof(); q.Next()) {
        linhas.Add(incluir);
        adicionarCamposTX2(linhas, q);
        linhas.Add(salvar);
    }
}

// Stops an incoming invoice whose entry category could not be reversed later. The query looks for
// the problem and not for the category: an empty result is the good case, and a row holds the code
// and description shown in the message. For example, origin 'ES' with atualiza_estoque_entrada 'N'
// and no tipo_movimentacao_cancelamento raises the exception, while the same category with a
// movement type passes.
void TGeradorNFeTX2::validarCategoriaNotaEntrada(int tipoDocumento, qlonglong idNota)
{
    // Type 0 is an incoming invoice. Others leave here before the log is touched, so their sends
    // show neither of the two messages.
    if (tipoDocumento != 0)
        return;
    // Logged before the query and matched by the message at the end. If the log holds this line
    // without the second one, the check refused the invoice or the query failed.
    m_log(tr("Validando Categoria da Nota de Entrada"), CorPasso);
    TQuery &q = Q_CategoriaNotaEntrada;
    Fechar fechar(q);
    abrir(q, idNota);
    // The exception leaves gerarNFe before any header field is added. Both values are filled in by
    // a single arg call, so a description that itself contains "%1" is not replaced a second time.
    if (!q.IsEmpty())
        throw Exception(tr("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                           "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: %1-%2")
                            .arg(q.FieldByName(QStringLiteral("codigo_categoria")).AsString(),
                                 q.FieldByName(QStringLiteral("descricao")).AsString()));
    m_log(tr("Categoria da Nota de Entrada Validada!!"), CorPasso);
}

// An issuer who is an individual may use only the series 920 to 969, both ends included. "920",
// "969" and " 925 " pass, the last one because it is trimmed; "919", "970", "1A" and a blank
// series are refused. For a company the series is not examined at all.
void TGeradorNFeTX2::validarSeriePessoaFisica(const QString &serie, bool pessoaFisica)
{
    if (!pessoaFisica)
        return;
    // The flag tells a text that is no number from a real value, since toInt returns 0 for both
    // "1A" and "0". The message shows the series as stored, before trimming, so the user sees what
    // is actually in the invoice.
    bool numero = false;
    const int valor = serie.trimmed().toInt(&numero);
    if (!numero || valor < 920 || valor > 969)
        throw Exception(tr("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de emitente "
                           "utilize série entre 920 e 969")
                            .arg(serie));
}

// Writes the referenced documents as Nref parts. All the queries run for each invoice: the
// conditions on purpose, type or category sit in the statements, and one that does not apply
// returns no rows and writes nothing. A new kind of reference therefore needs a query with its own
// condition and a place in this list, with no test here.
void TGeradorNFeTX2::gerarReferenciasNFe(TTX2Lines &linhas, qlonglong idNota)
{
    // The order of the list is the order of the parts in the block. Pointers are used so that the
    // loop works on the member queries themselves and their prepared statements are kept.
    for (TQuery *q : {&Q_TagsNFeRefComplementoEntrada, &Q_nfRef_Exportacao_indireta, &Q_TagsNFeRefDevolucao,
                      &Q_TagsNFeRefEntradaDocumentos, &Q_TagsNFeRefSaidaDocumentos, &Q_TagsNFeRefECF,
                      &Q_TagsNFeRefCupom, &Q_TagsNFeRefNotasProdutor, &Q_TagsNFeRefDevolucaoExportIndireta}) {
        Fechar fechar(*q);
        // Rows are written as they are read, and the query is done with before the loop turns to
        // the next one, so at most one of these is in use at a time besides the header's.
        abrir(*q, idNota);
        partes(linhas, *q, QStringLiteral("INCLUIRPARTE=Nref"), QStringLiteral("SALVARPARTE=Nref"));
    }
}

// Writes the invoice group first and then the instalments, all under the same COBRANCA markers;
// the fields inside tell the two apart. An invoice with three instalments gives four marked parts:
// one with number, original value, discount and net value, then three with number, due date and
// amount.
void TGeradorNFeTX2::gerarCobrancaNFe(TTX2Lines &linhas, qlonglong idNota)
{
    TQuery &fatura = Q_TagsNFeFatura;
    Fechar fecharFatura(fatura);
    abrir(fatura, idNota);
    // Without an invoice row there is nothing to charge, so the instalments are not even queried.
    // This loses none of them, because both statements read the same view with the same condition
    // on the amount.
    if (fatura.IsEmpty())
        return;
    partes(linhas, fatura, QStringLiteral("INCLUIRCOBRANCA"), QStringLiteral("SALVARCOBRANCA"));
    // Opened only after the invoice group has been written, since the group has to stand before
    // its instalments.
    TQuery &duplicatas = Q_TagsNFeDuplicatas;
    Fechar fecharDuplicatas(duplicatas);
    abrir(duplicatas, idNota);
    partes(linhas, duplicatas, QStringLiteral("INCLUIRCOBRANCA"), QStringLiteral("SALVARCOBRANCA"));
}

// Adds the export fields without part markers, unlike the references and authorised parties. They
// count as fields of the header and so must be written while the block is still at header level,
// before the items begin.
void TGeradorNFeTX2::gerarExportacaoNFe(TTX2Lines &linhas, qlonglong idNota)
{
    TQuery &q = Q_TagsNFeExportacao;
    Fechar fechar(q);
    abrir(q, idNota);
    if (!q.IsEmpty())
        adicionarCamposTX2(linhas, q);
}

// Writes at most one observation, again without markers, since a second one would repeat the same
// two tags. The statement ranks the candidates as Filial, then Precoce_MS, then ValorContainer,
// and drops empty texts before it takes the first. An invoice with a blank branch note and a
// container value above zero therefore sends ValorContainer; with a branch note filled in, the
// container value is not sent.
void TGeradorNFeTX2::gerarObservacoesContribuinteNFe(TTX2Lines &linhas, qlonglong idNota)
{
    TQuery &q = Q_ObsCont;
    Fechar fechar(q);
    abrir(q, idNota);
    if (!q.IsEmpty())
        adicionarCamposTX2(linhas, q);
}

// Each authorised person or company gets an AUTXML part of its own, so any number of rows can be
// written. An invoice without authorised parties gets no AUTXML line.
void TGeradorNFeTX2::gerarAutorizadosXML(TTX2Lines &linhas, qlonglong idNota)
{
    TQuery &q = Q_TagsNFeAutorizaXML;
    Fechar fechar(q);
    abrir(q, idNota);
    partes(linhas, q, QStringLiteral("INCLUIRPARTE=AUTXML"), QStringLiteral("SALVARPARTE=AUTXML"));
}

// Collects the billing addresses of recipient and carrier in two lists, in the order in which they
// were registered by id. The invoice number comes along on the address rows, so it stays empty
// when there are no addresses. If recipient and carrier are the same registered entity, its
// addresses appear in both lists.
TEmailsNota TGeradorNFeTX2::buscarEmailsNota(qlonglong idNota)
{
    TEmailsNota emails;
    TQuery &q = Q_EmailsNota;
    Fechar fechar(q);
    abrir(q, idNota);
    for (q.First(); !q.Eof(); q.Next()) {
        // Type D goes to the recipient's list and anything else to the carrier's. The query yields
        // only D and T today; a third type added there would land among the carrier's addresses
        // unless this choice is extended.
        const QString email = q.FieldByName(QStringLiteral("email")).AsString();
        (q.FieldByName(QStringLiteral("tipo")).AsString() == QLatin1String("D") ? emails.destinatario : emails.transportadora)
            << email;
        // The rows all belong to one invoice and repeat its number, so overwriting it on each pass
        // changes nothing.
        emails.numero = q.FieldByName(QStringLiteral("numero_documento")).AsString();
    }
    return emails;
}

// Adds the lines that make the manager send the invoice by e-mail. With addresses on both sides
// the recipient's go to EmailDestinatario and the carrier's to EmailCCo. With only one side
// filled, that side goes to EmailDestinatario, so a carrier alone becomes the main addressee and
// the message never has a copy without a main address.
void TGeradorNFeTX2::gerarEmailNFe(TNFe &nfe)
{
    const TEmailsNota emails = buscarEmailsNota(nfe.id_nota);
    // No address at all means no e-mail lines, not even subject or text. The rest of the block is
    // unaffected.
    if (emails.destinatario.isEmpty() && emails.transportadora.isEmpty())
        return;
    TTX2Lines &linhas = nfe.NFe;
    if (!emails.destinatario.isEmpty() && !emails.transportadora.isEmpty()) {
        // An address list becomes a single line, joined with commas, because each TX2 line holds
        // one name and one value.
        linhas.Add(QStringLiteral("EmailDestinatario=") + destinatariosTX2(emails.destinatario, QLatin1Char(',')));
        linhas.Add(QStringLiteral("EmailCCo=") + destinatariosTX2(emails.transportadora, QLatin1Char(',')));
    } else {
        // Exactly one list is filled at this point, as the early return and the test above have
        // ruled out the other cases. The reference binds to that list without copying it.
        const QStringList &lista = emails.destinatario.isEmpty() ? emails.transportadora : emails.destinatario;
        linhas.Add(QStringLiteral("EmailDestinatario=") + destinatariosTX2(lista, QLatin1Char(',')));
    }
    // The number is stored data and so goes through valorTX2 before it joins the line; the fixed
    // texts around it are written as they are.
    linhas.Add(QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + valorTX2(emails.numero));
    linhas.Add(QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "));
    // Belongs to the text above, which announces a PDF as well as the XML. If the attachment is
    // ever switched off, that sentence has to change with it.
    linhas.Add(QStringLiteral("AnexaPDF=1"));
}

// Keeps the generated block with the invoice, as a record only. A failure here must not stop an
// invoice whose block is ready, so every exception ends in the catch and the method reports
// nothing; a caller cannot assume that the column was updated.
void TGeradorNFeTX2::gravarArquivoTX2(const TNFe &nfe)
{
    // The try covers more than the update: binding the text and starting the transaction can fail
    // too, and an exception from either would otherwise break off gerarNFe after the block was
    // finished.
    try {
        TQuery &q = Q_GravarArquivoTX2;
        q.ParamByName(QStringLiteral("tx2")).SetAsString(nfe.NFe.Text());
        q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(nfe.id_nota);
        // Taken from the query, so the transaction is opened on the same connection that the
        // update runs on.
        TDatabase &db = q.Database();
        TTransaction transaction(db);
        // In PostgreSQL a failed statement makes the surrounding transaction refuse further work
        // until it is rolled back. Running the update under a savepoint confines such a failure to
        // this statement, in case the caller already has a transaction open. The commit happens
        // only when the update went through.
        if (TrySavepointed(db, [&] { q.ExecSQL(); }))
            transaction.Commit();
    } catch (...) {
        // The block is in the batch already; the stored copy is a record.
    }
}

// Shared by the single-value getters below: opens the query for the invoice and returns one field
// of its first row. An invoice without a row gives a null QVariant, which each getter converts to
// its own type. Nothing is cached, so each call is a round trip to the database; a caller that
// needs a value repeatedly should keep it.
QVariant TGeradorNFeTX2::campoDaNota(TQuery &q, qlonglong idNota, const char *campo)
{
    Fechar fechar(q);
    abrir(q, idNota);
    // The return value is built before the local guard is destroyed, so the field is read while
    // the query still stands on its row.
    return q.IsEmpty() ? QVariant() : q.FieldByName(QLatin1String(campo)).Value();
}

// Returns the model code, with "55" as the fallback. The statement already supplies it for an
// invoice without a model; the test here adds the cases of an invoice that was not found and of a
// code stored as an empty text.
QString TGeradorNFeTX2::modeloDocumentoNota(qlonglong idNota)
{
    const QString codigo = VariantText::AsString(campoDaNota(Q_ModeloDocumento, idNota, "codigo"));
    return codigo.isEmpty() ? QStringLiteral("55") : codigo;
}

// The queries in this file treat 0 as an incoming invoice and 1 as an outgoing one. A missing
// invoice reaches the conversion as a null value, so callers should pass an id they know to exist.
int TGeradorNFeTX2::tipoDocumentoNota(qlonglong idNota)
{
    return VariantText::AsInteger(campoDaNota(Q_Nota, idNota, "tipo_documento"));
}

// Uses the same statement as tipoDocumentoNota but opens it again; asking for both values of one
// invoice therefore costs two queries.
int TGeradorNFeTX2::empresaNota(qlonglong idNota)
{
    return VariantText::AsInteger(campoDaNota(Q_Nota, idNota, "codigo_empresa"));
}

// The value belongs to the invoice's order category and not to the invoice itself, so changing the
// category changes the answer for invoices already issued under it.
QString TGeradorNFeTX2::cnpjIntermediadorNota(qlonglong idNota)
{
    return VariantText::AsString(campoDaNota(Q_CategoriaPedido, idNota, "cnpj_intermediador"));
}

// Reads the same category row as cnpjIntermediadorNota. The two values describe one intermediary,
// so a caller should ask for both with the same invoice id.
QString TGeradorNFeTX2::perfilIntermediadorNota(qlonglong idNota)
{
    return VariantText::AsString(campoDaNota(Q_CategoriaPedido, idNota, "identificacao_perfil"));
}
