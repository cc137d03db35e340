-- The demo delivery monitoring: company 3 on layout 'X' with the delivery
-- service's API "Ravex" (1342, which scripts/run points at the demo
-- delivery fake) and every resource of it, and load list 97360 of that
-- company: truck 360 of owner 1 (fleet type 36), two orders of two clients
-- (the second at a delivery place of its own), their authorised invoices
-- with items, one of them carried by an authorised CT-e.

insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf)
values (3, 'Kaldo Distribuição de Alimentos Ltda', '55.666.777/0001-33', 'GO')
on conflict do nothing;
insert into kaldo_ven.parametros (codigo_empresa, layout_integracao, id_api_ravex, id_empresa_ravex, id_embarcador_ravex,
                                  utiliza_monitoramento_viagem, frete_padrao)
values (3, 'X', 1342, 'UN-DEMO', 'EMB-DEMO', 1, 150.00)
on conflict do nothing;

insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso, stored_procedure) values
  (1342, 'localizarViagemFaturadaIdentificador', 1360, '/ravex/viagem-faturada/identificador/'),
  (1342, 'enviarViagemFaturada', 1361, '/ravex/viagem-faturada'),
  (1342, 'localizarEntrega', 1362,
   '/ravex/viagem-faturada/:id_viagem_monitoramento/ponto-referencia/:id_integracao_ravex_pedido'),
  (1342, 'enviarEntregas', 1363, '/ravex/viagem-faturada/:id_viagem_monitoramento/entrega'),
  (1342, 'enviarNotasFiscais', 1364,
   '/ravex/viagem-faturada/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota-fiscal'),
  (1342, 'enviarItensNotasFiscais', 1365,
   '/ravex/viagem-faturada/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota-fiscal/:id_integracao_monitoramento_nota/item'),
  (1342, 'cancelarViagemFaturada', 1366, '/ravex/viagem-faturada/:id_viagem_monitoramento/cancelar'),
  (1342, 'enviarGrupoReferencia', 1367, '/ravex/grupo-referencia'),
  (1342, 'enviarPontoReferencia', 1368, '/ravex/ponto-referencia'),
  (1342, 'AlterarPontoReferencia', 1369, '/ravex/ponto-referencia/'),
  (1342, 'enviarProdutos', 1370, '/ravex/produto'),
  (1342, 'enviarPedido', 1371, '/ravex/pedido'),
  (1342, 'enviarItensPedido', 1372, '/ravex/pedido/:id_pedido/item'),
  (1342, 'enviarTipoVeiculo', 1373, '/ravex/tipo-veiculo'),
  (1342, 'localizarTransportadora', 1374, '/ravex/transportadora/cnpj/'),
  (1342, 'enviarVeiculo', 1375, '/ravex/veiculo'),
  (1342, 'alterarVeiculo', 1376, '/ravex/veiculo/'),
  (1342, 'obterEstado', 1377, '/ravex/estado/:sigla/pais/:pais'),
  (1342, 'obterCidade', 1378, '/ravex/cidade/estado/:estadoId/nome/:nome')
on conflict do nothing;

insert into kaldo_fro.tipo_frota (codigo_tipo, descricao, capacidade_kg, capacidade_m3)
values (36, 'Truck Refrigerado', 14000, 48.5)
on conflict do nothing;
insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, tipo_rodado, tara, capacidade_kg,
                                   capacidade_m3, uf, ativo_inativo, codigo_proprietario, frota, codigo_tipo)
values (360, 'Truck Baú Refrigerado', 'KLD3F60', '02', 7250, 14000, 48.5, 'GO', 'A', 1, 'F-360', 36)
on conflict do nothing;

insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf)
values (13, 'São João d''Aliança', 5220009, 'GO')
on conflict do nothing;
insert into kaldo_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (1, 'Supermercado'), (2, 'Restaurante')
on conflict do nothing;
insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, inscricao_estadual,
                                endereco, numero, bairro, cep, fone, email, id_cidade, uf, id_pais) values
  (9360, 9360, 'Supermercado Cerrado Ltda', 1, '12.121.212/0001-12', 'J', '10.111.222-3', 'Avenida Goiás', '900',
   'Setor Central', '74003-010', '(62) 3224-1000', 'compras@cerrado.test', 8, 'GO', 1058),
  (9361, 9361, 'Restaurante Chapada ME', 1, '13.131.313/0001-13', 'J', 'ISENTO', 'Rua 14 de Julho', '45', 'Centro',
   '79002-000', null, null, 9, 'MS', 1058)
on conflict do nothing;
insert into kaldo_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc, email, endereco, numero, bairro, cep,
                               latitude, longitude, sequencial_tipo_cliente)
select v.* from (values
  (9360::bigint, 9360::bigint, 'Supermercado Cerrado Ltda', '12.121.212/0001-12', 'compras@cerrado.test',
   'Avenida Goiás', '900', 'Setor Central', '74003-010', '-16,6799', '-49,2550', 1::bigint),
  (9361, 9361, 'Restaurante Chapada ME', '13.131.313/0001-13', null, 'Rua 14 de Julho', '45', 'Centro', '79002-000',
   null, null, 2)) as v
 where not exists (select 1 from kaldo_fin.cliente c where c.codigo_cliente = v.column2);
insert into kaldo_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cep, id_cidade, uf,
                                     latitude, longitude)
values (9361, 9361, 'Rodovia GO-118', 'km 5', 'Zona Rural', '73790-000', 13, 'GO', '-14,7012', '-47,5234')
on conflict do nothing;

insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida_indea, peso_bruto, peso_liquido)
values (9360, 93601, 'Picanha Resfriada', 'KG', 1.25, 1.2), (9361, 93602, 'Alcatra Resfriada', 'KG', 2, 1.9)
on conflict do nothing;

insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, codigo_veiculo, km_final)
values (97360, 3, 'KLD3F60', 360, 412.5)
on conflict do nothing;
insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente, sequencial_local_entrega,
                              ordem_carregamento, data_emissao, data_entrega, observacao) values
  (88360, 97360, 3, 9360, null, 1, timestamp '2026-11-05 07:00:00', timestamp '2026-11-06 09:00:00', 'Doca 2'),
  (88361, 97360, 3, 9361, 9361, 2, timestamp '2026-11-05 07:10:00', timestamp '2026-11-06 14:00:00', null)
on conflict do nothing;
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario) values
  (883601, 88360, 9360, 120, 59.9), (883602, 88360, 9361, 80, 42.5), (883611, 88361, 9360, 30, 61)
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, numero_documento, serie, peso_bruto, peso_liquido,
                                   valor_total_nota, quantidade_volumes, chave_acesso) values
  (97361, 3, 'A', 3601, '1', 310, 304, 10588, 20, '52261155666777000133550010000036011000036010'),
  (97362, 3, 'A', 3602, '1', 37.5, 36, 1830, 3, '52261155666777000133550010000036021000036020')
on conflict do nothing;
insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, codigo_empresa)
select v.* from (values (97361::bigint, 97360::bigint, 88360::bigint, 3), (97362, 97360, 88361, 3)) as v
 where not exists (select 1 from kaldo_mat.nota_saida s where s.id_nota_fiscal = v.column1);
insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, codigo_produto, descricao, unidade_medida,
                                 quantidade, valor_unitario, peso_bruto, peso_liquido) values
  (973611, 97361, 9360, '93601', 'Picanha Resfriada', 'KG', 120, 59.9, 150, 144),
  (973612, 97361, 9361, '93602', 'Alcatra Resfriada', 'KG', 80, 42.5, 160, 152),
  (973621, 97362, 9360, '93601', 'Picanha Resfriada', 'KG', 30, 61, 37.5, 36)
on conflict do nothing;
insert into kaldo_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, data_emissao, valor_prestacao_servico_total)
values (97360, 3, 'A', 9360, '1', timestamp '2026-11-05 08:00:00', 980)
on conflict do nothing;
insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso)
values (97360, 97360, '52261155666777000133550010000036011000036010')
on conflict do nothing;
