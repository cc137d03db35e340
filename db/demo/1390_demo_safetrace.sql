-- The demo meat-traceability export: company 1 exports to the service (the
-- sender library is the fake of tests/support, whose path scripts/run writes
-- into the setting BibliotecaSafeTrace; its calls are logged under var/),
-- the client of the issued note 96005 takes part, and that note's load list
-- 97002 carries order 88005 with three boxes whose origins come from a
-- local deboning and from an earlier cut.
update kaldo_ven.parametros
   set integra_safe_trace = 1, url_safe_trace = 'https://rastreio.demo/LeitorCarnesWS',
       usuario_safe_trace = 'kaldo-demo', senha_safe_trace = 'demo-rastreio',
       destinatario_safe_trace = 'rastreio@kaldo-transportes.test'
 where codigo_empresa = 1 and url_safe_trace is null;
update kaldo_fis.empresa set sif = '4321', cidade = coalesce(cidade, 'Joinville') where codigo_empresa = 1 and sif is null;
update kaldo_fin.cliente set ativo_safe_trace = 1 where codigo_cliente = 1220501 and ativo_safe_trace is null;

insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, codigo_empresa, data_emissao)
values (88005, 97002, 1220501, 1, timestamp '2026-11-04 07:30:00')
on conflict do nothing;

insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) values
  (139001, 139001, 'PICANHA BOVINA RESFRIADA', '7891390010019'),
  (139002, 139002, 'CONTRAFILÉ BOVINO RESFRIADO', '7891390020018')
on conflict do nothing;
insert into kaldo_ven.produto_ean (codigo_empresa, codigo_produto, natureza, codigo_ean, padrao)
select 1, '139001', 'P', '7890139001003', '13'
 where not exists (select 1 from kaldo_ven.produto_ean where codigo_empresa = 1 and codigo_produto = '139001');

insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values
  (1390011, 88005, 139001), (1390012, 88005, 139002)
on conflict do nothing;

-- Production: table 13900 (boxes), whose deboning weighed a quarter and a
-- box of the earlier cut 13800.
insert into kaldo_pcp.familia (id_familia, descricao) values (13901, 'TRASEIRO') on conflict do nothing;
insert into kaldo_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_familia) values
  (13900, 1, 13901), (13800, 1, 13901)
on conflict do nothing;
insert into kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data_abate, sif) values
  (139001, 13900, timestamp '2026-11-01 00:00:00', '4321'), (138001, 13800, null, '4321')
on conflict do nothing;
insert into kaldo_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, numero_caixa, codigo_sif,
  data_producao, data_abate, id_pallet_expedicao) values
  (139101, 13900, 139001, 139000001, '4321', timestamp '2026-11-03 09:10:00', timestamp '2026-11-01 05:00:00', 'PLT-01'),
  (139102, 13900, 139001, 139000002, '4321', timestamp '2026-11-03 09:12:00', timestamp '2026-11-01 05:00:00', 'PLT-01'),
  (139103, 13900, 139002, 139000003, '4321', timestamp '2026-11-03 09:20:00', timestamp '2026-11-01 05:00:00', 'PLT-02'),
  (139301, null, null, 139003010, '4321', null, null, null),
  (139302, 13800, 139002, 139003020, '4321', timestamp '2026-11-02 15:00:00', null, null),
  (138301, null, 139002, 138003010, '4321', null, null, null)
on conflict do nothing;
insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso) values
  (1390001, 1390011, 139101, 14.215), (1390002, 1390011, 139102, 13.870), (1390003, 1390012, 139103, 21.040)
on conflict do nothing;
insert into kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, data_movimento,
  id_registro_abate) values
  (139201, 139001, 139301, timestamp '2026-11-02 08:00:00', 139001),
  (139202, 139001, 139302, timestamp '2026-11-02 09:30:00', null),
  (138201, 138001, 138301, timestamp '2026-11-02 06:45:00', 139002)
on conflict do nothing;
insert into kaldo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda) values
  (139001, 139301, 139001, '1'), (138001, 138301, 139002, '2')
on conflict do nothing;

-- The slaughter side: two animals of one slaughter batch from one farm.
insert into kaldo_fin.cidade (id_cidade, descricao, uf, latitude, longitude) values
  (139001, 'Lages', 'SC', '-27.8157', '-50.3264')
on conflict do nothing;
insert into kaldo_fin.cep (cep, codigo_cidade) values ('88500000', 139001) on conflict do nothing;
insert into kaldo_ven.entidade (id_entidade, nome, cpf_cnpj) values (139001, 'Antônio Pereira', '321.654.987-00')
on conflict do nothing;
insert into kaldo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (139001, 'MEDIANA')
on conflict do nothing;
insert into kaldo_pec.propriedade_rural (id_propriedade_rural, descricao, cnpj_propriedade, id_entidade, cep, nirf,
  numero_car) values
  (139001, 'FAZENDA SERRA VERDE', null, 139001, '88500000', '4455667-1', 'SC-4209300-0001')
on conflict do nothing;
insert into kaldo_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)
values (139001, 139001, 139001) on conflict do nothing;
insert into kaldo_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) values
  (139001, timestamp '2026-11-01 05:00:00', 58, 139001)
on conflict do nothing;
insert into kaldo_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate, sexo, numero_dentes,
  id_qualidade_carcaca, codigo_empresa) values
  (139001, 139001, 12, 'M', 4, 139001, 1), (139002, 139001, 13, 'F', 2, 139001, 1)
on conflict do nothing;
insert into kaldo_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, peso1, peso2) values
  (139001, 139001, 131.400, 129.850), (139002, 139002, 118.200, 117.650)
on conflict do nothing;
insert into kaldo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (139001, 139001)
on conflict do nothing;
insert into kaldo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor)
values (139001, 139001, 20451) on conflict do nothing;
insert into kaldo_pec.gta (id_gta, id_recebimento_gado, numero_gta) values (139001, 139001, 'SC-778812')
on conflict do nothing;
insert into kaldo_pec.grupo_especie (id_grupo_especie, descricao) values (139001, 'BOVINO') on conflict do nothing;
insert into kaldo_pec.especie_gado (id_especie_gado, id_grupo_especie) values (139001, 139001) on conflict do nothing;
insert into kaldo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado)
values (139001, 139001, 139001) on conflict do nothing;
