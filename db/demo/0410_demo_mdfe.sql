-- Demo manifests for scripts/run: 420 manifests of the two companies over
-- the last 60 days, in every fiscal status and editing state, with
-- documents, drivers, seals, route, insurance, contractors, CIOT, toll
-- vouchers and freight payments. Released ones go through the release
-- function, so their keys and places of loading are the real thing.

create temporary table demo_mdfe on commit preserve rows as
select g,
       nextval('kaldo_fis.sq_mdfe') as id_mdfe,
       case when g % 5 = 0 then 2 else 1 end as empresa,
       -- the editing and fiscal state each manifest ends in
       case when g % 20 < 6 then 'digitacao'
            when g % 20 < 8 then 'liberado'
            when g % 20 = 8 then 'P'
            when g % 20 < 15 then 'A'
            when g % 20 = 15 then 'G'
            when g % 20 < 18 then 'C'
            else 'E' end as destino,
       date_trunc('minute', kaldo.sysdate() - make_interval(days => (g * 37) % 60, mins => (g * 53) % 600))::timestamp(0)
         as emissao
  from generate_series(1, 420) as g;

insert into kaldo_fis.mdfe (
  id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento, tipo_ambiente, data_criacao, usuario_criacao,
  modelo_id_documento, modelo_codigo_documento, sequencial_categoria_pedido, serie, data_emissao, data_saida,
  modalidade_transporte, forma_emissao, processo_emissao, processo_emissao_versao, tipo_emitente, tipo_transportador,
  emitente_id_entidade, uf_carregamento_inicial, uf_carregamento_inicial_codigo, uf_descarregamento_final,
  uf_descarregamento_final_cod, cep_inicial, cep_final, total_unidade_medida_carga, tipo_carga,
  sq_produto_predominante, produto_predominante, id_classificacao_fiscal, gtin, informacao_fisco,
  informacao_complementar, rntrc, veiculo1_codigo, veiculo2_codigo, veiculo3_codigo, contingencia_data,
  contingencia_justificativa)
select d.id_mdfe, d.empresa, case when d.g % 11 = 0 then 'A' else 'M' end, 'D', 'A', 2, d.emissao,
       case when d.g % 3 = 0 then 'OPERADOR' else upper(session_user) end,
       58, '58', 580, case when d.empresa = 1 then '001' else '002' end, d.emissao, d.emissao + interval '2 hours',
       1, case when d.destino = 'A' and d.g % 7 = 0 then 2 else 1 end, 0, '3.00',
       case when d.empresa = 1 then 1 else 2 end,
       case when d.g % 13 = 0 then null when d.empresa = 1 then 'ETC' else 'NS' end,
       case when d.empresa = 1 then 9001 else 9002 end,
       o.uf, o.codigo_orgao_sefaz, f.uf, f.codigo_orgao_sefaz, co.cep, cf.cep, '01',
       case when d.empresa = 1 then 5 else 3 end,
       p.sequencial_produto, p.descricao, p.id_classificacao_fiscal,
       case when p.sequencial_produto = 1 then '7891234567895' end,
       case when d.g % 9 = 0 then 'Carga sujeita a fiscalização sanitária.' end,
       'Manifesto de demonstração ' || d.g,
       case when d.empresa = 1 then '00123456' else '00765432' end,
       case when d.empresa = 2 and d.g % 2 = 0 then 301 else 101 + d.g % 8 end,
       case when d.empresa = 2 and d.g % 2 = 0 then null else 201 + (d.g % 11) end,
       case when d.g % 4 = 0 and not (d.empresa = 2 and d.g % 2 = 0) then 201 + ((d.g + 5) % 11) end,
       case when d.destino = 'A' and d.g % 7 = 0 then d.emissao end,
       case when d.destino = 'A' and d.g % 7 = 0 then 'Falha de comunicação com a SEFAZ autorizadora' end
  from demo_mdfe d
  join kaldo_fin.cidade ci on ci.id_cidade = case when d.empresa = 1 then 2 else 3 end
  join kaldo_mat.estado o on o.uf = ci.uf
  join kaldo_fin.cidade cd on cd.id_cidade = 1 + (d.g * 7) % 12
  join kaldo_mat.estado f on f.uf = cd.uf
  join kaldo_fin.cep co on co.codigo_cidade = ci.id_cidade
  join kaldo_fin.cep cf on cf.codigo_cidade = cd.id_cidade
  join kaldo_ven.produto p on p.sequencial_produto = case when d.empresa = 1 then 2 + d.g % 3 else 1 end;

