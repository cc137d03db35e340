-- Delivery monitoring of a load list (layout 'X'): the identifiers the
-- outside service gave the trip, its deliveries (orders), invoices and
-- their items, and the master data it must know first (client types,
-- clients and delivery places with the service's state and city, products,
-- orders and their items, fleet types, vehicle owners and vehicles). Every
-- identifier is the service's text, null while the entity is not sent.

-- The trip and its estimated distance.
alter table kaldo_ven.romaneio
  add column if not exists id_viagem_monitoramento text,
  add column if not exists km_final                numeric(15,4);

-- The default freight of the route import, when the order-routing window
-- hands none over.
alter table kaldo_ven.parametros
  add column if not exists frete_padrao numeric(15,2);

-- codigo_cliente_remessa: the client the goods go to, when another than
-- the buyer; ordem_carregamento: the order's place on the truck (the
-- deliveries are sent last loaded first).
alter table kaldo_ven.pedido
  add column if not exists id_entrega_monitoramento text,
  add column if not exists id_integracao_ravex      text,
  add column if not exists codigo_cliente_remessa   bigint,
  add column if not exists sequencial_local_entrega bigint,
  add column if not exists ordem_carregamento       numeric(5),
  add column if not exists observacao               text,
  add column if not exists data_entrega             timestamp(0);

alter table kaldo_ven.item_pedido
  add column if not exists id_integracao_ravex text,
  add column if not exists quantidade          numeric(15,4),
  add column if not exists valor_unitario      numeric(15,4);

-- unidade_medida_indea: the unit the service knows the product by.
alter table kaldo_ven.produto
  add column if not exists id_integracao_ravex  text,
  add column if not exists unidade_medida_indea text,
  add column if not exists peso_bruto           numeric(15,4),
  add column if not exists peso_liquido         numeric(15,4);

alter table kaldo_nfe.nota_fiscal
  add column if not exists id_integracao_monitoramento text;

alter table kaldo_nfe.item_nota
  add column if not exists id_integracao_monitoramento text,
  add column if not exists peso_bruto                  numeric(15,4),
  add column if not exists peso_liquido                numeric(15,4);

create table if not exists kaldo_fin.tipo_cliente (
  sequencial_tipo_cliente bigint primary key,
  descricao               text,
  id_integracao_ravex     text
);

-- Coordinates are kept as the register's text ("-23,5503"): the service
-- receives them as written.
alter table kaldo_fin.cliente
  add column if not exists sequencial_tipo_cliente bigint,
  add column if not exists id_integracao_ravex     text,
  add column if not exists id_uf_ravex             text,
  add column if not exists id_cidade_ravex         text,
  add column if not exists latitude                text,
  add column if not exists longitude               text;

create table if not exists kaldo_fin.local_entrega (
  sequencial_local_entrega bigint primary key
);
alter table kaldo_fin.local_entrega
  add column if not exists codigo_cliente      bigint,
  add column if not exists endereco            text,
  add column if not exists numero              text,
  add column if not exists bairro              text,
  add column if not exists cep                 text,
  add column if not exists id_cidade           bigint,
  add column if not exists uf                  char(2),
  add column if not exists latitude            text,
  add column if not exists longitude           text,
  add column if not exists id_integracao_ravex text,
  add column if not exists id_uf_ravex         text,
  add column if not exists id_cidade_ravex     text;
create index if not exists local_entrega_cliente_ix on kaldo_fin.local_entrega (codigo_cliente);

create table if not exists kaldo_fro.tipo_frota (
  codigo_tipo         numeric(10) primary key,
  descricao           text,
  capacidade_kg       numeric(15,4),
  capacidade_m3       numeric(15,4),
  id_integracao_ravex text
);

alter table kaldo_fro.proprietario
  add column if not exists id_integracao_ravex text;

-- frota: the vehicle's asset number; codigo_tipo: its fleet type.
alter table kaldo_fro.equipamento
  add column if not exists id_integracao_ravex text,
  add column if not exists frota               text,
  add column if not exists codigo_tipo         numeric(10);
create index if not exists equipamento_tipo_ix on kaldo_fro.equipamento (codigo_tipo);

-- An order handed to an outside service: situacao_integracao 'E' sent.
create sequence if not exists kaldo_ven.sq_pedido_integracao;
create table if not exists kaldo_ven.pedido_integracao (
  id_pedido_integracao bigint primary key,
  sequencial_pedido    bigint not null,
  situacao_pedido      char(1),
  situacao_integracao  char(1),
  nome_arquivo         text
);
create index if not exists pedido_integracao_pedido_ix on kaldo_ven.pedido_integracao (sequencial_pedido);


-- Where an order is delivered: its delivery place when it has one, else its
-- client (the client the goods go to, else the buyer). identifica_uf says
-- whose state it is ('localEntrega' when the delivery place has one), which
-- is also the row that keeps the service's state and city identifiers.
create or replace view kaldo_ven.v_pedido_local_entrega as
select p.sequencial_pedido,
       p.codigo_empresa,
       p.sequencial_romaneio,
       c.codigo_cliente,
       le.sequencial_local_entrega,
       case when le.sequencial_local_entrega is not null
            then le.endereco || coalesce(', ' || le.numero, '')
            else c.endereco || coalesce(', ' || c.numero, '') end endereco,
       case when le.sequencial_local_entrega is not null then le.bairro else c.bairro end bairro,
       case when le.sequencial_local_entrega is not null then le.cep else c.cep end cep,
       coalesce(le.latitude, c.latitude) latitude,
       coalesce(le.longitude, c.longitude) longitude,
       coalesce(le_ci.descricao, cl_ci.descricao) cidade,
       coalesce(le.uf, le_ci.uf, en.uf, cl_ci.uf) uf,
       case when coalesce(le.uf, le_ci.uf) is not null then 'localEntrega' else 'cliente' end identifica_uf,
       coalesce(le.id_uf_ravex, c.id_uf_ravex) id_uf_ravex,
       coalesce(le.id_cidade_ravex, c.id_cidade_ravex) id_cidade_ravex
  from kaldo_ven.pedido p
  left join kaldo_fin.cliente c on c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)
  left join kaldo_ven.entidade en on en.id_entidade = c.id_entidade
  left join kaldo_fin.cidade cl_ci on cl_ci.id_cidade = en.id_cidade
  left join kaldo_fin.local_entrega le on le.sequencial_local_entrega = p.sequencial_local_entrega
  left join kaldo_fin.cidade le_ci on le_ci.id_cidade = le.id_cidade;
