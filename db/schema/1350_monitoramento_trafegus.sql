-- Trip-risk monitoring of a load list (layout 'T'): the codes the outside
-- service gave the vehicle, the driver and the delivery assistants and the
-- trip, and what the trip is made of (carrier, delivery places, outgoing
-- invoices with their states and values, the company's address). The
-- service's codes are its text, null while the entity is not known there.

alter table kaldo_fro.equipamento
  add column if not exists id_integracao_trafegus text;

-- Drivers and delivery assistants alike.
alter table kaldo_rh.funcionario
  add column if not exists id_motorista_trafegus text;

-- codigo_entregador(2): the delivery assistants (kaldo_rh.funcionario by
-- codigo_funcionario); sequencial_transportadora: the carrier's entity code
-- (kaldo_ven.entidade.codigo_entidade); situacao 'C' cancelled;
-- polyline_roteirizador: the route the routing service drew, as its text.
alter table kaldo_ven.romaneio
  add column if not exists id_viagem_trafegus        text,
  add column if not exists polyline_roteirizador     text,
  add column if not exists codigo_entregador         numeric(10),
  add column if not exists codigo_entregador2        numeric(10),
  add column if not exists sequencial_transportadora numeric(10),
  add column if not exists situacao                  char(1);

alter table kaldo_ven.transportadora
  add column if not exists cgc          text,
  add column if not exists razao_social text;

-- The client's own address (used when an order names no delivery place);
-- coordinates are the register's text.
alter table kaldo_fin.cliente
  add column if not exists nome_fantazia text,
  add column if not exists id_cidade     bigint,
  add column if not exists uf            char(2),
  add column if not exists latitude      text,
  add column if not exists longitude     text;

create table if not exists kaldo_fin.local_entrega (
  sequencial_local_entrega bigint primary key
);
alter table kaldo_fin.local_entrega
  add column if not exists codigo_cliente bigint,
  add column if not exists endereco       text,
  add column if not exists numero         text,
  add column if not exists bairro         text,
  add column if not exists cep            text,
  add column if not exists id_cidade      bigint,
  add column if not exists uf             char(2),
  add column if not exists latitude       text,
  add column if not exists longitude      text;

-- codigo_cliente_remessa: the client the goods go to, when another than
-- the buyer; sequencial_local_entrega: the delivery place, when not the
-- client's address; ordem_carregamento: the order's place on the truck
-- (the first loaded is the last delivered).
alter table kaldo_ven.pedido
  add column if not exists codigo_cliente_remessa   bigint,
  add column if not exists sequencial_local_entrega bigint,
  add column if not exists ordem_carregamento       numeric(5);

-- uf: the issuer's state; uf_dest: the destination's (an interstate trip
-- when they differ).
alter table kaldo_mat.nota_saida
  add column if not exists uf      char(2),
  add column if not exists uf_dest char(2);

alter table kaldo_fis.empresa
  add column if not exists nome_fantasia text;

create index if not exists cte_viagem_pedido_pedido_ix on kaldo_fis.cte_viagem_pedido (sequencial_pedido);

-- One delivery place per order of a load list, as the trip-risk service
-- receives it: the order's delivery place when it has one, else its
-- client's address (the goods' client first, else the buyer). Texts carry
-- "Ç", "Ã", "Õ" as "C", "A", "O"; the name and district keep 30
-- characters, the coordinates 10; endereco_numero is the address, "," and
-- the number, the address cut so that the whole keeps 50 characters.
create or replace view kaldo_ven.v_local_entrega_trafegus as
select r.codigo_empresa, p.sequencial_romaneio, p.sequencial_pedido, p.ordem_carregamento,
       coalesce(p.codigo_cliente_remessa, p.codigo_cliente) codigo_cliente,
       substr(translate(c.nome_fantazia, 'ÇÃÕ', 'CAO'), 1, 30) nome_fantasia,
       l.logradouro,
       case when length(l.logradouro || ',' || l.numero_aparado) > 50
            then substr(l.logradouro, 1, greatest(50 - length(',' || l.numero_aparado), 0)) || ',' || l.numero_aparado
            else l.logradouro || ',' || l.numero_aparado
       end endereco_numero,
       l.numero, substr(l.bairro, 1, 30) bairro, l.uf estado, kaldo.so_numero(l.cep) cep,
       substr(l.latitude, 1, 10) latitude, substr(l.longitude, 1, 10) longitude,
       ci.codigo_municipio_ibge
  from kaldo_ven.pedido p
  join kaldo_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio
  left join kaldo_fin.cliente c on c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)
  left join kaldo_fin.local_entrega le on le.sequencial_local_entrega = p.sequencial_local_entrega
  cross join lateral (
    select coalesce(trim(translate(a.endereco, 'ÇÃÕ', 'CAO')), '') logradouro,
           coalesce(trim(a.numero), '') numero_aparado, a.numero, a.bairro, a.cep, a.id_cidade, a.uf,
           a.latitude, a.longitude
      from (select le.endereco, le.numero, le.bairro, le.cep, le.id_cidade, le.uf, le.latitude, le.longitude
             where le.sequencial_local_entrega is not null
            union all
            select c.endereco, c.numero, c.bairro, c.cep, c.id_cidade, c.uf, c.latitude, c.longitude
             where le.sequencial_local_entrega is null) a) l
  left join kaldo_fin.cidade ci on ci.id_cidade = l.id_cidade;
