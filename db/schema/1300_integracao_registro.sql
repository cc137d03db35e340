-- The integration registry and its log (the webhook, checkout and
-- trip-monitoring clients read and write them), and the tables the stock
-- reclassification webhook reads for its four kinds of document.

-- One row per outside API. The module reads these rows and writes only the
-- cached token and its validity.
alter table kaldo_mat.integracao_api
  add column if not exists dominio        text,
  add column if not exists usuario        text,
  add column if not exists senha          text,
  add column if not exists token          text,
  add column if not exists validade_token timestamp(0);

-- One row per operation of an API; the module writes only the last call's
-- stamp and short result. ponteiro_integracao is text "dd/mm/yyyy hh24:mi:ss".
create sequence if not exists kaldo_mat.sq_integracao_recurso;
alter table kaldo_mat.integracao_recurso
  add column if not exists id_integracao_recurso bigint not null default nextval('kaldo_mat.sq_integracao_recurso'),
  add column if not exists stored_procedure      text,
  add column if not exists frequencia            numeric(10),
  add column if not exists id_job                numeric(10),
  add column if not exists ponteiro_integracao   text,
  add column if not exists ultima_mensagem       text,
  add column if not exists resolve_automatico    numeric(1);
create unique index if not exists integracao_recurso_id_ix on kaldo_mat.integracao_recurso (id_integracao_recurso);
create index if not exists integracao_recurso_nome_ix on kaldo_mat.integracao_recurso (upper(nome_recurso));

-- One row per logged call. resolve_integracao 1: the call waits to be
-- resolved; a later call of the same resource, label and key (webhook)
-- sets it to 0 and points id_resolve_integracao at itself.
create sequence if not exists kaldo_mat.sq_integracao_log;
create table if not exists kaldo_mat.integracao_log (
  id_integracao_log     bigint primary key,
  id_integracao_recurso bigint,
  timestamp_log         timestamp(0),
  identificador         text,
  chave                 text,
  situacao              text,
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    numeric(1),
  id_resolve_integracao bigint
);
-- The webhook writer's supersede update finds a call's pending rows here.
create index if not exists integracao_log_pendente_ix
  on kaldo_mat.integracao_log (id_integracao_recurso, chave, identificador, resolve_integracao);

-- Production (PCP) and livestock (PEC) schemas of the suite. The grants
-- file covers the schemas it names; these two give the role their tables
-- as they are made, here or in later files.
create schema if not exists kaldo_pcp;
create schema if not exists kaldo_pec;
grant usage on schema kaldo_pcp, kaldo_pec to kaldo_user;
alter default privileges in schema kaldo_pcp grant select, insert, update, delete on tables to kaldo_user;
alter default privileges in schema kaldo_pec grant select, insert, update, delete on tables to kaldo_user;
alter default privileges in schema kaldo_pcp grant usage, select, update on sequences to kaldo_user;
alter default privileges in schema kaldo_pec grant usage, select, update on sequences to kaldo_user;

-- Products, materials and their EFD item type.
create table if not exists kaldo_fis.tipo_item_efd (
  id_tipo_item_efd bigint primary key
);
alter table kaldo_fis.tipo_item_efd
  add column if not exists codigo    text,
  add column if not exists descricao text;

alter table kaldo_mat.material
  add column if not exists id_tipo_item_efd bigint;

alter table kaldo_ven.produto
  add column if not exists romaneio_composicao          smallint,
  add column if not exists apuracao_quantidade_expedida smallint;

-- A composed product (sequencial_produto) and one of its parts.
create table if not exists kaldo_ven.composicao (
  sequencial_produto       bigint not null,
  sequencial_produto_filho bigint not null
);
alter table kaldo_ven.composicao
  add column if not exists quantidade          numeric(15,4),
  add column if not exists codigo_almoxarifado numeric(10);
create index if not exists composicao_produto_ix on kaldo_ven.composicao (sequencial_produto);
create index if not exists composicao_filho_ix on kaldo_ven.composicao (sequencial_produto_filho);

-- Stock movements and their kinds.
create table if not exists kaldo_mat.tipo_movimentacao (
  id_tipo_movimentacao bigint primary key
);
alter table kaldo_mat.tipo_movimentacao
  add column if not exists descricao     text,
  add column if not exists classificacao char(1);

create table if not exists kaldo_ven.conta_corrente_produto (
  seq_conta_corrente bigint primary key
);
alter table kaldo_ven.conta_corrente_produto
  add column if not exists sequencial_produto   bigint,
  add column if not exists id_tipo_movimentacao bigint,
  add column if not exists documento            numeric(15),
  add column if not exists operacao             char(1),
  add column if not exists quantidade           numeric(15,4),
  add column if not exists quantidade2          numeric(15,4),
  add column if not exists codigo_almoxarifado  numeric(10);
create index if not exists conta_corrente_produto_documento_ix on kaldo_ven.conta_corrente_produto (documento);

-- OP and EP: a production table, its production orders, its items and
-- their entry batches.
create table if not exists kaldo_pcp.tabela_pcp (
  id_tabela_pcp bigint primary key
);
alter table kaldo_pcp.tabela_pcp
  add column if not exists codigo_empresa numeric(5),
  add column if not exists data_criacao   timestamp(0),
  add column if not exists operacao       char(1);

