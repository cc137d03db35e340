-- The invoice views the NF-e TX2 block reads (their columns are listed in
-- docs/architecture.md, "NF-e TX2 document"), and the routines its queries
-- call: the state of a plate, the early-slaughter incentive map, the GTIN
-- check. Numeric columns of the views are texts with "." as the decimal
-- separator and a fixed number of decimals, as the manager takes them.

-- A number as such a text; Null stays Null.
create or replace function kaldo_nfe.numero_texto(p_valor numeric, p_casas integer) returns text
  language sql immutable
  as $$
    select case when p_valor is not null then
      to_char(round(p_valor, p_casas),
              'FM9999999999999990' || case when p_casas > 0 then '.' || repeat('0', p_casas) else '' end)
    end
  $$;

-- A date-time as the layout takes it: "YYYY-MM-DDTHH24:MI:SS" and the
-- session's offset ("-03:00"); Null stays Null.
create or replace function kaldo_nfe.data_hora_tx2(p_data timestamp) returns text
  language sql stable
  as $$ select to_char(p_data, 'YYYY-MM-DD"T"HH24:MI:SS') || to_char(p_data::timestamptz, 'TZH:TZM') $$;

-- The series of a paper or producer note: "0" when it holds anything but
-- digits.
create or replace function kaldo_nfe.serie_papel(p_serie text) returns text
  language sql immutable
  as $$ select case when p_serie ~ '^[0-9]+$' then p_serie else '0' end $$;

