-- The meat-traceability export (SafeTrace): the company's settings, the
-- customers that take part, the documents stored per load list and per
-- order, and what the document of an order reads: the shipped boxes, their
-- batches and production tables, the deboning weighings, the quarters, the
-- slaughter records with their carcass, batch, cattle purchase, farm and
-- receipts, and the units whose slaughter side lives in another database
-- (kaldo.unidade.dblink, see the schemas named after a link below).

create schema if not exists kaldo_pec;
create schema if not exists kaldo_pcp;

-- Settings of the export, one row per company.
alter table kaldo_ven.parametros
  add column if not exists integra_safe_trace       smallint,
  add column if not exists url_safe_trace           text,
  add column if not exists usuario_safe_trace       text,
  add column if not exists senha_safe_trace         text,
  add column if not exists destinatario_safe_trace  text,
  add column if not exists id_auto_texto_safe_trace numeric(10),
  add column if not exists host_safe_trace          text;

-- A customer takes part with ativo_safe_trace 1; its CNPJ group is its
-- head office's CNPJ (cgc_matriz), else its own.
alter table kaldo_fin.cliente
  add column if not exists ativo_safe_trace smallint,
  add column if not exists cgc_matriz       text;

-- The inspection number (S.I.F.) of a company.
alter table kaldo_fis.empresa add column if not exists sif text;

-- The documents: the last one stored for a load list (all its orders) and
-- the one of each order, which is the text sent.
create sequence if not exists kaldo_ven.sq_safetrace;
create sequence if not exists kaldo_ven.sq_safetrace_pedido;

create table if not exists kaldo_ven.safetrace (
  id_safetrace        numeric(15) primary key
);
alter table kaldo_ven.safetrace
  add column if not exists sequencial_romaneio bigint not null,
  add column if not exists xml_remessa         text,
  add column if not exists data_geracao        timestamp(0),
  add column if not exists usuario_geracao     text,
  add column if not exists situacao            char(1),       -- E sent (or created), P failed run,
  add column if not exists enviado_manual      smallint,
  add column if not exists data_envio          timestamp(0),
  add column if not exists usuario_envio       text;
create unique index if not exists safetrace_romaneio_ix on kaldo_ven.safetrace (sequencial_romaneio);

create table if not exists kaldo_ven.safetrace_pedido (
  id_safetrace_pedido numeric(15) primary key
);
alter table kaldo_ven.safetrace_pedido
  add column if not exists sequencial_pedido bigint not null,
  add column if not exists xml_remessa       text,
  add column if not exists data_geracao      timestamp(0),
  add column if not exists usuario_geracao   text,
  add column if not exists situacao          char(1),
  add column if not exists enviado_manual    smallint;
create unique index if not exists safetrace_pedido_pedido_ix on kaldo_ven.safetrace_pedido (sequencial_pedido);

-- The product's own bar code, used when the company has no EAN-13 of it.
alter table kaldo_ven.produto add column if not exists codigo_barra text;

-- A shipped box's batch: slaughter date, pallet and the product reception
-- it came in with.
alter table kaldo_pcp.lote_entrada
  add column if not exists data_abate               timestamp(0),
  add column if not exists id_pallet_expedicao      text,
  add column if not exists id_item_recepcao_produto bigint;

alter table kaldo_ven.item_recepcao_produto
  add column if not exists data_abate timestamp(0),
  add column if not exists sif        text;

-- A production table's family (the quarter it cuts) and its orders' raw
-- material.
create table if not exists kaldo_pcp.familia (
  id_familia bigint primary key
);
alter table kaldo_pcp.familia
  add column if not exists descricao text;
alter table kaldo_pcp.tabela_pcp add column if not exists id_familia bigint;
alter table kaldo_pcp.ordem_producao
  add column if not exists data_abate timestamp(0),
  add column if not exists sif        text;

-- A deboning weighing weighs one batch (a quarter, or a box of an earlier
-- cut, which has no slaughter record).
alter table kaldo_pec.pesagem_desossa
  add column if not exists id_lote_entrada   bigint,
  add column if not exists data_movimento    timestamp(0),
  add column if not exists id_registro_abate bigint;
create index if not exists pesagem_desossa_lote_ix on kaldo_pec.pesagem_desossa (id_lote_entrada);

-- The quarters of a batch and the animal each comes from (banda 1 or 2,
-- the carcass half).
create table if not exists kaldo_pcp.quarteio (
  id_quarteio       bigint primary key
);
alter table kaldo_pcp.quarteio
  add column if not exists id_lote_entrada   bigint,
  add column if not exists id_registro_abate bigint,
  add column if not exists banda             text;
