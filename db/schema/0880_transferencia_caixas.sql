-- The box transfer between sales orders: orders, their items and the boxes
-- shipped against them, the products' compositions and similar groups, the
-- production batches that give a box its S.I.F., the reception-consistency
-- rows, the record of box moves, the markers of the two-phase commit with
-- the master database, and the package that recomputes an item's shipped
-- totals. The master database carries the same schema.

create schema if not exists kaldo_pcp;
create schema if not exists kaldo_ven_pkg_item_pedido_lote;

-- Customers by their code (the table may stand already, as the invoice
-- reads it by its entity).
create table if not exists kaldo_fin.cliente (
  codigo_cliente bigint
);
alter table kaldo_fin.cliente
  add column if not exists codigo_cliente bigint,
  add column if not exists razao_social   text;
create unique index if not exists cliente_codigo_ix on kaldo_fin.cliente (codigo_cliente);

alter table kaldo_ven.categoria_pedido
  add column if not exists gera_consistencia_entrada smallint not null default 0;

create table if not exists kaldo_ven.pedido (
  sequencial_pedido bigint primary key
);
alter table kaldo_ven.pedido
  add column if not exists numero_pedido               numeric(10),
  add column if not exists data_emissao                timestamp(0),
  add column if not exists codigo_cliente              bigint,
  add column if not exists codigo_empresa              numeric(5),
  add column if not exists situacao                    char(1),
  add column if not exists sequencial_categoria_pedido bigint;

create table if not exists kaldo_ven.item_pedido (
  sequencial_item_pedido bigint primary key
);
-- quantidade_expedida and peso_expedido are the shipped totals that
-- kaldo_ven_pkg_item_pedido_lote.atualiza_item_pedido recomputes.
alter table kaldo_ven.item_pedido
  add column if not exists sequencial_pedido   bigint,
  add column if not exists sequencial_produto  bigint,
  add column if not exists expedido            smallint not null default 0,
  add column if not exists quantidade_expedida numeric(15,4) not null default 0,
  add column if not exists peso_expedido       numeric(15,4) not null default 0;
create index if not exists item_pedido_pedido_ix on kaldo_ven.item_pedido (sequencial_pedido, sequencial_produto);

alter table kaldo_ven.produto add column if not exists romaneio_composicao smallint default 0;

-- A material whose composition is virtual (kaldo_mat.composicao_virtual).
alter table kaldo_mat.material add column if not exists composicao_virtual smallint not null default 0;

create or replace function kaldo_mat.composicao_virtual(p_codigo_material numeric) returns integer
  language sql stable
  as $$ select coalesce((select m.composicao_virtual::integer from kaldo_mat.material m
                          where m.codigo_material = p_codigo_material), 0) $$;

-- Product composition: the parent product and each component.
create table if not exists kaldo_ven.composicao (
  sequencial_produto       bigint not null,
  sequencial_produto_filho bigint not null
);
create index if not exists composicao_produto_ix on kaldo_ven.composicao (sequencial_produto);
create index if not exists composicao_filho_ix on kaldo_ven.composicao (sequencial_produto_filho);

-- Similar products: a product and the one it stands in for.
create table if not exists kaldo_ven.grupo_produto (
  sequencial_produto  bigint,
  produto_substituido bigint
);
create index if not exists grupo_produto_produto_ix on kaldo_ven.grupo_produto (sequencial_produto);
create index if not exists grupo_produto_substituido_ix on kaldo_ven.grupo_produto (produto_substituido);

create sequence if not exists kaldo_ven.sq_item_pedido_lote;

-- One row per shipped box.
create table if not exists kaldo_ven.item_pedido_lote (
  id_item_pedido_lote bigint primary key
);
alter table kaldo_ven.item_pedido_lote
  add column if not exists sequencial_item_pedido    bigint,
  add column if not exists id_lote                   bigint,
  add column if not exists peso                      numeric(15,4),
  add column if not exists numero_caixa              numeric(20),
  add column if not exists data_producao             timestamp(0),
  add column if not exists sequencial_produto        bigint,
  add column if not exists sequencial_conta_corrente bigint,
  add column if not exists quantidade                numeric(15,4),
  add column if not exists data_movimentacao         timestamp(0),
  add column if not exists peso_embalagem            numeric(15,4),
  add column if not exists data_devolucao            timestamp(0),
  add column if not exists id_item_recepcao_produto  bigint,
  add column if not exists distribuido               smallint,
  add column if not exists id_item_saida_produto     bigint,
  add column if not exists conta_corrente_cancelada  smallint,
  add column if not exists liberado                  smallint,
  add column if not exists id_lote_validade          bigint,
  add column if not exists usuario_criacao           text,
  add column if not exists id_item_prateleira        bigint,
  add column if not exists codigo_almoxarifado       numeric(10);
create index if not exists item_pedido_lote_item_ix on kaldo_ven.item_pedido_lote (sequencial_item_pedido);
create index if not exists item_pedido_lote_caixa_ix on kaldo_ven.item_pedido_lote (numero_caixa);

-- Production batches of a box number and their table item: the box's S.I.F.
create table if not exists kaldo_pcp.item_tabela_pcp (
  id_item_tabela_pcp bigint primary key,
  sif                text
);
create table if not exists kaldo_pcp.lote_entrada (
  id_lote_entrada    bigint primary key,
  numero_caixa       numeric(20),
  codigo_sif         text,
  id_item_tabela_pcp bigint
);
create index if not exists lote_entrada_caixa_ix on kaldo_pcp.lote_entrada (numero_caixa);

