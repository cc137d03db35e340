-- The master database of scripts/run: the same registers as the local
-- demo, an open order without boxes (8851), one with boxes (8852) and a
-- composite one (8853).

\ir ../0880_demo_transferencia_cadastros.sql

insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, data_emissao, codigo_cliente, codigo_empresa, situacao,
                              sequencial_categoria_pedido) values
  (8851, 58851, date_trunc('day', now()) - interval '1 day', 8802, 1, 'A', 8802),
  (8852, 58852, date_trunc('day', now()) - interval '2 days', 8801, 1, 'A', 8802),
  (8853, 58853, date_trunc('day', now()) - interval '2 days', 8801, 1, 'A', 8802)
on conflict do nothing;
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values
  (885101, 8851, 8801), (885102, 8851, 8805), (885103, 8851, 8802),
  (885201, 8852, 8801), (885202, 8852, 8805),
  (885301, 8853, 8803)
on conflict do nothing;

insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, numero_caixa,
                                        data_producao, sequencial_produto, quantidade, data_movimentacao,
                                        peso_embalagem, distribuido, liberado, usuario_criacao)
select 885000 + g, (array[885201, 885202, 885301])[1 + g % 3], 1, 17 + (g % 5) * 0.4, 78850000000 + g,
       date_trunc('day', now()) - interval '4 days', (array[8801, 8805, 8801])[1 + g % 3], 1,
       date_trunc('day', now()) - interval '1 day', 0.4, 0, 1, 'EXPEDICAO'
  from generate_series(1, 12) g
on conflict do nothing;

insert into kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, codigo_sif, id_item_tabela_pcp)
select 885000 + g, 78850000000 + g, '0877', case when g % 2 = 0 then 8801 end from generate_series(1, 12, 2) g
on conflict do nothing;

select kaldo_ven_pkg_item_pedido_lote.atualiza_item_pedido(sequencial_item_pedido)
  from kaldo_ven.item_pedido where sequencial_pedido between 8851 and 8853;
update kaldo_ven.item_pedido set expedido = 1 where quantidade_expedida > 0 and sequencial_pedido between 8851 and 8853;
delete from kaldo_ven_pkg_item_pedido_lote.chamada;

select setval('kaldo_ven.sq_item_pedido_lote', greatest(950000, (select max(id_item_pedido_lote) from kaldo_ven.item_pedido_lote)));