create index if not exists quarteio_lote_ix on kaldo_pcp.quarteio (id_lote_entrada);

-- The reception checks name the company a received box came from.
alter table kaldo_ven.consistencia_item_recepcao add column if not exists codigo_empresa_origem numeric(5);

-- The units of a company; dblink names the database that holds the unit's
-- slaughter side (empty when it is this one).
create table if not exists kaldo.unidade (
  id_unidade     bigint primary key
);
alter table kaldo.unidade
  add column if not exists descricao      text,
  add column if not exists codigo_empresa numeric(5),
  add column if not exists dblink         text;
create index if not exists unidade_empresa_ix on kaldo.unidade (codigo_empresa);

-- The slaughter side.
-- The city's coordinates, as stored.
alter table kaldo_fin.cidade
  add column if not exists latitude  text,
  add column if not exists longitude text;

alter table kaldo_pec.lote_abate
  add column if not exists data                 timestamp(0),
  add column if not exists sequencia            numeric(10),
  add column if not exists id_ordem_compra_gado bigint;

create table if not exists kaldo_pec.qualidade_carcaca (
  id_qualidade_carcaca bigint primary key
);
alter table kaldo_pec.qualidade_carcaca
  add column if not exists descricao text;

create table if not exists kaldo_pec.registro_abate (
  id_registro_abate    bigint primary key
);
alter table kaldo_pec.registro_abate
  add column if not exists id_lote_abate        bigint,
  add column if not exists sequencia_abate      numeric(10),
  add column if not exists sexo                 text,
  add column if not exists numero_dentes        numeric(3),
  add column if not exists id_qualidade_carcaca bigint,
  add column if not exists codigo_empresa       numeric(5);

create table if not exists kaldo_pec.carcaca_pesagem (
  id_carcaca_pesagem bigint primary key
);
alter table kaldo_pec.carcaca_pesagem
  add column if not exists id_registro_abate bigint,
  add column if not exists peso1             numeric(15,4),
  add column if not exists peso2             numeric(15,4);
create index if not exists carcaca_pesagem_registro_ix on kaldo_pec.carcaca_pesagem (id_registro_abate);

create table if not exists kaldo_pec.propriedade_rural (
  id_propriedade_rural bigint primary key
);
alter table kaldo_pec.propriedade_rural
  add column if not exists descricao        text,
  add column if not exists cnpj_propriedade text,
  add column if not exists id_entidade      bigint,
  add column if not exists cep              text,
  add column if not exists nirf             text,
  add column if not exists numero_car       text;

create table if not exists kaldo_pec.ordem_compra_gado (
  id_ordem_compra_gado     bigint primary key
);
alter table kaldo_pec.ordem_compra_gado
  add column if not exists id_propriedade_rural     bigint,
  add column if not exists id_entidade_proprietario bigint;

create table if not exists kaldo_pec.recebimento_gado (
  id_recebimento_gado  bigint primary key
);
alter table kaldo_pec.recebimento_gado
  add column if not exists id_ordem_compra_gado bigint;
create index if not exists recebimento_gado_ordem_ix on kaldo_pec.recebimento_gado (id_ordem_compra_gado);

create table if not exists kaldo_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor     bigint primary key
);
alter table kaldo_pec.nota_fiscal_produtor
  add column if not exists id_recebimento_gado         bigint,
  add column if not exists numero_nota_fiscal_produtor numeric(10);
create index if not exists nota_fiscal_produtor_recebimento_ix on kaldo_pec.nota_fiscal_produtor (id_recebimento_gado);

create table if not exists kaldo_pec.gta (
  id_gta              bigint primary key
);
alter table kaldo_pec.gta
  add column if not exists id_recebimento_gado bigint,
  add column if not exists numero_gta          text;
create index if not exists gta_recebimento_ix on kaldo_pec.gta (id_recebimento_gado);

create table if not exists kaldo_pec.grupo_especie (
  id_grupo_especie bigint primary key
);
alter table kaldo_pec.grupo_especie
  add column if not exists descricao text;
create table if not exists kaldo_pec.especie_gado (
  id_especie_gado  bigint primary key
);
alter table kaldo_pec.especie_gado
  add column if not exists id_grupo_especie bigint;
create table if not exists kaldo_pec.item_recebimento_gado (
  id_item_recebimento_gado bigint primary key
);
alter table kaldo_pec.item_recebimento_gado
  add column if not exists id_recebimento_gado bigint,
  add column if not exists id_especie_gado     bigint;
create index if not exists item_recebimento_gado_recebimento_ix on kaldo_pec.item_recebimento_gado (id_recebimento_gado);