-- Reception-consistency rows of a box number on an order;
-- sequencial_item_pedido is the item the box stood on when its consistency
-- was last recomputed.
create table if not exists kaldo_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao bigint primary key
);
alter table kaldo_ven.consistencia_item_recepcao
  add column if not exists sequencial_pedido      bigint,
  add column if not exists numero_caixa           numeric(20),
  add column if not exists sequencial_item_pedido bigint;
create index if not exists consistencia_item_recepcao_caixa_ix
  on kaldo_ven.consistencia_item_recepcao (numero_caixa, sequencial_pedido);

create sequence if not exists kaldo_ven.sq_controle_etiqueta;

-- One row per recorded box move.
create table if not exists kaldo_ven.controle_etiqueta (
  id_controle_etiqueta bigint primary key
);
alter table kaldo_ven.controle_etiqueta
  add column if not exists numero_caixa              numeric(20),
  add column if not exists sequencial_pedido_origem  bigint,
  add column if not exists sequencial_pedido_destino bigint,
  add column if not exists data_transferencia        timestamp(0),
  add column if not exists usuario_transferencia     text;
create index if not exists controle_etiqueta_caixa_ix on kaldo_ven.controle_etiqueta (numero_caixa, id_controle_etiqueta);

-- A move that touched the master database commits in two phases: the local
-- transaction writes its marker, the master prepares under the same gid,
-- the local side commits, the master commits the prepared transaction, the
-- marker goes. A prepared gid whose marker exists is to be committed; one
-- without a marker is to be rolled back.
create table if not exists kaldo_ven.controle_transferencia_master (
  gid          text primary key,
  data_criacao timestamp(0) not null
);

-- The identity of this database among the ones that share a master: the
-- gids of its moves begin with it, so it settles only its own.
create table if not exists kaldo_ven.base_transferencia_master (
  id uuid primary key default gen_random_uuid()
);
insert into kaldo_ven.base_transferencia_master
select where not exists (select 1 from kaldo_ven.base_transferencia_master);

-- The database's name is part of it, so copies of one database (a test
-- cloned from a template) still differ. Hexadecimal only: a gid is written
-- into PREPARE TRANSACTION, which takes no bind.
create or replace function kaldo_ven.prefixo_transferencia_master() returns text
  language sql stable
  as $$ select 'kaldo_transf_' || md5(b.id::text || '/' || current_database()) || '_'
          from kaldo_ven.base_transferencia_master b limit 1 $$;

-- The package that keeps an order item's shipped totals and a box's
-- reception consistency. Each call is logged (chamada); a row of falha
-- naming the routine (and the argument, or none for every argument) makes
-- the call raise, so a run's failure can be provoked at a chosen step.
create table if not exists kaldo_ven_pkg_item_pedido_lote.chamada (
  id        bigserial primary key,
  rotina    text not null,
  argumento bigint,
  momento   timestamp(0) not null default date_trunc('second', clock_timestamp()::timestamp)
);
create table if not exists kaldo_ven_pkg_item_pedido_lote.falha (
  rotina    text not null,
  argumento bigint
);

create or replace function kaldo_ven_pkg_item_pedido_lote.registra_chamada(p_rotina text, p_argumento bigint)
  returns void
  language plpgsql volatile
  as $$
begin
  insert into kaldo_ven_pkg_item_pedido_lote.chamada (rotina, argumento) values (p_rotina, p_argumento);
  if exists (select 1 from kaldo_ven_pkg_item_pedido_lote.falha f
              where f.rotina = p_rotina and (f.argumento is null or f.argumento = p_argumento)) then
    raise exception 'Falha provocada em %(%)', p_rotina, p_argumento;
  end if;
end $$;

-- The shipped totals of an order item: the quantity and weight of its boxes.
create or replace function kaldo_ven_pkg_item_pedido_lote.atualiza_item_pedido(p_sequencial_item_pedido bigint)
  returns void
  language plpgsql volatile
  as $$
begin
  perform kaldo_ven_pkg_item_pedido_lote.registra_chamada('atualiza_item_pedido', p_sequencial_item_pedido);
  update kaldo_ven.item_pedido i
     set quantidade_expedida = coalesce(t.quantidade, 0),
         peso_expedido = coalesce(t.peso, 0)
    from (select sum(l.quantidade) quantidade, sum(l.peso) peso
            from kaldo_ven.item_pedido_lote l
           where l.sequencial_item_pedido = p_sequencial_item_pedido) t
   where i.sequencial_item_pedido = p_sequencial_item_pedido;
end $$;

-- A box's reception consistency: its consistency rows on the order of the
-- item it now stands on record that item.
create or replace function kaldo_ven_pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_id_item_pedido_lote bigint)
  returns void
  language plpgsql volatile
  as $$
begin
  perform kaldo_ven_pkg_item_pedido_lote.registra_chamada('atualiza_consist_item_recepcao', p_id_item_pedido_lote);
  update kaldo_ven.consistencia_item_recepcao c
     set sequencial_item_pedido = l.sequencial_item_pedido
    from kaldo_ven.item_pedido_lote l
    join kaldo_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido
   where l.id_item_pedido_lote = p_id_item_pedido_lote
     and c.numero_caixa = l.numero_caixa
     and c.sequencial_pedido = i.sequencial_pedido;
end $$;
