-- What the console's printing, preview and XML export read: the selected
-- CT-e and notes with their company print parameters, the items' units for
-- the manager's taxable-unit switch, and the received documents with their
-- stored XML.

create table if not exists kaldo_fis.categoria_cte (
  id_categoria_cte bigint primary key
);
alter table kaldo_fis.categoria_cte add column if not exists descricao text;
alter table kaldo_fis.categoria_cte add column if not exists documento_manual smallint not null default 0;

create table if not exists kaldo_fis.cte (
  id_cte bigint primary key
);
alter table kaldo_fis.cte
  add column if not exists codigo_empresa       numeric(5),
  add column if not exists serie                text,
  add column if not exists especie              text,
  add column if not exists numero_documento     numeric(9),
  add column if not exists situacao             char(1),
  add column if not exists chave_acesso         text,
  add column if not exists forma_emissao        smallint,
  add column if not exists id_categoria_cte     bigint,
  add column if not exists emitente_id_entidade bigint,
  add column if not exists data_criacao         timestamp(0);

create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal
  add column if not exists codigo_empresa   numeric(5),
  add column if not exists serie            text,
  add column if not exists especie          text,
  add column if not exists numero_documento numeric(9),
  add column if not exists situacao         char(1),
  add column if not exists chave_acesso     text,
  add column if not exists forma_emissao    smallint,
  add column if not exists data_criacao     timestamp(0);

create table if not exists kaldo_nfe.item_nota (
  id_item_nota bigint primary key
);
alter table kaldo_nfe.item_nota
  add column if not exists id_nota_fiscal     bigint,
  add column if not exists unidade_medida     text,
  add column if not exists unidade_tributavel text;
create index if not exists item_nota_nota_ix on kaldo_nfe.item_nota (id_nota_fiscal);

alter table kaldo_ven.parametros
  add column if not exists nfe_tarja_cancelada   smallint,
  add column if not exists imprime_documento_pdf smallint;

create table if not exists kaldo_mat.nota_entrada (
  id_nota_entrada bigint primary key
);
alter table kaldo_mat.nota_entrada
  add column if not exists importada        smallint,
  add column if not exists especie          text,
  add column if not exists nota_entrada     numeric(9),
  add column if not exists chave_acesso_nfe text;

-- The XML of a received document as the tax authority made it available.
create table if not exists kaldo_fis.mde_xmlnfe (
  chave text primary key
);
alter table kaldo_fis.mde_xmlnfe
  add column if not exists arquivo_zip_nome text,
  add column if not exists arquivo_xml      text;
