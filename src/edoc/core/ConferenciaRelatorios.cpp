/*
 * Supplies the SQL of the conference reports for invoices, service notes and CT-e, and the small
 * text rules that go with their layouts. Each report starts from a header query that takes its
 * documents from kaldo.clausula_in, so the key must be filled beforehand; the detail queries are
 * then run once per document with the id that the header row returned. The item query also returns
 * the inputs of MascaraQuantidadeDanfe, and CamposValorDacte names columns of the CT-e header
 * query, so those pairs must change together. No state is kept between calls.
 */
#include "edoc/core/ConferenciaRelatorios.h"

#include "platform/core/FormatSettings.h"

namespace {

// A service note's approximate taxes: the share the IBPT table gives.
constexpr double kPercentualIBPT = 17.59;

// The notes' and CT-e's texts with "." as decimal mark are read with casts,
// never through the session's locale.
const char *const kDanfeConferencia = R"(/*PRG# 9110*/
select v.id_nota_fiscal, v.codigo_empresa, v.situacao,
       coalesce(v.fantasia_emit, v.nome_emit) fantasia_emit, v.nome_emit,
       concat_ws(', ', v.endereco_emit, v.numero_emit, v.complemento_emit) endereco_emit,
       concat_ws(' - ', v.bairro_emit, v.cep_emit) bairro_cep_emit,
       concat_ws(' - ', v.municipio_emit, v.uf_emit) municipio_uf_emit,
       'FONE: ' || coalesce(v.fone_emit, '') fone_emit,
       kaldo.formata_cnpj(v.cnpj_emit) cnpj_emit, v.ie_emit, v.iest_emit,
       v.numero_documento numero, v.serie,
       case when v.tipo_documento = 0 then 2 else 1 end tipo_nota,
       v.natureza_operacao, v.chave_acesso,
       v.nome_dest, v.ie_dest, de.inscricao_estadual_st iest_dest,
       kaldo.formata_cnpj(v.cnpj_cpf_dest) cnpj_cpf_dest,
       concat_ws(', ', v.endereco_dest, v.numero_dest) endereco_dest, v.bairro_dest, v.cep_dest,
       v.municipio_dest, v.fone_dest, v.uf_dest,
       to_char(v.data_emissao, 'DD/MM/YYYY') data_emissao,
       to_char(v.data_saida, 'DD/MM/YYYY') data_saida,
       coalesce(rom.hora_saida, to_char(kaldo.sysdate(), 'HH24:MI:SS')) hora_saida,
       case v.forma_pagamento when 0 then 'PAGAMENTO A VISTA' when 1 then 'PAGAMENTO A PRAZO' when 2 then 'OUTROS' end forma_pagamento,
       v.base_icms::numeric base_icms,
       coalesce(v.valor_icms::numeric, 0) - coalesce(v.valor_fcp::numeric, 0) valor_icms,
       v.base_icms_st::numeric base_icms_st,
       coalesce(v.valor_icms_st::numeric, 0) - coalesce(v.valor_fcpst::numeric, 0) valor_icms_st,
       v.valor_produtos::numeric valor_produtos, v.valor_frete::numeric valor_frete,
       v.valor_seguro::numeric valor_seguro, v.valor_desconto::numeric valor_desconto,
       v.valor_outros::numeric valor_outros, v.valor_ipi::numeric valor_ipi,
       v.valor_total::numeric valor_total, v.valor_tributos::numeric valor_tributos,
       v.nome_transp,
       case v.modalidade_frete when 0 then '0-Emitente' when 1 then '1-Dest/Rem' when 2 then '2-Terceiros'
                               when 9 then '9-Sem Frete' end modalidade_frete,
       v.placa_veiculo, v.uf_veiculo, v.rntc, kaldo.formata_cnpj(v.cnpj_cpf_transp) cnpj_cpf_transp,
       v.endereco_transp, v.municipio_transp, v.uf_transp, v.ie_transp,
       v.quantidade_volumes::numeric quantidade_volumes, v.especie_volumes, v.marca_volumes,
       v.peso_liquido::numeric peso_liquido, v.peso_bruto::numeric peso_bruto,
       v.informacoes_complementares, n.informacoes_fisco
  from kaldo_nfe.vw_nfe2 v
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = v.id_nota_fiscal
  left join kaldo_ven.entidade de on de.id_entidade = v.id_entidade_dest
  left join lateral (select to_char(r.data, 'HH24:MI:SS') hora_saida
                       from kaldo_mat.nota_saida ns
                       join kaldo_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio
                      where ns.id_nota_fiscal = v.id_nota_fiscal and r.data is not null
                      limit 1) rom on true
 where v.id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 5)
 order by v.serie, v.numero_documento::numeric, v.id_nota_fiscal)";

