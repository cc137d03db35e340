-- The demo registry of the stock-reclassification webhook: the API
-- "BrovalinWebhooks" with its resource "Reclassificacao" at the demo fake
-- webhook (scripts/run writes its address into url), and load list 97001
-- with invoiced items (FAT rows) for the console's follow-up.

insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, usuario) values
  (1300, 'BrovalinWebhooks', null, 'kaldo-demo')
on conflict do nothing;
insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso, stored_procedure) values
  (1300, 'Reclassificacao', 1300, 'webhooks/reclassificacao')
on conflict do nothing;

insert into kaldo_fis.tipo_item_efd (id_tipo_item_efd, codigo, descricao) values (1300, '04', 'Produto Acabado')
on conflict do nothing;
insert into kaldo_mat.material (codigo_material, tipo_material, id_tipo_item_efd) values
  (1301, 'P', 1300), (1302, 'P', null), (1303, 'P', null)
on conflict do nothing;
insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material) values
  (1301, 1301, 'CARCAÇA BOVINA RESFRIADA', 1301),
  (1302, 1302, 'DIANTEIRO BOVINO RESFRIADO', 1302),
  (1303, 1303, 'TRASEIRO BOVINO RESFRIADO', 1303)
on conflict do nothing;

-- Two orders of load list 97001; their items leave the carcass's stock
-- account as quarters, in boxes (batches).
insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao) values
  (88001, 97001, 1, timestamp '2026-11-04 06:30:00'),
  (88002, 97001, 1, timestamp '2026-11-04 06:45:00')
on conflict do nothing;
insert into kaldo_ven.conta_corrente_produto (seq_conta_corrente, sequencial_produto, operacao, quantidade) values
  (1301, 1301, 'E', 4)
on conflict do nothing;
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, seq_conta_corrente_entrada)
values (1301, 88001, 1302, 1301), (1302, 88001, 1303, 1301), (1303, 88002, 1302, 1301)
on conflict do nothing;
insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto,
                                        codigo_almoxarifado, peso) values
  (1301, 1301, 1302, 1, 61.250), (1302, 1301, 1302, 1, 59.800), (1303, 1302, 1303, 1, 72.400),
  (1304, 1303, 1302, 1, 60.100)
on conflict do nothing;
