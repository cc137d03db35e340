-- Route import from the delivery-monitoring service: each imported route is
-- a routing return, a new load list for the route's vehicle and the orders
-- linked to it; a route whose plate names no active vehicle leaves an
-- inconsistency row instead of a load list.

create sequence if not exists kaldo_ven.sq_romaneio;
create sequence if not exists kaldo_ven.sq_retorno_roteirizador;
create sequence if not exists kaldo_ven.sq_retorno_roteirizador_pedido;
create sequence if not exists kaldo_ven.sq_retorno_roteirizador_incon;

-- situacao 'F': imported.
create table if not exists kaldo_ven.retorno_roteirizador (
  id_retorno_roteirizador bigint primary key,
  codigo_empresa          numeric(5),
  data_importacao         timestamp(0),
  nome_arquivo            text,
  situacao                char(1)
);

-- One accepted order of a route: placa is the route's plate as received.
create table if not exists kaldo_ven.retorno_roteirizador_pedido (
  id_retorno_roteirizador_pedido bigint primary key,
  id_retorno_roteirizador        bigint not null references kaldo_ven.retorno_roteirizador,
  codigo_empresa                 numeric(5),
  placa                          text,
  ordem_carregamento             numeric(10),
  sequencial_pedido              bigint
);
create index if not exists retorno_roteirizador_pedido_ix
  on kaldo_ven.retorno_roteirizador_pedido (id_retorno_roteirizador);

-- sequencial_romaneio: the number drawn for the load list that was then not
-- created.
create table if not exists kaldo_ven.retorno_roteirizador_inconsis (
  id_inconsistencia        bigint primary key,
  sequencial_romaneio      bigint,
  descricao_inconsistencia text,
  codigo_empresa           numeric(5),
  data_importacao          timestamp(0),
  sequencial_pedido        bigint,
  placa                    text
);

-- The load list of an imported route: id_integracao_ravex is the service's
-- route id, which also tells an imported route when the same window is
-- asked for again.
alter table kaldo_ven.romaneio
  add column if not exists id_integracao_ravex        text,
  add column if not exists id_retorno_roteirizador    bigint,
  add column if not exists exportacao                 smallint,
  add column if not exists expedido                   smallint,
  add column if not exists valor_frete                numeric(15,2),
  add column if not exists possui_romaneio_transbordo smallint,
  add column if not exists km_inicial                 numeric(15,4),
  add column if not exists km_final                   numeric(15,4),
  add column if not exists vale                       numeric(15,2),
  add column if not exists sobra                      numeric(15,2),
  add column if not exists em_expedicao               smallint,
  add column if not exists impresso_faturamento       smallint,
  add column if not exists impresso_estoque           smallint,
  add column if not exists nao_possui_bo              smallint,
  add column if not exists nao_possui_cheque          smallint,
  add column if not exists pagar_descarga             smallint,
  add column if not exists pagar_entrega              smallint,
  add column if not exists despesa_adicional_frete    numeric(15,2),
  add column if not exists expedicao_palm             smallint,
  add column if not exists valor_pedagio              numeric(15,2),
  add column if not exists liberado                   smallint,
  add column if not exists tipo_transporte            text,
  add column if not exists local_expedicao            char(1),
  add column if not exists frete                      char(1),
  add column if not exists codigo_modalidade_frete    text,
  add column if not exists data_saida                 timestamp(0),
  add column if not exists usuario_visto              text;
create index if not exists romaneio_integracao_ravex_ix on kaldo_ven.romaneio (codigo_empresa, id_integracao_ravex);

-- Who linked the order to its load list, and when.
alter table kaldo_ven.pedido
  add column if not exists usuario_inclusao_romaneio text,
  add column if not exists data_inclusao_romaneio    timestamp(0);

alter table kaldo_ven.parametros
  add column if not exists frete_padrao numeric(15,2);

-- The route's plate is matched on the plate with hyphens made blanks and
-- every blank removed (the import writes the same expression for the bound
-- plate), among active vehicles.
create index if not exists equipamento_placa_ativa_ix
  on kaldo_fro.equipamento ((replace(trim(replace(numero_placa, '-', ' ')), ' ', '')), ativo_inativo);