// The ICMS value and rate are shown net of the FCP share: a rate of 20 with 2 of FCP appears as
// 18, and a value of 200 with 20 of FCP as 180. An item with tipo_devolucao "V" shows quantity 0
// but keeps its values. The last five columns are the arguments of MascaraQuantidadeDanfe, and
// their defaults decide the mask when data is missing: an absent origem becomes "0", which matches
// neither "F" nor "A", and a company without parameters gets 4 decimals.
const char *const kDanfeConferenciaItem = R"(/*PRG# 9111*/
select i.id_item_nota, i.codigo_produto, concat_ws(' ', i.descricao, i.informacoes_adicionais) descricao,
       i.ncm, i.tag_icms cst, i.cfop,
       coalesce(i.unidade_comercial, i.unidade_medida) unidade,
       case when i.tipo_devolucao = 'V' then 0
            else coalesce(i.quantidade_comercial, i.quantidade)::numeric end quantidade,
       coalesce(i.valor_unitario_comercial, i.valor_unitario)::numeric valor_unitario,
       it.quantidade_volume,
       i.valor_total::numeric valor_total, i.base_icms::numeric base_icms,
       coalesce(i.valor_icms::numeric, 0) - coalesce(i.valor_fcp::numeric, 0) valor_icms,
       i.valor_ipi::numeric valor_ipi,
       coalesce(i.aliquota_icms::numeric, 0) - coalesce(i.perc_fcp::numeric, 0) aliquota_icms,
       i.aliquota_ipi::numeric aliquota_ipi,
       coalesce(p.casa_decimal_quantidade_nfe, 4) casa_decimal_quantidade_nfe,
       coalesce(n.origem, '0') origem, coalesce(n.emitente, 0) emitente,
       coalesce(n.tipo_documento, 0) tipo_documento, coalesce(n.finalidade, 0) finalidade_emissao
  from kaldo_nfe.vw_item_nfe2 i
  join kaldo_nfe.item_nota it on it.id_item_nota = i.id_item_nota
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = i.id_nota_fiscal
  left join kaldo_ven.parametros p on p.codigo_empresa = n.codigo_empresa
 where i.id_nota_fiscal = :id_nota_fiscal
 order by i.id_item_nota)";

// Instalments with a zero or null amount are left out, since neither passes the test for greater
// than zero. dvenc is text with the year first, so sorting it as text already gives due-date
// order; another date layout would need the converted column in the order by.
const char *const kDanfeConferenciaFatura = R"(/*PRG# 9112*/
select f.ndup, f.vdup::numeric vdup, to_date(f.dvenc, 'YYYY-MM-DD') vencimento
  from kaldo_nfe.vw_fatura2 f
 where f.id_nota_fiscal = :id_nota_fiscal and f.vdup::numeric > 0
 order by f.dvenc, f.ndup)";

