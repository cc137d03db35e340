-- What the purchase-order tab of the console reads: the invoices of a
-- cattle purchase order through its settlements, the ICMS collection
-- guides, the SIGSIF slaughter calculations, and the companies the user
-- may work in (the destined-note view).
create schema if not exists kaldo_pec;

create table if not exists kaldo_pec.acerto (
  id_acerto bigint primary key
);
alter table kaldo_pec.acerto
  add column if not exists id_ordem_compra_gado       bigint,
  add column if not exists codigo_empresa             numeric(5),
  add column if not exists encerrado                  smallint,
  add column if not exists seq_nota_saida_devolucao   bigint,
  add column if not exists seq_nota_entrada_devolucao bigint;
create index if not exists acerto_ordem_ix on kaldo_pec.acerto (id_ordem_compra_gado);

-- Entry notes of a settlement: tipo F (the producer's) or P (our own).
create table if not exists kaldo_pec.acerto_nota_fiscal (
  id_acerto bigint not null
);
alter table kaldo_pec.acerto_nota_fiscal
  add column if not exists sequencial_nota_entrada bigint,
  add column if not exists tipo                    char(1);
create index if not exists acerto_nota_fiscal_acerto_ix on kaldo_pec.acerto_nota_fiscal (id_acerto);

-- Notes recorded as cancelled for a settlement: S outgoing, E incoming.
create table if not exists kaldo_pec.acerto_nota_cancelada (
  id_acerto bigint not null
);
alter table kaldo_pec.acerto_nota_cancelada
  add column if not exists sequencial_nota bigint,
  add column if not exists tipo            char(1);
create index if not exists acerto_nota_cancelada_acerto_ix on kaldo_pec.acerto_nota_cancelada (id_acerto);

create table if not exists kaldo_pec.lote_abate (
  id_lote_abate bigint primary key
);
alter table kaldo_pec.lote_abate add column if not exists data_abate date;

create table if not exists kaldo_pec.acerto_lote (
  id_acerto bigint not null
);
alter table kaldo_pec.acerto_lote add column if not exists id_lote_abate bigint;
create index if not exists acerto_lote_acerto_ix on kaldo_pec.acerto_lote (id_acerto);

create table if not exists kaldo_pec.parametro_ordem_compra_gado (
  codigo_empresa numeric(5) primary key
);
alter table kaldo_pec.parametro_ordem_compra_gado
  add column if not exists informar_guia_recolhimento smallint;

create table if not exists kaldo_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_gado bigint not null
);
alter table kaldo_pec.ordem_compra_guia_rec_icms add column if not exists numero_guia text;
create index if not exists ordem_compra_guia_rec_icms_ordem_ix
  on kaldo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_gado);

create schema if not exists kaldo_pcp;

create table if not exists kaldo_pcp.sigsif_apuracao_abate (
  id_apuracao bigint primary key
);
alter table kaldo_pcp.sigsif_apuracao_abate
  add column if not exists data_abate      date,
  add column if not exists fechamento_data timestamp(0),
  add column if not exists situacao        char(1);

create table if not exists kaldo_pcp.sigsif_apuracao_abate_lote (
  id_apuracao bigint not null
);
alter table kaldo_pcp.sigsif_apuracao_abate_lote add column if not exists id_lote_abate bigint;

-- The companies the session's user may work in.
create or replace view kaldo.empresas_permitidas as
select e.codigo_empresa
  from kaldo_fis.empresa e
 where kaldo.permissao_empresa(e.codigo_empresa) = 1;
