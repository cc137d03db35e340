-- The console's load-list tab: what its list reads of the load lists, their
-- orders and invoices (remittance orders, re-deliveries and their closed
-- delivery controls), the invoicing dates opened and closed per company,
-- the term of commitment's document model, and the carrier e-mail (the
-- carrier's switch and template, the company's outgoing invoicing address).
-- Tables other areas also make are made here only when missing and widened.

-- Re-deliveries: an order taken again on another load list; the list shows
-- a re-delivery order only with its closed control row for that load list.
create table if not exists kaldo_ven.controle_pedido_entregas (
  id_controle_pedido_entregas bigint primary key
);
alter table kaldo_ven.controle_pedido_entregas
  add column if not exists sequencial_pedido              bigint,
  add column if not exists sequencial_romaneio_reentrega  bigint,
  add column if not exists situacao                       char(1),
  add column if not exists data_criacao                   timestamp(0),
  add column if not exists usuario_criacao                text;
create index if not exists controle_pedido_entregas_pedido_ix
  on kaldo_ven.controle_pedido_entregas (sequencial_pedido, sequencial_romaneio_reentrega);

-- Invoicing dates: situacao 'A' open, 'F' closed, 'P' (or empty) not yet
-- opened.
create table if not exists kaldo_fis.controle_data_faturamento (
  data_faturamento date not null,
  codigo_empresa   numeric(10) not null,
  primary key (data_faturamento, codigo_empresa)
);
alter table kaldo_fis.controle_data_faturamento
  add column if not exists situacao          char(1),
  add column if not exists data_abertura     timestamp(0),
  add column if not exists data_fechamento   timestamp(0);

-- An exit note billed on account of another's order names that remittance
-- order; the list shows the remittance order then.
alter table kaldo_mat.nota_saida
  add column if not exists sq_pedido_remessa_conta_ordem bigint;

alter table kaldo_ven.pedido
  add column if not exists reentrega smallint default 0;

alter table kaldo_ven.romaneio
  add column if not exists distribuir smallint default 0;

alter table kaldo_nfe.nota_fiscal
  add column if not exists usuario_criacao text;

-- The commission composition of a representative ('R': the client is its
-- own representative).
create table if not exists kaldo_fin.representante (
  codigo_representante bigint primary key
);
alter table kaldo_fin.representante
  add column if not exists tipo_composicao_comissao char(1);

alter table kaldo_ven.parametros
  add column if not exists id_documento_termo_compromisso numeric(10),
  add column if not exists id_auto_texto_exped_fat_email  numeric(10);

-- Carriers told by e-mail which notes they carry.
alter table kaldo_ven.transportadora
  add column if not exists enviar_email_transportadora smallint default 0,
  add column if not exists id_auto_texto               numeric(10);

alter table kaldo_fis.empresa
  add column if not exists mail_faturamento_saida text;
