-- CT-e number ranges voided at the tax authority, one row per accepted
-- range with the authority's protocol, and the companies the session's
-- user may work in.
create sequence if not exists kaldo_fis.sq_cte_inutilizacao;
create table if not exists kaldo_fis.cte_inutilizacao (
  id_cte_inutilizacao bigint primary key
);
alter table kaldo_fis.cte_inutilizacao
  add column if not exists serie            text,
  add column if not exists numero_inicial   numeric(9),
  add column if not exists numero_final     numeric(9),
  add column if not exists data_criacao     timestamp(0),
  add column if not exists usuario_criacao  text,
  add column if not exists motivo           varchar(255),
  add column if not exists codigo_empresa   numeric(5),
  add column if not exists numero_protocolo text,
  add column if not exists id_entidade_emit bigint;
create index if not exists cte_inutilizacao_emitente_ix on kaldo_fis.cte_inutilizacao (id_entidade_emit);

-- The company codes the session's user may work in (kaldo.usuario_empresa).
create or replace view kaldo.empresas_permitidas as
  select e.codigo_empresa from kaldo_fis.empresa e where kaldo.permissao_empresa(e.codigo_empresa) = 1;
