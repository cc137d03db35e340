-- The CT-e the demo manifests carry (their kind-1 documents) are the
-- carrier's own: each gets its CT-e row, authorised, with the document's
-- key, number, value and unloading city, and each manifest of them its trip,
-- so the editor's "Documentos" page shows every row's CT-e and trip. The
-- trips have no orders and the CT-e are not closed, so neither reaches the
-- console's demo lists.
create temporary table demo_cte_manifesto on commit preserve rows as
select d.id_mdfe_documento, d.id_mdfe, m.codigo_empresa, m.data_emissao, m.emitente_id_entidade, m.veiculo1_codigo,
       700000 + row_number() over (order by d.id_mdfe_documento) as id_cte,
       700000 + dense_rank() over (order by d.id_mdfe) as id_cte_viagem
  from kaldo_fis.mdfe_documento d
  join kaldo_fis.mdfe m on m.id_mdfe = d.id_mdfe
 where d.modelo_tipo = 1
   and d.id_cte is null
   and d.chave_acesso is not null;

insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao, codigo_veiculo)
select distinct on (x.id_cte_viagem) x.id_cte_viagem, x.emitente_id_entidade, x.data_emissao, x.veiculo1_codigo
  from demo_cte_manifesto x
 order by x.id_cte_viagem
on conflict do nothing;

insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, numero_documento, situacao, chave_acesso, data_emissao,
                           tomador_razao_social, emitente_razao_social, id_cidade_fim_prestacao,
                           valor_prestacao_servico_total, valor_total_carga, id_cte_viagem)
select x.id_cte, x.codigo_empresa, d.serie, d.numero_documento::numeric, 'A', d.chave_acesso, d.data_emissao,
       t.nome, emi.nome, d.municipio_descarregamento_id, round(d.valor_total_carga * 0.08, 2), d.valor_total_carga,
       x.id_cte_viagem
  from demo_cte_manifesto x
  join kaldo_fis.mdfe_documento d on d.id_mdfe_documento = x.id_mdfe_documento
  left join kaldo_ven.entidade t on t.id_entidade = d.destinatario_id_entidade
  left join kaldo_ven.entidade emi on emi.id_entidade = x.emitente_id_entidade
on conflict do nothing;

update kaldo_fis.mdfe_documento d
   set id_cte = x.id_cte
  from demo_cte_manifesto x
 where d.id_mdfe_documento = x.id_mdfe_documento;