// The tax sums come from a lateral without group by, which yields one row even when the note has
// no service item; the sums are then null and the outer coalesce makes them 0. INSS, IRRF and CSLL
// apply to the item total, PIS and COFINS to their own bases. Rounding follows the sum: two items
// of 10.33 at 1.5% give 0.3099, so 0.31, where rounding each would give 0.30. The ISS rate is the
// highest among the items, with trailing zeros cut: 2.5 goes through "2,5000" to "2,5%", and 5
// through "5," to "5%".
const char *const kDanfeConferenciaNFSe = R"(/*PRG# 9113*/
select v.id_nota_fiscal, v.codigo_empresa, v.situacao, v.numero_documento numero, v.serie,
       to_char(v.data_emissao, 'DD/MM/YYYY') data_emissao,
       coalesce(v.fantasia_emit, v.nome_emit) fantasia_emit, v.nome_emit,
       concat_ws(', ', v.endereco_emit, v.numero_emit, v.complemento_emit) endereco_emit,
       concat_ws(' - ', v.bairro_emit, v.cep_emit) bairro_cep_emit,
       concat_ws(' - ', v.municipio_emit, v.uf_emit) municipio_uf_emit,
       'Telefone: ' || coalesce(v.fone_emit, '') telefone_emit,
       'Inscr. Estadual/RG: ' || coalesce(v.ie_emit, '') ie_emit,
       'Email: ' || coalesce(e.email_financeiro, '') email_emit,
       'CNPJ/CPF: ' || coalesce(kaldo.formata_cnpj(v.cnpj_emit), '') cnpj_emit,
       'Incrição Municipal: ' || coalesce(e.inscricao_municipal, '') inscricao_municipal_emit,
       'Código Atividade: ' || coalesce(ns.codigo_atividade_servico, '') atividade_emit,
       'Código: ' || v.codigo_empresa codigo_emit,
       v.nome_dest, v.ie_dest, kaldo.formata_cnpj(v.cnpj_cpf_dest) cnpj_cpf_dest,
       concat_ws(', ', v.endereco_dest, v.numero_dest) endereco_dest, v.bairro_dest, v.cep_dest,
       v.municipio_dest, v.fone_dest, v.uf_dest,
       case when v.modalidade_frete = 0 then 1 else 2 end modalidade_frete,
       v.valor_produtos::numeric valor_produtos, v.valor_desconto::numeric valor_desconto,
       v.valor_total::numeric valor_total, kaldo.extenso(v.valor_total::numeric) valor_extenso,
       coalesce(s.valor_inss, 0) valor_inss, coalesce(s.valor_irrf, 0) valor_irrf,
       coalesce(s.valor_csll, 0) valor_csll, coalesce(s.valor_pis, 0) valor_pis,
       coalesce(s.valor_cofins, 0) valor_cofins,
       rtrim(rtrim(replace(to_char(s.aliquota_iss, 'FM9999990.0000'), '.', ','), '0'), ',') || '%' aliquota_iss,
       coalesce(s.valor_iss, 0) valor_iss,
       v.informacoes_complementares
  from kaldo_nfe.vw_nfe2 v
  left join kaldo_fis.empresa e on e.codigo_empresa = v.codigo_empresa
  left join lateral (select x.codigo_atividade_servico from kaldo_mat.nota_saida x
                      where x.id_nota_fiscal = v.id_nota_fiscal limit 1) ns on true
  left join lateral (
        select round(sum(i.valor_total * si.aliquota_inss / 100), 2) valor_inss,
               round(sum(i.valor_total * si.aliquota_irrf / 100), 2) valor_irrf,
               round(sum(i.valor_total * si.aliquota_csll / 100), 2) valor_csll,
               round(sum(i.base_pis * i.aliquota_pis / 100), 2) valor_pis,
               round(sum(i.base_cofins * i.aliquota_cofins / 100), 2) valor_cofins,
               max(si.aliquota_iss) aliquota_iss,
               sum(si.valor_iss) valor_iss
          from kaldo_nfe.item_nota i
          join kaldo_mat.item_nota_servico si on si.id_item_nota_servico = i.id_item_nota_servico
         where i.id_nota_fiscal = v.id_nota_fiscal) s on true
 where v.id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 5)
 order by v.serie, v.numero_documento::numeric, v.id_nota_fiscal)";

