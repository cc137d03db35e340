-- Orders with shipped boxes for the box transfer window (their registers
-- in 0880): plain, composite and similar products, an invoiced order (the
-- re-billing cancellation moves its boxes), and an open order without
-- boxes to receive them. The master database (db/demo/master) holds orders
-- of its own.

-- 8801 plain with boxes, 8802 open without boxes, 8803 composite,
-- 8804 similar, 8805 invoiced with boxes.
insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, data_emissao, codigo_cliente, codigo_empresa, situacao,
                              sequencial_categoria_pedido) values
  (8801, 58801, date_trunc('day', now()) - interval '2 days', 8801, 1, 'A', 8801),
  (8802, 58802, date_trunc('day', now()) - interval '1 day', 8802, 1, 'A', 8802),
  (8803, 58803, date_trunc('day', now()) - interval '2 days', 8801, 1, 'A', 8802),
  (8804, 58804, date_trunc('day', now()) - interval '2 days', 8802, 1, 'A', 8802),
  (8805, 58805, date_trunc('day', now()) - interval '3 days', 8801, 1, 'F', 8801)
on conflict do nothing;
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values
  (880101, 8801, 8801), (880102, 8801, 8805),
  (880201, 8802, 8801), (880202, 8802, 8805), (880203, 8802, 8802),
  (880301, 8803, 8801), (880302, 8803, 8803),
  (880401, 8804, 8804),
  (880501, 8805, 8801), (880502, 8805, 8805)
on conflict do nothing;

insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, numero_caixa,
                                        data_producao, sequencial_produto, quantidade, data_movimentacao,
                                        peso_embalagem, distribuido, liberado, usuario_criacao)
select 880000 + g, i.sequencial_item_pedido, 1, 18 + (g % 7) * 0.35, 78800000000 + g,
       date_trunc('day', now()) - interval '4 days', coalesce(c.sequencial_produto_filho, i.sequencial_produto), 1,
       date_trunc('day', now()) - interval '1 day', 0.4, 0, 1, 'EXPEDICAO'
  from generate_series(1, 24) g
  join kaldo_ven.item_pedido i on i.sequencial_item_pedido =
       (array[880101, 880102, 880101, 880301, 880302, 880401, 880501, 880502])[1 + g % 8]
  left join kaldo_ven.composicao c on c.sequencial_produto = i.sequencial_produto and c.sequencial_produto_filho = 8801
on conflict do nothing;

insert into kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, codigo_sif, id_item_tabela_pcp)
select 880000 + g, 78800000000 + g, '0877', case when g % 2 = 0 then 8801 end from generate_series(1, 24, 3) g
on conflict do nothing;

insert into kaldo_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, sequencial_pedido, numero_caixa)
select 880000 + l.id_item_pedido_lote, i.sequencial_pedido, l.numero_caixa
  from kaldo_ven.item_pedido_lote l
  join kaldo_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido
 where i.sequencial_pedido in (8801, 8805)
on conflict do nothing;

select kaldo_ven_pkg_item_pedido_lote.atualiza_item_pedido(sequencial_item_pedido)
  from kaldo_ven.item_pedido where sequencial_pedido between 8801 and 8805;
update kaldo_ven.item_pedido set expedido = 1 where quantidade_expedida > 0 and sequencial_pedido between 8801 and 8805;
delete from kaldo_ven_pkg_item_pedido_lote.chamada;

select setval('kaldo_ven.sq_item_pedido_lote', greatest(900000, (select max(id_item_pedido_lote) from kaldo_ven.item_pedido_lote)));