-- Numbers in the order of issue, as the editor would have asked them; a
-- few typing manifests never got one (the list does not show those).
do $$
declare
  r record;
begin
  for r in select m.id_mdfe, m.emitente_id_entidade, m.serie
             from kaldo_fis.mdfe m join demo_mdfe d using (id_mdfe)
            where not (d.destino = 'digitacao' and d.g % 41 = 0)
            order by m.data_emissao, m.id_mdfe
  loop
    update kaldo_fis.mdfe
       set numero_mdfe = kaldo_fis_pkg_mdfe.gerar_numero_mdfe(r.emitente_id_entidade, r.serie, 'MDF')
     where id_mdfe = r.id_mdfe;
  end loop;
end $$;

-- Documents: CT-e of the first company, NF-e of the second, now and then
-- a paper CT or paper NF; keys carry the document number at 26 to 34.
insert into kaldo_fis.mdfe_documento (
  id_mdfe, modelo_tipo, chave_acesso, numero_documento, serie, data_emissao, valor_total_carga, peso_total_carga,
  municipio_descarregamento_id, municipio_descarregamento_cod, municipio_descarregamento_nom,
  municipio_carregamento_id, municipio_carregamento_cod, municipio_carregamento_nom,
  emitente_id_entidade, emitente_cnpj, emitente_uf, informar_cte_nfe, destinatario_id_entidade)
select x.id_mdfe, x.modelo_tipo,
       case when x.modelo_tipo in (1, 3)
            then x.base || kaldo_fis_pkg_mdfe.digito_modulo11(x.base) end,
       x.numero::text, '1', x.emissao - interval '1 hour', 1500 + (x.numero % 97) * 210.35, 800 + (x.numero % 53) * 95.125,
       cd.id_cidade, cd.codigo_municipio_ibge, upper(cd.descricao),
       case when x.modelo_tipo in (3, 4) then ci.id_cidade end,
       case when x.modelo_tipo in (3, 4) then ci.codigo_municipio_ibge end,
       case when x.modelo_tipo in (3, 4) then upper(ci.descricao) end,
       case when x.modelo_tipo = 4 then x.emitente end,
       case when x.modelo_tipo = 4 then e.cpf_cnpj end,
       case when x.modelo_tipo = 4 then e.uf end,
       0, case when x.n % 2 = 0 then 9020 else 9021 end
  from (select d.id_mdfe, d.g, d.emissao, k.n, m.emitente_id_entidade as emitente,
               case when d.g % 17 = 0 and n = 1 then case when d.empresa = 1 then 2 else 4 end
                    when d.empresa = 1 then 1 else 3 end as modelo_tipo,
               10000 + d.g * 10 + n as numero,
               d.empresa,
               (case when d.empresa = 1 then '35' else '41' end) || to_char(d.emissao, 'YYMM')
                 || kaldo.so_numero(case when d.empresa = 1 then '12345678000195' else '98765432000198' end)
                 || case when d.empresa = 1 then '57' else '55' end || '001'
                 || lpad((10000 + d.g * 10 + n)::text, 9, '0') || '1' || lpad((d.g * 10 + n)::text, 8, '0') as base
          from demo_mdfe d
          join kaldo_fis.mdfe m using (id_mdfe)
          cross join generate_series(1, 1 + d.g % 4) as k(n)) as x
  join kaldo_fin.cidade cd on cd.id_cidade = 1 + (x.g * 7 + x.n) % 12
  join kaldo_fin.cidade ci on ci.id_cidade = case when x.empresa = 1 then 2 else 3 end
  join kaldo_ven.entidade e on e.id_entidade = x.emitente;