// tomador_papel is tested in four places: 0 takes the sender, 1 or 3 the recipient, anything else
// the tomador columns. The caption, name, document and the join that brings the address must keep
// the same rule, or the block would mix two parties. Insurance, cargo, toll and driver each come
// from a lateral limited to the first row by id, so a CT-e with several of them still gives one
// row. The "else ''" in icms_situacao matters: without it an unlisted code would make the whole
// text null instead of showing the code alone.
const char *const kDacteConferencia = R"(/*PRG# 9114*/
select c.*,
       c.valor_prestacao_servico_total valor_prest_servico_total,
       case c.tipo_cte when 0 then 'CT-e Normal' when 1 then 'Complemento de Valores' when 2 then 'Anulação de Valores'
                       when 3 then 'Substitutivo' end tipo_cte_texto,
       case c.tipo_servico when 0 then 'Normal' when 1 then 'Subcontratação' when 2 then 'Redespacho'
                           when 3 then 'Redespacho Intermediário' when 4 then 'Vinculado ao Multimodal' end tipo_servico_texto,
       case when c.tomador_papel = 0 then 'Remetente' when c.tomador_papel in (1, 3) then 'Destinatário'
            else 'Outros' end tomador_texto,
       case c.forma_pagamento when 0 then 'PAGO' when 1 then 'A PAGAR' else 'OUTROS' end forma_pagamento_texto,
       case when c.mrodo_lotacao = 1 then 'SIM' else 'NÃO' end lotacao_texto,
       case when c.situacao = 'C'
            then concat_ws(' - ', c.numero_protocolo_cancelamento, to_char(c.data_cancelamento, 'DD/MM/YYYY HH24:MI:SS'))
            else concat_ws(' - ', c.numero_protocolo, to_char(c.data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')) end protocolo_texto,
       to_char(c.data_emissao, 'DD/MM/YYYY HH24:MI:SS') data_emissao_texto,
       concat_ws(' - ', ci.descricao, ci.uf) origem_prestacao,
       concat_ws(' - ', cf.descricao, cf.uf) destino_prestacao,
       '(' || c.icms_cst || ') '
         || case c.icms_cst when '00' then 'Tributação normal do ICMS' when '20' then 'Tributação com BC reduzida do ICMS'
                            when '40' then 'ICMS isenção' when '41' then 'ICMS não tributada' when '51' then 'ICMS diferido'
                            when '60' then 'ICMS cobrado por substituição tributária' when '90' then 'ICMS outros'
                            else '' end icms_situacao,
       kaldo.formata_cnpj(coalesce(c.remetente_cnpj, c.remetente_cpf)) remetente_documento,
       concat_ws(', ', rem.endereco, rem.numero) remetente_endereco, concat_ws(' - ', crem.descricao, crem.uf) remetente_cidade,
       kaldo.formata_cnpj(coalesce(c.destinatario_cnpj, c.destinatario_cpf)) destinatario_documento,
       concat_ws(', ', des.endereco, des.numero) destinatario_endereco, concat_ws(' - ', cdes.descricao, cdes.uf) destinatario_cidade,
       kaldo.formata_cnpj(coalesce(c.expedidor_cnpj, c.expedidor_cpf)) expedidor_documento,
       kaldo.formata_cnpj(coalesce(c.recebedor_cnpj, c.recebedor_cpf)) recebedor_documento,
       case when c.tomador_papel = 0 then c.remetente_razao_social when c.tomador_papel in (1, 3) then c.destinatario_razao_social
            else c.tomador_razao_social end tomador_nome,
       kaldo.formata_cnpj(case when c.tomador_papel = 0 then coalesce(c.remetente_cnpj, c.remetente_cpf)
                               when c.tomador_papel in (1, 3) then coalesce(c.destinatario_cnpj, c.destinatario_cpf)
                               else coalesce(c.tomador_cnpj, c.tomador_cpf) end) tomador_documento,
       concat_ws(', ', tom.endereco, tom.numero) tomador_endereco, concat_ws(' - ', ctom.descricao, ctom.uf) tomador_cidade,
       e.razao_social empresa_nome, kaldo.formata_cnpj(e.cgc) empresa_cnpj,
       concat_ws(', ', e.endereco, e.numero) empresa_endereco, concat_ws(' - ', e.bairro, e.cep) empresa_bairro_cep,
       concat_ws(' - ', e.cidade, e.uf) empresa_cidade_uf,
       seg.seguro_responsavel, seg.seguro_seguradora, seg.seguro_apolice, seg.seguro_averbacao,
       carga.carga_unidade, carga.carga_tipo_medida, carga.carga_quantidade,
       ped.pedagio_cnpj_fornecedor, ped.pedagio_comprovante, ped.pedagio_cnpj_pagamento, ped.pedagio_valor,
       coalesce(mot.motorista_nome, c.mrodo_motorista_nome) motorista_nome,
       coalesce(mot.motorista_cpf, c.mrodo_cpf) motorista_cpf
  from kaldo_fis.cte c
  left join kaldo_fin.cidade ci on ci.id_cidade = c.id_cidade_ini_prestacao
  left join kaldo_fin.cidade cf on cf.id_cidade = c.id_cidade_fim_prestacao
  left join kaldo_fis.empresa e on e.codigo_empresa = c.codigo_empresa
  left join kaldo_ven.entidade rem on rem.id_entidade = c.remetente_id_entidade
  left join kaldo_fin.cidade crem on crem.id_cidade = rem.id_cidade
  left join kaldo_ven.entidade des on des.id_entidade = c.destinatario_id_entidade
  left join kaldo_fin.cidade cdes on cdes.id_cidade = des.id_cidade
  left join kaldo_ven.entidade tom
         on tom.id_entidade = case when c.tomador_papel = 0 then c.remetente_id_entidade
                                   when c.tomador_papel in (1, 3) then c.destinatario_id_entidade
                                   else c.tomador_id_entidade end
  left join kaldo_fin.cidade ctom on ctom.id_cidade = tom.id_cidade
  left join lateral (
        select case s.responsavel_seguro when 0 then 'Remetente' when 1 then 'Expedidor' when 2 then 'Recebedor'
                                         when 3 then 'Destinatário' when 4 then 'Emitente do CT-e'
                                         when 5 then 'Tomador de Serviço' end seguro_responsavel,
               s.nome_seguradora seguro_seguradora, s.numero_apolice seguro_apolice, s.numero_averbacao seguro_averbacao
          from kaldo_fis.cte_seguro s
         where s.id_cte = c.id_cte
         order by s.id_cte_seguro
         limit 1) seg on true
  left join lateral (
        select g.unidade_medida carga_unidade, g.tipo_medida carga_tipo_medida,
               replace(to_char(g.quantidade, 'FM999999999990.0000'), '.', ',') carga_quantidade
          from kaldo_fis.cte_carga g
         where g.id_cte = c.id_cte
         order by g.id_cte_carga
         limit 1) carga on true
  left join lateral (
        select p.cnpj_fornecedor pedagio_cnpj_fornecedor, p.numero_comprovante pedagio_comprovante,
               p.cnpj_pagamento pedagio_cnpj_pagamento, p.valor_vale_pedagio pedagio_valor
          from kaldo_fis.cte_vale_pedagio p
         where p.id_cte = c.id_cte
         order by p.id_cte_vale_pedagio
         limit 1) ped on true
  left join lateral (
        select m.nome motorista_nome, m.cpf motorista_cpf
          from kaldo_fis.cte_motorista m
         where m.id_cte = c.id_cte
         order by m.id_cte_motorista
         limit 1) mot on true
 where c.id_cte in (select numero from kaldo.clausula_in where chave = case when :manual = 1 then 25 else 5 end)
 order by c.serie, c.numero_documento, c.id_cte)";

// An empty access key is treated like a null one, so the line falls back to kind "NF" and
// desc_doc_nfe is null. In an NF-e access key, characters 26 to 34 hold the invoice number, which
// is what substr(…, 26, 9) extracts. desc_nf is built with concat, which takes nulls as empty:
// number 123 without a series reads "/123" rather than disappearing.
const char *const kDocDacte = R"(/*PRG# 9115*/
select d.id_cte_documento,
       case when nullif(d.nfe_chave_acesso, '') is not null
            then 'CHAVE: ' || d.nfe_chave_acesso || ' NF ' || substr(d.nfe_chave_acesso, 26, 9) end desc_doc_nfe,
       case when nullif(d.nfe_chave_acesso, '') is not null then 'NFe' else 'NF' end tp_doc,
       kaldo.formata_cnpj(d.retirada_cnpj) retirada_cnpj,
       concat(d.serie, '/', d.numero_documento) desc_nf,
       nullif(d.nfe_chave_acesso, '') nfe_chave_acesso
  from kaldo_fis.cte_documento d
 where d.id_cte = :id_cte
 order by d.id_cte_documento)";

