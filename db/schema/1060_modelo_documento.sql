-- Document models: report templates and office files kept in the database,
-- their queries and parameters, and the folders and groups that say who may
-- use them.

create table if not exists kaldo.grupo_documento_pasta (
  id_grupo_documento_pasta numeric(10) primary key
);
alter table kaldo.grupo_documento_pasta add column if not exists id_grupo_documento numeric(10);
alter table kaldo.grupo_documento_pasta add column if not exists descricao text;

-- USUARIO is a LIKE pattern in the model window's access rule.
create table if not exists kaldo.grupo_documento_usuario (
  id_grupo_documento numeric(10) not null,
  usuario            text not null
);
create index if not exists grupo_documento_usuario_grupo_ix on kaldo.grupo_documento_usuario (id_grupo_documento);

create table if not exists kaldo.modelo_documento (
  id_modelo_documento numeric(10) primary key
);
alter table kaldo.modelo_documento add column if not exists descricao text;
alter table kaldo.modelo_documento add column if not exists tipo text;
alter table kaldo.modelo_documento add column if not exists nome_arquivo text;
alter table kaldo.modelo_documento add column if not exists modelo bytea;
alter table kaldo.modelo_documento add column if not exists id_grupo_documento_pasta numeric(10);

create table if not exists kaldo.modelo_documento_query (
  id_modelo_documento_query numeric(10) primary key
);
alter table kaldo.modelo_documento_query add column if not exists id_modelo_documento numeric(10);
alter table kaldo.modelo_documento_query add column if not exists nome text;
alter table kaldo.modelo_documento_query add column if not exists comando_sql text;
alter table kaldo.modelo_documento_query add column if not exists id_query_master numeric(10);
alter table kaldo.modelo_documento_query add column if not exists pesquisa numeric(1);
create index if not exists modelo_documento_query_modelo_ix on kaldo.modelo_documento_query (id_modelo_documento);

create table if not exists kaldo.modelo_documento_parametro (
  id_modelo_documento numeric(10) not null,
  nome                text not null
);
alter table kaldo.modelo_documento_parametro add column if not exists id_modelo_documento_query numeric(10);
alter table kaldo.modelo_documento_parametro add column if not exists label text;
alter table kaldo.modelo_documento_parametro add column if not exists tipo text;
alter table kaldo.modelo_documento_parametro add column if not exists valor_default text;
alter table kaldo.modelo_documento_parametro add column if not exists tamanho numeric(5);
alter table kaldo.modelo_documento_parametro add column if not exists ordem numeric(5);
alter table kaldo.modelo_documento_parametro add column if not exists pesquisa_descricao numeric(1);
alter table kaldo.modelo_documento_parametro add column if not exists parametro_interno numeric(1);
create index if not exists modelo_documento_parametro_modelo_ix on kaldo.modelo_documento_parametro (id_modelo_documento);

-- The service contract of subcontracted CT-e, per company.
alter table kaldo_ven.parametros add column if not exists id_modelo_documento_contrato numeric(10);

-- The carrier declaration's model per company and payer entity.
create table if not exists kaldo_ven.documentos_transportadora (
  codigo_empresa numeric(5) not null,
  id_entidade    bigint not null
);
alter table kaldo_ven.documentos_transportadora add column if not exists id_modelo_documento numeric(10);

-- What the CT-e documents window reads of the CT-e, their trips, letters
-- and fuelling orders.
alter table kaldo_fis.cte add column if not exists codigo_empresa numeric(5);
alter table kaldo_fis.cte add column if not exists situacao char(1);
alter table kaldo_fis.cte add column if not exists forma_emissao smallint;
alter table kaldo_fis.cte add column if not exists numero_documento numeric(9);
alter table kaldo_fis.cte add column if not exists tipo_cte smallint;
alter table kaldo_fis.cte add column if not exists id_cte_substituido bigint;
alter table kaldo_fis.cte add column if not exists tomador_papel smallint;
alter table kaldo_fis.cte add column if not exists remetente_id_entidade bigint;
alter table kaldo_fis.cte add column if not exists expedidor_id_entidade bigint;
alter table kaldo_fis.cte add column if not exists recebedor_id_entidade bigint;
alter table kaldo_fis.cte add column if not exists destinatario_id_entidade bigint;
alter table kaldo_fis.cte add column if not exists tomador_id_entidade bigint;
alter table kaldo_fis.cte add column if not exists subcontratado_id_entidade bigint;
alter table kaldo_fis.cte add column if not exists id_cte_viagem bigint;
create index if not exists cte_substituido_ix on kaldo_fis.cte (id_cte_substituido);

create table if not exists kaldo_fis.cte_viagem (
  id_cte_viagem bigint primary key
);
alter table kaldo_fis.cte_viagem add column if not exists subcontratacao numeric(1);

create table if not exists kaldo_fis.cte_viagem_pedido (
  id_cte_viagem_pedido bigint primary key
);
alter table kaldo_fis.cte_viagem_pedido add column if not exists id_cte_viagem bigint;
alter table kaldo_fis.cte_viagem_pedido add column if not exists id_cte bigint;