-- ---------------------------------------------------------------------------
-- Header: the invoice with its issuer (the company's entity), recipient and
-- carrier, and the company's technical responsible.
-- ---------------------------------------------------------------------------
create or replace view kaldo_nfe.vw_nfe2 as
select n.id_nota_fiscal,
       n.codigo_empresa,
       n.visualizar,
       coalesce(m.codigo, '55') modelo,
       n.especie,
       n.serie,
       n.numero_documento::text numero_documento,
       n.chave_acesso,
       right(n.chave_acesso, 1) chave_acesso_digito,
       n.senha_chave_acesso,
       n.tipo_documento,
       n.origem,
       n.emitente,
       n.situacao,
       n.categoria,
       n.finalidade,
       n.natureza_operacao,
       n.forma_pagamento,
       n.data_emissao,
       n.data_saida,
       n.forma_emissao,
       n.data_contingencia,
       n.justificativa_contingencia,
       n.utiliza_intermediador,
       'KALDO 1.0'::text versao_processo,
       -- issuer
       kaldo.so_numero(em.cpf_cnpj) cnpj_emit,
       em.nome nome_emit,
       em.fantasia fantasia_emit,
       em.endereco endereco_emit,
       em.numero numero_emit,
       em.complemento complemento_emit,
       em.bairro bairro_emit,
       cem.codigo_municipio_ibge::text codigo_municipio_emit,
       cem.descricao municipio_emit,
       coalesce(em.uf, cem.uf) uf_emit,
       uem.codigo_orgao_sefaz::text codigo_uf_emit,
       kaldo.so_numero(em.cep) cep_emit,
       coalesce(pem.codigo_bacen, 1058)::text codigo_pais_emit,
       coalesce(pem.descricao, 'BRASIL') pais_emit,
       kaldo.so_numero(em.fone) fone_emit,
       kaldo.so_numero(em.inscricao_estadual) ie_emit,
       kaldo.so_numero(em.inscricao_estadual_st) iest_emit,
       -- recipient
       n.id_entidade_dest,
       case when de.uf = 'EX' then de.cpf_cnpj else kaldo.so_numero(de.cpf_cnpj) end cnpj_cpf_dest,
       de.tipo_entidade tipo_pessoa_dest,
       de.nome nome_dest,
       de.endereco endereco_dest,
       de.numero numero_dest,
       de.bairro bairro_dest,
       case when de.uf = 'EX' then '9999999' else cde.codigo_municipio_ibge::text end codigo_municipio_dest,
       case when de.uf = 'EX' then 'EXTERIOR' else cde.descricao end municipio_dest,
       coalesce(de.uf, cde.uf) uf_dest,
       ude.codigo_orgao_sefaz::text codigo_uf_dest,
       kaldo.so_numero(de.cep) cep_dest,
       coalesce(pde.codigo_bacen, 1058)::text codigo_pais_dest,
       coalesce(pde.descricao, 'BRASIL') pais_dest,
       kaldo.so_numero(de.fone) fone_dest,
       kaldo.so_numero(de.inscricao_estadual) ie_dest,
       de.indicador_inscricao_estadual indicador_ie_dest,
       de.inscricao_suframa suframa_dest,
       -- carrier, vehicle, volumes
       n.id_entidade_transp,
       n.modalidade_frete,
       case when tr.uf = 'EX' then tr.cpf_cnpj else kaldo.so_numero(tr.cpf_cnpj) end cnpj_cpf_transp,
       tr.nome nome_transp,
       kaldo.so_numero(tr.inscricao_estadual) ie_transp,
       concat_ws(', ', tr.endereco, tr.numero) endereco_transp,
       ctr.descricao municipio_transp,
       coalesce(tr.uf, ctr.uf) uf_transp,
       upper(regexp_replace(n.placa_veiculo, '[- .]', '', 'g')) placa_veiculo,
       n.uf_veiculo,
       n.rntc,
       kaldo_nfe.numero_texto(n.quantidade_volumes, 0) quantidade_volumes,
       n.especie_volumes,
       n.marca_volumes,
       kaldo_nfe.numero_texto(n.peso_liquido, 3) peso_liquido,
       kaldo_nfe.numero_texto(n.peso_bruto, 3) peso_bruto,
       n.numero_lacre,
       kaldo_nfe.numero_texto(n.valor_servico_transp, 2) valor_servico_transp,
       kaldo_nfe.numero_texto(n.base_icms_ret_transp, 2) base_icms_ret_transp,
       kaldo_nfe.numero_texto(n.aliquota_icms_ret_transp, 4) aliquota_icms_ret_transp,
       kaldo_nfe.numero_texto(n.valor_icms_ret_transp, 2) valor_icms_ret_transp,
       n.cfop_transp,
       -- totals
       kaldo_nfe.numero_texto(n.base_icms, 2) base_icms,
       kaldo_nfe.numero_texto(n.valor_icms, 2) valor_icms,
       kaldo_nfe.numero_texto(n.valor_icms_desonerado, 2) valor_icms_desonerado,
       kaldo_nfe.numero_texto(n.base_icms_st, 2) base_icms_st,
       kaldo_nfe.numero_texto(n.valor_icms_st, 2) valor_icms_st,
       kaldo_nfe.numero_texto(n.valor_fcp, 2) valor_fcp,
       kaldo_nfe.numero_texto(n.valor_fcpst, 2) valor_fcpst,
       kaldo_nfe.numero_texto(n.valor_fcpstret, 2) valor_fcpstret,
       kaldo_nfe.numero_texto(n.valor_produtos, 2) valor_produtos,
       kaldo_nfe.numero_texto(n.valor_frete, 2) valor_frete,
       kaldo_nfe.numero_texto(n.valor_seguro, 2) valor_seguro,
       kaldo_nfe.numero_texto(n.valor_desconto, 2) valor_desconto,
       kaldo_nfe.numero_texto(n.valor_ii, 2) valor_ii,
       kaldo_nfe.numero_texto(n.valor_ipi, 2) valor_ipi,
       kaldo_nfe.numero_texto(n.valor_pis, 2) valor_pis,
       kaldo_nfe.numero_texto(n.valor_cofins, 2) valor_cofins,
       kaldo_nfe.numero_texto(n.valor_outros, 2) valor_outros,
       kaldo_nfe.numero_texto(n.valor_total, 2) valor_total,
       kaldo_nfe.numero_texto(n.valor_tributos, 2) valor_tributos,
       kaldo_nfe.numero_texto(n.valor_fcp_uf_dest, 2) valor_fcp_uf_dest,
       kaldo_nfe.numero_texto(n.valor_icms_uf_dest, 2) valor_icms_uf_dest,
       kaldo_nfe.numero_texto(n.valor_icms_uf_remet, 2) valor_icms_uf_remet,
       kaldo_nfe.numero_texto(n.qbc_mono_reten, 4) qbc_mono_reten,
       kaldo_nfe.numero_texto(n.valor_icms_mono_reten, 2) valor_icms_mono_reten,
       kaldo_nfe.numero_texto(n.qbc_mono_ret, 4) qbc_mono_ret,
       kaldo_nfe.numero_texto(n.valor_icms_mono_ret, 2) valor_icms_mono_ret,
       n.informacoes_complementares,
       n.forma_pgto_sefaz,
       n.descricao_pagamento,
       -- the company's technical responsible (the names as the suite spells them)
       p.cnpj_resp_tecnico reponsavel_tecnico_cnpj,
       p.nome_resp_tecnico reponsavel_tecnico_contato,
       p.email_resp_tecnico reponsavel_tecnico_email,
       p.fone_resp_tecnico reponsavel_tecnico_fone
  from kaldo_nfe.nota_fiscal n
  left join kaldo_fis.modelo_documento_efd m on m.id_modelo_documento_efd = n.id_modelo_documento_efd
  left join kaldo_nfe.parametros p on p.codigo_empresa = n.codigo_empresa
  left join kaldo_ven.parametros vp on vp.codigo_empresa = n.codigo_empresa
  left join kaldo_ven.entidade em on em.id_entidade = vp.emitente_id_entidade
  left join kaldo_fin.cidade cem on cem.id_cidade = em.id_cidade
  left join kaldo_mat.estado uem on uem.uf = coalesce(em.uf, cem.uf)
  left join kaldo_fis.pais pem on pem.id_pais = em.id_pais
  left join kaldo_ven.entidade de on de.id_entidade = n.id_entidade_dest
  left join kaldo_fin.cidade cde on cde.id_cidade = de.id_cidade
  left join kaldo_mat.estado ude on ude.uf = coalesce(de.uf, cde.uf)
  left join kaldo_fis.pais pde on pde.id_pais = de.id_pais
  left join kaldo_ven.entidade tr on tr.id_entidade = n.id_entidade_transp
  left join kaldo_fin.cidade ctr on ctr.id_cidade = tr.id_cidade;

-- ---------------------------------------------------------------------------
-- Items: the invoice's items with their product and fiscal classification.
-- ---------------------------------------------------------------------------
create or replace view kaldo_nfe.vw_item_nfe2 as
select i.id_item_nota,
       i.id_nota_fiscal,
       row_number() over (partition by i.id_nota_fiscal order by i.id_item_nota) numero_item,
       i.sequencial_produto,
       i.sequencial_item_pedido,
       i.id_item_nota_servico,
       coalesce(i.codigo_produto, pr.codigo_produto::text) codigo_produto,
       coalesce(i.descricao, pr.descricao) descricao,
       i.codigo_item_cliente,
       i.ean,
       i.dun14,
       i.codigo_barra,
       i.codigo_barra_tributavel,
       coalesce(kaldo.so_numero(i.ncm), kaldo.so_numero(cf.codigo_ncm)) ncm,
       kaldo.so_numero(i.cest) cest,
       i.codigo_beneficio,
       kaldo.so_numero(i.cfop) cfop,
       i.unidade_medida,
       kaldo_nfe.numero_texto(i.quantidade, 4) quantidade,
       kaldo_nfe.numero_texto(i.valor_unitario, 10) valor_unitario,
       i.unidade_comercial,
       kaldo_nfe.numero_texto(i.quantidade_comercial, 4) quantidade_comercial,
       kaldo_nfe.numero_texto(i.valor_unitario_comercial, 10) valor_unitario_comercial,
       kaldo_nfe.numero_texto(i.valor_total, 2) valor_total,
       coalesce(i.unidade_tributavel, i.unidade_medida) unidade_tributavel,
       kaldo_nfe.numero_texto(coalesce(i.quantidade_tributavel, i.quantidade), 4) quantidade_tributavel,
       kaldo_nfe.numero_texto(coalesce(i.valor_unitario_tributavel, i.valor_unitario), 10) valor_unitario_tributavel,
       kaldo_nfe.numero_texto(i.valor_frete, 2) valor_frete,
       kaldo_nfe.numero_texto(i.valor_seguro, 2) valor_seguro,
       kaldo_nfe.numero_texto(i.valor_desconto, 2) valor_desconto,
       kaldo_nfe.numero_texto(i.valor_outros, 2) valor_outros,
       coalesce(i.indicador_total, 1)::text indicador_total,
       i.informacoes_adicionais,
       i.tipo_devolucao,
       i.origem_mercadoria::text origem_mercadoria,
       i.cst_icms tag_icms,
       i.modalidade_bc::text modalidade_bc,
       kaldo_nfe.numero_texto(i.base_icms, 2) base_icms,
       kaldo_nfe.numero_texto(i.aliquota_icms, 4) aliquota_icms,
       kaldo_nfe.numero_texto(i.valor_icms, 2) valor_icms,
       kaldo_nfe.numero_texto(i.perc_reducao_bc, 2) perc_reducao_bc,
       kaldo_nfe.numero_texto(i.perc_fcp, 4) perc_fcp,
       kaldo_nfe.numero_texto(i.base_fcp, 2) base_fcp,
       kaldo_nfe.numero_texto(i.valor_fcp, 2) valor_fcp,
       i.modalidade_bc_st::text modalidade_bc_st,
       kaldo_nfe.numero_texto(i.mva_st, 4) mva_st,
       kaldo_nfe.numero_texto(i.perc_reducao_bc_st, 2) perc_reducao_bc_st,
       kaldo_nfe.numero_texto(i.base_icms_st, 2) base_icms_st,
       kaldo_nfe.numero_texto(i.aliquota_icms_st, 4) aliquota_icms_st,
       kaldo_nfe.numero_texto(i.valor_icms_st, 2) valor_icms_st,
       kaldo_nfe.numero_texto(i.base_fcp_st, 2) base_fcp_st,
       kaldo_nfe.numero_texto(i.perc_fcp_st, 4) perc_fcp_st,
       kaldo_nfe.numero_texto(i.valor_fcp_st, 2) valor_fcp_st,
       kaldo_nfe.numero_texto(i.aliquota_st_consumidor, 4) aliquota_st_consumidor,
       kaldo_nfe.numero_texto(i.valor_icms_substituto, 2) valor_icms_substituto,
       kaldo_nfe.numero_texto(i.base_icms_st_retido, 2) base_icms_st_retido,
       kaldo_nfe.numero_texto(i.valor_icms_st_retido, 2) valor_icms_st_retido,
       kaldo_nfe.numero_texto(i.base_fcp_st_ret, 2) base_fcp_st_ret,
       kaldo_nfe.numero_texto(i.perc_fcp_st_ret, 4) perc_fcp_st_ret,
       kaldo_nfe.numero_texto(i.valor_fcp_st_ret, 2) valor_fcp_st_ret,
       kaldo_nfe.numero_texto(i.valor_icms_desonerado, 2) valor_icms_desonerado,
       i.motivo_desoneracao::text motivo_desoneracao,
       kaldo_nfe.numero_texto(i.valor_icms_operacao, 2) valor_icms_operacao,
       kaldo_nfe.numero_texto(i.perc_diferimento, 4) perc_diferimento,
       kaldo_nfe.numero_texto(i.valor_icms_diferido, 2) valor_icms_diferido,
       coalesce(i.tributacao_monofasica, 0) tributacao_monofasica,
       kaldo_nfe.numero_texto(i.qbc_mono, 4) qbc_mono,
       kaldo_nfe.numero_texto(i.ad_rem_icms, 4) ad_rem_icms,
       kaldo_nfe.numero_texto(i.valor_icms_mono, 2) valor_icms_mono,
       kaldo_nfe.numero_texto(i.qbc_mono_reten, 4) qbc_mono_reten,
       kaldo_nfe.numero_texto(i.ad_rem_icms_reten, 4) ad_rem_icms_reten,
       kaldo_nfe.numero_texto(i.valor_icms_mono_reten, 2) valor_icms_mono_reten,
       kaldo_nfe.numero_texto(i.perc_red_ad_rem, 2) perc_red_ad_rem,
       i.motivo_red_ad_rem::text motivo_red_ad_rem,
       kaldo_nfe.numero_texto(i.valor_icms_mono_op, 2) valor_icms_mono_op,
       kaldo_nfe.numero_texto(i.perc_dif_mono, 4) perc_dif_mono,
       kaldo_nfe.numero_texto(i.valor_icms_mono_dif, 2) valor_icms_mono_dif,
       kaldo_nfe.numero_texto(i.qbc_mono_ret, 4) qbc_mono_ret,
       kaldo_nfe.numero_texto(i.ad_rem_icms_ret, 4) ad_rem_icms_ret,
       kaldo_nfe.numero_texto(i.valor_icms_mono_ret, 2) valor_icms_mono_ret,
       i.enquadramento_ipi,
       i.tag_ipi,
       i.cst_ipi,
       kaldo_nfe.numero_texto(i.base_ipi, 2) base_ipi,
       kaldo_nfe.numero_texto(i.aliquota_ipi, 4) aliquota_ipi,
       kaldo_nfe.numero_texto(i.valor_ipi, 2) valor_ipi,
       kaldo_nfe.numero_texto(i.base_ii, 2) base_ii,
       kaldo_nfe.numero_texto(i.despesas_aduaneiras, 2) despesas_aduaneiras,
       kaldo_nfe.numero_texto(i.valor_ii, 2) valor_ii,
       kaldo_nfe.numero_texto(i.valor_iof, 2) valor_iof,
       i.cst_pis,
       kaldo_nfe.numero_texto(i.base_pis, 2) base_pis,
       kaldo_nfe.numero_texto(i.aliquota_pis, 4) aliquota_pis,
       kaldo_nfe.numero_texto(i.valor_pis, 2) valor_pis,
       i.cst_cofins,
       kaldo_nfe.numero_texto(i.base_cofins, 2) base_cofins,
       kaldo_nfe.numero_texto(i.aliquota_cofins, 4) aliquota_cofins,
       kaldo_nfe.numero_texto(i.valor_cofins, 2) valor_cofins,
       kaldo_nfe.numero_texto(i.valor_tributos, 2) valor_tributos,
       coalesce(pr.codigo_anp, 0)::text codigo_anp,
       pr.descricao_anp,
       kaldo_nfe.numero_texto(pr.indice_mistura, 4) indice_mistura,
       i.uf_consumo,
       i.nrecopi,
       kaldo_nfe.numero_texto(i.base_icms_uf_dest, 2) base_icms_uf_dest,
       kaldo_nfe.numero_texto(i.base_fcp_uf_dest, 2) base_fcp_uf_dest,
       kaldo_nfe.numero_texto(i.perc_fcp_uf_dest, 4) perc_fcp_uf_dest,
       kaldo_nfe.numero_texto(i.aliquota_interna_uf_dest, 4) aliquota_interna_uf_dest,
       kaldo_nfe.numero_texto(i.aliquota_interestadual, 2) aliquota_interestadual,
       kaldo_nfe.numero_texto(i.perc_partilha, 4) perc_partilha,
       kaldo_nfe.numero_texto(i.valor_fcp_uf_dest, 2) valor_fcp_uf_dest,
       kaldo_nfe.numero_texto(i.valor_icms_uf_dest, 2) valor_icms_uf_dest,
       kaldo_nfe.numero_texto(i.valor_icms_uf_remet, 2) valor_icms_uf_remet,
       i.pedido_cliente,
       i.item_pedido_cliente
  from kaldo_nfe.item_nota i
  left join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
  left join kaldo_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = pr.id_classificacao_fiscal;

-- ---------------------------------------------------------------------------
-- Invoice and instalments: one row per instalment, the invoice's totals
-- repeated on each.
-- ---------------------------------------------------------------------------
create or replace view kaldo_nfe.vw_fatura2 as
select n.id_nota_fiscal,
       n.codigo_empresa,
       n.numero_documento::text nfat,
       kaldo_nfe.numero_texto(coalesce(n.valor_total, 0) + coalesce(n.valor_desconto, 0), 2) vorig,
       kaldo_nfe.numero_texto(n.valor_desconto, 2) vdesc,
       kaldo_nfe.numero_texto(n.valor_total, 2) vliq,
       d.numero ndup,
       to_char(d.data_vencimento, 'YYYY-MM-DD') dvenc,
       d.data_vencimento,
       kaldo_nfe.numero_texto(d.valor, 2) vdup
  from kaldo_nfe.nota_fiscal n
  join kaldo_nfe.nota_fiscal_duplicata d on d.id_nota_fiscal = n.id_nota_fiscal;

-- ---------------------------------------------------------------------------
-- Foreign trade: the state and place of the export, from the outgoing note.
-- ---------------------------------------------------------------------------
create or replace view kaldo_nfe.vw_comercio_exterior as
select s.id_nota_fiscal,
       s.uf_embarque uf_saida_pais,
       s.local_embarque local_exportacao
  from kaldo_mat.nota_saida s
 where s.uf_embarque is not null or s.local_embarque is not null;

-- ---------------------------------------------------------------------------
-- Rural-producer notes referenced by an entry invoice.
-- ---------------------------------------------------------------------------
create or replace view kaldo_nfe.vw_nota_fiscal_produtor as
select p.id_nota_entrada_produtor,
       p.id_nota_fiscal,
       e.codigo_orgao_sefaz::text codigo_uf,
       to_char(p.data_emissao, 'YYMM') aamm,
       case when length(kaldo.so_numero(p.cnpj_cpf)) > 11 then kaldo.so_numero(p.cnpj_cpf) end cnpj,
       case when length(kaldo.so_numero(p.cnpj_cpf)) <= 11 then kaldo.so_numero(p.cnpj_cpf) end cpf,
       coalesce(kaldo.so_numero(p.inscricao_estadual), 'ISENTO') ie,
       coalesce(p.modelo, '04') modelo,
       kaldo_nfe.serie_papel(p.serie) serie,
       p.numero::text numero,
       p.chave_acesso
  from kaldo_mat.nota_entrada_produtor p
  left join kaldo_mat.estado e on e.uf = p.uf;

-- ---------------------------------------------------------------------------
-- Routines
-- ---------------------------------------------------------------------------
create schema if not exists kaldo_fro_pkg_equipamento;

-- The state of the vehicle with this plate (dashes, blanks and dots
-- ignored on both sides); Null when no vehicle has it.
create or replace function kaldo_fro_pkg_equipamento.uf_placa(p_placa text) returns text
  language sql stable
  as $$
    select max(e.uf)
      from kaldo_fro.equipamento e
     where upper(regexp_replace(e.numero_placa, '[- .]', '', 'g')) = upper(regexp_replace(p_placa, '[- .]', '', 'g'))
  $$;

create schema if not exists kaldo_pec_pkg_acerto;

-- The map number of the early-slaughter incentive of a settlement.
create or replace function kaldo_pec_pkg_acerto.numero_mapa_incentivo_precoce(p_empresa numeric, p_acerto numeric,
                                                                              p_opcao numeric) returns text
  language sql stable
  as $$
    select a.numero_mapa_incentivo from kaldo_pec.acerto a
     where a.id_acerto = p_acerto and (a.codigo_empresa = p_empresa or a.codigo_empresa is null)
  $$;

-- 1 when the text is a GTIN (8, 12, 13 or 14 digits) with its check digit
-- (modulo 10, weights 3 and 1 from the right), else 0.
create or replace function kaldo.valida_gtin(p_gtin text) returns numeric
  language sql immutable
  as $$
    select case
             when p_gtin is null or p_gtin !~ '^[0-9]+$' or length(p_gtin) not in (8, 12, 13, 14) then 0
             when (10 - (select sum(substr(reverse(left(p_gtin, -1)), k, 1)::int * case when k % 2 = 1 then 3 else 1 end)
                           from generate_series(1, length(p_gtin) - 1) k) % 10) % 10
                  = right(p_gtin, 1)::int then 1
             else 0
           end
  $$;