// The tariff line: the service total per cargo unit over the lines of unit
// "01" (per ton, the quantity being in kg) and "02"; a line without
// quantity adds nothing.
const char *const kServicoDacte = R"(/*PRG# 9116*/
select s.nome, s.valor
  from (select coalesce(m.descricao, '') nome, sc.valor_componente valor, 0 ordem, sc.id_cte_servico_componente id
          from kaldo_fis.cte_servico_componente sc
          left join kaldo_mat.material m on m.codigo_material = sc.codigo_material
         where sc.id_cte = :id_cte
        union all
        select 'TARIFA',
               coalesce(sum(case when coalesce(g.quantidade, 0) = 0 then 0
                                 when g.unidade_medida = '01' then c.valor_prestacao_servico_total / (g.quantidade / 1000)
                                 else c.valor_prestacao_servico_total / g.quantidade end), 0),
               1, 0
          from kaldo_fis.cte c
          left join kaldo_fis.cte_carga g on g.id_cte = c.id_cte and g.unidade_medida in ('01', '02')
         where c.id_cte = :id_cte) s
 order by s.ordem, s.id)";

// distinct merges vehicle rows that would print identically. reboque is 0 for traction and 1 for
// type "00", so the tractor units come before the trailers, each group by plate. It has to stay in
// the select list because PostgreSQL accepts only selected expressions in the order by of a select
// distinct. A vehicle with a null type counts as traction and has no type text.
const char *const kDacteTransportador = R"(/*PRG# 9117*/
select distinct case when v.tipo_rodado = '00' then 'Reboque' else 'Tração' end tipo_veiculo,
       case v.tipo_rodado when '00' then 'Não Aplicável' when '01' then 'Truck' when '02' then 'Toco'
                          when '03' then 'Cavalo Mecânico' when '04' then 'VAN' when '05' then 'Utilitário'
                          when '06' then 'Outros' end tipo_rodado,
       v.placa, v.uf, v.proprietario_rntrc rntrc,
       case when v.tipo_rodado = '00' then 1 else 0 end reboque
  from kaldo_fis.cte_veiculo v
 where v.id_cte = :id_cte
 order by reboque, placa)";

} // namespace

