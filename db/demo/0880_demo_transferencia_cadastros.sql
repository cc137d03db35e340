-- The registers the box transfer's demo orders use, on the local database
-- and (through db/demo/master) on the master: clients, categories, plain,
-- composite and similar products, a production table's S.I.F.

insert into kaldo_fin.cliente (codigo_cliente, razao_social) values
  (8801, 'ATACADO CENTRAL LTDA'), (8802, 'SUPERMERCADO BOA VISTA LTDA')
on conflict do nothing;

insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada) values
  (8801, 'VENDA COM CONSISTÊNCIA DE RECEPÇÃO', 1), (8802, 'VENDA', 0)
on conflict do nothing;

insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, romaneio_composicao) values
  (8801, 8801, 'PICANHA BOVINA RESFRIADA', 0),
  (8802, 8802, 'CONTRAFILÉ BOVINO RESFRIADO', 0),
  (8803, 8803, 'KIT CHURRASCO', 1),
  (8804, 8804, 'CONTRAFILÉ SIMILAR', 0),
  (8805, 8805, 'ALCATRA BOVINA RESFRIADA', 0)
on conflict do nothing;
insert into kaldo_ven.composicao (sequencial_produto, sequencial_produto_filho) values (8803, 8801), (8803, 8802);
insert into kaldo_ven.grupo_produto (sequencial_produto, produto_substituido) values (8804, 8802);

insert into kaldo_pcp.item_tabela_pcp (id_item_tabela_pcp, sif) values (8801, '1580') on conflict do nothing;