update kaldo_fis.mdfe m
   set total_quantidade_cte = t.cte, total_quantidade_ct = t.ct, total_quantidade_nfe = t.nfe,
       total_quantidade_nf = t.nf, total_valor_mercadoria_transp = t.valor, total_peso_bruto_carga = t.peso
  from (select id_mdfe,
               count(*) filter (where modelo_tipo = 1) as cte, count(*) filter (where modelo_tipo = 2) as ct,
               count(*) filter (where modelo_tipo = 3) as nfe, count(*) filter (where modelo_tipo = 4) as nf,
               sum(valor_total_carga) as valor, sum(peso_total_carga) as peso
          from kaldo_fis.mdfe_documento group by id_mdfe) as t
 where t.id_mdfe = m.id_mdfe;

-- The tractor unit's own driver, and every fifth manifest a second one.
insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf)
select m.id_mdfe, e.id_entidade, e.nome, kaldo.so_numero(e.cpf_cnpj)
  from kaldo_fis.mdfe m
  join demo_mdfe d using (id_mdfe)
  join kaldo_fro.equipamento v on v.codigo_equipamento = m.veiculo1_codigo
  join kaldo_ven.entidade e on e.id_entidade = v.id_entidade_motorista
union all
select m.id_mdfe, e.id_entidade, e.nome, kaldo.so_numero(e.cpf_cnpj)
  from kaldo_fis.mdfe m
  join demo_mdfe d using (id_mdfe)
  join kaldo_ven.entidade e on e.id_entidade = 9101 + (d.g + 3) % 10
 where d.g % 5 = 0
   and e.id_entidade <> (select v.id_entidade_motorista from kaldo_fro.equipamento v
                          where v.codigo_equipamento = m.veiculo1_codigo);

insert into kaldo_fis.mdfe_lacre (id_mdfe, lacre)
select d.id_mdfe, 'LAC' || lpad((d.g * 2 + n)::text, 6, '0')
  from demo_mdfe d cross join generate_series(1, 1 + d.g % 2) as n;

-- Route states between loading and unloading, in route order.
insert into kaldo_fis.mdfe_uf_percurso (id_mdfe, uf, uf_codigo)
select m.id_mdfe, s.uf, s.codigo_orgao_sefaz
  from kaldo_fis.mdfe m
  join kaldo_mat.estado s on s.uf = case when m.uf_carregamento_inicial = 'SP' then 'PR' else 'SP' end
 where m.uf_descarregamento_final not in ('SP', 'PR')
 order by m.id_mdfe;

insert into kaldo_fis.mdfe_seguro (id_mdfe, responsavel_seguro, nome_seguradora, cnpj_seguradora, numero_apolice,
                                   numero_averbacao, cnpj_responsavel)
select m.id_mdfe, case when d.g % 6 = 0 then 5 else 4 end, 'Seguradora Estrada Segura S.A.', '55666777000144',
       'APL-2026-' || lpad((d.g % 5)::text, 4, '0'), null,
       case when d.g % 6 = 0 then '33444555000166' else kaldo.so_numero(m.emitente_cnpj) end
  from kaldo_fis.mdfe m join demo_mdfe d using (id_mdfe)
 where m.tipo_emitente = 1;
insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro, numero_averbacao)
select s.id_mdfe_seguro, 'AVB' || lpad(s.id_mdfe_seguro::text, 12, '0') from kaldo_fis.mdfe_seguro s;

insert into kaldo_fis.mdfe_contratante (id_mdfe, cnpj_contratante, nome_contratante, numero_contrato, valor_global_contrato)
select d.id_mdfe, '33444555000166', 'Supermercados Bom Preço Ltda', 'CTR-' || d.g, 25000 + d.g * 10
  from demo_mdfe d where d.g % 3 = 0;