namespace ConferenciaSql {

// Takes the invoices under key 5. Document numbers are cast to numeric for sorting, so 9 comes
// before 10. The departure time is that of the romaneio when one has a date, otherwise the
// database's current time, so without a romaneio it changes from one run to the next. As with the
// items, ICMS and ICMS ST are reduced by their FCP parts.
QString DanfeConferencia() { return QString::fromUtf8(kDanfeConferencia); }
// Run once per invoice, binding the id_nota_fiscal of the current DanfeConferencia row.
QString DanfeConferenciaItem() { return QString::fromUtf8(kDanfeConferenciaItem); }
QString DanfeConferenciaFatura() { return QString::fromUtf8(kDanfeConferenciaFatura); }
// Reads the same key 5 as DanfeConferencia, and neither query filters by document kind, so what
// was loaded under the key decides which of the two fits.
QString DanfeConferenciaNFSe() { return QString::fromUtf8(kDanfeConferenciaNFSe); }
// :manual must be bound before running: 1 reads the documents under key 25, and any other value,
// null included, reads key 5.
QString DacteConferencia() { return QString::fromUtf8(kDacteConferencia); }
// Takes the id_cte of the current DacteConferencia row, as do ServicoDacte and DacteTransportador.
QString DocDacte() { return QString::fromUtf8(kDocDacte); }
// ordem keeps the TARIFA line after the named components, whatever their ids. That line is present
// even without cargo, with value 0, because its aggregate has no group by. For a service total of
// 3000, 20000 kg under unit "01" give 3000 / (20000 / 1000) = 150, and a quantity of 10 under "02"
// gives 300; a CT-e holding both lines shows 450. :id_cte occurs twice in the text and both
// occurrences need the same id.
QString ServicoDacte() { return QString::fromUtf8(kServicoDacte); }
QString DacteTransportador() { return QString::fromUtf8(kDacteTransportador); }

} // namespace ConferenciaSql

