-- The suite's registers that the manifest list and the manifest header
-- rules read: companies, entities and carriers, employees, the companies'
-- parameters, order categories with their fiscal models, and places.
-- Tables another change may already have made are widened, never remade.

alter table kaldo_fis.empresa
  add column if not exists cgc text,
  add column if not exists uf  char(2);

alter table kaldo_ven.entidade
  add column if not exists cpf_cnpj           text,
  add column if not exists tipo_entidade      char(1),      -- F person, J company, E foreign
  add column if not exists fantasia           text,
  add column if not exists inscricao_estadual text,
  add column if not exists endereco           text,
  add column if not exists numero             text,
  add column if not exists complemento        text,
  add column if not exists bairro             text,
  add column if not exists cep                text,
  add column if not exists fone               text,
  add column if not exists email              text,
  add column if not exists id_cidade          bigint,
  add column if not exists uf                 char(2),
  add column if not exists id_pais            bigint;
create index if not exists entidade_codigo_ix on kaldo_ven.entidade (codigo_entidade);

create or replace view kaldo_ven.v_entidade as
  select e.* from kaldo_ven.entidade e;

-- Employees: a dismissal date ends the employment; the drivers are the
-- employees in the configuration's driver function.
alter table kaldo_rh.funcionario
  add column if not exists codigo_funcionario numeric(10),
  add column if not exists codigo_funcao      numeric(10),
  add column if not exists data_demissao      timestamp(0);
create unique index if not exists funcionario_codigo_ix on kaldo_rh.funcionario (codigo_funcionario);
create index if not exists funcionario_entidade_ix on kaldo_rh.funcionario (id_entidade);

create or replace view kaldo_rh.v_funcionario_ativo as
  select f.* from kaldo_rh.funcionario f where f.data_demissao is null;

create table if not exists kaldo_mat.estado (
  uf                 char(2) primary key,
  nome               text,
  codigo_orgao_sefaz numeric(2),
  fuso_horario       text
);

create table if not exists kaldo_fis.pais (
  id_pais      bigint primary key,
  descricao    text,
  codigo_bacen numeric(5)
);

create table if not exists kaldo_fin.cidade (
  id_cidade             bigint primary key,
  descricao             text,
  codigo_municipio_ibge numeric(7),
  uf                    char(2)
);
create index if not exists cidade_ibge_ix on kaldo_fin.cidade (codigo_municipio_ibge);

-- Postal codes as the header's edit mask stores them ("00000-000").
create table if not exists kaldo_fin.cep (
  cep           text primary key,
  logradouro    text,
  bairro        text,
  codigo_cidade bigint
);

create table if not exists kaldo_fin.banco (
  codigo_banco numeric(5) primary key,
  nome_banco   text
);

create table if not exists kaldo_fis.modelo_documento_efd (
  id_modelo_documento_efd bigint primary key,
  codigo                  text,
  descricao               text,
  formato_serie           text
);

create table if not exists kaldo_ven.categoria_pedido (
  sequencial_categoria_pedido bigint primary key,
  descricao                   text,
  manifesto_eletronico        smallint not null default 0,
  id_modelo_documento_efd     bigint
);

-- A carrier is an entity; mdfe_gerar = 1 lets it issue manifests.
create table if not exists kaldo_ven.transportadora (
  id_entidade                   bigint primary key,
  mdfe_gerar                    smallint not null default 0,
  gerar_conhecimento_transporte smallint not null default 0,
  rntrc                         text,
  tipo_emitente                 smallint,
  tipo_transportador            text,
  sequencial_categoria_pedido   bigint,
  mdfe_serie                    text
);

-- The manifest series of a carrier per company; sequencial_transportadora
-- is the carrier's entity code.
create table if not exists kaldo_ven.transportadora_cte (
  codigo_empresa            numeric(5) not null,
  sequencial_transportadora numeric(10) not null,
  serie_mdfe                text,
  primary key (codigo_empresa, sequencial_transportadora)
);

create table if not exists kaldo_ven.parametros (
  codigo_empresa       numeric(5) primary key,
  emitente_id_entidade bigint
);

create table if not exists kaldo_nfe.parametros (
  codigo_empresa              numeric(5) primary key,
  identificacao_ambiente_mdfe smallint
);