insert into kaldo_fis.mdfe_ciot (id_mdfe, cnpj_responsavel_ciot, registro_ciot)
select d.id_mdfe, '12345678000195', 100000000000 + d.g from demo_mdfe d where d.g % 4 = 1;

insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe, vale_pedagio_fornecedor_cnpj, vale_pedagio_responsavel_cnpj,
                                         vale_pedagio_num_comprovante, valor, tipo, combinacao_veicular)
select d.id_mdfe, '77888999000155', case when d.g % 2 = 0 then '12345678000195' end, 'VP' || lpad(d.g::text, 8, '0'),
       85.40 + d.g % 30, 1 + d.g % 3, (array[2, 4, 6, 7])[1 + d.g % 4]
  from demo_mdfe d where d.g % 3 = 1;

insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe, id_responsavel_pagamento, tipo_pagamento, valor_total_frete,
                                            cnpj_epef, codigo_banco, agencia, digito_agencia, chave_pix,
                                            valor_contrato, valor_adiantamento)
select d.id_mdfe, 9020, (d.g / 6) % 2, 4200 + d.g * 3, null, 341, '1234', '5',
       case when d.g % 4 = 0 then 'pix@kaldo-transportes.test' end, 4200 + d.g * 3,
       case when d.g % 2 = 1 then 1000 else 0 end
  from demo_mdfe d where d.g % 6 = 2;
insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete, tipo_componente, valor_componente,
                                                  descricao, valor_contrato, transp_alto_desempenho)
select p.id_mdfe_pagamento_frete, c.tipo, case when c.tipo = 4 then p.valor_total_frete - 150 else 150 end,
       case when c.tipo = 4 then 'Frete peso' else 'Pedágio' end, p.valor_contrato, 0
  from kaldo_fis.mdfe_pagamento_frete p cross join (values (1), (4)) as c(tipo);
insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, data_vencimento, valor_contrato)
select p.id_mdfe_pagamento_frete, date_trunc('day', m.data_emissao) + make_interval(days => 30 * n),
       round((p.valor_contrato - p.valor_adiantamento) / 2, 2)
  from kaldo_fis.mdfe_pagamento_frete p
  join kaldo_fis.mdfe m using (id_mdfe)
  cross join generate_series(1, 2) as n
 where p.tipo_pagamento = 1;

-- Release what has left typing, then write what the console would have.
select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(d.id_mdfe) from demo_mdfe d where d.destino <> 'digitacao' order by d.id_mdfe;

update kaldo_fis.mdfe m
   set situacao_mdfe = d.destino,
       usuario_transmissao = upper(session_user),
       numero_protocolo = case when d.destino <> 'P' then '9' || d.empresa || lpad(d.id_mdfe::text, 13, '0') end,
       data_autorizacao = case when d.destino in ('A', 'C', 'E') then m.data_emissao + interval '3 minutes' end,
       arquivo_tx2 = 'formato=tx2' || chr(13) || chr(10) || 'ID_MDFE=' || m.id_mdfe
  from demo_mdfe d
 where d.id_mdfe = m.id_mdfe and d.destino in ('P', 'A', 'G', 'C', 'E');

update kaldo_fis.mdfe m
   set data_cancelamento = m.data_autorizacao + interval '2 hours', usuario_cancelamento = upper(session_user),
       numero_protocolo_cancelamento = '8' || lpad(m.id_mdfe::text, 14, '0'),
       justificativa_cancelamento = 'Manifesto emitido com veículo incorreto'
 where m.situacao_mdfe = 'C';

update kaldo_fis.mdfe m
   set data_encerramento = m.data_saida + interval '1 day', usuario_encerramento = upper(session_user),
       numero_protocolo_encerramento = '7' || lpad(m.id_mdfe::text, 14, '0')
 where m.situacao_mdfe = 'E';

drop table demo_mdfe;
