-- What the manifest's carried documents read: the CT-e with their cargo
-- lines and listed NF-e keys, the trips and their orders and drivers, the
-- invoices, the load lists and their outgoing notes.
-- Tables another change may already have made are widened, never remade.

create table if not exists kaldo_fis.cte (
  id_cte bigint primary key
);
alter table kaldo_fis.cte
  add column if not exists serie                          text,
  add column if not exists numero_documento               numeric(9),
  add column if not exists situacao                       char(1),
  add column if not exists chave_acesso                   text,
  add column if not exists data_emissao                   timestamp(0),
  add column if not exists tomador_razao_social           text,
  add column if not exists emitente_razao_social          text,
  add column if not exists id_cidade_fim_prestacao        bigint,
  add column if not exists valor_prestacao_servico_total  numeric(15,2),
  add column if not exists valor_total_carga              numeric(15,2);
create index if not exists cte_chave_ix on kaldo_fis.cte (chave_acesso);

-- Cargo lines; unidade_medida "01" is kilograms, "02" tonnes.
create table if not exists kaldo_fis.cte_carga (
  id_cte_carga bigint primary key,
  id_cte       bigint not null
);
alter table kaldo_fis.cte_carga
  add column if not exists unidade_medida text,
  add column if not exists quantidade     numeric(15,4);
create index if not exists cte_carga_cte_ix on kaldo_fis.cte_carga (id_cte);

-- The NF-e keys a CT-e lists.
create table if not exists kaldo_fis.cte_documento (
  id_cte_documento bigint primary key,
  id_cte           bigint not null
);
alter table kaldo_fis.cte_documento add column if not exists nfe_chave_acesso text;
create index if not exists cte_documento_cte_ix on kaldo_fis.cte_documento (id_cte, nfe_chave_acesso);
create index if not exists cte_documento_chave_ix on kaldo_fis.cte_documento (nfe_chave_acesso, id_cte);

create table if not exists kaldo_fis.cte_viagem (
  id_cte_viagem bigint primary key
);
alter table kaldo_fis.cte_viagem
  add column if not exists id_emitente     bigint,
  add column if not exists data_emissao    timestamp(0),
  add column if not exists codigo_veiculo  numeric(10),
  add column if not exists codigo_veiculo2 numeric(10),
  add column if not exists codigo_veiculo3 numeric(10),
  add column if not exists codigo_veiculo4 numeric(10);

create table if not exists kaldo_fis.cte_viagem_pedido (
  id_cte_viagem_pedido bigint primary key,
  id_cte_viagem        bigint not null
);
alter table kaldo_fis.cte_viagem_pedido add column if not exists id_cte bigint;
create index if not exists cte_viagem_pedido_viagem_ix on kaldo_fis.cte_viagem_pedido (id_cte_viagem, id_cte_viagem_pedido);

create table if not exists kaldo_fis.cte_viagem_motorista (
  id_cte_viagem_motorista bigint primary key,
  id_cte_viagem           bigint not null
);
alter table kaldo_fis.cte_viagem_motorista add column if not exists codigo_motorista numeric(10);
create index if not exists cte_viagem_motorista_viagem_ix
  on kaldo_fis.cte_viagem_motorista (id_cte_viagem, id_cte_viagem_motorista);

-- tipo_documento 1 outgoing, 0 incoming.
create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal
  add column if not exists serie                 text,
  add column if not exists numero_documento      numeric(9),
  add column if not exists situacao              char(1),
  add column if not exists chave_acesso          text,
  add column if not exists data_emissao          timestamp(0),
  add column if not exists tipo_documento        smallint,
  add column if not exists nome_dest             text,
  add column if not exists codigo_municipio_dest numeric(7),
  add column if not exists municipio_dest        text,
  add column if not exists valor_total           numeric(15,2),
  add column if not exists peso_bruto            numeric(15,4),
  add column if not exists sequencial_nota       bigint;

create table if not exists kaldo_ven.romaneio (
  sequencial_romaneio bigint primary key
);
alter table kaldo_ven.romaneio
  add column if not exists data             timestamp(0),
  add column if not exists placa_veiculo    text,
  add column if not exists codigo_veiculo   numeric(10),
  add column if not exists codigo_motorista numeric(10),
  add column if not exists numero_lacre     text;

create table if not exists kaldo_mat.nota_saida (
  id_nota_fiscal      bigint not null,
  sequencial_romaneio bigint not null
);
alter table kaldo_mat.nota_saida add column if not exists sequencial_pedido bigint;

-- Indexed look-ups of a manifest's rows by their group link and by key,
-- for the duplicate check and the group removals.
create index if not exists mdfe_documento_romaneio_ix on kaldo_fis.mdfe_documento (sequencial_romaneio);
create index if not exists mdfe_documento_viagem_ix on kaldo_fis.mdfe_documento (id_cte_viagem_pedido);
create index if not exists mdfe_documento_chave_ix on kaldo_fis.mdfe_documento (id_mdfe, chave_acesso);