create table if not exists kaldo_pcp.ordem_producao (
  id_ordem_producao bigint primary key
);
alter table kaldo_pcp.ordem_producao
  add column if not exists id_tabela_pcp       bigint,
  add column if not exists sequencial_produto  bigint,
  add column if not exists codigo_almoxarifado numeric(10);
create index if not exists ordem_producao_tabela_ix on kaldo_pcp.ordem_producao (id_tabela_pcp);

create table if not exists kaldo_pcp.item_tabela_pcp (
  id_item_tabela_pcp bigint primary key
);
alter table kaldo_pcp.item_tabela_pcp
  add column if not exists id_tabela_pcp      bigint,
  add column if not exists sequencial_produto bigint;
create index if not exists item_tabela_pcp_tabela_ix on kaldo_pcp.item_tabela_pcp (id_tabela_pcp);

create table if not exists kaldo_pcp.lote_entrada (
  id_lote_entrada bigint primary key
);
alter table kaldo_pcp.lote_entrada
  add column if not exists id_tabela_pcp       bigint,
  add column if not exists sequencial_produto  bigint,
  add column if not exists codigo_almoxarifado numeric(10),
  add column if not exists peso                numeric(15,4);
create index if not exists lote_entrada_tabela_ix on kaldo_pcp.lote_entrada (id_tabela_pcp, sequencial_produto);

create table if not exists kaldo_pec.pesagem_desossa (
  id_pesagem_desossa bigint primary key
);
alter table kaldo_pec.pesagem_desossa
  add column if not exists id_ordem_producao bigint,
  add column if not exists peso              numeric(15,4);
create index if not exists pesagem_desossa_ordem_ix on kaldo_pec.pesagem_desossa (id_ordem_producao);

-- NF: an inbound note of reclassified products, its entry items and the
-- product reception that matches it (number, series, supplier).
alter table kaldo_mat.nota_entrada
  add column if not exists sequencial_nota_entrada bigint,
  add column if not exists codigo_empresa          numeric(5),
  add column if not exists data_entrada            timestamp(0),
  add column if not exists serie                   text,
  add column if not exists id_entidade             bigint;
create index if not exists nota_entrada_sequencial_ix on kaldo_mat.nota_entrada (sequencial_nota_entrada);

create table if not exists kaldo_mat.item_entrada (
  sequencial_item_entrada bigint primary key
);
alter table kaldo_mat.item_entrada
  add column if not exists sequencial_nota_entrada bigint,
  add column if not exists codigo_material         numeric(10),
  add column if not exists quantidade              numeric(15,4);
create index if not exists item_entrada_nota_ix on kaldo_mat.item_entrada (sequencial_nota_entrada, codigo_material);

create table if not exists kaldo_ven.recepcao_produto (
  id_recepcao_produto bigint primary key
);
alter table kaldo_ven.recepcao_produto
  add column if not exists numero_nota_entrada numeric(9),
  add column if not exists serie               text,
  add column if not exists id_entidade         bigint;

create table if not exists kaldo_ven.item_recepcao_produto (
  id_item_recepcao_produto bigint primary key
);
alter table kaldo_ven.item_recepcao_produto
  add column if not exists id_recepcao_produto bigint,
  add column if not exists sequencial_produto  bigint,
  add column if not exists codigo_almoxarifado numeric(10),
  add column if not exists quantidade          numeric(15,4),
  add column if not exists peso                numeric(15,4);
create index if not exists item_recepcao_produto_recepcao_ix on kaldo_ven.item_recepcao_produto (id_recepcao_produto);

-- FAT: the sales orders of a load list, their items (the entry stock
-- account names the item's reclassified product) and the shipped batches.
create table if not exists kaldo_ven.pedido (
  sequencial_pedido bigint primary key
);
alter table kaldo_ven.pedido
  add column if not exists sequencial_romaneio bigint,
  add column if not exists codigo_empresa      numeric(5),
  add column if not exists data_emissao        timestamp(0);
create index if not exists pedido_romaneio_ix on kaldo_ven.pedido (sequencial_romaneio);

create table if not exists kaldo_ven.item_pedido (
  sequencial_item_pedido bigint primary key
);
alter table kaldo_ven.item_pedido
  add column if not exists sequencial_pedido          bigint,
  add column if not exists sequencial_produto         bigint,
  add column if not exists seq_conta_corrente_entrada bigint;
create index if not exists item_pedido_pedido_ix on kaldo_ven.item_pedido (sequencial_pedido);

create table if not exists kaldo_ven.item_pedido_lote (
  id_item_pedido_lote bigint primary key
);
alter table kaldo_ven.item_pedido_lote
  add column if not exists sequencial_item_pedido bigint,
  add column if not exists sequencial_produto     bigint,
  add column if not exists codigo_almoxarifado    numeric(10),
  add column if not exists peso                   numeric(15,4);
create index if not exists item_pedido_lote_item_ix on kaldo_ven.item_pedido_lote (sequencial_item_pedido);
