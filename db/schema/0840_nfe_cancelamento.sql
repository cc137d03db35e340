-- The NF-e cancellation and its dialog: the return-occurrence reports that
-- keep an invoice from being cancelled, and what the dialog reads of a
-- load list billed with a bar-code reader: the physical receptions of
-- returned goods, the orders and their items' loading mode, the boxes
-- shipped against them, the load list's expedition flag and the products'
-- composite and similar marks. Later files widen some of these tables too,
-- so each is made here only when missing.

-- Return-occurrence reports: items of a sales order that came back.
create table if not exists kaldo_ven.boletim_ocorrencia_dev_item (
  id_boletim_ocorrencia_dev_item bigint primary key
);
alter table kaldo_ven.boletim_ocorrencia_dev_item
  add column if not exists sequencial_pedido bigint;
create index if not exists boletim_ocorrencia_dev_item_pedido_ix
  on kaldo_ven.boletim_ocorrencia_dev_item (sequencial_pedido);

-- The outgoing note of an invoice by its own sequence.
alter table kaldo_mat.nota_saida
  add column if not exists sequencial_nota_saida bigint;

-- Physical receptions: tipo_recepcao 'N' is the return of a note's goods,
-- closed once data_encerramento is set.
create table if not exists kaldo_ven.recepcao_produto (
  id_recepcao_produto bigint primary key
);
alter table kaldo_ven.recepcao_produto
  add column if not exists tipo_recepcao         char(1),
  add column if not exists data_recepcao         timestamp(0),
  add column if not exists data_encerramento     timestamp(0),
  add column if not exists codigo_empresa        numeric(5),
  add column if not exists sequencial_nota_saida bigint;
create index if not exists recepcao_produto_nota_ix on kaldo_ven.recepcao_produto (sequencial_nota_saida);

create table if not exists kaldo_ven.item_recepcao_produto (
  id_item_recepcao_produto bigint primary key
);
alter table kaldo_ven.item_recepcao_produto
  add column if not exists id_recepcao_produto bigint;

-- Orders: status ('A' approved), company, client, load list.
create table if not exists kaldo_ven.pedido (
  sequencial_pedido bigint primary key
);
alter table kaldo_ven.pedido
  add column if not exists situacao            char(1),
  add column if not exists codigo_empresa      numeric(5),
  add column if not exists codigo_cliente      bigint,
  add column if not exists data_emissao        timestamp(0),
  add column if not exists sequencial_romaneio bigint;

-- modo_embarque 'L': the item is loaded with a bar-code reader.
create table if not exists kaldo_ven.item_pedido (
  sequencial_item_pedido bigint primary key
);
alter table kaldo_ven.item_pedido
  add column if not exists sequencial_pedido  bigint,
  add column if not exists sequencial_produto bigint,
  add column if not exists modo_embarque      char(1);

-- The boxes shipped against an order's items.
create table if not exists kaldo_ven.item_pedido_lote (
  id_item_pedido_lote bigint primary key
);
alter table kaldo_ven.item_pedido_lote
  add column if not exists sequencial_item_pedido bigint;

-- expedido 1: the load list left.
create table if not exists kaldo_ven.romaneio (
  sequencial_romaneio bigint primary key
);
alter table kaldo_ven.romaneio
  add column if not exists expedido smallint;

-- Composite products and similar groups.
alter table kaldo_ven.produto
  add column if not exists romaneio_composicao smallint default 0;
create table if not exists kaldo_ven.grupo_produto (
  sequencial_produto  bigint,
  produto_substituido bigint
);