// Chooses the display mask for an item's quantity from columns that DanfeConferenciaItem returns.
// With origem "0", emitente 0, tipoDocumento 0 and finalidade 1, a company setting of 2 is ignored
// and four decimals are used; with finalidade 4, or with origem "F", the same setting gives
// "#,###0.00".
QString MascaraQuantidadeDanfe(const QString &origem, int emitente, int tipoDocumento, int finalidade, int casas)
{
    // origem "F" or "A" is sufficient alone, whatever the other arguments say. For the remaining
    // origins, emitente, tipoDocumento and finalidade must match together; one mismatch brings
    // back the fixed mask.
    const bool casasDaEmpresa = origem == QLatin1String("F") || origem == QLatin1String("A")
                                || (emitente == 0 && tipoDocumento == 0 && finalidade == 4);
    // casas plays no part on this path, so a change of the company's setting does not alter these
    // quantities.
    if (!casasDaEmpresa)
        return QStringLiteral("#,###0.0000");
    // Each mask ends in forced zeros, one per decimal, so a whole quantity still shows its full
    // number of decimals: 3 with two decimals ends in two zeros.
    switch (casas) {
    case 0: return QStringLiteral("#,###0");
    case 1: return QStringLiteral("#,###0.0");
    case 2: return QStringLiteral("#,###0.00");
    case 3: return QStringLiteral("#,###0.000");
    case 4: return QStringLiteral("#,###0.0000");
    // Reached by 5 and by every value outside 0 to 4, negative ones included, so 6 also shows five
    // decimals.
    default: return QStringLiteral("#,###0.00000");
    }
}

// The tax is a flat share of the note's total, not a sum over its items: a total of 1000 gives
// 1000 * 17.59 / 100 = 175.90.
QString TextoTributosAproximados(double totalNota)
{
    // The percentage in the caption is a literal and does not follow kPercentualIBPT, so both must
    // be changed together or the printed rate would contradict the amount.
    return FormatFloat(QStringLiteral("#,0.00"), totalNota * kPercentualIBPT / 100) + QStringLiteral(" (17,59%) Fonte IBPT");
}

// The counter lands after the slash and the number before it is fixed, so 3 gives "1/3".
QString TextoPaginaDacte(int contador) { return QStringLiteral("1/") + QString::number(contador); }

// Both answers have three entries, in the order they are to be read, so code that places the words
// by position can treat the two cases alike.
QStringList PalavrasMarcaDagua(bool cancelada)
{
    // The middle entry is a single space rather than being left out, which keeps "Cancelado" in
    // third place.
    if (cancelada)
        return {QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")};
    return {QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")};
}

// Lists the value columns of the CT-e header query by name. Renaming a column or alias there
// requires the same change here.
QStringList CamposValorDacte()
{
    // VALOR_PREST_SERVICO_TOTAL matches the alias that kDacteConferencia gives to
    // valor_prestacao_servico_total, so that seemingly redundant alias must stay. The other names
    // have no alias in the query and depend on its "c.*", so replacing the star with a column list
    // must keep them.
    return {QStringLiteral("ICMS_BASE_CALCULO"), QStringLiteral("ICMS_ALIQUOTA"), QStringLiteral("ICMS_ALIQUOTA_REDUCAO"),
            QStringLiteral("ICMS_VALOR"), QStringLiteral("VALOR_TOTAL_CARGA"), QStringLiteral("CTESUB_VALOR_DOCUMENTO"),
            QStringLiteral("VALOR_PRESTACAO_SERV_RECEBER"), QStringLiteral("VALOR_PREST_SERVICO_TOTAL")};
}
